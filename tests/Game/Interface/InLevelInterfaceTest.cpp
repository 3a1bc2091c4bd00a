/*
 * Tests what is drawn over a running level: organ labels, the notice that no ad is ready, animal
 * health bars and the multiplier bar. AnimalFixture supplies the animals and the level manager;
 * the helpers here build a health bar by hand and make labels through UIBrain. Objects are wired
 * first and then stepped, since much of the behaviour starts with the first frame. The timed
 * checks count 60 frames to the second, so changing a duration means changing the frame counts
 * with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/AnimalFixture.h"
#include "Game/Interface/AnimalHealthbar.h"
#include "Game/Interface/FatalShootPanel.h"
#include "Game/Interface/FatalShootPanelData.h"
#include "Game/Interface/InterfaceTexts.h"
#include "Game/Interface/MultiplyBar.h"
#include "Game/Interface/UIBrain.h"
#include "Meta/Screens/WinController.h"
#include "Meta/StandInCalls.h"

namespace Kestrine {
namespace {

class InLevelInterfaceTest : public AnimalFixture {
protected:
    void SetUp() override {
        AnimalFixture::SetUp();
        // Registered under the name UIBrain holds for this template, because the labels in these
        // tests are made by UIBrain.
        FatalShootPanel::RegisterTemplate(UIBrain::FatalShootPanelTemplate);
        ASSERT_TRUE(InterfaceTexts::Install({{"FatalShoot_Heart", "Heart shot!"},
                                             {"FatalShoot_Brain", "Head shot!"},
                                             {"General_RwNotReady", "No video right now"}}));
    }

    /// A health bar (bar with back and front fills, marker) on `animal`, as the animal templates carry.
    static AnimalHealthbar* AddHealthbar(Animal* animal) {
        Engine::Object* bar = Engine::Object::Create("HealthBar", animal->GetObject());
        bar->GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.5f, 0.0f));
        auto* group = bar->AddComponent<Engine::CanvasGroup>();
        // The order of creation matters: the tests reach the fills as child 0 and the marker as
        // child 1.
        Engine::Object* fills = Engine::Object::Create("Bar", bar);
        Engine::Object::Create("Marker", bar);
        // The component is added first and its images and group are filled in afterwards, so
        // callers set the animal's lives and then step before they look at the bar.
        auto* healthbar = bar->AddComponent<AnimalHealthbar>();
        healthbar->backFillImage =
            Engine::Handle<Engine::Image>(Engine::Object::Create("Back", fills)->AddComponent<Engine::Image>());
        healthbar->frontFillImage =
            Engine::Handle<Engine::Image>(Engine::Object::Create("Front", fills)->AddComponent<Engine::Image>());
        healthbar->canvasGroup = Engine::Handle<Engine::CanvasGroup>(group);
        return healthbar;
    }

    /// The label made for `panelName` at a part standing at `at`.
    static FatalShootPanel* Label(const std::string& panelName, glm::vec3 at) {
        Engine::Object* part = Engine::Object::Create("Part");
        part->GetTransform().SetPosition(at);
        UIBrain::Instance()->ExecuteFatalShoot(panelName, part);
        // The loop keeps the last panel it finds, so the result is certain only while one label
        // exists. Null means that none was made.
        FatalShootPanel* made = nullptr;
        for (FatalShootPanel* panel : Engine::Object::FindObjectsOfType<FatalShootPanel>(true)) {
            made = panel;
        }
        return made;
    }
};

TEST_F(InLevelInterfaceTest, ALabelCountsItsOrganShowsItsRecordAndOnlyOrgansFireTheTrigger) {
    // With its record gone, Brain separates the two effects of a label: the organ is still
    // counted, but there is no sprite, text or trigger to show.
    Engine::Assets::Remove("FatalShootPanelDatas/Brain");
    const struct {
        const char* name;
        const char* sprite;
        const char* text;
        const char* state;
        int brain, heart, lung;
    } cases[] = {
        {"Heart", "Sprites/FatalShoot/Heart", "Heart shot!", "FatalShoot", 0, 1, 0},
        // No record: the organ counts, the label stays blank.
        {"Brain", "", "", "Plain", 1, 0, 0},
        {"Default", nullptr, nullptr, "Plain", 0, 0, 0},
        {"Spleen", "", "", "Plain", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters belong to the level and add up, so they are zeroed for each row.
        manager->brainShotsCountInLevel = manager->heartShotsCountInLevel = manager->lungShotsCountInLevel = 0;
        FatalShootPanel* label = Label(c.name, {1.0f, 2.0f, 3.0f});
        ASSERT_NE(label, nullptr);
        // The label stands half a unit above the part, so a height of 2.0 becomes 2.5.
        EXPECT_EQ(label->GetTransform()->Position(), glm::vec3(1.0f, 2.5f, 3.0f));
        EXPECT_EQ(manager->brainShotsCountInLevel, c.brain);
        EXPECT_EQ(manager->heartShotsCountInLevel, c.heart);
        EXPECT_EQ(manager->lungShotsCountInLevel, c.lung);
        // A null sprite in the table means that the row makes no claim about icon and text, unlike
        // an empty string, which demands a blank label.
        if (c.sprite != nullptr) {
            EXPECT_EQ(label->icon->sprite, c.sprite);
            EXPECT_EQ(label->text->text, c.text);
        }
        // A second load of the same label changes nothing.
        label->LoadFatalShootPanel("Lung");
        EXPECT_EQ(manager->lungShotsCountInLevel, 0);
        // The animator is read after a frame, which gives a fired trigger time to change the
        // state. Spleen matches no counter and stays in the plain state.
        Step();
        EXPECT_EQ(std::string(label->panelAnimator->GetCurrentAnimatorStateInfo(0).name), c.state);
        // Destroyed at once, so that the search in Label finds just the next row's label.
        Engine::Object::DestroyImmediate(label->GetObject());
    }
}

TEST_F(InLevelInterfaceTest, ALabelGrowsWithTheCameraDistanceWithinBoundsAndGoesAtItsAnimationsEnd) {
    // 5 and 100 land on the lower and upper bounds of 1.8 and 2.8, and 15 falls between them at
    // 2.25.
    EXPECT_FLOAT_EQ(FatalShootPanel::ScaleAt(5.0f), 1.8f);
    EXPECT_FLOAT_EQ(FatalShootPanel::ScaleAt(15.0f), 2.25f);
    EXPECT_FLOAT_EQ(FatalShootPanel::ScaleAt(100.0f), 2.8f);
    Engine::Object* camera = Engine::Object::Create("Main Camera");
    camera->SetTag(std::string(Engine::Camera::MainCameraTag));
    camera->AddComponent<Engine::Camera>();
    // The part is half a unit low to cancel the label's lift. The label ends up at height 0,
    // exactly 15 units from the camera at the origin, which gives the 2.25 checked below.
    FatalShootPanel* label = Label("Heart", {0.0f, -0.5f, 15.0f});
    ASSERT_NE(label, nullptr);
    // The handle turns false once its object is destroyed, so it can be tested after the label has
    // gone, where a raw pointer could not.
    const Engine::ObjectHandle object(label->GetObject());
    Step();
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 2.25f);
    Frames(120);
    EXPECT_FALSE(object);
}

TEST_F(InLevelInterfaceTest, ASecondNoticeWhileOneRunsRestartsItFromTheResetState) {
    Engine::Object* canvas = Engine::CreateUIObject("Canvas");
    Engine::Object* panel = Engine::CreateUIObject("AdNotReadyPanel", canvas);
    panel->GetTransform().SetPosition(glm::vec3(10.0f, 20.0f, 0.0f));
    panel->AddComponent<Engine::CanvasGroup>();
    Engine::Object* holder = Engine::Object::Create("UI");
    // Kept inactive while it is wired, so the brain wakes with its panel and text already set.
    holder->SetActive(false);
    auto* brain = holder->AddComponent<UIBrain>();
    brain->adNotReadyPanel = Engine::ObjectHandle(panel);
    brain->adNotReadyText =
        Engine::Handle<Engine::Label>(Engine::CreateUIObject("Text", panel)->AddComponent<Engine::Label>());
    panel->SetActive(false);
    holder->SetActive(true);
    auto* group = panel->GetComponent<Engine::CanvasGroup>();

    brain->ExecuteAdNotReadyPopup();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(brain->adNotReadyText->text, "No video right now");
    Frames(36); // 0.6 s: risen, fading.
    EXPECT_GT(panel->GetTransform().Position().y, 20.0f + 100.0f);
    EXPECT_LT(group->alpha, 1.0f);

    // The reset is immediate: the next lines read the starting position, zero scale and zero alpha
    // with no frame in between. Without it the second rise would begin from wherever the first had
    // got to.
    brain->ExecuteAdNotReadyPopup();
    EXPECT_EQ(panel->GetTransform().Position(), glm::vec3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(panel->GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(panel, canvas->GetChild(canvas->ChildCount() - 1));
    // The first run began 66 frames ago by the end of this, and a run is over within 66 frames, as
    // the end of this test shows. A panel at full size and alpha therefore means that the first
    // run was cancelled and did not hide it.
    Frames(30); // 0.5 s into the new run: at full size and alpha, 100 up.
    EXPECT_NEAR(panel->GetTransform().LocalScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(group->alpha, 1.0f, 0.05f);
    Frames(36);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(panel->GetTransform().Position(), glm::vec3(10.0f, 20.0f, 0.0f));
}

TEST_F(InLevelInterfaceTest, AHitOnThreeLivesDrainsTheBackFillAtOnceAndTheFrontFillAfterIt) {
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 5.0f});
    // Set before the first step, so the bar takes 3 as its full length; one hit then leaves 2/3.
    made.animal->lifeCount = 3;
    AnimalHealthbar* healthbar = AddHealthbar(made.animal);
    Engine::Object* bar = healthbar->GetObject();
    Engine::Object* fills = bar->GetChild(0);
    Engine::Object* marker = bar->GetChild(1);
    Step();
    EXPECT_FALSE(fills->ActiveSelf());
    EXPECT_TRUE(marker->ActiveSelf()); // A main animal.

    made.animal->Hit(1, OrganType::All);
    EXPECT_TRUE(fills->ActiveSelf());
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_FLOAT_EQ(healthbar->backFillImage->FillAmount(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(healthbar->frontFillImage->FillAmount(), 1.0f);
    // The front fill waits 0.2 s, or 12 frames. 11 frames are still inside the wait, 18 are
    // halfway through the movement, and by 30 it has reached 2/3.
    Frames(11); // Just short of 0.2 s.
    EXPECT_FLOAT_EQ(healthbar->frontFillImage->FillAmount(), 1.0f);
    Frames(7); // 0.1 s into the fill.
    EXPECT_GT(healthbar->frontFillImage->FillAmount(), 2.0f / 3.0f);
    EXPECT_LT(healthbar->frontFillImage->FillAmount(), 1.0f);
    Frames(12);
    EXPECT_FLOAT_EQ(healthbar->frontFillImage->FillAmount(), 2.0f / 3.0f);

    // The killing hit fades the bar out and removes it.
    const Engine::ObjectHandle barObject(bar);
    // The two lives left are taken in one hit. The handle made above shows that the bar object
    // itself is destroyed, not merely hidden.
    made.animal->Hit(2, OrganType::All);
    Frames(30);
    EXPECT_FALSE(barObject);
}

TEST_F(InLevelInterfaceTest, ABossCarriesTheEarlierBossDamageIntoItsBarAndBarsFaceTheCamera) {
    Engine::Object* camera = Engine::Object::Create("Main Camera");
    camera->SetTag(std::string(Engine::Camera::MainCameraTag));
    camera->AddComponent<Engine::Camera>();
    camera->GetTransform().SetPosition(glm::vec3(3.0f, 1.0f, -4.0f));
    TestAnimal earlier;
    auto* first = MakeVariant<BossAnimal>({0.0f, 0.0f, 5.0f}, earlier);
    first->isBossAnimal = true;
    first->lifeCount = 2;
    // Station 1 becomes the current one, which makes the boss placed in station 0 the earlier
    // boss.
    manager->stationIndex = 1;
    TestAnimal later;
    auto* second = MakeVariant<BossAnimal>({0.0f, 0.0f, 9.0f}, later);
    manager->stationDatas[0].animalMoves = {Engine::Handle<Animal>(first)};
    manager->stationDatas[1].animalMoves = {Engine::Handle<Animal>(second)};
    second->isBossAnimal = true;
    second->lifeCount = 5;
    AnimalHealthbar* healthbar = AddHealthbar(second);
    // The link between the bosses is made in the first frame, so stations, flags and lives must
    // all be set by now. The second boss takes over the first one's 2 lives but keeps its own 5 as
    // the full length, so the bar reads 2/5, or 0.4.
    Step();
    EXPECT_EQ(second->lifeCount, 2);
    EXPECT_FLOAT_EQ(healthbar->backFillImage->FillAmount(), 0.4f);
    // An ordinary animal's fills stay hidden until its first hit; a boss that starts with lives
    // missing shows them at once.
    EXPECT_TRUE(healthbar->GetObject()->GetChild(0)->ActiveSelf());

    Frames(3);
    const Engine::Transform* bar = healthbar->GetTransform();
    // The vector runs from the camera to the bar, so a dot product of 1 means that the bar's
    // forward axis points directly away from the camera.
    const glm::vec3 away = glm::normalize(bar->Position() - camera->GetTransform().Position());
    EXPECT_NEAR(glm::dot(bar->Forward(), away), 1.0f, 1e-4f);
}

TEST_F(InLevelInterfaceTest, TheMultiplierBarPassesItsZoneToTheWinScreenAndLendsTheLitUnit) {
    WinController::RegisterTemplate();
    Engine::Object* object = Engine::Object::Create("Bar");
    auto* bar = object->AddComponent<MultiplyBar>();
    auto* win = Engine::Object::Create("Win")->AddComponent<WinController>();
    bar->_winController = Engine::Handle<WinController>(win);
    for (int i = 0; i < 3; ++i) {
        bar->unitAnimators.emplace_back(Engine::Object::Create("Unit", object)->AddComponent<Engine::Animator>());
    }
    // Cleared after the screens are built, so the whole call list can be compared with the single
    // expected entry.
    StandInCalls::Clear();
    bar->ChangeCoeff(3);
    EXPECT_EQ(StandInCalls::All(), std::vector<std::string>{"WinController.SetCoeff 3"});
    // Passing a zone on lights no unit. Until ChangeBottle has chosen one the answer is null,
    // which callers have to expect.
    EXPECT_EQ(bar->GetUnitAnimator(), nullptr);
    // The argument is a zero-based index into the animators, so 2 picks the last of the three.
    bar->ChangeBottle(2);
    EXPECT_EQ(bar->GetUnitAnimator(), bar->unitAnimators[2].Get());
}

} // namespace
} // namespace Kestrine
