/*
 * Follows a rare animal that runs for an escape point while a bar shows how far it has got.
 * MakeRare builds the animal with both points and the bar, and the first Step afterwards lets
 * RareAnimal choose its point, measure the distance and show the bar. The tests then either let
 * the agent run or switch it off and place the model by hand. The attempt mark in the preferences
 * and the quantity of the offer item decide which point is used and how fast the animal is, so
 * they are set up before the animal is made.
 */
#include "Game/Animals/RareAnimal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "Engine/Rendering/Material.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Animals/AnimalFixture.h"
#include "Meta/Screens/OfferController.h"
#include "Meta/StandInCalls.h"
#include "Purchases/Inventory/Tuckery.h"

using namespace Kestrine;
using QuillmereGames::TuckeryModule::Tuckery;

namespace {

constexpr const char* OfferItem = "com.fernhollow.longshot.bullseyeoffer";

// Plain pointers into one rare animal's scene objects; the struct owns none of them, so they must
// not be used after the objects are destroyed.
struct Rare {
    TestAnimal made;
    RareAnimal* rare = nullptr;
    Engine::Object* hard = nullptr;
    Engine::Object* easy = nullptr;
    Engine::Object* container = nullptr;
    Engine::Image* bar = nullptr;
};

} // namespace

class RareAnimalTest : public AnimalFixture {
protected:
    /// Where the agent stands the model on the fixture's mesh, so distances to the points are exact.
    static constexpr float GroundHeight = 0.1f;

    void SetUp() override {
        AnimalFixture::SetUp();
        // The level number is part of the preference key that records an attempt, here
        // rareAnimal_level_7.
        LevelsBrain::LevelNumber(7);
        // An escape opens the offer screen, so the tagged canvas and the offer template have to
        // exist beforehand.
        Engine::CreateUIObject("Canvas")->SetTag("UIRoot");
        OfferController::RegisterTemplate();
    }

    static void OwnOfferItem() {
        nlohmann::json items = nlohmann::json::array({{{"id", OfferItem}, {"title", "Bullseye"}, {"maxQuantity", 1}}});
        // The config is put in place before Initialize, so that the inventory knows the item when
        // its quantity is set.
        Engine::Assets::Put("Config/TuckeryConfig", {{"Enabled", true}, {"AutoSave", true}, {"itemDatabase", items}});
        Tuckery::Instance().Initialize();
        ASSERT_TRUE(Tuckery::Instance().Ready());
        Tuckery::SetOwnedQuantity(OfferItem, 1);
        ASSERT_TRUE(Tuckery::HasItem(OfferItem));
    }

    /// A rare animal at the origin whose hard point is 20 m east and easy point 25 m north.
    Rare MakeRare(glm::vec3 hardAt = {20.0f, GroundHeight, 0.0f}) {
        Rare r;
        r.made = MakeAnimal({0.0f, 0.0f, 0.0f});
        r.made.animal->canContiniusMovement = true;
        r.made.animal->_rareAnimal = true;
        r.hard = Engine::Object::Create("Hard");
        r.hard->GetTransform().SetPosition(hardAt);
        r.easy = Engine::Object::Create("Easy");
        r.easy->GetTransform().SetPosition({0.0f, GroundHeight, 25.0f});
        r.container = Engine::Object::Create("BarContainer");
        // Hidden and empty at first, so a visible container later proves that the component opened
        // it.
        r.container->SetActive(false);
        r.bar = Engine::Object::Create("Bar", r.container)->AddComponent<Engine::Image>();
        r.bar->material = Engine::Material::Make("Bar");
        r.bar->SetFillAmount(0.0f);
        // The component gets its points and bar only after it is added, so callers must Step after
        // MakeRare and not before these fields are filled.
        r.rare = r.made.animal->GetObject()->AddComponent<RareAnimal>();
        r.rare->hardLevelGoToTarget = Engine::ObjectHandle(r.hard);
        r.rare->easyLevelGoToTarget = Engine::ObjectHandle(r.easy);
        r.rare->progressBar = Engine::Handle<Engine::Image>(r.bar);
        r.rare->parentObject = Engine::ObjectHandle(r.container);
        return r;
    }
};

