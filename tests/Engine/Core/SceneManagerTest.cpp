/*
 * Drives scene loading, unloading and activation frame by frame, then checks which objects, scenes
 * and log entries are left. The fixture registers three scenes whose builders create tracked
 * objects, boots scene 0 and empties the shared event list, so a test begins with Boot live and no
 * history. Load and unload requests only take effect inside a later Step(), so the tests look at
 * the state on both sides of a step. Changing the active scene, in contrast, is checked without
 * one.
 */
#include "Engine/Core/SceneManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Appends a line to a borrowed list when its object is destroyed. The component does not own the
// list, so the list has to outlive the objects that carry it.
struct Tracker : Component {
    std::vector<std::string>* out = nullptr;
    explicit Tracker(std::vector<std::string>* list) : out(list) {}
    void OnDestroy() override { out->push_back(GetObject()->Name() + " destroyed"); }
};

} // namespace

class SceneManagerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        SceneManager::Register(0, "Boot", [this] {
            Object::Create("boot object")->AddComponent<Tracker>(&events);
            auto* keeper = Object::Create("keeper");
            keeper->AddComponent<Tracker>(&events);
            // The keeper carries a Tracker too, so if a scene change wrongly destroyed it, an
            // extra entry would break the exact event comparison.
            Object::DontDestroyOnLoad(keeper);
        });
        SceneManager::Register(1, "Game", [this] { Object::Create("game object")->AddComponent<Tracker>(&events); });
        // The last argument, 0, is left at its default for scene 1. In the tests below a
        // background load of scene 2 finishes in one step, while scene 1 needs three.
        SceneManager::Register(
            2, "Overlay", [this] { Object::Create("overlay object")->AddComponent<Tracker>(&events); }, 0);
        SceneManager::SceneLoaded().Subscribe(
            [this](Scene scene, LoadSceneMode) { events.push_back(scene.Name() + " loaded"); });
        // Unload entries hold the handle and not the name, so a test must keep the Scene value
        // from before the unload to build the expected text.
        SceneManager::SceneUnloaded().Subscribe(
            [this](Scene scene) { events.push_back("scene " + std::to_string(scene.Handle()) + " unloaded"); });
        Runtime::Boot(0);
        // Drops whatever booting recorded, so exact comparisons see only what the test itself
        // caused.
        events.clear();
    }
    std::vector<std::string> events;
};

