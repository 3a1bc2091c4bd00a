// The hunt's logic per frame at a station with 20 and with 500 active animals, on the shipped first
// terrain and its navigation mesh: the game scene's camera rig, character, scope overlay, look pad
// and first level's lesson, and the first level's record with all the animals at its first station.
// Half of them wander (idle and walk), half flee (run, sent off again whenever a flight ends); the
// scope is up and the look pad is dragged to and fro, so the rifle's targeting ray, the camera
// manager's look and the health bars run every frame. Reported per frame: the whole frame and each
// part of it (microseconds, the engine runtime's phase timing).

#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Prototypes/ObjectTree.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/EventSystem.h"
#include "Game/Animals/Animal.h"
#include "Game/Animals/AnimalMoveState.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/TerrainLoader.h"
#include "Game/Shot/DifficultyManager.h"
#include "Game/Startup/GameComponents.h"
#include "Game/Startup/GameLayers.h"
#include "Game/Startup/GameScenes.h"

#include "BenchFolder.h"

namespace {

using Engine::FramePart;

constexpr const char* LevelAddress = "Level/Level 1";
constexpr const char* CrowdPrototype = "Bench/CrowdedStation";
// The screen the look pad covers: a portrait phone.
constexpr glm::vec2 ScreenCentre(540.0f, 960.0f);

/// Object references of the record's animal ("Animals/Deer 1/...") made to name its copy.
void Rename(nlohmann::json& node, const std::string& from, const std::string& to) {
    if (node.is_string()) {
        const auto& text = node.get_ref<const std::string&>();
        if (text == from || text.starts_with(from + "/")) {
            node = to + text.substr(from.size());
        }
    } else if (node.is_structured()) {
        for (auto& child : node) {
            Rename(child, from, to);
        }
    }
}

/// The first level's record with `count` copies of its animal, all at the first station the
/// character walks to, spread over the ground in front of it (20 to 90 m off, within 60 degrees of
/// the walk's heading, +z).
nlohmann::json CrowdedLevel(int count) {
    const auto shipped = Engine::Assets::FindJsonByAddress(LevelAddress);
    if (!shipped) {
        return {};
    }
    nlohmann::json level = *shipped;
    nlohmann::json* animals = nullptr;
    const nlohmann::json* stand = nullptr;
    for (auto& child : level["children"]) {
        if (child.value("name", "") == "Animals") {
            animals = &child;
        }
        if (child.value("name", "") == "Stations") {
            for (const auto& station : child["children"]) {
                if (station.value("name", "") == "Station 1") {
                    stand = &station;
                }
            }
        }
    }
    auto& stations = level["components"][0]["fields"]["stationDatas"];
    if (animals == nullptr || (*animals)["children"].empty() || stand == nullptr || stations.size() < 2) {
        return {};
    }
    const auto at = stand->value("position", std::vector<float>{0.0f, 0.0f, 0.0f});
    const nlohmann::json model = (*animals)["children"][0];
    const std::string modelPath = "Animals/" + model.value("name", "");
    for (auto& station : stations) {
        station["animalMoves"] = nlohmann::json::array();
        station["levelMissionText"] = nlohmann::json::array();
    }
    nlohmann::json copies = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string name = "Deer " + std::to_string(i + 1);
        nlohmann::json copy = model;
        Rename(copy, modelPath, "Animals/" + name);
        copy["name"] = name;
        const float distance = Engine::Random::Range(20.0f, 90.0f);
        const float angle = Engine::Random::Range(-60.0f, 60.0f) * std::numbers::pi_v<float> / 180.0f;
        copy["position"] = {at[0] + distance * std::sin(angle), at[1], at[2] + distance * std::cos(angle)};
        copy["rotation"] = {0.0f, Engine::Random::Range(0.0f, 360.0f), 0.0f};
        copies.push_back(std::move(copy));
        stations[1]["animalMoves"].push_back({{"object", "Animals/" + name}});
    }
    (*animals)["children"] = std::move(copies);
    return level;
}

/// Frames (with the workers' results taken in) until `done`, at most `frames`.
template <class F>
bool StepUntil(F&& done, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        if (done()) {
            return true;
        }
        Engine::Tasks::WaitIdle(std::chrono::seconds(5));
        Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
    }
    return done();
}