TEST_F(RareAnimalTest, TheFirstAttemptTakesTheHardPointAndARetryTheEasyOneSlowedOnlyWithTheItemOwned) {
    struct Case {
        const char* name;
        bool retry;
        bool restart;
        bool owned;
        bool easy;
        float factor;
    };
    // Owning the item changes nothing on a first attempt; only a retry with the item runs at 0.6
    // of the usual speed.
    const std::vector<Case> cases = {
        {"first attempt", false, false, false, false, 1.0f},
        {"first attempt, item owned", false, false, true, false, 1.0f},
        {"retry", true, false, false, true, 1.0f},
        {"retry, item owned", true, false, true, true, 0.6f},
        {"retry after a restart, item owned", true, true, true, true, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the attempt mark of the previous row, which would turn a first attempt into a
        // retry.
        Engine::Preferences::DeleteAll();
        LevelsBrain::LevelNumber(7);
        if (c.owned) {
            OwnOfferItem();
        } else if (Tuckery::Instance().Ready()) {
            Tuckery::SetOwnedQuantity(OfferItem, 0);
        }
        if (c.retry) {
            // A complete earlier attempt: one Step lets the animal leave its mark, then it is
            // destroyed so that only the mark remains.
            Rare earlier = MakeRare();
            Step();
            Engine::Object::Destroy(earlier.made.animal->GetObject());
            Step();
        }
        if (c.restart) {
            // Closing the store means the mark has to come back from what was saved, as after a
            // restart.
            Engine::Preferences::Close();
        }
        Rare r = MakeRare();
        Step();
        EXPECT_EQ(Engine::Preferences::GetInt("rareAnimal_level_7"), 1);
        EXPECT_EQ(r.rare->goToTarget.Get(), c.easy ? r.easy : r.hard);
        ASSERT_EQ(r.made.animal->_targetMovePoints.size(), 1u);
        EXPECT_EQ(r.made.animal->_targetMovePoints[0].Get(), r.rare->goToTarget.Get());
        EXPECT_NEAR(r.rare->initialDistance, c.easy ? 25.0f : 20.0f, 1e-3f);
        EXPECT_TRUE(r.container->ActiveSelf());
        EXPECT_NE(r.bar->material.get(), nullptr);
        const AnimalStatsSO defaults;
        EXPECT_FLOAT_EQ(r.made.animal->currentRunSpeed, defaults.runSpeed * c.factor);
        EXPECT_FLOAT_EQ(r.made.animal->currentWalkSpeed, defaults.walkSpeed * c.factor);
        // The two factors multiply: a wounded animal on a slowed retry runs at 0.6 * 0.6 = 0.36 of
        // the default speed.
        EXPECT_FLOAT_EQ(r.made.animal->runHitedSpeed, defaults.runSpeed * 0.6f * c.factor);
        EXPECT_FLOAT_EQ(r.made.animal->walkHitedSpeed, defaults.walkSpeed * 0.6f * c.factor);
        Engine::Object::Destroy(r.made.animal->GetObject());
        Step();
    }
}

TEST_F(RareAnimalTest, TheBarFillsWithoutGoingBackTurnsOrangeThenRedAndTheEscapeFailsTheLevelAndOpensTheOffer) {
    Rare r = MakeRare();
    std::vector<std::string> failures;
    LevelsBrain::OnLevelFailed.Subscribe(std::function<void(const std::int32_t&, const std::string&)>(
        [&](const std::int32_t&, const std::string& reason) { failures.push_back(reason); }));
    StandInCalls::Clear();
    Step();
    // Taken after the first step, so the component may set up its material at the start, but
    // replacing it during the run fails the later comparison.
    const Engine::Material* own = r.bar->material.get();
    float lastFill = 0.0f;
    bool sawOrange = false;
    bool sawRed = false;
    // The condition is evaluated as the run proceeds and doubles as the check of each frame; it
    // ends the run at the first failure event or gives up after 30 s.
    const bool escaped = RunUntil(
        [&] {
            const float fill = r.bar->FillAmount();
            EXPECT_GE(fill, lastFill - 1e-6f);
            lastFill = fill;
            const Engine::Color colour = r.bar->material->GetMainColor();
            // Both colours are judged a little away from the 0.75 border, and the flags stay set
            // once the colour was seen; the exact border has its own test.
            if (fill > 0.5f && fill < 0.75f) {
                sawOrange = sawOrange || (colour.g == 0.35f && colour.b == 0.0f);
            }
            if (fill > 0.76f) {
                EXPECT_EQ(colour.g, 0.0f);
                sawRed = true;
            }
            return !failures.empty();
        },
        30.0);
    ASSERT_TRUE(escaped);
    EXPECT_EQ(r.bar->material.get(), own);
    EXPECT_TRUE(sawOrange);
    EXPECT_TRUE(sawRed);
    EXPECT_EQ(failures, std::vector<std::string>{"rare_animal_got_away"});
    EXPECT_EQ(StandInCalls::StartingWith("OfferController."),
              (std::vector<std::string>{"OfferController.PrepareOffer isNoAds=false isOutOfAmmo=false "
                                        "isStarterBundle=false isRareAnimalGotAway=true",
                                        "OfferController.Open"}));
}

TEST_F(RareAnimalTest, AnAgentThatCannotPlanYetKeepsTheAnimalWhereItIsInsteadOfLettingItEscape) {
    Rare r = MakeRare();
    std::vector<std::string> failures;
    LevelsBrain::OnLevelFailed.Subscribe(std::function<void(const std::int32_t&, const std::string&)>(
        [&](const std::int32_t&, const std::string& reason) { failures.push_back(reason); }));
    // Switched off before the first Step, so the component starts while the agent has no path, and
    // a missing path must not be taken for an arrival.
    r.made.agent->SetEnabled(false);
    Step();
    EXPECT_FALSE(RunUntil([&] { return !failures.empty(); }, 2.0)) << "escaped without running";
    r.made.agent->SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }, 30.0));
    EXPECT_EQ(failures, std::vector<std::string>{"rare_animal_got_away"});
    // The failure must come from really reaching the hard point, to within 0.5 m.
    EXPECT_LT(glm::distance(r.made.model->GetTransform().Position(), r.hard->GetTransform().Position()), 0.5f);
}

