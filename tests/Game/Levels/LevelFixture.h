#pragma once
// A game scene for the level system's tests: an interface root, a main camera, the level and
// stand-in screens' templates, light terrain objects at the shipped terrain addresses (each with
// post-processing value "bloom" = its number) and level objects registered by number. Level
// records are the shipped ones ("LevelDatas/Level n", LevelId n).

#include <chrono>
#include <functional>
#include <string>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Rendering/PostProcessing.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Interface/GameplayUIController.h"
#include "Game/Levels/LevelLoadingController.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/TerrainLoader.h"
#include "Game/Startup/GameLayers.h"
#include "Meta/Screens/ConnectWarningController.h"
#include "Meta/Screens/FailController.h"
#include "Meta/Screens/LootboxController.h"
#include "Meta/Screens/MainMenuController.h"
#include "Meta/Screens/OfferController.h"
#include "Meta/Screens/WinController.h"
#include "Meta/Screens/iosSubsController.h"
#include "Support/RuntimeFixture.h"

struct LevelFlags {
    bool isJeepLevel = false;
    bool isRagdollAnimalLevel = false;
    bool isSaveTheGirlLevel = false;
};

class LevelFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        BuildScene();
    }

    static void BuildScene() {
        Kestrine::GameLayers::Register();
        Engine::CreateUIObject("Canvas")->SetTag("UIRoot");
        Engine::Object* camera = Engine::Object::Create("Main Camera");
        camera->SetTag(std::string(Engine::Camera::MainCameraTag));
        camera->AddComponent<Engine::Camera>();
        Kestrine::LevelLoadingController::RegisterTemplate();
        Kestrine::GameplayUIController::RegisterTemplate();
        Kestrine::LootboxController::RegisterTemplate();
        Kestrine::WinController::RegisterTemplate();
        Kestrine::FailController::RegisterTemplate();
        Kestrine::OfferController::RegisterTemplate();
        Kestrine::iosSubsController::RegisterTemplate();
        Kestrine::MainMenuController::RegisterTemplate();
        Kestrine::ConnectWarningController::RegisterTemplate();
        for (int terrain = 1; terrain <= 11; ++terrain) {
            Engine::Prototypes::Register("Terrains/Terrain " + std::to_string(terrain),
                                         [terrain](Engine::Object& root) {
                                             auto* settings = root.AddComponent<Engine::PostProcessing>();
                                             settings->values.SetFloat("bloom", static_cast<float>(terrain));
                                         });
        }
        for (int level = 1; level <= 110; ++level) {
            RegisterLevel(level, {});
        }
        Kestrine::TerrainLoader::Initialize();
    }

    /// The level object "Level/Level n": a level manager with a spawn station and one more.
    static void RegisterLevel(int level, LevelFlags flags) {
        Engine::Prototypes::Register("Level/Level " + std::to_string(level), [flags](Engine::Object& root) {
            auto* manager = root.AddComponent<Kestrine::LevelManager>();
            manager->isJeepLevel = flags.isJeepLevel;
            manager->isRagdollAnimalLevel = flags.isRagdollAnimalLevel;
            manager->isSaveTheGirlLevel = flags.isSaveTheGirlLevel;
            manager->stationDatas.resize(2);
        });
    }

    /// Frames until `done` holds (the asset workers are waited for between frames); false when it
    /// never did.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step();
        }
        return done();
    }

    /// Frames until the level is playable.
    static bool RunUntilPlaying() {
        return RunUntil([] { return Kestrine::LevelsBrain::isGamePlay; });
    }

    /// Frames until no load is under way any more (settled: nothing left to arrive).
    static void Settle(int frames = 30) {
        for (int frame = 0; frame < frames; ++frame) {
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step();
        }
    }

    static bool Boot() {
        Kestrine::LevelsBrain::Initialize();
        return RunUntilPlaying();
    }

    static int LevelObjectCount() {
        return static_cast<int>(Engine::Object::FindObjectsOfType<Kestrine::LevelManager>(true).size());
    }
};
