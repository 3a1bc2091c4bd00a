#pragma once
// References from one authored record to another, as records hold them: text, empty for none.

#include <string>

namespace Engine {

/// A record found by resource path ("AnimalData/AnimalData_Deer").
struct ResourcePath {
    std::string path;
    bool operator==(const ResourcePath&) const = default;
};

/// A record or object tree found by address through the manifest ("Level/Level 7").
struct AssetAddress {
    std::string address;
    bool operator==(const AssetAddress&) const = default;
};

} // namespace Engine
