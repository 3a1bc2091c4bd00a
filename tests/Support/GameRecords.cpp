/*
 * Builds fixed sample records for tests, one specialization of Full per record type. Larger
 * records are put together from smaller ones: the safari level starts from the full level, the
 * animal record holds the full trophy, and the success rate holds the full rate and breathing
 * settings. A changed value in a small record therefore also changes the records built on it.
 */
#include "GameRecords.h"

#include <string>

namespace Kestrine::TestRecords {

namespace {

std::string SpeciesPath(AnimalName species) {
    return "AnimalData/AnimalData_" + std::string(Engine::NameOf(species));
}

} // namespace

// Sets three fields and leaves the others at their defaults; the path is only text, and no asset
// is looked up.
LevelDataSO Level(std::uint64_t levelId, AnimalName species) {
    LevelDataSO level;
    level.LevelId = levelId;
    level.mainTargetAnimal = {SpeciesPath(species)};
    level.mainMission = "Hunt";
    return level;
}

template <>
LevelDataSO Full<LevelDataSO>() {
    // The id is 2^64 - 1, the largest std::uint64_t, so code that passes it through a signed or
    // floating type would not keep it.
    LevelDataSO level = Level(18446744073709551615ULL, AnimalName::LionRare);
    level.bossAnimalImage = {"Sprites/Boss_Lion"};
    level.mainMissionType = "Boss";
    level.targetAnimalGender = AnimalGender::Female;
    level.mainMissionWeigth = "190 kg";
    level.isSaveTheGirlLevel = true;
    level.overrideClamps = true;
    level.disableOverrideMidpoint = true;
    level.disableAutoMidpoint = true;
    // Two vertical pairs against one horizontal pair, all with different values, so swapped lists
    // or swapped halves show up in a comparison.
    level.verticalClamps = {{-10.0f, 12.5f}, {-0.1f, 0.3f}};
    level.horizontalClamps = {{-45.0f, 45.0f}};
    return level;
}

template <>
JumpData Full<JumpData>() {
    return JumpData{JumpType::Rolling, 3.25f, 0.75f, Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 0.1f), 2.0f};
}

template <>
StationData Full<StationData>() {
    // Values go by position here. The twelve groups all differ, so two fields of the same type
    // that trade places are noticed.
    return StationData{{1, 2, 3}, {4, 5, 6},    {0.1f, 0.2f, 0.3f}, {-1, -2, -3}, {-30, 30},       {-5, 15},
                       {7, 8, 9}, {10, 11, 12}, {-40, 40},          {-6, 16},     {100, 0.5f, -7}, {0, 180, 0}};
}

template <>
TerrainDataSO Full<TerrainDataSO>() {
    return TerrainDataSO{{"Terrain/Terrain 3"}, {"Skyboxes/Dusk"}, {"AudioDatas/Environment/Forest"}};
}

template <>
SafariTerrainDataSO Full<SafariTerrainDataSO>() {
    SafariTerrainDataSO terrain;
    // The cast picks the base class assignment, which fills only the inherited fields; anything
    // the derived type adds keeps its default.
    static_cast<TerrainDataSO&>(terrain) = Full<TerrainDataSO>();
    return terrain;
}

template <>
AnimalStatsSO Full<AnimalStatsSO>() {
    return AnimalStatsSO{AnimalName::Velociraptor, false, false, 4.5f, 9.0f, {1.5f, 2.5f}, 12.0f, 4.0f};
}

template <>
Trophy Full<Trophy>() {
    return Trophy{42,         CardType::Gold, {"Trophies/Trophy_Rex"}, 6, 100, 11, 200, 26, 300, {0, 0.5f, 1},
                  {0, 90, 0}, {1, 1, 1}};
}

template <>
AnimalDataSO Full<AnimalDataSO>() {
    // The trophy is the one from Full<Trophy>, so expectations on it hold for both records.
    return AnimalDataSO{
        AnimalName::Rex, {"Sprites/Rex"}, {"Sprites/Rex_Borderless"}, {"Sprites/Rex_Alpha"}, Full<Trophy>()};
}

template <>
RandomRateClass Full<RandomRateClass>() {
    return RandomRateClass{60, 2};
}

template <>
BreathingSettings Full<BreathingSettings>() {
    return BreathingSettings{false, 0.5f, 3.0f, 12.0f};
}

template <>
PlayerSuccessRateClass Full<PlayerSuccessRateClass>() {
    // The list has two entries so that a reader that stops after the first is noticed; their first
    // values, 60 and 40, add up to 100.
    return PlayerSuccessRateClass{"Hard", 3, 1.4f, 1.5f, {Full<RandomRateClass>(), {40, 1}}, Full<BreathingSettings>()};
}

template <>
AudioData Full<AudioData>() {
    return AudioData{{"Audio/Lion_Roar"}, AudioType::Animal, false, true, 64, 0.8f, 1.1f, -0.5f, 1.0f, 0.0f};
}

template <>
FatalShootPanelData Full<FatalShootPanelData>() {
    return FatalShootPanelData{{"Sprites/Heart"}, "FatalShoot_Heart"};
}

template <>
LevelMultiplybarData Full<LevelMultiplybarData>() {
    return LevelMultiplybarData{5, "hard"};
}

template <>
GeneralSettingsSO Full<GeneralSettingsSO>() {
    // Assigned by name rather than by position, so a field added to the struct stays at its
    // default until it gets a line here.
    GeneralSettingsSO settings;
    settings.switchToFreelookWhenNotAction = true;
    settings.switchFreelookDelay = 4.0f;
    settings.extraZoomFov = 15.0f;
    settings.extraZoomChangeTime = 0.3f;
    settings.extraZoomFovSafari = 16.0f;
    settings.defaultZoomFovSafari = 12.0f;
    settings.LookSensitivity = 0.03f;
    settings.LookSensitivitySafari = 0.035f;
    settings.FreeLookSensitivity = 0.04f;
    settings.FreeLookSensitivitySafari = 0.045f;
    settings.Smooth = 6.0f;
    settings.SmoothSafari = 7.0f;
    settings.defaultDifficultyIndex = 2;
    // This field is a string that holds JSON text, not a parsed array; the raw literal spares
    // escaping the quotes.
    settings.playerSuccessRates = R"([{"CategoryName":"Easy","PlayerCategory":0}])";
    settings.defaultMultiplybar = "wide";
    // The text repeats the values of Full<LevelMultiplybarData>, 5 and "hard".
    settings.levelMultiplybarDatas = R"([{"levelIndex":5,"multiplybarName":"hard"}])";
    settings.hawkEnabled = true;
    settings.intersPlace = "winpanel-end";
    settings.allEnabled = true;
    settings.trEnabled = true;
    settings.usaEnabled = true;
    settings.ukEnabled = true;
    settings.caEnabled = true;
    settings.auEnabled = true;
    return settings;
}

template <>
SafariLevelDataSO Full<SafariLevelDataSO>() {
    SafariLevelDataSO level;
    // Copies the whole level part first; assigning it after the lines below could overwrite any of
    // them that set an inherited field.
    static_cast<LevelDataSO&>(level) = Full<LevelDataSO>();
    level.bgSprite = {"Sprites/Safari_Jungle"};
    level.SAVENAME = "Safari_Level3";
    level.name = "Safari_Level3";
    level.envName = "Safari_EnvJungle";
    level.rewardCount = 500;
    level.targetTerrainName = "Jungle";
    level.isHardLevel = true;
    return level;
}

} // namespace Kestrine::TestRecords
