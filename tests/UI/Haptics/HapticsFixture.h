#pragma once
// A fresh runtime on an Android phone that is a simulated device (level 34, with a vibrator that
// has amplitude control, unless a test changes it), and the shipped VibratorConfig.

#include <memory>
#include <string>

#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Platform/AndroidHaptics/AndroidBridge.h"
#include "Platform/AndroidHaptics/SimulatedAndroidDevice.h"
#include "Support/RuntimeFixture.h"

namespace LongshotTests {

class HapticsFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        device = std::make_shared<Platform::AndroidHaptics::SimulatedAndroidDevice>();
        Platform::AndroidHaptics::AndroidBridge::Set(device);
        Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
    }

    /// The text of a line of the "Vibrator" logger.
    static std::string Line(const std::string& message) { return message + "\n[com.fernhollow.longshot]"; }

    std::shared_ptr<Platform::AndroidHaptics::SimulatedAndroidDevice> device;
};

} // namespace LongshotTests
