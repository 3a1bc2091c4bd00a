/*
 * Checks the scale and fade routines and the Start and Stop helpers by stepping frames of a chosen
 * length and comparing the values reached. A small component made for each test runs the scale and
 * fade routines and can sample a panel's scale after they have run in a frame. Start instead uses
 * the shared CoroutineManager, so the last tests look at that object's life as well. A routine
 * runs up to its first wait as soon as it is started, and the frame counts below build on that.
 */
#include "Foundation/Runtime/CoroutineExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Foundation/Runtime/CoroutineManager.h"
#include "Support/RuntimeFixture.h"

namespace QuillmereGames::Coroutines {
namespace {

// A target of the interface overloads: every write is recorded.
struct Transform : IScaleTarget {
    glm::vec3 scale{1.0f};
    // Holds the written values in order, so a test can tell how many steps a routine took and not
    // just where it ended.
    std::vector<glm::vec3> writes;
    glm::vec3 LocalScale() const override { return scale; }
    void SetLocalScale(const glm::vec3& value) override {
        scale = value;
        writes.push_back(value);
    }
};

// A scene element behind the interface: routines on it end when it goes.
class ScaledWidget : public Engine::Component, public Transform {};

class Host : public Engine::Component {
public:
    // Records the widget's scale at the end of every frame, after the routines ran.
    Engine::RectTransform* watched = nullptr;
    // Gets one entry per frame while a panel is watched. Only x is kept, which is enough for the
    // uniform scale used here.
    std::vector<float> seen;

protected:
    void LateUpdate() override {
        if (watched != nullptr) {
            seen.push_back(watched->localScale.x);
        }
    }
};

class CoroutineExtensionsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        host = Engine::Object::Create("Host")->AddComponent<Host>();
    }
    static Engine::Image* MakeImage(Engine::Color color) {
        auto* image = Engine::CreateUIObject("Image")->AddComponent<Engine::Image>();
        image->SetColor(color);
        return image;
    }
    static Engine::RectTransform* MakePanel(glm::vec3 scale) {
        auto* panel = Engine::RectTransform::Of(Engine::CreateUIObject("Panel"));
        panel->localScale = scale;
        return panel;
    }

    Host* host = nullptr;
};

