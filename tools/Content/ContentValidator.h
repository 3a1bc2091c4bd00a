#pragma once
// The content validator: checks a content set the way the game will use it. References resolve,
// every level can be won by a player who aims well (stations and targets on the walkable mesh and
// reachable, main targets in sight, enough bullets), and the design's rules hold (bosses only on
// tenth records, flee radii, rescue flags, everything used). Meshes and ray casts are the engine's:
// each terrain is built once as a navigation mesh with its obstacles and as a collision world.

#include <string>
#include <vector>

#include "Content/ContentSet.h"

namespace ContentTools {

/// One fault, named by the record (resource path or address), the object inside a tree ("" for the
/// record itself) and the field.
struct ContentFault {
    std::string file;
    std::string record;
    std::string object;
    std::string field;
    std::string message;
};

/// What the content must hold; the full game's by default, smaller in tests.
struct ValidationScope {
    std::vector<std::string> species;
    int terrainCount = 0;
    std::vector<std::string> safariTerrains;
    std::vector<int> levelRecords; // record numbers; their terrain follows from the number
    int safariLevels = 0;

    static ValidationScope Full();
};

std::vector<ContentFault> ValidateContent(const ContentSet& set, const ValidationScope& scope);

/// "<file>: <record> [<object>] <field>: <message>".
std::string Describe(const ContentFault& fault);

} // namespace ContentTools
