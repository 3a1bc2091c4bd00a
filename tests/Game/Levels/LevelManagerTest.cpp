// The level manager's counters and its stations' animals.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Storage/Preferences.h"
#include "Game/Character/WalkFixture.h"

using namespace Kestrine;

namespace {

// Builds levels with known stations, animals and ammunition, then drives the manager through its
// own methods and the character's station events. Tests that loop over cases reset the runtime and
// call SetUp again, so each case has a fresh scene.
class LevelManagerTest : public WalkFixture {
protected:
    // Equips a rifle with a gold skin holding the given number of rounds. The preferences name the
    // weapon and, under a key starting with the weapon's name, its skin; the magazine size is in
    // the skin's record. Call it before MakeLevel, as the tests read the count straight from the
    // new manager.
    static void Magazine(int magazine) {
        Engine::Assets::Put("Weapons/rifle", nlohmann::json{{"weaponID", "rifle"}});
        Engine::Assets::Put("Weapons/rifle/gold", nlohmann::json{{"skinID", "gold"}, {"magazine", magazine}});
        Engine::Preferences::SetString("currentWeapon", "rifle");
        Engine::Preferences::SetString("rifle_currentSkin", "gold");
    }

    /// Four stations of two animals each, all awake.
    LevelManager* FourStations() {
        std::vector<StationAndTarget> stations;
        for (int s = 0; s < 4; ++s) {
            // Stations stand at z 5, 13, 21 and 29, each with its animals 4 further on, at x 3 and
            // 7.
            const float z = 5.0f + 8.0f * static_cast<float>(s);
            stations.push_back(Station({5, 0, z}, {MakeAnimal({3, 0, z + 4}), MakeAnimal({7, 0, z + 4})}));
        }
        return MakeLevel(std::move(stations));
    }