TEST_F(CoroutineExtensionsTest, ScaleInGrowsByTheFrameTimeAndEndsOnTheTarget) {
    auto* panel = MakePanel(glm::vec3(0.0f));
    host->watched = panel;
    auto handle = host->StartRoutine(Extensions::ScaleIn(*panel, 1.0f));
    // One second at 0.25 takes five frames, not four: the clock is fresh, so the first frame still
    // shows 0, the second 0.25 and the fifth 1. Quarters are exact in binary, which is why the
    // floats can be compared for equality.
    Frames(5, 0.25);
    // Each step shows the position reached before the frame's time is added.
    EXPECT_EQ(host->seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(panel->localScale, glm::vec3(1.0f));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoroutineExtensionsTest, ScaleOutWithNoDurationShowsTheStartThenTheTarget) {
    Transform transform;
    // Three different values show that the routine starts from the target's own scale on each
    // axis.
    transform.scale = glm::vec3(2.0f, 3.0f, 4.0f);
    auto handle = host->StartRoutine(Extensions::ScaleOut(transform, 0.0f));
    // The first write happens inside StartRoutine, before any frame; the second comes one frame
    // later and ends the routine.
    ASSERT_EQ(transform.writes.size(), 1u);
    EXPECT_EQ(transform.writes[0], glm::vec3(2.0f, 3.0f, 4.0f));
    Step();
    ASSERT_EQ(transform.writes.size(), 2u);
    EXPECT_EQ(transform.writes[1], glm::vec3(0.0f));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoroutineExtensionsTest, FadesKeepTheColourAndMoveOnlyAlpha) {
    struct Case {
        const char* name;
        bool fadeIn;
        float startAlpha;
        float endAlpha;
    };
    for (const auto& [name, fadeIn, startAlpha, endAlpha] :
         {Case{"in", true, 0.0f, 1.0f}, Case{"out", false, 1.0f, 0.0f}}) {
        // Each case from a fresh clock: the first step counts the frame time of the frame before.
        Engine::Runtime::ResetForTests();
        // The host is made again after the reset, so the field does not keep pointing at the one
        // from before it.
        host = Engine::Object::Create("Host")->AddComponent<Host>();
        auto* image = MakeImage(Engine::Color(0.2f, 0.4f, 0.6f, startAlpha));
        host->StartRoutine(fadeIn ? Extensions::FadeIn(*image, 1.0f) : Extensions::FadeOut(*image, 1.0f));
        Frames(3, 0.25);
        // The three frames show progress 0, 0.25 and 0.5, so both directions stand at alpha 0.5
        // here. Two more frames bring them to the end value.
        EXPECT_FLOAT_EQ(image->Alpha(), (startAlpha + endAlpha) / 2.0f) << name;
        Frames(2, 0.25);
        EXPECT_EQ(image->GetColor(), Engine::Color(0.2f, 0.4f, 0.6f, endAlpha)) << name;
    }
}

TEST_F(CoroutineExtensionsTest, StoppedGameTimeHoldsTheFade) {
    auto* image = MakeImage(Engine::Color::White());
    // Game time is stopped before the routine starts, so none of the ten frames adds to its
    // progress, though 2.5 seconds are stepped.
    Engine::Time::SetTimeScale(0.0);
    host->StartRoutine(Extensions::FadeOut(*image, 1.0f));
    Frames(10, 0.25);
    EXPECT_EQ(image->Alpha(), 1.0f);
    Engine::Time::SetTimeScale(1.0);
    // Six frames leave one to spare over the five that a one-second routine needs at this step.
    Frames(6, 0.25);
    EXPECT_EQ(image->Alpha(), 0.0f);
}

TEST_F(CoroutineExtensionsTest, ARoutineEndsWhenItsElementIsDestroyed) {
    struct Case {
        const char* name;
        bool widget;
    };
    for (const auto& [name, widget] : {Case{"engine widget", true}, Case{"interface target", false}}) {
        Engine::Object* element = nullptr;
        Engine::RoutineHandle handle;
        if (widget) {
            auto* image = MakeImage(Engine::Color::White());
            element = image->GetObject();
            handle = host->StartRoutine(Extensions::FadeOut(*image, 1.0f));
        } else {
            // This object is both a component and a scale target, so the routine takes it through
            // the interface and can still end when its element goes.
            auto* scaled = Engine::Object::Create("Scaled")->AddComponent<ScaledWidget>();
            element = scaled->GetObject();
            handle = host->StartRoutine(Extensions::ScaleOut(*scaled, 1.0f));
        }
        Step(0.25);
        // Shows that the routine was still alive before the destroy. A one-second routine needs
        // five such frames, so it cannot have ended by itself after two.
        ASSERT_TRUE(handle.IsRunning()) << name;
        Engine::Object::Destroy(element);
        // Half of the second is left; the routine must not wait for it.
        Step(0.25);
        EXPECT_FALSE(handle.IsRunning()) << name;
    }
}

// Counts once at the start and once for each frame after it, and never ends by itself. It keeps a
// reference to the caller's counter, which must outlive the routine.
Engine::Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await Engine::NextFrame{};
    }
}

TEST_F(CoroutineExtensionsTest, StartRunsOnTheRoutineHostUntilStopped) {
    int frames = 0;
    auto handle = Extensions::Start(CountFrames(frames));
    EXPECT_EQ(frames, 1);
    ASSERT_NE(CoroutineManager::Instance(), nullptr);
    EXPECT_EQ(CoroutineManager::Instance()->GetObject()->Name(), "[CoroutineManager]");
    // The start already counted 1, so two frames make 3. After Stop the count must stay there.
    Frames(2);
    EXPECT_EQ(frames, 3);
    Extensions::Stop(handle);
    Frames(2);
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoroutineExtensionsTest, RoutinesEndWithTheHost) {
    int frames = 0;
    auto handle = Extensions::Start(CountFrames(frames));
    Engine::Object::Destroy(CoroutineManager::Instance()->GetObject());
    Frames(2);
    // The count is still the 1 from the start: the routine got no further step once its host was
    // destroyed.
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(handle.IsRunning());
    // The host is gone for good: nothing starts any more.
    EXPECT_FALSE(Extensions::Start(CountFrames(frames)).IsRunning());
}

} // namespace
} // namespace QuillmereGames::Coroutines
