// The shipped level objects, created from their records the way the level system creates them.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Assets/Addressables.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Paths/PathFollower.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/Animal.h"
#include "Game/Levels/LevelFixture.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Safari/SafariMovers.h"
#include "Game/Shot/XRay.h"
#include "Game/Startup/GameComponents.h"
#include "Game/Startup/GameLayers.h"
#include "Support/RuntimeFixture.h"

namespace Kestrine {
namespace {

using Engine::Addressables;
using Engine::AsyncOperationStatus;
using Engine::InstanceHandle;

std::vector<std::string> ShippedLevelAddresses() {
    std::vector<std::string> addresses;
    for (int level = 1; level <= 110; ++level) {
        addresses.push_back("Level/Level " + std::to_string(level));
    }
    for (int level = 1; level <= 10; ++level) {
        addresses.push_back("SafariLevel/SafariLevel_Safari_Level" + std::to_string(level));
    }
    return addresses;
}

/// What one created level object showed: whether it succeeded and registered its manager, and the
/// values the table below checks. Creating all 120 once serves every test.
struct Created {
    // The defaults describe a creation that yielded nothing: when no root object comes back, the
    // record is returned like this and the first test fails on status, registration and counts.
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool registered = false;
    std::size_t stations = 0;
    std::size_t animals = 0;
    std::size_t animalsWithStats = 0;
    // Both "every" flags start true and can only be turned false by an animal that breaks the
    // rule. With no animals they stay true, so the first test also demands at least one animal.
    bool everyStationAnimalIsOfTheLevel = true;
    bool everyXRayResolved = true;
    // The key is the object's name. Two animals of the same name share one entry, and the one
    // visited last is kept.
    std::map<std::string, std::pair<AnimalType, std::int32_t>> animalByPath;
    // Stays empty when there is no second station or when that station has no target.
    std::string secondStationTarget;
    std::string firstAnimalOfSecondStation;
    bool jeepFollowsItsPath = false;
};

// GoogleTest builds a new fixture object for each test, so the results live in a static map that
// outlasts them. The first test to run pays for creating the levels, and later ones only read
// plain values.
class LevelObjectsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // A filled map ends the set-up here, so the registrations below run just once per process,
        // before the first level is created.
        if (!created_.empty()) {
            return;
        }
        GameLayers::Register();
        GameComponents::Register();
        for (const std::string& address : ShippedLevelAddresses()) {
            created_[address] = Create(address);
        }
    }

    // Creates one level, copies what the tests need and releases the level again. The result must
    // hold values and strings only, because the objects they were read from are given up before it
    // returns.
    static Created Create(const std::string& address) {
        Created seen;
        InstanceHandle handle = Addressables::InstantiateAsync(address);
        // Each round lets the background tasks finish and then runs a frame, so work handed from a
        // worker to the main loop can move on. The limit of 20 frames keeps a creation that never
        // ends from hanging the run; its status is then recorded as it stands.
        for (int frame = 0; frame < 20 && !handle.IsDone(); ++frame) {
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step();
        }
        seen.status = handle.Status();
        Engine::Object* root = handle.Result();
        if (root == nullptr) {
            return seen;
        }
        LevelManager* manager = root->GetComponent<LevelManager>();
        // Having a manager is not enough: it must also be the one the level system currently
        // points to. This has to be read before the release below.
        seen.registered = manager != nullptr && LevelsBrain::currentLevelManager.Get() == manager;
        const std::vector<Animal*> animals = root->GetComponentsInChildren<Animal>(true);
        seen.animals = animals.size();
        for (const Animal* animal : animals) {
            // An empty path counts as stats that were not read. The first test compares this sum
            // with the number of animals, so one animal without stats is enough to fail the level.
            seen.animalsWithStats += animal->animalStats.path.empty() ? 0 : 1;
            // The order of the conditions matters: the reference is checked before it is followed,
            // and the size of 3 before element 0 is touched. Once one animal has failed, the flag
            // stays false for the whole level.
            seen.everyXRayResolved = seen.everyXRayResolved && animal->xRay.Get() != nullptr &&
                                     animal->xRay->xRayObjects.size() == 3 &&
                                     animal->xRay->xRayObjects[0].xRayObject.Get() != nullptr;
            seen.animalByPath[animal->GetObject()->Name()] = {animal->animalType, animal->lifeCount};
        }
        if (manager != nullptr) {
            seen.stations = manager->stationDatas.size();
            for (const StationAndTarget& station : manager->stationDatas) {
                for (const auto& animal : station.animalMoves) {
                    // A null entry makes the flag false without being followed. An animal that
                    // exists must also sit under this level's root, so a reference that resolved
                    // to an object elsewhere is caught too.
                    seen.everyStationAnimalIsOfTheLevel = seen.everyStationAnimalIsOfTheLevel && animal.Get() != nullptr &&
                                                          animal->GetObject()->IsChildOf(root);
                }
            }
            // Index 1 is the second station, so at least two are needed before it is read.
            if (manager->stationDatas.size() > 1) {
                const StationAndTarget& second = manager->stationDatas[1];
                seen.secondStationTarget = second.target ? second.target->Name() : "";
                // An empty list and a null first entry both give an empty name, which differs from
                // the names in the table and so fails there instead of crashing here.
                seen.firstAnimalOfSecondStation =
                    second.animalMoves.empty() || !second.animalMoves[0] ? "" : second.animalMoves[0]->GetObject()->Name();
            }
        }
        // Without a jeep the flag keeps its false default, which is what the ordinary levels in
        // the table expect.
        if (const JeepMove* jeep = root->GetComponentInChildren<JeepMove>(true)) {
            seen.jeepFollowsItsPath = jeep->_pathFollower.Get() != nullptr && jeep->jeepTarget.Get() != nullptr;
        }
        // The wait and the extra frame follow the release, so that its remaining work can run
        // before the next of the 120 levels is created.
        handle.Release();
        Engine::Tasks::WaitIdle(std::chrono::seconds(5));
        Step();
        return seen;
    }