TEST_F(RareAnimalTest, TheBarNeverMovesBackAndKeepsItsColourAtExactlyThreeQuarters) {
    Rare r = MakeRare();
    Step();
    // Stops the agent only after the component has measured its 20 m, so that from here the test
    // alone moves the model.
    r.made.agent->SetEnabled(false);
    Engine::Transform& model = r.made.model->GetTransform();
    struct Frame {
        float x;
        float fill;
        float green;
    };
    // 20 m to the point: x 12 fills 0.6 (orange), x 15 exactly 0.75 keeps it, x 16 is red, and
    // stepping back to x 5 shows nothing new.
    const std::vector<Frame> frames = {
        {12.0f, 0.6f, 0.35f}, {15.0f, 0.75f, 0.35f}, {16.0f, 0.8f, 0.0f}, {5.0f, 0.8f, 0.0f}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.x);
        // Keeps the point's own height, so the distance left is purely along x: at x 12 it is 8 m,
        // and 1 - 8 / 20 = 0.6.
        model.SetPosition({f.x, GroundHeight, 0.0f});
        Step(0.02);
        EXPECT_NEAR(r.bar->FillAmount(), f.fill, 1e-5f);
        EXPECT_FLOAT_EQ(r.bar->material->GetMainColor().g, f.green);
    }
}

TEST_F(RareAnimalTest, AnEscapePointWhereTheAnimalStartsShowsAFullBar) {
    // The distance to cover is about zero, so the fill cannot come from dividing by it and must
    // still end at a full bar.
    Rare r = MakeRare({0.0f, GroundHeight, 0.0f});
    Step(0.02);
    Step(0.02);
    EXPECT_NEAR(r.rare->initialDistance, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r.bar->FillAmount(), 1.0f);
}

TEST_F(RareAnimalTest, AKillClosesTheTimer) {
    Rare r = MakeRare();
    Step();
    r.made.animal->Hit(100, OrganType::All);
    EXPECT_FALSE(r.rare->isStarted);
    EXPECT_FALSE(r.container->ActiveSelf());
    Step();
    const float fill = r.bar->FillAmount();
    // One metre short of the point would fill the bar to about 0.95 if the timer were still
    // following the animal.
    r.made.model->GetTransform().SetPosition({19.0f, 0.0f, 0.0f});
    Step(0.02);
    EXPECT_FLOAT_EQ(r.bar->FillAmount(), fill);
}
