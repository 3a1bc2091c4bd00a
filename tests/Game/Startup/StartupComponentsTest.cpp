/*
 * Exercises three start-up components on the test runtime: a progress bar, a version label and a
 * watcher of the internet connection. Each test builds the objects a component needs, drives it
 * through an event, a text resource or the device's reachability, and reads what the player would
 * see. The bar and the watcher must also leave their events without subscribers once their objects
 * are destroyed and a frame has passed.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Foundation/Startup/GameInitializeManager.h"
#include "Game/Startup/AppVersionText.h"
#include "Game/Startup/InternetManager.h"
#include "Game/Startup/LoadingScreenBar.h"
#include "Meta/Screens/ConnectWarningController.h"
#include "Support/RuntimeFixture.h"
#include "UI/Framework/Ravensk.h"

namespace Kestrine {
namespace {

class StartupComponentsTest : public RuntimeFixture {};

TEST_F(StartupComponentsTest, TheLoadingBarFollowsTheStartUpProgressWhileItExists) {
    auto* manager =
        Engine::Object::Create("GameInitializeManager")->AddComponent<QuillmereGames::GameInitializeManager>();
    Engine::Object* screen = Engine::CreateUIObject("LoadingScreen");
    auto* fill = Engine::CreateUIObject("Fill", screen)->AddComponent<Engine::Image>();
    // Inactive while the component is added, so fillImage is already set when the object becomes
    // active.
    screen->SetActive(false);
    screen->AddComponent<LoadingScreenBar>()->fillImage = fill;
    screen->SetActive(true);

    for (const float progress : {0.25f, 0.5f, 1.0f}) {
        manager->InitializationProgressChanged().Raise(progress);
        EXPECT_FLOAT_EQ(fill->FillAmount(), progress);
    }
    Engine::Object::Destroy(screen);
    Step();
    EXPECT_EQ(manager->InitializationProgressChanged().SubscriberCount(), 0u);
    // With no subscriber left, this must not reach the fill image, which was a child of the
    // destroyed screen.
    manager->InitializationProgressChanged().Raise(0.75f);
}

TEST_F(StartupComponentsTest, TheVersionLabelShowsTheVersionResourceOrNothing) {
    const struct {
        const char* name;
        bool present;
        const char* shown;
    } cases[] = {{"resource", true, "2.5.1\n"}, {"no resource", false, ""}};
    for (const auto& c : cases) {
        if (c.present) {
            Engine::Assets::PutText(AppVersionText::ResourcePath, "2.5.1\n");
        } else {
            // Takes away what the first case stored, so the second case really starts without the
            // resource.
            Engine::Assets::Remove(AppVersionText::ResourcePath);
        }
        Engine::Object* object = Engine::CreateUIObject("Version");
        auto* label = object->AddComponent<Engine::Label>();
        // Makes the second case tell something: the label has to be emptied, not merely left
        // alone.
        label->text = "placeholder";
        object->AddComponent<AppVersionText>()->text = label;
        Step();
        // The resource text is shown unchanged, its trailing line break included.
        EXPECT_EQ(label->text, c.shown) << c.name;
    }
}

class InternetManagerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The tagged root has to exist before a manager is created, because a manager that starts
        // offline shows its warning at once.
        Engine::CreateUIObject("UIRoot")->SetTag(std::string(QuillmereGames::RavenskCore::Ravensk::UIRootTag));
        ConnectWarningController::RegisterTemplate();
    }

    // Counts the open warnings instead of asking whether there is one, so that a duplicate shows
    // up as 2.
    static std::size_t Warnings() {
        return QuillmereGames::RavenskCore::Ravensk::Instance()->FindAll<ConnectWarningController>().size();
    }

    // Raises the change event by hand; the reachability set on the device stays as it was.
    static void Reach(Engine::NetworkReachability reachability) {
        QuillmereGames::InternetConnectionManager::NetworkReachabilityChanged().Raise(reachability);
    }
};

TEST_F(InternetManagerTest, TwoLossesOfTheConnectionShowOneWarningAndRegainingItRemovesIt) {
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    auto* manager = Engine::Object::Create("InternetManager")->AddComponent<InternetManager>();
    EXPECT_TRUE(manager->isCanvasActive) << "the state at creation applies at once";
    EXPECT_EQ(Warnings(), 1u);

    Reach(Engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Warnings(), 1u);
    Reach(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // The closed warning is counted only after this frame.
    Step();
    EXPECT_FALSE(manager->isCanvasActive);
    EXPECT_EQ(Warnings(), 0u);
    Reach(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Reach(Engine::NetworkReachability::NotReachable);
    // A loss after a recovery warns again: over the test the count goes 1, 1, 0, 1.
    EXPECT_EQ(Warnings(), 1u);

    Engine::Object::Destroy(manager->GetObject());
    Step();
    // The event is static and outlives the manager, so a subscription left behind would point to a
    // destroyed component.
    EXPECT_EQ(QuillmereGames::InternetConnectionManager::NetworkReachabilityChanged().SubscriberCount(), 0u);
}

TEST_F(InternetManagerTest, AnUnknownReachabilityCountsAsOfflineWithAWarning) {
    // Online at creation, so the warning counted below can come only from the unknown value.
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    auto* manager = Engine::Object::Create("InternetManager")->AddComponent<InternetManager>();
    EXPECT_EQ(Warnings(), 0u);
    Engine::LogCapture log;
    manager->InternetConnectionManagerOnNetworkReachabilityChanged(static_cast<Engine::NetworkReachability>(7));
    EXPECT_TRUE(manager->isCanvasActive);
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_TRUE(log.Contains("[InternetManager] Unknown reachability 7, taken as not reachable"));
}

} // namespace
} // namespace Kestrine