TEST_F(SceneManagerTest, LoadSceneReplacesTheSceneAtTheNextFrameKeepingPersistentObjects) {
    const Scene boot = SceneManager::GetActiveScene();
    EXPECT_EQ(boot.Name(), "Boot");
    EXPECT_EQ(boot.BuildIndex(), 0);
    SceneManager::LoadScene(1);
    // The request is only queued here: the old scene's objects stay alive until the next step.
    EXPECT_NE(Object::Find("boot object"), nullptr);
    Step();
    EXPECT_EQ(Object::Find("boot object"), nullptr);
    EXPECT_NE(Object::Find("keeper"), nullptr);
    EXPECT_NE(Object::Find("game object"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Game");
    // A Scene value taken earlier can still be asked after its scene is gone, and then reports
    // that it is not loaded.
    EXPECT_FALSE(boot.IsLoaded());
    // The order matters: objects are destroyed first, then the unload is announced, then the new
    // scene's load. No keeper entry may appear.
    EXPECT_EQ(events,
              (std::vector<std::string>{"boot object destroyed", "scene " + std::to_string(boot.Handle()) + " unloaded",
                                        "Game loaded"}));
    // The surviving keeper does not make the count 2; only Game is counted.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    auto operation = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(operation, nullptr);
    // Has to be cleared before the load has run its frames, otherwise the third step would
    // activate the scene.
    operation->allowSceneActivation = false;
    bool completed = false;
    operation->OnCompleted([&](AsyncOperation& done) { completed = done.IsDone(); });
    std::vector<float> progress;
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        progress.push_back(operation->Progress());
    }
    // Progress climbs by 0.3 a frame: 0.3, 0.6, 0.9. From the third frame on it stays at 0.9 for
    // as long as activation is held back.
    EXPECT_NEAR(progress[0], 0.3f, 1e-6f);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6f);
    for (std::size_t i = 2; i < progress.size(); ++i) {
        EXPECT_FLOAT_EQ(progress[i], 0.9f);
    }
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FALSE(completed);
    EXPECT_EQ(Object::Find("game object"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Boot");

    operation->allowSceneActivation = true;
    // The loading frames are already used up, so a single step activates the scene, completes the
    // operation and runs the callback.
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_NE(Object::Find("game object"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Game");
}

// With activation allowed, the third step both ends the loading and activates the scene. No extra
// frame is spent between the two.
TEST_F(SceneManagerTest, ABackgroundLoadAllowedFromTheStartTakesItsFrames) {
    auto operation = SceneManager::LoadSceneAsync(1);
    Step();
    Step();
    EXPECT_FALSE(operation->IsDone());
    Step();
    EXPECT_TRUE(operation->IsDone());
}

TEST_F(SceneManagerTest, AdditiveLoadsKeepTheActiveSceneAndCanBeUnloaded) {
    auto operation = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    Step();
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Boot");
    const Scene overlay = SceneManager::GetSceneByName("Overlay");
    ASSERT_TRUE(overlay.IsLoaded());
    // A fatal assertion, because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(overlay.GetRootObjects().size(), 1u);
    EXPECT_EQ(overlay.GetRootObjects().front()->Name(), "overlay object");

    // Unloading is also an operation that finishes in a later step, and it takes only the
    // overlay's objects with it.
    auto unload = SceneManager::UnloadSceneAsync(overlay);
    ASSERT_NE(unload, nullptr);
    Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(overlay.IsLoaded());
    EXPECT_EQ(Object::Find("overlay object"), nullptr);
    EXPECT_NE(Object::Find("boot object"), nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadsActivateOneAtATimeInRequestOrder) {
    auto first = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    first->allowSceneActivation = false;
    auto second = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    Frames(3);
    EXPECT_FALSE(first->IsDone());
    EXPECT_FALSE(second->IsDone());
    // The second load is ready and was never held itself; it waits because the first, requested
    // earlier, has not activated.
    EXPECT_FLOAT_EQ(second->Progress(), 0.9f);
    first->allowSceneActivation = true;
    // One activation per step: the first load completes in this frame and the second in the next,
    // even though both were ready.
    Step();
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(second->IsDone());
    Step();
    EXPECT_TRUE(second->IsDone());
}

TEST_F(SceneManagerTest, UnknownScenesAndTheLastSceneAreRefused) {
    // Must exist before the refused calls so that their messages are captured.
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync(9), nullptr);
    SceneManager::LoadScene(9);
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync(7), nullptr);
    // Runs a frame to show that the refused requests left nothing queued that could still replace
    // Boot.
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Boot");
    EXPECT_TRUE(log.Contains("Scene 9 cannot be loaded: no scene is registered under that build index."));
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' cannot be loaded: no scene is registered under that name."));
    EXPECT_TRUE(log.Contains("Scene 'Boot' cannot be unloaded: it is the only scene loaded."));
}

TEST_F(SceneManagerTest, LoadingByNameAndSettingTheActiveScene) {
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    Step();
    const Scene overlay = SceneManager::GetSceneByBuildIndex(2);
    ASSERT_TRUE(overlay.IsValid());
    std::vector<std::string> changes;
    SceneManager::ActiveSceneChanged().Subscribe(
        [&](Scene from, Scene to) { changes.push_back(from.Name() + "->" + to.Name()); });
    EXPECT_TRUE(SceneManager::SetActiveScene(overlay));
    // The switch takes effect at once: an object created without a step in between already belongs
    // to the overlay scene.
    EXPECT_EQ(Object::Create("new")->GetScene(), overlay);
    // A default-constructed Scene is refused without raising the event, so the list below still
    // holds a single change.
    EXPECT_FALSE(SceneManager::SetActiveScene(Scene()));
    EXPECT_EQ(changes, (std::vector<std::string>{"Boot->Overlay"}));
}
