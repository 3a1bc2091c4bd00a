// The cost of one frame of the runtime: empty, and with a thousand objects that each have an Update.

#include <benchmark/benchmark.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"

namespace {

struct Spinner : Engine::Component {
    double angle = 0.0;
    void Update() override { angle += 1.0; }
};

void EmptyFrame(benchmark::State& state) {
    Engine::Runtime::ResetForTests();
    for (auto _ : state) {
        Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
    }
    Engine::Runtime::ResetForTests();
}
BENCHMARK(EmptyFrame);

void FrameWithUpdates(benchmark::State& state) {
    Engine::Runtime::ResetForTests();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Engine::Object::Create("spinner")->AddComponent<Spinner>();
    }
    Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds); // Start runs here
    for (auto _ : state) {
        Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Runtime::ResetForTests();
}
BENCHMARK(FrameWithUpdates)->Arg(1000);

} // namespace
