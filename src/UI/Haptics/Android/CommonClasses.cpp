/*
 * Answers what the device's vibration support can do and hands out the platform objects needed to
 * use it. Results are kept in one process-wide cache that belongs to the bridge currently
 * installed, and accessors go through Current, which empties the cache when the bridge changes.
 * Platform calls are made through Call with a fallback value, so a failed query reads as zero,
 * false or an empty object. The level checks build on SDKVersion, and the service and view lookups
 * on CurrentActivity.
 */
#include "UI/Haptics/Android/CommonClasses.h"

#include <mutex>
#include <optional>

#include "Engine/Core/ProcessState.h"
#include "Foundation/Logging/LogManager.h"
#include "Platform/AndroidHaptics/AndroidBridge.h"
#include "Platform/AndroidHaptics/AndroidVibrationConstants.h"

namespace QuillmereGames::VibrationModule::Android {

namespace {

using Platform::AndroidHaptics::AndroidApiLevel;
using Platform::AndroidHaptics::AndroidBridge;
using Platform::AndroidHaptics::AndroidNames;

constexpr std::string_view LoggerName = "Vibrator";

// Everything below the bridge was obtained through that bridge, so the fields are replaced
// together and not one by one.
struct Cache {
    std::shared_ptr<IAndroidVibrationBridge> bridge;
    std::optional<int> sdkVersion;
    PlatformObject activity;
    PlatformObject playerView;
    PlatformObject vibratorService;
    PlatformObject vibrationEffectClass;
};

Cache& TheCache() {
    // Allocated and not deleted, so the cache remains usable while other static objects are being
    // destroyed at exit.
    static Cache& cache = *new Cache;
    // The static initialiser makes the registration happen once. The registered callback calls
    // TheCache itself, so it must run only after this initialisation has finished.
    static const bool registered = [] {
        Engine::ProcessState::Register("UI.Haptics.CommonClasses", [] { TheCache() = Cache{}; });
        return true;
    }();
    (void)registered;
    return cache;
}

// The cache of the bridge installed now; a new bridge starts it afresh.
Cache& Current() {
    Cache& cache = TheCache();
    auto bridge = AndroidBridge::Current();
    if (cache.bridge != bridge) {
        cache = Cache{};
        cache.bridge = std::move(bridge);
    }
    return cache;
}

// A platform object fetched once and kept; a failed fetch is tried again next time.
template <class Fetch>
PlatformObject Kept(PlatformObject& slot, std::string_view method, Fetch&& fetch) {
    if (!slot) {
        // The fallback is an empty object, which leaves the slot empty and so causes the next
        // attempt.
        slot = CommonClasses::Call(method, PlatformObject{}, std::forward<Fetch>(fetch));
    }
    return slot;
}

} // namespace

IAndroidVibrationBridge& CommonClasses::Bridge() {
    return *Current().bridge;
}

int CommonClasses::SDKVersion() {
    Cache& cache = Current();
    if (!cache.sdkVersion) {
        // Tells a level that was really read from the fallback 0. A failed read returns 0 without
        // storing it, so the next call asks the bridge again.
        bool read = false;
        const int level = Call("SDK_INT", 0, [&] {
            const int value = cache.bridge->SdkInt();
            read = true;
            return value;
        });
        if (!read) {
            return 0;
        }
        cache.sdkVersion = level;
    }
    return *cache.sdkVersion;
}

bool CommonClasses::SupportVibrationEffect() {
    // Level 26 is the first to pass. At level 29 this and the predefined effects are supported,
    // compositions are not, and the global setting can still be overridden. An unread level counts
    // as 0, which fails the first three checks but passes the last.
    return SDKVersion() > 25;
}
bool CommonClasses::SupportPredefinedEffect() {
    return SDKVersion() > 28;
}
bool CommonClasses::SupportVibrationCompositionEffect() {
    return SDKVersion() >= 30;
}
bool CommonClasses::SupportOverrideGlobalSetting() {
    return SDKVersion() <= 32;
}

bool CommonClasses::HasVibrator() {
    const PlatformObject service = VibratorService();
    if (!service) {
        return false;
    }
    return Call("hasVibrator", false, [&] { return Bridge().HasVibrator(service); });
}

bool CommonClasses::HasAmplitudeControl() {
    // The level is tested first, so older devices answer without a service lookup.
    if (SDKVersion() < AndroidApiLevel::VibrationEffect || !HasVibrator()) {
        return false;
    }
    const PlatformObject service = VibratorService();
    return Call("hasAmplitudeControl", false, [&] { return Bridge().HasAmplitudeControl(service); });
}

PlatformObject CommonClasses::CurrentActivity() {
    Cache& cache = Current();
    return Kept(cache.activity, "currentActivity", [&] { return cache.bridge->CurrentActivity(); });
}

PlatformObject CommonClasses::PlayerView() {
    // Fetched before the view because the lookup needs it; if that fails, the empty object is what
    // the bridge receives.
    const PlatformObject activity = CurrentActivity();
    Cache& cache = Current();
    return Kept(cache.playerView, "playerView", [&] { return cache.bridge->PlayerView(activity); });
}

PlatformObject CommonClasses::VibratorService() {
    const PlatformObject activity = CurrentActivity();
    Cache& cache = Current();
    return Kept(cache.vibratorService, "getSystemService",
                [&] { return cache.bridge->GetSystemService(activity, AndroidNames::VibratorService); });
}

PlatformObject CommonClasses::VibrationEffectClass() {
    // Below this level the class is not looked up at all, so nothing is logged and the caller gets
    // an empty object.
    if (SDKVersion() < AndroidApiLevel::VibrationEffect) {
        return {};
    }
    Cache& cache = Current();
    return Kept(cache.vibrationEffectClass, "forName",
                [&] { return cache.bridge->ClassForName(AndroidNames::VibrationEffectClass); });
}

std::string CommonClasses::ErrorText(std::string_view method) {
    return "Error occurred while calling \"" + std::string(method) + "\"";
}

// The error pointer may be null, in which case only the method's text is logged. Being noexcept,
// the function would end the process if a logger exception escaped, hence the catch-all.
void CommonClasses::ReportError(std::string_view method, const std::exception* error) noexcept {
    try {
        const auto logger = Logging::LogManager::GetLogger(LoggerName);
        if (error != nullptr) {
            logger->Error(ErrorText(method), *error);
        } else {
            logger->Error(ErrorText(method));
        }
    } catch (...) {
        // Nothing is left to report with; the failure value still reaches the caller.
    }
}

} // namespace QuillmereGames::VibrationModule::Android
