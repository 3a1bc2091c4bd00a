#pragma once
// The manager every level object carries: the level's stations in walking order and its per-level
// counters. Created, it registers itself as the level system's current manager, puts the character
// on station 0, takes the magazine of the player's weapon as its bullets and follows the level start
// and the character's departures and arrivals; destroyed, it lets go of all of that. Departures
// wake the next station's animals, arrivals hide the previous station's and set the new ones going.
// Main thread only.

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Json/EnumNames.h"
#include "Game/Animals/Animal.h"
#include "Game/Animals/AnimalName.h"

namespace Kestrine {

class BossAnimal;
class CameraManager;
class ScopeCamera;

enum class CharacterPositions : std::int32_t { Stand = 0, Crouch = 1, Prone = 2 };

/// One mission line of a station.
struct LevelMissionClass {
    bool isKillMission = false;
    std::int32_t targetKillCount = 0;
    bool isBoss = false;
    bool protectYourself = false;
    bool protectAnimal = false;
    bool trapMission = false;
    bool saveTheGirl = false;
    AnimalName targetAnimalName{};

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("isKillMission", self.isKillMission);
        visit("targetKillCount", self.targetKillCount);
        visit("isBoss", self.isBoss);
        visit("protectYourself", self.protectYourself);
        visit("protectAnimal", self.protectAnimal);
        visit("trapMission", self.trapMission);
        visit("saveTheGirl", self.saveTheGirl);
        visit("targetAnimalName", self.targetAnimalName);
    }
};

/// One shooting station: where the player stands and the animals that belong to it.
struct StationAndTarget {
    Engine::ObjectHandle target;
    /// The station's animals; an animal leaves the list when it dies.
    std::vector<Engine::Handle<Animal>> animalMoves;
    CharacterPositions walkPos = CharacterPositions::Stand;
    CharacterPositions aimPos = CharacterPositions::Crouch;
    std::vector<LevelMissionClass> levelMissionText;
    bool completeWhenMissionsEnd = false;
    std::vector<Engine::ObjectHandle> stageObjects;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("target", self.target);
        visit("animalMoves", self.animalMoves);
        visit("walkPos", self.walkPos);
        visit("aimPos", self.aimPos);
        visit("levelMissionText", self.levelMissionText);
        visit("completeWhenMissionsEnd", self.completeWhenMissionsEnd);
        visit("stageObjects", self.stageObjects);
    }
};

class LevelManager : public Engine::Component {
public:
    std::int32_t bulletCount = 0;
    std::int32_t usedBulletCount = 0;
    std::vector<StationAndTarget> stationDatas;
    bool isStart = false;
    std::int32_t stationIndex = 0;
    bool isJeepLevel = false;
    std::int32_t brainShotsCountInLevel = 0;
    std::int32_t lungShotsCountInLevel = 0;
    std::int32_t heartShotsCountInLevel = 0;
    std::int32_t totalAnimalKilledInLevel = 0;
    std::int32_t inLevelRewardCoin = 0;
    bool isSaveTheGirlLevel = false;
    Engine::ObjectHandle girlAnimator;
    bool isRagdollAnimalLevel = false;
    Engine::ObjectHandle ragdollCamera;
    float _durationArrow = 0.0f;

    /// The fields a level object sets.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("bulletCount", self.bulletCount);
        visit("stationDatas", self.stationDatas);
        visit("isJeepLevel", self.isJeepLevel);
        visit("isSaveTheGirlLevel", self.isSaveTheGirlLevel);
        visit("girlAnimator", self.girlAnimator);
        visit("isRagdollAnimalLevel", self.isRagdollAnimalLevel);
        visit("ragdollCamera", self.ragdollCamera);
    }

    /// The station the player is at, or null when stationIndex is outside the list.
    StationAndTarget* CurrentStation();
    /// The station the player is at; stationIndex must be inside the list (levels are validated
    /// to have enough stations for their walk).
    StationAndTarget& CurrentStage();
    bool IsLastStation() const { return static_cast<std::int64_t>(stationDatas.size()) == stationIndex + 1LL; }
    bool isAmmo() const { return bulletCount > 0; }

    void LevelStart();
    /// The character has just raised stationIndex and set off.
    void LeaveStation();
    void ArriveStation();
    /// From station 2 on, hides the animals of the station before the current one.
    void AnimalsSetActiveFalse();
    /// Every active predator of the current station announces its attack.
    void AnimalsAttack();
    /// After a shot: the current station's other animals that are active and not attacking flee.
    /// Defined with the animals' behaviour.
    void AnimalsRun(Animal* shootedAnimal);
    /// Raised by a dying animal: it leaves the current station's list, or the list of the station
    /// ahead that it was waiting at (a shot through the current station's animals reached it).
    void DeadAnimal(Animal* animal);
    void DecreaseBullet();
    /// The current station's first animal when it is a boss, else null.
    BossAnimal* StationBoss();
    /// No main target is left at the current station, or only a boss that has reached its point.
    bool IsStationCleared();

    static constexpr float ArrowFirstDelay = 0.3f;
    static constexpr float ArrowRefresh = 0.1f;
    /// How far off the centre of the view (the sum of the target direction's sideways and upward
    /// parts) a target at `distance` metres may be before the helper arrow points to it.
    static float HelperArrowThreshold(float distance);
    /// The helper arrow's frame: evaluated 0.3 s after it went away, every 0.1 s while shown, and
    /// hidden once the scope is left.
    void UpdateHelperArrow(float deltaTime);
    /// Points the arrow to the main target nearest the line of sight, or hides it when that target
    /// is close enough to the centre.
    void EvaluateHelperArrow();

    /// The first transform from `transform` up to the root whose object carries an animal, or null.
    static Engine::Transform* GetParentAnimalMove(Engine::Transform* transform);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// A station whose main targets all died before the character got there is left as a cleared
    /// one is: the walk on, or the win on the last station, this long after the arrival.
    static constexpr float ClearedOnArrivalDelay = 1.3f;

private:
    ScopeCamera* ScopeOfCameras() const;
    void MoveOnFromClearedStation();

    Engine::Handle<CameraManager> _cameras;
    /// Stations ahead that lost animals to shots from an earlier one.
    std::set<std::int32_t> _thinnedAhead;
};

} // namespace Kestrine

template <>
struct Engine::EnumNames<Kestrine::CharacterPositions> {
    static constexpr std::array<Engine::EnumName<Kestrine::CharacterPositions>, 3> values{
        {{"Stand", Kestrine::CharacterPositions::Stand},
         {"Crouch", Kestrine::CharacterPositions::Crouch},
         {"Prone", Kestrine::CharacterPositions::Prone}}};
};
