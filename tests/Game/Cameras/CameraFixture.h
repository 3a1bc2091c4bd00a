#pragma once
// The game scene's character, camera rig, scope overlay and look pad on the walking fixture's flat
// level, with tuning of the tests' own and the breathing sway held still.

#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Screen.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/FP_Lookpad.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/WalkFixture.h"
#include "Game/Interface/GeneralSettings.h"
#include "Game/Interface/GeneralSettingsSO.h"

class CameraFixture : public WalkFixture {
protected:
    void SetUp() override {
        WalkFixture::SetUp();
        Kestrine::GeneralSettingsSO tuning;
        tuning.switchToFreelookWhenNotAction = true;
        tuning.switchFreelookDelay = 3.0f;
        tuning.LookSensitivity = 0.02f;
        tuning.FreeLookSensitivity = 0.03f;
        tuning.Smooth = 8.0f;
        Engine::Assets::Put(Kestrine::GeneralSettings::ResourcePath, nlohmann::json(tuning));
        Kestrine::GameScenes::SetUpScopeOverlay();
        Kestrine::GameScenes::SetUpLookPad();
        cameras = Kestrine::CameraManager::Instance();
        ASSERT_NE(cameras, nullptr);
        scope = cameras->_scopeCamera.Get();
        ASSERT_NE(scope, nullptr);
        pad = Kestrine::FP_Lookpad::Instance();
        ASSERT_NE(pad, nullptr);
        cameras->aimCamera->fieldOfView = 30.0f;
        Step();
        cameras->LevelLoadSensitivityChange();
        // The sway drifts the aim a little every step; the look tests measure the drag alone.
        cameras->minBreathingDistance = 0.0f;
        cameras->maxBreathingDistance = 0.0f;
    }

    float Yaw() const { return Kestrine::CameraManager::GetAngle(Pivot().LocalEulerAngles().y); }
    float Pitch() const { return Kestrine::CameraManager::GetAngle(Pivot().LocalEulerAngles().x); }
    Engine::Transform& Pivot() const { return character->followObject->GetTransform(); }
    static int FixedSteps(double from) {
        return static_cast<int>(std::lround((Engine::Time::FixedTime() - from) / Engine::Time::FixedStep));
    }
    static glm::vec2 AtWidth(float share) { return {share * Engine::Screen::Width(), 0.5f * Engine::Screen::Height()}; }

    Kestrine::CameraManager* cameras = nullptr;
    Kestrine::ScopeCamera* scope = nullptr;
    Kestrine::FP_Lookpad* pad = nullptr;
};
