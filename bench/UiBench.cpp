// The cost of the interface layer per frame and per tap: a thousand running tweens advanced by one
// frame's tween phase, a sequence-heavy frame, a hit test over five hundred widgets (the point lies
// under the widget tested last, so the walk covers them all), a whole tap on a button, and an
// animator frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace {

using namespace Engine;

// Drives the tween, event and animation systems with scenes that keep working for as many
// iterations as the library asks for: tweens and sequences loop without end, and the animators
// share a looping clip. Setup and the first update or frame come before the timed loop. Callbacks
// hold references to local variables, so each benchmark resets the runtime while those locals
// still exist. The two pointer benchmarks share one grid of widgets and differ in what lies under
// the point.
void RunningTweens(benchmark::State& state) {
    Runtime::ResetForTests();
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (auto& value : values) {
        Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.75)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    Tweens::Update(0.0, 0.0); // starts them
    for (auto _ : state) {
        Tweens::Update(Runtime::DefaultFrameSeconds, Runtime::DefaultFrameSeconds);
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    Runtime::ResetForTests();
}
BENCHMARK(RunningTweens)->Arg(1000);

void FrameWithSequences(benchmark::State& state) {
    Runtime::ResetForTests();
    const auto count = static_cast<std::size_t>(state.range(0));
    // Sized once and not resized afterwards, because the tweens keep references to its elements;
    // growth would leave them dangling.
    std::vector<float> values(count * 3, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        Sequence sequence = Tweens::NewSequence();
        for (std::size_t k = 0; k < 3; ++k) {
            // Three floats per sequence: sequence 2, tween 1 uses element 7. The lambdas capture
            // the element itself, not this loop's reference variable.
            float& value = values[i * 3 + k];
            // Appended tweens run one after another, so a sequence has one of its three tweens
            // running at a time and takes 0.75 s per loop before its callback.
            sequence.Append(Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.25));
        }
        sequence.AppendCallback([] {});
        sequence.SetLoops(-1, LoopType::Restart);
    }
    Runtime::Step(Runtime::DefaultFrameSeconds);
    for (auto _ : state) {
        Runtime::Step(Runtime::DefaultFrameSeconds);
    }
    // Counts sequences, not the three tweens inside each.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    Runtime::ResetForTests();
}
BENCHMARK(FrameWithSequences)->Arg(300);

// A canvas with `count` widgets in a grid; the first one, drawn first and so tested last, lies at
// the origin.
Object* BuildGrid(int count) {
    Object* canvas = CreateUIObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < count; ++i) {
        Object* cell = CreateUIObject("Cell", canvas);
        RectTransform* rect = RectTransform::Of(cell);
        // With anchors and pivot all at zero, a cell's position is the offset of its own corner
        // from the canvas's corner. The cells then tile without overlap: number 21 covers 50 to
        // 100 on both axes.
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
        rect->anchoredPosition = {static_cast<float>(i % 20) * 50.0f, static_cast<float>(i / 20) * 50.0f};
        rect->sizeDelta = {50.0f, 50.0f};
        // Only the first cell accepts rays.
        cell->AddComponent<Image>()->raycastTarget = (i == 0);
    }
    return canvas;
}

void HitTest(benchmark::State& state) {
    Runtime::ResetForTests();
    BuildGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The point (10, 10) lies in cell 0 alone, which covers 0 to 50 on both axes.
        benchmark::DoNotOptimize(EventSystem::Raycast({10.0f, 10.0f}));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Runtime::ResetForTests();
}
BENCHMARK(HitTest)->Arg(500);

void TapOnButton(benchmark::State& state) {
    Runtime::ResetForTests();
    Object* canvas = BuildGrid(static_cast<int>(state.range(0)));
    Object* buttonObject = CreateUIObject("Button", canvas);
    buttonObject->AddComponent<Image>();
    int clicks = 0;
    buttonObject->AddComponent<Button>()->onClick.Subscribe([&clicks] { ++clicks; });
    // Drawn after the grid, the button is tested before its cells, so the tap reaches it even
    // where they overlap.
    buttonObject->SetAsLastSibling();
    // Read once the button has its final place; the conversion to two components drops z.
    const glm::vec2 centre = glm::vec2(RectTransform::Of(buttonObject)->Position());
    for (auto _ : state) {
        EventSystem::Tap(centre);
    }
    benchmark::DoNotOptimize(clicks);
    Runtime::ResetForTests();
}
BENCHMARK(TapOnButton)->Arg(500);

void AnimatorFrame(benchmark::State& state) {
    Runtime::ResetForTests();
    auto controller = std::make_shared<AnimatorController>();
    // Nothing here sets this trigger, so the transition from Idle to Run does not fire and the
    // animators stay in one state.
    controller->AddTrigger("Go");
    auto clip = AnimationClip::Make("Loop", 0.5f, true);
    // The event lies inside a looping clip, so each animator raises it once per loop: 200
    // animators add 200 ticks for each pass of the clip.
    clip->AddEvent(0.25f, "Tick");
    controller->AddState("Idle", clip);
    controller->AddState("Run", clip);
    controller->AddTransition("Idle", "Run").When(AnimatorConditionMode::If, "Go");
    const auto count = static_cast<int>(state.range(0));
    int ticks = 0;
    for (int i = 0; i < count; ++i) {
        auto* animator = Object::Create("Animated")->AddComponent<Animator>();
        // One controller serves all the animators, so its states and clip are built a single time.
        animator->SetController(controller);
        // The name has to equal that of the clip's event for the handler to be called.
        animator->AddEventHandler("Tick", [&ticks](const AnimationEvent&) { ++ticks; });
    }
    Runtime::Step(Runtime::DefaultFrameSeconds);
    for (auto _ : state) {
        Runtime::Step(Runtime::DefaultFrameSeconds);
    }
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * count);
    Runtime::ResetForTests();
}
BENCHMARK(AnimatorFrame)->Arg(200);

} // namespace
