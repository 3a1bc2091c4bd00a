/*
 * Converts safari level records to and from JSON, and keeps each level's progress in preferences
 * under keys that start with SAVENAME. Two records with the same SAVENAME would therefore share
 * their progress.
 */
#include "Game/Safari/SafariLevelDataSO.h"

#include "Engine/Storage/Preferences.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, SafariLevelDataSO& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const SafariLevelDataSO& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine

namespace Kestrine {

std::string SafariLevelDataSO::LevelAddress() const {
    return "SafariLevel/SafariLevel_" + SAVENAME;
}

bool SafariLevelDataSO::IsClaimed() const {
    // A key that was never written reads as 0, so a new level starts unclaimed.
    return Engine::Preferences::GetInt(SAVENAME + "_locked", 0) == 1;
}

// Can be const because it writes the preference and leaves the record's own fields alone.
void SafariLevelDataSO::IsClaimed(bool claimed) const {
    Engine::Preferences::SetInt(SAVENAME + "_locked", claimed ? 1 : 0);
}

bool SafariLevelDataSO::IsPlayed() const {
    return Engine::Preferences::GetInt(SAVENAME + "_played", 0) == 1;
}

void SafariLevelDataSO::IsPlayed(bool played) const {
    Engine::Preferences::SetInt(SAVENAME + "_played", played ? 1 : 0);
}

std::int32_t SafariLevelDataSO::CompletedLevel() const {
    // Gives 0 until a level number has been saved.
    return Engine::Preferences::GetInt(SAVENAME + "_completedLevel", 0);
}

void SafariLevelDataSO::CompletedLevel(std::int32_t level) const {
    Engine::Preferences::SetInt(SAVENAME + "_completedLevel", level);
}

} // namespace Kestrine