    static std::vector<bool> Awake(const StationAndTarget& station) {
        std::vector<bool> awake;
        for (const auto& animal : station.animalMoves) {
            // Reads each animal's own flag, in the order the station lists them.
            awake.push_back(animal->GetObject()->ActiveSelf());
        }
        return awake;
    }
};

TEST_F(LevelManagerTest, BulletsComeFromTheMagazineAndAJeepLevelGoesBelowZero) {
    struct Case {
        bool jeep;
        int shots;
        int left;
    };
    // Five shots empty the magazine of five; on the jeep level seven shots leave 5 - 7 = -2.
    for (const Case c : {Case{false, 5, 0}, Case{true, 7, -2}}) {
        Engine::Runtime::ResetForTests();
        SetUp();
        Magazine(5);
        LevelManager* manager = MakeLevel({Station({5, 0, 5})}, c.jeep);
        EXPECT_EQ(manager->bulletCount, 5);
        EXPECT_TRUE(manager->isAmmo());
        for (int shot = 0; shot < c.shots; ++shot) {
            manager->DecreaseBullet();
        }
        EXPECT_EQ(manager->bulletCount, c.left);
        // Shots are counted separately from the bullets left, so the jeep level reports all seven.
        EXPECT_EQ(manager->usedBulletCount, c.shots);
        // No ammunition is reported both at exactly zero and below it.
        EXPECT_FALSE(manager->isAmmo());
    }
}

// No weapon or skin is chosen in the preferences here, so the count of 12 has to come from the
// fallback names.
TEST_F(LevelManagerTest, TheShippedSniperSkinIsTheDefaultMagazine) {
    Engine::Assets::Put("Weapons/sniper", nlohmann::json{{"weaponID", "sniper"}});
    Engine::Assets::Put("Weapons/sniper/default", nlohmann::json{{"magazine", 12}});
    EXPECT_EQ(MakeLevel({Station({5, 0, 5})})->bulletCount, 12);
}

TEST_F(LevelManagerTest, AWeaponOrSkinNameThatIsNoRecordNameGivesNoBullets) {
    struct Case {
        const char* weapon;
        const char* skin;
    };
    // The first two rows hold a name with a path in it, the third a well-formed name without a
    // record. Each must give 0, not the five rounds of the gold skin.
    for (const Case c : {Case{"../rifle", "gold"}, Case{"rifle", "../gold"}, Case{"rifle", "silver"}}) {
        Engine::Runtime::ResetForTests();
        SetUp();
        Magazine(5);
        Engine::Assets::Put("gold", nlohmann::json{{"magazine", 9}});
        // Replaces the choice that Magazine has just stored, so the order of these calls matters.
        Engine::Preferences::SetString("currentWeapon", c.weapon);
        Engine::Preferences::SetString("rifle_currentSkin", c.skin);
        EXPECT_EQ(MakeLevel({Station({5, 0, 5})})->bulletCount, 0) << c.weapon << " " << c.skin;
    }
}

TEST_F(LevelManagerTest, ArrivingHidesOnlyThePreviousStationsAnimalsFromStationTwoOn) {
    struct Case {
        int arriveAt;
        std::vector<std::vector<bool>> awake;
    };
    const std::vector<bool> on{true, true};
    const std::vector<bool> off{false, false};
    // Arriving at 1 hides nothing, so station 0 stays awake. Arriving at 3 hides station 2 only;
    // station 1 is still awake in that row because the index jumps straight to 3 and no arrival at
    // 2 was raised.
    const Case cases[] = {{1, {on, on, on, on}}, {2, {on, off, on, on}}, {3, {on, on, off, on}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arriveAt);
        Engine::Runtime::ResetForTests();
        SetUp();
        LevelManager* manager = FourStations();
        // Set before the event is raised, because the manager works out the previous station from
        // it.
        manager->stationIndex = c.arriveAt;
        Character::OnArriveStationMove.Raise();
        std::vector<std::vector<bool>> awake;
        for (const auto& station : manager->stationDatas) {
            awake.push_back(Awake(station));
        }
        EXPECT_EQ(awake, c.awake);
    }
}

TEST_F(LevelManagerTest, ADyingAnimalLeavesTheStationAndTheCount) {
    LevelManager* manager = FourStations();
    manager->stationIndex = 1;
    // Any value but zero will do; it makes the reset checked at the end visible.
    manager->_durationArrow = 0.25f;
    // Only the current station counts: two animals, not the eight in the level.
    EXPECT_EQ(LevelsBrain::GetAnimalCount(), 2);
    Animal* dying = manager->CurrentStage().animalMoves.front().Get();
    manager->DeadAnimal(dying);
    EXPECT_EQ(LevelsBrain::GetAnimalCount(), 1);
    ASSERT_EQ(manager->CurrentStage().animalMoves.size(), 1u);
    // The size alone would not show which animal went; this makes sure the one left is the other
    // one.
    EXPECT_NE(manager->CurrentStage().animalMoves.front().Get(), dying);
    EXPECT_EQ(manager->_durationArrow, 0.0f);
}

TEST_F(LevelManagerTest, AnAnimalKilledAheadLeavesItsStationWhichIsLeftOnArrivalWhenNothingIsLeft) {
    // A shot from station 1 pierces through to animals waiting at stations 2 and 3.
    struct Case {
        int station;
        int killedAhead;
        bool movesOn;
        bool wins;
    };
    // Station 3 is the last, so finding it empty wins the level, while an empty station 2 is left
    // for the next one. With one or two animals still there, neither happens.
    const Case cases[] = {{2, 2, true, false}, {3, 2, false, true}, {2, 1, false, false}, {2, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "station " << c.station << ", killed ahead " << c.killedAhead);
        Engine::Runtime::ResetForTests();
        SetUp();
        LevelManager* manager = FourStations();
        manager->stationIndex = 1;
        // A copy, since DeadAnimal removes entries from the station's own list and would shift the
        // indexes used below.
        const std::vector<Engine::Handle<Animal>> ahead = manager->stationDatas[c.station].animalMoves;
        for (int i = 0; i < c.killedAhead; ++i) {
            manager->DeadAnimal(ahead[static_cast<std::size_t>(i)].Get());
        }
        // The character is still at station 1, so deaths further ahead leave the count at 2.
        EXPECT_EQ(LevelsBrain::GetAnimalCount(), 2);
        EXPECT_EQ(manager->stationDatas[c.station].animalMoves.size(), 2u - static_cast<std::size_t>(c.killedAhead));
        int left = 0;
        Character::OnLeaveStationMove.Subscribe([&left] { ++left; });
        int completed = 0;
        LevelsBrain::OnLevelCompleted.Subscribe([&completed] { ++completed; });
        manager->stationIndex = c.station;
        Character::OnArriveStationMove.Raise();
        // Nothing may happen within the first 70 frames after arrival, and the outcome must be
        // there by frame 90. The wait therefore ends between about 1.2 and 1.5 s at 60 frames a
        // second.
        Frames(70);
        EXPECT_EQ(left, 0);
        EXPECT_EQ(completed, 0);
        Frames(20);
        // For the last station this also checks that a win does not send the character onward.
        EXPECT_EQ(left > 0, c.movesOn);
        EXPECT_EQ(completed > 0, c.wins);
    }
}

TEST_F(LevelManagerTest, DestructionDropsItsSubscriptions) {
    // The camera rig follows the station events from its first frame on; counted after it.
    Step();
    // The counts are taken before the level exists, so other subscribers do not affect the
    // comparison.
    const std::size_t started = LevelsBrain::OnLevelStarted.SubscriberCount();
    const std::size_t arrive = Character::OnArriveStationMove.SubscriberCount();
    const std::size_t leave = Character::OnLeaveStationMove.SubscriberCount();
    LevelManager* manager = FourStations();
    EXPECT_EQ(LevelsBrain::OnLevelStarted.SubscriberCount(), started + 1);
    EXPECT_EQ(LevelsBrain::currentLevelManager.Get(), manager);
    Engine::Object::Destroy(manager->GetObject());
    // Destroy takes effect with the frame, so the subscriptions are checked only after a step.
    Step();
    EXPECT_EQ(LevelsBrain::OnLevelStarted.SubscriberCount(), started);
    EXPECT_EQ(Character::OnArriveStationMove.SubscriberCount(), arrive);
    EXPECT_EQ(Character::OnLeaveStationMove.SubscriberCount(), leave);
    // The handle to the current level must read null as well, not keep pointing at the destroyed
    // manager.
    EXPECT_EQ(LevelsBrain::currentLevelManager.Get(), nullptr);
}

TEST_F(LevelManagerTest, TheParentAnimalIsTheFirstTransformUpTheChainWithAnAnimal) {
    Animal* deer = MakeAnimal({5, 0, 30});
    Engine::Object* body = Engine::Object::Create("Body", deer->GetObject());
    Engine::Object* head = Engine::Object::Create("Head", body);
    Engine::Object* stone = Engine::Object::Create("Stone");
    // The search passes two transforms without an animal, Head and Body, before it reaches the
    // deer.
    EXPECT_EQ(LevelManager::GetParentAnimalMove(&head->GetTransform()), deer->GetTransform());
    // The search begins with the given transform itself, so an animal is its own result.
    EXPECT_EQ(LevelManager::GetParentAnimalMove(deer->GetTransform()), deer->GetTransform());
    // A chain that ends without an animal gives null, which callers have to expect.
    EXPECT_EQ(LevelManager::GetParentAnimalMove(&stone->GetTransform()), nullptr);
}

} // namespace
