#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Foundation/Startup/GameInitializeManager.h"
#include "Game/Startup/LoadingScreenBar.h"
#include "Support/RuntimeFixture.h"

namespace Kestrine {
namespace {

class StartupComponentsTest : public RuntimeFixture {};

TEST_F(StartupComponentsTest, TheLoadingBarFollowsTheStartUpProgressWhileItExists) {
    auto* manager =
        Engine::Object::Create("GameInitializeManager")->AddComponent<QuillmereGames::GameInitializeManager>();
    Engine::Object* screen = Engine::CreateUIObject("LoadingScreen");
    auto* fill = Engine::CreateUIObject("Fill", screen)->AddComponent<Engine::Image>();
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
    manager->InitializationProgressChanged().Raise(0.75f);
}

} // namespace
} // namespace Kestrine