/// The crowded station, played up to the raised scope with the finger on the look pad; the
/// station's animals, or why it could not be set up.
std::vector<Kestrine::Animal*> SetUpStation(int count, const Bench::TempDataFolder& folder, std::string& why) {
    Engine::Runtime::ResetForTests();
    folder.Bind();
    Engine::Random::SetSeed(40);
    Kestrine::GameLayers::Register();
    Kestrine::GameComponents::Register();
    Kestrine::DifficultyManager::Initialize();
    Kestrine::GameScenes::SetUpCameraRig();
    Kestrine::GameScenes::SetUpScopeOverlay();
    Kestrine::GameScenes::SetUpLookPad();
    Kestrine::GameScenes::SetUpCharacter();
    Kestrine::GameScenes::SetUpTutorial();

    Kestrine::TerrainLoader::Initialize();
    bool terrainReady = false;
    bool terrainFailed = false;
    Kestrine::TerrainLoader::CheckTerrain([&] { terrainReady = true; }, [&] { terrainFailed = true; });
    if (!StepUntil([&] { return terrainReady || terrainFailed; }, 600) || terrainFailed) {
        why = "the first terrain could not be made";
        return {};
    }

    const nlohmann::json record = CrowdedLevel(count);
    if (record.is_null()) {
        why = std::string("the record \"") + LevelAddress + "\" has no animal to copy";
        return {};
    }
    try {
        Engine::Prototypes::Register(CrowdPrototype, std::make_shared<const Engine::ObjectTree>(
                                                         Engine::ObjectTree::Read(record, CrowdPrototype)));
    } catch (const std::exception& error) {
        why = error.what();
        return {};
    }
    auto* manager = Engine::Prototypes::Instantiate<Kestrine::LevelManager>(CrowdPrototype);
    if (manager == nullptr) {
        why = "the crowded level could not be made";
        return {};
    }
    Kestrine::LevelsBrain::isGamePlay = true;
    Kestrine::LevelsBrain::OnLevelStarted.Raise();
    // The walk to the first station and its arrival; then the animals' first steps.
    Kestrine::Character* character = Kestrine::Character::Instance();
    if (character == nullptr) {
        why = "no character";
        return {};
    }
    StepUntil([] { return false; }, 2);
    if (!StepUntil([character] { return !character->isWalk; }, 60 * 60)) {
        why = "the character did not reach the station";
        return {};
    }
    StepUntil([] { return false; }, 60);

    std::vector<Kestrine::Animal*> animals;
    for (const auto& animal : manager->CurrentStage().animalMoves) {
        if (animal) {
            animals.push_back(animal.Get());
        }
    }
    if (static_cast<int>(animals.size()) != count) {
        why = "the station lists " + std::to_string(animals.size()) + " animals, not " + std::to_string(count);
        return {};
    }
    Kestrine::CameraManager* cameras = Kestrine::CameraManager::Instance();
    if (cameras == nullptr) {
        why = "no camera manager";
        return {};
    }
    cameras->OnScopeCamera();
    const bool raised = StepUntil(
        [cameras] {
            const Kestrine::ScopeCamera* scope = cameras->_scopeCamera.Get();
            return scope != nullptr && scope->GetObject()->ActiveInHierarchy();
        },
        180);
    if (!raised) {
        why = "the scope did not rise";
        return {};
    }
    Engine::EventSystem::PointerDown(ScreenCentre);
    return animals;
}

void HuntFrameAtAStation(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Bench::TempDataFolder folder;
    if (!folder.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string why;
    const std::vector<Kestrine::Animal*> animals = SetUpStation(count, folder, why);
    if (animals.empty()) {
        state.SkipWithError(why.c_str());
        Engine::Runtime::ResetForTests();
        return;
    }
    // The second half flees; the first half is left to wander.
    const auto keepFleeing = [&animals] {
        for (std::size_t i = animals.size() / 2; i < animals.size(); ++i) {
            if (animals[i]->animalMoveMoveState != Kestrine::AnimalMoveState::Run) {
                animals[i]->Run();
            }
        }
    };
    keepFleeing();
    Engine::Runtime::SetPhaseTiming(true);
    int frame = 0;
    for (auto _ : state) {
        keepFleeing();
        // A slow sweep of the view, a screen width to and fro every four seconds.
        const float swing = std::sin(static_cast<float>(frame++) * 2.0f * std::numbers::pi_v<float> / 240.0f);
        Engine::EventSystem::PointerMove(ScreenCentre + glm::vec2(300.0f * swing, 40.0f * swing));
        Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
    }
    const Engine::PhaseTimes times = Engine::Runtime::TimedPhases();
    Engine::Runtime::SetPhaseTiming(false);

    int wandering = 0;
    int fleeing = 0;
    for (const Kestrine::Animal* animal : animals) {
        const auto move = animal->animalMoveMoveState;
        wandering += move == Kestrine::AnimalMoveState::Idle || move == Kestrine::AnimalMoveState::Walk ? 1 : 0;
        fleeing += move == Kestrine::AnimalMoveState::Run ? 1 : 0;
    }
    const double frames = times.frames > 0 ? static_cast<double>(times.frames) : 1.0;
    const auto perFrame = [frames](double seconds) { return benchmark::Counter(seconds * 1e6 / frames); };
    state.counters["frame_us"] = perFrame(times.frameSeconds);
    static constexpr const char* names[Engine::FramePartCount] = {
        "input_us",  "dispatcher_us", "starts_us", "fixed_us", "update_us",    "routines_us",
        "tweens_us", "animation_us",  "camera_us", "late_us",  "afterlate_us", "endframe_us"};
    for (int part = 0; part < Engine::FramePartCount; ++part) {
        state.counters[names[part]] = perFrame(times.seconds[part]);
    }
    state.counters["wandering"] = wandering;
    state.counters["fleeing"] = fleeing;
    state.SetItemsProcessed(state.iterations() * count);
    Engine::EventSystem::PointerUp(ScreenCentre);
    Engine::Runtime::ResetForTests();
}
BENCHMARK(HuntFrameAtAStation)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
