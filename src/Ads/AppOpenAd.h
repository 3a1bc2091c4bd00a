#pragma once
// The module's app-open ad (Lumara::AppOpen()): a full-screen ad for the moment the app opens, over
// the app-open object of a service that implements IAppOpenAdHandler (a service without it leaves
// the format disabled, every query false or none). It follows the shared full-screen rules
// (FullScreenFormat) with its own switch, caps and next show time ("AppOpenAdNextShowTime"); the
// refusal during the spacing is an Error line. It never touches the banner and counts no
// impressions. Nothing shows it by itself: the caller picks the moment.

#include <string_view>

#include "Ads/FullScreenFormat.h"

namespace QuillmereGames::LumaraModule {

class AppOpenAd : public FullScreenFormat {
public:
    static constexpr std::string_view DisabledLine = "App open is disabled";
    static constexpr std::string_view AlreadyLoadedLine = "App open is already loaded";
    static constexpr std::string_view AlreadyShowingLine = "App open is already showing";
    /// With the seconds left.
    static constexpr std::string_view CappedLine = "Can't show open ads. Wait {0} seconds...";
    /// Followed by the time as "MM/dd/yyyy HH:mm:ss".
    static constexpr std::string_view NextShowTimeLine = "AppOpenAdNextShowTime is ";
    static constexpr std::string_view AutoLoadAfterCloseLine =
        "AutoLoadAppOpenAfterClose is enabled. Loading open ads automatically.";

    AppOpenAd();
};

} // namespace QuillmereGames::LumaraModule
