#include "UI/Haptics/Vibrator.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Device/Device.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "UI/Haptics/Android/HapticFeedback.h"
#include "UI/Haptics/Android/VibrationEffect.h"
#include "UI/Haptics/VibratorDebugger.h"
#include "UI/Haptics/iOS/TapticEngine.h"

namespace QuillmereGames::VibrationModule {

namespace {

// The kept Enabled value (empty until read or set).
struct EnabledCache {
    std::mutex mutex;
    std::optional<bool> value;
};

EnabledCache& TheEnabledCache() {
    static EnabledCache& cache = *new EnabledCache;
    static const bool registered = [] {
        Engine::ProcessState::Register("UI.Haptics.Vibrator.Enabled", [] {
            auto& fresh = TheEnabledCache();
            std::lock_guard lock(fresh.mutex);
            fresh.value.reset();
        });
        return true;
    }();
    (void)registered;
    return cache;
}

} // namespace

// Before the first scene: the debugger, and the module itself when the asset asks for it.
[[maybe_unused]] const bool launch =
    Vibrator::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Skip);

Vibrator::Vibrator() : logger_(Logging::LogManager::GetLogger(ClassName)) {}

void Vibrator::Initialize(SetResult setResult) {
    setResult(InitializationResult::Initialized);
}

bool Vibrator::Enabled() {
    auto& cache = TheEnabledCache();
    {
        std::lock_guard lock(cache.mutex);
        if (cache.value) {
            return *cache.value;
        }
    }
    const auto config = Config();
    if (!config) {
        return false;
    }
    std::lock_guard lock(cache.mutex);
    if (!cache.value) {
        cache.value = config->Enabled();
    }
    return *cache.value;
}

void Vibrator::Enabled(bool value) {
    auto& cache = TheEnabledCache();
    std::lock_guard lock(cache.mutex);
    cache.value = value;
}

bool Vibrator::CanVibrate() {
    return Engine::Device::Platform() == Engine::RuntimePlatform::Android && Android::VibrationEffect::CanVibrate();
}

const VibratorConfig& Vibrator::Settings(std::shared_ptr<VibratorConfig>& holder) {
    holder = Config();
    return holder ? *holder : VibratorConfig::NewAsset();
}

void Vibrator::VibrateAndroid(const VibratorConfig& config, VibrationType type) {
    const Android::VibrationEffectConstants effect = config.EffectFor(type);
    if (Android::VibrationEffect::VibratePredefined(effect)) {
        return;
    }
    // The timed vibration goes with a feedback that played; after a failed one the phone is left
    // alone.
    if (Android::HapticFeedback::Feedback(config.HapticFeedbackFor(effect))) {
        Android::VibrationEffect::VibrateOneShot(config.DefaultVibrationDuration,
                                                 Android::VibrationEffect::DEFAULT_AMPLITUDE);
    }
}

void Vibrator::Vibrate(VibrationType type) {
    if (!Enabled()) {
        return;
    }
    std::shared_ptr<VibratorConfig> holder;
    switch (Engine::Device::Platform()) {
    case Engine::RuntimePlatform::IPhonePlayer:
        IOS::TapticEngine::Impact(Settings(holder).ImpactFeedbackFor(type));
        break;
    case Engine::RuntimePlatform::Android:
        VibrateAndroid(Settings(holder), type);
        break;
    default:
        Instance().Logger()->Debug("Vibrated: " + Utilities::EnumName(type));
        break;
    }
}

void Vibrator::VibratePreset(VibrationPreset preset) {
    if (!Enabled()) {
        return;
    }
    std::shared_ptr<VibratorConfig> holder;
    switch (Engine::Device::Platform()) {
    case Engine::RuntimePlatform::IPhonePlayer:
        IOS::TapticEngine::Notify(Settings(holder).NotificationFeedbackFor(preset));
        break;
    case Engine::RuntimePlatform::Android: {
        const std::vector<VibrationSequence> steps = Settings(holder).PresetSteps(preset);
        VibrateSequence(steps);
        break;
    }
    default:
        Instance().Logger()->Debug("Vibration preset: " + Utilities::EnumName(preset));
        break;
    }
}

void Vibrator::VibrateSequence(std::span<const VibrationSequence> sequence) {
    if (!Enabled()) {
        return;
    }
    const auto delayOf = [](const VibrationSequence& step) {
        return std::isfinite(step.Delay) ? static_cast<double>(step.Delay) : 0.0;
    };
    double t = 0.0;
    for (const VibrationSequence& step : sequence) {
        t += delayOf(step);
    }
    const Engine::Lifetime owner = Instance().lifetime_.Token();
    for (auto step = sequence.rbegin(); step != sequence.rend(); ++step) {
        const VibrationType type = step->VibrationType;
        Engine::DelayedCall::After(
            owner, std::max(t, 0.0), [type] { Vibrate(type); }, Engine::TimeKind::Real);
        t -= delayOf(*step);
    }
}

} // namespace QuillmereGames::VibrationModule
