/*
 * Keeps a species' progress in the preferences, apart from the record itself. Each getter and
 * setter builds its key through Key, so records with the same AnimalName share one set of values.
 */
#include "Game/Animals/AnimalDataSO.h"

#include "Engine/Json/RecordFields.h"
#include "Engine/Storage/Preferences.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, AnimalDataSO& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const AnimalDataSO& record) {
    json = Engine::WriteRecord(record);
}

namespace {

// These suffixes are part of saved keys, so changing one orphans the stored values. The second has
// no underscore: Bear gives "BearisAcquired" but "Bear_deathCount".
constexpr const char* DeathCountSuffix = "_deathCount";
constexpr const char* AcquiredSuffix = "isAcquired";
constexpr const char* TrophyNotificationSuffix = "_trophyNotification";

} // namespace

std::string AnimalDataSO::Key(const char* suffix) const {
    return std::string(Engine::NameOf(AnimalName)) + suffix;
}

std::int32_t AnimalDataSO::DeathCount() const {
    return Engine::Preferences::GetInt(Key(DeathCountSuffix), 0);
}

// Const, like the other setters, because it changes the store and no field of the record.
void AnimalDataSO::DeathCount(std::int32_t value) const {
    Engine::Preferences::SetInt(Key(DeathCountSuffix), value);
}

bool AnimalDataSO::isAcquired() const {
    return Engine::Preferences::GetInt(Key(AcquiredSuffix), 0) == 1;
}

void AnimalDataSO::isAcquired(bool value) const {
    Engine::Preferences::SetInt(Key(AcquiredSuffix), value ? 1 : 0);
}

bool AnimalDataSO::canTrophyNotificationShow() const {
    return Engine::Preferences::GetInt(Key(TrophyNotificationSuffix), 0) == 1;
}

void AnimalDataSO::canTrophyNotificationShow(bool value) const {
    Engine::Preferences::SetInt(Key(TrophyNotificationSuffix), value ? 1 : 0);
}

} // namespace Kestrine