    static inline std::map<std::string, Created> created_;
};

TEST_F(LevelObjectsTest, EveryShippedLevelObjectIsCreatedWithItsManagerRegisteredAndItsAnimalsRead) {
    // The map is keyed by address, so 110 levels plus 10 safari levels give 120 entries only if no
    // address repeats.
    ASSERT_EQ(created_.size(), 120U);
    for (const auto& [address, seen] : created_) {
        SCOPED_TRACE(address);
        EXPECT_EQ(seen.status, AsyncOperationStatus::Succeeded);
        EXPECT_TRUE(seen.registered);
        EXPECT_GE(seen.stations, 2U);
        EXPECT_GE(seen.animals, 1U);
        EXPECT_EQ(seen.animalsWithStats, seen.animals);
        EXPECT_TRUE(seen.everyStationAnimalIsOfTheLevel);
        EXPECT_TRUE(seen.everyXRayResolved);
    }
}

// Level 50 is listed twice with different animals: "Moose 1" has 2 lives and "Bear 4" has 3, which
// shows that the values are read per animal and not per level. The safari row is the one that
// expects a jeep.
TEST_F(LevelObjectsTest, ReadsTheLevelsValuesAndNestedReferences) {
    struct Case {
        const char* address;
        const char* animal;
        AnimalType type;
        std::int32_t lifeCount;
        std::size_t stations;
        const char* secondStationTarget;
        const char* firstAnimalOfSecondStation;
        bool jeep;
    };
    const Case cases[] = {
        {"Level/Level 1", "Deer 1", AnimalType::MainAnimal, 1, 2, "Station 1", "Deer 1", false},
        {"Level/Level 50", "Moose 1", AnimalType::MainAnimal, 2, 4, "Station 1", "Moose 1", false},
        {"Level/Level 50", "Bear 4", AnimalType::MainAnimal, 3, 4, "Station 1", "Moose 1", false},
        {"SafariLevel/SafariLevel_Safari_Level1", "Dilophosaurus 3", AnimalType::MainAnimal, 2, 2, "Station 1",
         "Velociraptor 1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " " + c.animal);
        const Created& seen = created_.at(c.address);
        // Checked with an assertion because the lookups below throw when the name is absent.
        ASSERT_TRUE(seen.animalByPath.contains(c.animal));
        EXPECT_EQ(seen.animalByPath.at(c.animal).first, c.type);
        EXPECT_EQ(seen.animalByPath.at(c.animal).second, c.lifeCount);
        EXPECT_EQ(seen.stations, c.stations);
        EXPECT_EQ(seen.secondStationTarget, c.secondStationTarget);
        EXPECT_EQ(seen.firstAnimalOfSecondStation, c.firstAnimalOfSecondStation);
        EXPECT_EQ(seen.jeepFollowsItsPath, c.jeep);
    }
}

} // namespace
} // namespace Kestrine

namespace Kestrine {
namespace {

/// The level system's scene with the shipped level objects instead of the light ones.
class ShippedLevelLoadTest : public LevelFixture {
protected:
    // The base set-up has to come first, as the loop takes away level prototypes registered under
    // these addresses. With them gone, a load of "Level/Level 1" has to use the shipped object.
    void SetUp() override {
        LevelFixture::SetUp();
        GameComponents::Register();
        for (int level = 1; level <= 110; ++level) {
            Engine::Prototypes::Unregister("Level/Level " + std::to_string(level));
        }
    }
};

TEST_F(ShippedLevelLoadTest, TheFirstLoadCreatesTheShippedLevelOneAndAnswersInitialized) {
    std::vector<LevelsBrain::InitializationResult> answers;
    // Registered before the boot, so the answer comes from the first load itself. Comparing the
    // whole vector also proves that it is given exactly once.
    LevelsBrain::WhenReady(std::function<void(LevelsBrain::InitializationResult)>(
        [&](LevelsBrain::InitializationResult result) { answers.push_back(result); }));
    ASSERT_TRUE(Boot());
    EXPECT_EQ(answers, std::vector{LevelsBrain::InitializationResult::Initialized});
    ASSERT_NE(LevelsBrain::currentLevelManager.Get(), nullptr);
    EXPECT_EQ(LevelsBrain::currentLevelManager->GetObject()->Name(), "Level 1");
    EXPECT_EQ(LevelsBrain::currentLevelManager->stationDatas.size(), 2U);
    EXPECT_EQ(LevelObjectCount(), 1);
}

} // namespace
} // namespace Kestrine
