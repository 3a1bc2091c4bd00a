// The collision world: ray casts among 500 colliders, and fixed steps with moving bodies among
// trigger volumes.

#include <benchmark/benchmark.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"

namespace {

using namespace Engine;

// 500 colliders of the three kinds on a 25 x 20 grid, 3 m apart, the ray along the middle row.
void MakeField() {
    for (int i = 0; i < 500; ++i) {
        Object* object = Object::Create("c");
        // Columns run from x = -36 to 36 and rows from z = 0 to 57. Column 12 lies at x = 0, where
        // the rays are cast, so its 20 colliders (12, 37, 62 and so on) are centred on the ray.
        object->GetTransform().SetPosition({static_cast<float>(i % 25) * 3.0f - 36.0f, 1.0f,
                                            static_cast<float>(i / 25) * 3.0f});
        // A row has 25 colliders and 25 % 3 is 1, so the kind shifts by one from row to row. Down
        // column 12 the ray therefore meets sphere, box, capsule in turn instead of a single kind.
        switch (i % 3) {
        case 0:
            object->AddComponent<SphereCollider>();
            break;
        case 1:
            object->AddComponent<BoxCollider>();
            break;
        default:
            object->AddComponent<CapsuleCollider>();
            break;
        }
    }
}

void RaycastNearest(benchmark::State& state) {
    Runtime::ResetForTests();
    MakeField();
    // No frame is stepped in this benchmark, so the positions set above are synchronised
    // explicitly, and before timing starts.
    Physics::SyncTransforms();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast({0.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}));
    }
    Runtime::ResetForTests();
}
BENCHMARK(RaycastNearest);

void RaycastAllHits(benchmark::State& state) {
    Runtime::ResetForTests();
    MakeField();
    Physics::SyncTransforms();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::RaycastAll({0.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}));
    }
    Runtime::ResetForTests();
}
BENCHMARK(RaycastAllHits);

// Kinematic walkers moved every step through 40 trigger boxes, with the simulation step and the
// trigger reports of a fixed step.
void FixedStepWithMovingBodies(benchmark::State& state) {
    Runtime::ResetForTests();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < 40; ++i) {
        Object* zone = Object::Create("zone");
        // Eight zones along x (0 to 70) and five along z (0 to 40), 10 m apart.
        zone->GetTransform().SetPosition({static_cast<float>(i % 8) * 10.0f, 0.0f, static_cast<float>(i / 8) * 10.0f});
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({4.0f, 4.0f, 4.0f});
        box->SetIsTrigger(true);
    }
    std::vector<Transform*> walkers;
    for (int i = 0; i < count; ++i) {
        Object* walker = Object::Create("walker");
        // Kinematic, so that the positions written in the loop drive the walker and not gravity or
        // contacts.
        walker->AddComponent<Rigidbody>()->SetIsKinematic(true);
        walker->AddComponent<CapsuleCollider>();
        walkers.push_back(&walker->GetTransform());
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // Walkers advance 0.2 m a frame and start 7 frames apart, going back to 0 after 400
            // frames. Walker 3 in frame 1 stands at (1 + 21) * 0.2 = 4.4 m. A lap reaches 79.8 m
            // and so crosses all eight zones of a row.
            const float along = static_cast<float>((frame + static_cast<int>(i) * 7) % 400) * 0.2f;
            // The five z values are those of the zone rows, which keeps each walker on a line
            // through zone centres.
            walkers[i]->SetPosition({along, 0.0f, static_cast<float>(i % 5) * 10.0f});
        }
        // The frame is given the length of one fixed step, so that each iteration hands in time
        // for one.
        Runtime::Step(Time::FixedStep);
    }
    state.SetItemsProcessed(state.iterations() * count);
    Runtime::ResetForTests();
}
BENCHMARK(FixedStepWithMovingBodies)->Arg(20)->Arg(500);

// Simulated boxes falling onto a floor among the same trigger boxes.
void FixedStepWithFallingBodies(benchmark::State& state) {
    Runtime::ResetForTests();
    const auto count = static_cast<int>(state.range(0));
    Object* floor = Object::Create("floor");
    // Half the floor's thickness below zero, which puts its top at y = 0.
    floor->GetTransform().SetPosition({40.0f, -0.5f, 20.0f});
    floor->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    for (int i = 0; i < 40; ++i) {
        Object* zone = Object::Create("zone");
        zone->GetTransform().SetPosition({static_cast<float>(i % 8) * 10.0f, 2.0f, static_cast<float>(i / 8) * 10.0f});
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({4.0f, 4.0f, 4.0f});
        box->SetIsTrigger(true);
    }
    for (int i = 0; i < count; ++i) {
        Object* crate = Object::Create("crate");
        // Layers of 100 crates, 25 by 4, each 2 m above the last. Crate 237 goes to x = 12 * 3 =
        // 36, y = 1 + 2 * 2 = 5, z = 1 * 3 = 3. With 20 crates there is just part of one row, at y
        // = 1.
        crate->GetTransform().SetPosition(
            {static_cast<float>(i % 25) * 3.0f, 1.0f + static_cast<float>(i / 100) * 2.0f, static_cast<float>((i / 25) % 4) * 3.0f});
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
    }
    for (auto _ : state) {
        // The crates are not lifted again between iterations, so the loop times one continuous run
        // from the start of the fall.
        Runtime::Step(Time::FixedStep);
    }
    state.SetItemsProcessed(state.iterations() * count);
    Runtime::ResetForTests();
}
BENCHMARK(FixedStepWithFallingBodies)->Arg(20)->Arg(500);

} // namespace
