#pragma once
// Answers a request for a rewarded video with whichever loaded full-screen ad should pay more: the
// rewarded video itself or an interstitial shown in its place. It keeps the expected value (Ecpm,
// US cents per thousand impressions) of every loaded and not yet shown interstitial and rewarded
// video by record UID, takes the rewarded video on a tie, forces it after
// FullscreenAdWrapperIntersBeforeForcedRewarded substitutions in a row, and reports every
// substitution to Firebase as "ad_format_repurpose". The interstitial is taken only when it is
// enabled and not showing; otherwise the rewarded video serves the request and reports its own
// outcome. The promise is the rewarded video's: exactly one action runs when the shown ad ends, the
// success one when a substituted interstitial closes. The module's start-up starts it once; until
// then (or with the wrapper off by configuration) every request goes to the rewarded video after an
// Error line. Main thread only.
//
//     LumaraFullscreenAdWrapper::ShowFullscreenAd([] { GrantCoins(); }, {}, "shop-freecoin");

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Ads/RewardedVideoAd.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"

namespace QuillmereGames::Logging {
class ILog;
}

namespace QuillmereGames::LumaraModule {

class LumaraFullscreenAdWrapper {
public:
    using Action = RewardedVideoAd::Action;
    /// Ecpm by the record's UID.
    using ValueMap = std::map<std::string, double>;

    /// Which format a request went to.
    enum class Choice { RewardedVideo, Interstitial };

    static constexpr std::string_view LoggerName = "Lumara-FullscreenAdWrapper";
    static constexpr std::string_view DisabledLine =
        "Not initializing LumaraFullscreenAdWrapper because it is disabled "
        "in the config. Requests will fallback to rewarded video...";
    static constexpr std::string_view NotInitializedLine =
        "Attempted to use ApplovinFullscreenAd ad when not initialized. Falling back to rewarded video.";
    static constexpr std::string_view EventName = "ad_format_repurpose";

    static inline const Logging::AddToLoggerConfigAttribute LoggerDeclaration{
        std::string(LoggerName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    /// The module's start-up: with FullscreenAdWrapperEnabled off only the Info DisabledLine;
    /// otherwise starts tracking (once per process; a second call changes nothing).
    static void Initialize();

    /// Shows the rewarded video or an interstitial in its place, as above, and says which.
    static Choice ShowFullscreenAd(Action success, Action fail, const std::string& adTag);

    static bool Initialized();
    /// Interstitials shown for rewarded requests since the last rewarded video chosen.
    static std::int64_t SubstitutionsInARow();
    /// An interstitial was shown for a rewarded request and has not ended yet.
    static bool SubstitutionOpen();
    static const ValueMap& InterstitialValues();
    static const ValueMap& RewardedValues();

    static std::shared_ptr<Logging::ILog> Logger();
};

} // namespace QuillmereGames::LumaraModule
