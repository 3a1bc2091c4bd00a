#pragma once
// Facts about the device and the installed application, as the phone's platform reports them.
// On our machines they are fixed values that tests (and the app's options, such as --offline)
// may change. Everything here is safe to read from any thread.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Device/IAdvertisingIdProvider.h"

namespace Engine {

enum class RuntimePlatform { Android, IPhonePlayer, Other };

std::string_view ToString(RuntimePlatform platform);

/// The platform's network state. The numbers are the platform's and are stable.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

std::string_view ToString(NetworkReachability reachability);

/// The language the user chose for the device.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

std::string_view ToString(SystemLanguage language);
/// The locale code the engine gives a system language ("en", "pt", "zh-Hans"); empty for Unknown.
std::string_view LanguageCode(SystemLanguage language);

/// A display refresh rate as the ratio numerator / denominator (60/1, 60000/1001).
struct RefreshRate {
    std::uint32_t numerator = 60;
    std::uint32_t denominator = 1;

    /// The rate in hertz; 0 for a ratio with a zero denominator.
    double Value() const { return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator; }
};

class Device {
public:
    static constexpr std::string_view ApplicationIdentifier = "com.fernhollow.longshot";
    static constexpr std::string_view Product = "Longshot";
    static constexpr std::string_view Company = "Fernhollow";

    /// "com.fernhollow.longshot".
    static std::string ApplicationId();
    /// The installed version as a dotted string ("1.0.0").
    static std::string Version();
    /// "Longshot".
    static std::string ProductName();
    /// "Fernhollow", the publisher.
    static std::string CompanyName();

    /// Android unless set.
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    /// Android or iPhone.
    static bool IsMobilePlatform();

    /// 60/1 unless set.
    static RefreshRate DisplayRefreshRate();
    static void SetDisplayRefreshRate(RefreshRate rate);
    // The frame pacing settings (target frame rate, vertical sync) are the application's: see
    // Application::TargetFrameRate and Application::FrameInterval.

    /// The phone's maker and model ("Google Pixel 7") unless set.
    static std::string Model();
    static void SetModel(std::string model);
    /// The operating system with its version and build, as the platform describes it
    /// ("Android OS 14 / API-34 (UQ1A.240205.004/11269751)") unless set.
    static std::string OperatingSystem();
    static void SetOperatingSystem(std::string operatingSystem);

    /// English unless set.
    static SystemLanguage Language();
    static void SetLanguage(SystemLanguage language);

    /// The network state now; reachable via local area network unless set. Any thread.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    /// The device clock in UTC. It reads the wall-clock time of launch (or of the last reset)
    /// advanced by the runtime's driven real time, so that durations measured with it follow the
    /// driven clock (a frame has no time inside it). Read on the main thread.
    static std::chrono::system_clock::time_point UtcNow();
    /// Sets the device clock so that it reads `now` at this moment and runs on from there.
    static void SetUtcNow(std::chrono::system_clock::time_point now);

    /// The platform's advertising-id service; null when the platform offers none.
    static std::shared_ptr<IAdvertisingIdProvider> AdvertisingIdProvider();
    static void SetAdvertisingIdProvider(std::shared_ptr<IAdvertisingIdProvider> provider);

    /// Back to the defaults above (the reset between tests).
    static void Reset();
};

} // namespace Engine
