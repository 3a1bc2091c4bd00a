/*
 * Serves the device and application facts from one process-wide state that starts with the phone
 * defaults and can be changed by setters. Network reachability is an atomic; the other fields are
 * copied in and out under one mutex. The UTC clock is not stored as a running time but as a base
 * to which the runtime's driven real time is added on each read. Language names and codes come
 * from a constant table that needs no lock. The first use of the state also registers Reset with
 * ProcessState.
 */
#include "Engine/Device/Device.h"

#include <array>
#include <atomic>
#include <mutex>
#include <utility>

#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Time.h"

#ifndef LONGSHOT_VERSION
#error "LONGSHOT_VERSION must name the application version"
#endif

namespace Engine {

namespace {

struct LanguageEntry {
    SystemLanguage language;
    std::string_view name;
    std::string_view code;
};

// Unknown must stay the last row because Entry falls back to it. The size must also match the
// number of rows: a larger one would fill the tail with zeroed rows, and the fallback would then
// give an empty name. The other rows may stand in any order.
constexpr std::array<LanguageEntry, 44> Languages{{
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh-CN"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "hr"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh-Hans"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh-Hant"},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Unknown, "Unknown", ""},
}};

const LanguageEntry& Entry(SystemLanguage language) {
    for (const auto& entry : Languages) {
        if (entry.language == language) {
            return entry;
        }
    }
    // A value with no row, such as one cast from an out-of-range integer, reads as Unknown with an
    // empty code.
    return Languages.back();
}

constexpr std::string_view DefaultModel = "Google Pixel 7";
constexpr std::string_view DefaultOperatingSystem = "Android OS 14 / API-34 (UQ1A.240205.004/11269751)";

// The initial values here are repeated in Reset, so a changed default has to be changed in both
// places.
struct DeviceState {
    std::mutex mutex;
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string model{DefaultModel};
    std::string operatingSystem{DefaultOperatingSystem};
    RefreshRate refreshRate;
    SystemLanguage language = SystemLanguage::English;
    // Not covered by the mutex: a reader never waits for a setter of another field, but gets no
    // consistent snapshot with those fields either.
    std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
    std::shared_ptr<IAdvertisingIdProvider> advertisingIdProvider;
    // What the clock reads when the driven real time is 0.
    std::chrono::system_clock::time_point utcBase = std::chrono::system_clock::now();
};

// Turns the driven real time from seconds as a double into the system clock's own ticks, dropping
// any fraction of a tick. Without the cast, adding it to a time_point would give a floating-point
// time that does not convert back implicitly.
std::chrono::system_clock::duration RealTimeElapsed() {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(Time::RealtimeSinceStartup()));
}

DeviceState& State() {
    static DeviceState state;
    // The static makes the registration happen once, on the first call of State; until then there
    // is nothing to reset.
    static const bool registered = [] {
        ProcessState::Register("Engine.Device", [] { Device::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case RuntimePlatform::Other:
        return "Other";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers that check
    // enum switches can report an enumerator without a case.
    return "Other";
}

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::NotReachable:
        return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

std::string_view ToString(SystemLanguage language) {
    return Entry(language).name;
}

std::string_view LanguageCode(SystemLanguage language) {
    return Entry(language).code;
}

std::string Device::ApplicationId() {
    return std::string(ApplicationIdentifier);
}

std::string Device::Version() {
    return LONGSHOT_VERSION;
}

std::string Device::ProductName() {
    return std::string(Product);
}

std::string Device::CompanyName() {
    return std::string(Company);
}

RuntimePlatform Device::Platform() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.platform;
}

void Device::SetPlatform(RuntimePlatform platform) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.platform = platform;
}

bool Device::IsMobilePlatform() {
    auto platform = Platform();
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

RefreshRate Device::DisplayRefreshRate() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.refreshRate;
}

void Device::SetDisplayRefreshRate(RefreshRate rate) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.refreshRate = rate;
}

std::string Device::Model() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The copy is made before the guard unlocks, so a SetModel on another thread cannot change the
    // string halfway through.
    return state.model;
}

void Device::SetModel(std::string model) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.model = std::move(model);
}

std::string Device::OperatingSystem() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.operatingSystem;
}

void Device::SetOperatingSystem(std::string operatingSystem) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.operatingSystem = std::move(operatingSystem);
}

SystemLanguage Device::Language() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.language;
}

void Device::SetLanguage(SystemLanguage language) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.language = language;
}

NetworkReachability Device::InternetReachability() {
    // Acquire pairs with the release store in SetInternetReachability, so a thread that sees the
    // new value also sees what the setter wrote before it.
    return State().reachability.load(std::memory_order_acquire);
}

void Device::SetInternetReachability(NetworkReachability reachability) {
    State().reachability.store(reachability, std::memory_order_release);
}

std::chrono::system_clock::time_point Device::UtcNow() {
    auto& state = State();
    std::chrono::system_clock::time_point base;
    {
        std::lock_guard lock(state.mutex);
        base = state.utcBase;
    }
    return base + RealTimeElapsed();
}

void Device::SetUtcNow(std::chrono::system_clock::time_point now) {
    auto& state = State();
    // Solves base + elapsed = now for the base. With 10 s of driven time gone, setting 12:00:00
    // stores 11:59:50; at 25 s UtcNow then gives 11:59:50 + 25 s = 12:00:15.
    const auto base = now - RealTimeElapsed();
    std::lock_guard lock(state.mutex);
    state.utcBase = base;
}

std::shared_ptr<IAdvertisingIdProvider> Device::AdvertisingIdProvider() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.advertisingIdProvider;
}

void Device::SetAdvertisingIdProvider(std::shared_ptr<IAdvertisingIdProvider> provider) {
    auto& state = State();
    // Declared outside the inner block so that the old provider is released after the guard. A
    // worker being joined that calls into Device would otherwise wait for the mutex held here, and
    // neither thread could go on.
    std::shared_ptr<IAdvertisingIdProvider> previous;
    {
        std::lock_guard lock(state.mutex);
        previous = std::exchange(state.advertisingIdProvider, std::move(provider));
    }
    // The old provider may join its worker thread when it goes; not under the lock.
}

void Device::Reset() {
    auto& state = State();
    std::shared_ptr<IAdvertisingIdProvider> previous;
    {
        std::lock_guard lock(state.mutex);
        state.platform = RuntimePlatform::Android;
        state.model = std::string(DefaultModel);
        state.operatingSystem = std::string(DefaultOperatingSystem);
        state.refreshRate = RefreshRate{};
        state.language = SystemLanguage::English;
        state.utcBase = std::chrono::system_clock::now();
        // Moving from a shared_ptr leaves it null, so this also clears the provider; the old one
        // is released on return, after the unlock.
        previous = std::move(state.advertisingIdProvider);
    }
    state.reachability.store(NetworkReachability::ReachableViaLocalAreaNetwork, std::memory_order_release);
}

} // namespace Engine
