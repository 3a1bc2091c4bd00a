#pragma once
// The Adjust back-end's configuration asset ("Config/AdjustAnalyticsServiceConfig",
// content/Config/AdjustAnalyticsServiceConfig.json): the app token and the SDK's options, the app
// secret, and the table of ad partners whose data sharing follows the player's consent. The
// service hands it to remote configuration at launch; the fields listed by RemoteSettings() then
// take delivered values (the app token and the app secret are marked sensitive). The shipped asset
// holds no real token or secret: those come from AdjustSettings. A key absent from the asset keeps
// the default below; a value of the wrong type makes the whole asset read as missing.
//
// It is a ModuleConfig only so that the launch entry hands it to remote configuration the way the
// modules hand theirs; it switches nothing on or off and never needs the internet.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"
#include "Platform/Adjust/IAdjustSdk.h"

namespace QuillmereGames::PellworthModule::Services::Adjust {

enum class AdjustUrlStrategy : std::int32_t {
    Default = 0,
    DataResidencyEU = 1,
    DataResidencyTK = 2,
    DataResidencyUS = 3,
    India = 4,
    China = 5,
};

constexpr auto EnumNameTable(AdjustUrlStrategy) {
    using Entry = Utilities::EnumEntry<AdjustUrlStrategy>;
    return std::to_array<Entry>({{AdjustUrlStrategy::Default, "Default"},
                                 {AdjustUrlStrategy::DataResidencyEU, "DataResidencyEU"},
                                 {AdjustUrlStrategy::DataResidencyTK, "DataResidencyTK"},
                                 {AdjustUrlStrategy::DataResidencyUS, "DataResidencyUS"},
                                 {AdjustUrlStrategy::India, "India"},
                                 {AdjustUrlStrategy::China, "China"}});
}

/// Ad partner name -> consent-platform template id, in order.
using PartnerSharingTable = std::vector<std::pair<std::string, std::string>>;

class AdjustAnalyticsServiceConfig final : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "AdjustAnalyticsServiceConfig";
    /// The warning when a remote preinstall file path is refused (then the asset's path stays).
    static constexpr std::string_view PreinstallPathRefusedLine =
        "Remote adjustPreinstallFilePath is refused: it must be empty or an absolute path without \"..\" under "
        "\"{0}\". Keeping \"{1}\".";

    bool Enabled() const override { return true; }
    void Enabled(bool) override {}
    bool InternetRequired() const override { return false; }

    /// The app token handed to the SDK.
    const std::string& AppToken() const { return androidAppToken; }

    std::string androidAppToken;
    std::string iosAppToken;
    bool deeplink = false;
    float iapPriceRevenueFactor = 0.85f;
    Platform::Adjust::AdjustLogLevel AdjustLogLevel = Platform::Adjust::AdjustLogLevel::Suppress;
    Platform::Adjust::AdjustEnvironment Environment = Platform::Adjust::AdjustEnvironment::Production;
    bool eventBuffering = false;
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
    bool needsCost = false;
    bool coppaCompliant = false;
    bool linkMe = false;
    std::string defaultTracker;
    AdjustUrlStrategy urlStrategy = AdjustUrlStrategy::Default;
    /// Seconds.
    double startDelay = 0.0;
    // APP SECRET:
    std::int64_t secretId = 0;
    std::int64_t info1 = 0;
    std::int64_t info2 = 0;
    std::int64_t info3 = 0;
    std::int64_t info4 = 0;
    // ANDROID SPECIFIC FEATURES:
    bool preinstallTracking = false;
    std::string preinstallFilePath;
    /// The folder a remote preinstall file path must lie under; asset only. Empty: no remote path
    /// other than the empty one is taken.
    std::string preinstallFilePathPrefix;
    bool playStoreKidsApp = false;
    // iOS SPECIFIC FEATURES:
    bool adServicesInfoReading = true;
    bool idfaInfoReading = true;
    bool skAdNetworkHandling = true;
    // PRIVACY SPECIFIC FEATURES:
    PartnerSharingTable partnerSharingDictonary = DefaultPartnerSharing();

    /// The partner table a new asset carries.
    static PartnerSharingTable DefaultPartnerSharing();
    /// The SDK's lower-case text of a strategy ("dataresidencyeu").
    static std::string UrlStrategyText(AdjustUrlStrategy strategy);
    /// Whether a remote preinstall file path may replace the asset's: empty, or an absolute path
    /// without ".." that lies under `prefix` (a non-empty absolute folder).
    static bool IsAcceptablePreinstallPath(std::string_view path, std::string_view prefix);

    /// The fields remote configuration may override, in declaration order; none is the preferred
    /// default; the partner table travels as JSON (an object of partner name to template id).
    static const RemoteFields<AdjustAnalyticsServiceConfig>& RemoteSettings();
};

void from_json(const nlohmann::json& json, AdjustAnalyticsServiceConfig& config);

} // namespace QuillmereGames::PellworthModule::Services::Adjust
