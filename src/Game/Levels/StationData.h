/*
 * Defines a plain value record of offsets, angles, clamps and a target, with its JSON conversions.
 * Fields pairs every member with its record name, so a member added to the struct needs its own
 * visit line there as well.
 */
#pragma once
// Camera placements for one shooting station. Editor data: nothing in the game reads it.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"

namespace Kestrine {

struct StationData {
    // The empty braces zero each vector, so a fresh record has defined values and two fresh
    // records compare equal.
    glm::vec3 characterCameraTrackOffset{};
    glm::vec3 characterCameraEulerAngles{};
    glm::vec3 characterAimCameraFollowOffset{};
    glm::vec3 characterAimCameraEulerAngles{};
    glm::vec2 characterAimCameraHorizontalClamps{};
    glm::vec2 characterAimCameraVerticalClamps{};
    glm::vec3 aimCameraFollowOffset{};
    glm::vec3 aimCameraEulerAngles{};
    glm::vec2 aimCameraHorizontalClamps{};
    glm::vec2 aimCameraVerticalClamps{};
    glm::vec3 targetPos{};
    glm::vec3 targetRot{};

    // Compares every member exactly, with no tolerance, so angles that differ only by rounding
    // make two records unequal.
    bool operator==(const StationData&) const = default;

    // Self is deduced, so the same list serves a const record being written and a mutable one
    // being read.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        // The strings are the names used in the record form; renaming one breaks records already
        // stored under the old name.
        visit("characterCameraTrackOffset", self.characterCameraTrackOffset);
        visit("characterCameraEulerAngles", self.characterCameraEulerAngles);
        visit("characterAimCameraFollowOffset", self.characterAimCameraFollowOffset);
        visit("characterAimCameraEulerAngles", self.characterAimCameraEulerAngles);
        visit("characterAimCameraHorizontalClamps", self.characterAimCameraHorizontalClamps);
        visit("characterAimCameraVerticalClamps", self.characterAimCameraVerticalClamps);
        visit("aimCameraFollowOffset", self.aimCameraFollowOffset);
        visit("aimCameraEulerAngles", self.aimCameraEulerAngles);
        visit("aimCameraHorizontalClamps", self.aimCameraHorizontalClamps);
        visit("aimCameraVerticalClamps", self.aimCameraVerticalClamps);
        visit("targetPos", self.targetPos);
        visit("targetRot", self.targetRot);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, StationData& record);
void to_json(nlohmann::json& json, const StationData& record);

} // namespace Kestrine
