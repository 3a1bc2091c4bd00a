#pragma once
// Small game records made in code, for tests that need a record without the content folder. Each
// builder gives a record in which every field differs from a new record's, so that a test through
// it sees every field.

#include "Game/Animals/AnimalDataSO.h"
#include "Game/Animals/AnimalStatsSO.h"
#include "Game/Animals/Trophy.h"
#include "Game/Audio/AudioData.h"
#include "Game/Interface/FatalShootPanelData.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Game/Interface/LevelMultiplybarData.h"
#include "Game/Levels/JumpData.h"
#include "Game/Levels/LevelDataSO.h"
#include "Game/Levels/SafariTerrainDataSO.h"
#include "Game/Levels/StationData.h"
#include "Game/Levels/TerrainDataSO.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Game/Shot/BreathingSettings.h"
#include "Game/Shot/PlayerSuccessRateClass.h"
#include "Game/Shot/RandomRateClass.h"

namespace Kestrine::TestRecords {

/// A record of type T with every field set away from its default.
template <class T>
T Full();

template <>
LevelDataSO Full<LevelDataSO>();
template <>
JumpData Full<JumpData>();
template <>
StationData Full<StationData>();
template <>
TerrainDataSO Full<TerrainDataSO>();
template <>
SafariTerrainDataSO Full<SafariTerrainDataSO>();
template <>
AnimalStatsSO Full<AnimalStatsSO>();
template <>
Trophy Full<Trophy>();
template <>
AnimalDataSO Full<AnimalDataSO>();
template <>
RandomRateClass Full<RandomRateClass>();
template <>
BreathingSettings Full<BreathingSettings>();
template <>
PlayerSuccessRateClass Full<PlayerSuccessRateClass>();
template <>
AudioData Full<AudioData>();
template <>
FatalShootPanelData Full<FatalShootPanelData>();
template <>
LevelMultiplybarData Full<LevelMultiplybarData>();
template <>
GeneralSettingsSO Full<GeneralSettingsSO>();
template <>
SafariLevelDataSO Full<SafariLevelDataSO>();

/// A level record for level object `levelId` whose main target is `species`.
LevelDataSO Level(std::uint64_t levelId, AnimalName species = AnimalName::Deer);

} // namespace Kestrine::TestRecords
