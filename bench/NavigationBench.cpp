// Navigation: building the mesh of a 256 m hilly terrain, and frames of 20 and 500 agents walking
// on it (each sent on to a new point when it arrives, so that paths are computed as they go).

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Math/Math.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Terrain/Terrain.h"
#include "Engine/Terrain/TerrainData.h"

namespace {

// Builds a repeatable hilly terrain from noise, then times either the making of its navigation
// mesh or whole frames of agents walking on it. The agent benchmark depends on its order of setup:
// the terrain, the mesh built from it and made active, the random seed, then the agents with their
// first destinations. Both benchmarks reset the runtime before and after, so that objects of one
// do not carry over into the next.
constexpr float kSize = 256.0f;
// One sample more than the 256 m, so that the samples lie 1 m apart with one on each edge.
constexpr int kResolution = 257;

std::shared_ptr<const Engine::TerrainData> HillyTerrain() {
    std::vector<float> heights(static_cast<std::size_t>(kResolution) * kResolution);
    for (int iz = 0; iz < kResolution; ++iz) {
        for (int ix = 0; ix < kResolution; ++ix) {
            // Rows run along x: the sample at ix 3, iz 2 is number 2 * 257 + 3 = 517. Dividing by
            // 40 makes 40 samples span one unit of the noise.
            heights[static_cast<std::size_t>(iz) * kResolution + ix] =
                12.0f * Engine::Math::PerlinNoise(static_cast<float>(ix) / 40.0f, static_cast<float>(iz) / 40.0f);
        }
    }
    return Engine::TerrainData::Create(kResolution, kSize, kSize, std::move(heights));
}

void NavMeshBuildOfA256mTerrain(benchmark::State& state) {
    Engine::Runtime::ResetForTests();
    auto* terrain = Engine::Object::Create("Terrain")->AddComponent<Engine::Terrain>(HillyTerrain());
    for (auto _ : state) {
        auto mesh = Engine::NavMesh::Build(*terrain);
        benchmark::DoNotOptimize(mesh);
    }
    Engine::Runtime::ResetForTests();
}
BENCHMARK(NavMeshBuildOfA256mTerrain)->Unit(benchmark::kMillisecond);

void NavMeshAgentsStepping(benchmark::State& state) {
    Engine::Runtime::ResetForTests();
    auto* terrain = Engine::Object::Create("Terrain")->AddComponent<Engine::Terrain>(HillyTerrain());
    Engine::NavMesh::SetActive(Engine::NavMesh::Build(*terrain));
    Engine::Random::SetSeed(7);
    // Keeps points 8 m inside the border, from 8 to 248 on both axes.
    auto point = [] {
        return glm::vec3(Engine::Random::Range(8.0f, kSize - 8.0f), 0.0f, Engine::Random::Range(8.0f, kSize - 8.0f));
    };
    std::vector<Engine::NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        auto* object = Engine::Object::Create("Agent");
        object->GetTransform().SetPosition(point());
        auto* agent = object->AddComponent<Engine::NavMeshAgent>();
        agent->SetDestination(point());
        agents.push_back(agent);
    }
    for (auto _ : state) {
        for (auto* agent : agents) {
            // New destinations are set within the timed loop, so the cost of asking for a path
            // belongs to the result.
            if (agent->RemainingDistance() <= 0.1f) {
                agent->SetDestination(point());
            }
        }
        Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Runtime::ResetForTests();
}
BENCHMARK(NavMeshAgentsStepping)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
