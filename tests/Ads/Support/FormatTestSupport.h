#pragma once
// The format objects' tests: the build's own formats in the module's slots over the scripted
// service (all five formats, or only the three every service offers), no format loading by itself
// unless the test switches it on, and a recorder of what a format object raises.

#include <memory>
#include <string>
#include <vector>

#include "Ads/AdsTestSupport.h"
#include "Ads/AppOpenAd.h"
#include "Ads/BannerAd.h"
#include "Ads/InterstitialAd.h"
#include "Ads/Lumara.h"
#include "Ads/LumaraConfig.h"
#include "Ads/MrecAd.h"
#include "Ads/RewardedVideoAd.h"
#include "Ads/Simulated/DummyAdsTestSupport.h"
#include "Ads/Support/ScriptedMediationService.h"
#include "Purchases/Inventory/Tuckery.h"

namespace LongshotTests::Ads {

using QuillmereGames::LumaraModule::AppOpenAd;
using QuillmereGames::LumaraModule::BannerAd;
using QuillmereGames::LumaraModule::InterstitialAd;
using QuillmereGames::LumaraModule::MrecAd;
using QuillmereGames::LumaraModule::RewardedVideoAd;
using Module = QuillmereGames::LumaraModule::Lumara;

inline constexpr const char* NoAdsItemId = "com.fernhollow.longshot.noads";

/// What a full-screen format raises, Capped included.
class FormatRecorder : public AdRecorder {
public:
    void ListenFullScreen(QuillmereGames::LumaraModule::FullScreenFormat& format) {
        Listen(static_cast<IAdFullScreen&>(format));
        format.Capped().Subscribe([this] { heard.emplace_back("Capped"); });
    }
};

class FormatFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        Prepare();
    }

    /// Remote configuration and the inventory ready (holding the no-ads item when `noAds` says so),
    /// the scripted service registered (with the app-open ad and the MREC unless `full` is off) and
    /// the module started.
    void Start(bool full = true, bool noAds = false) {
        zephyrine->Finish(QuillmereGames::InitializationResult::Initialized);
        QuillmereGames::TuckeryModule::Tuckery::Instance().Initialize();
        // The inventory's store outlives the process resets: the quantity is set either way.
        QuillmereGames::TuckeryModule::Tuckery::SetOwnedQuantity(NoAdsItemId, noAds ? 1 : 0);
        if (full) {
            ScriptedFullMediationService::RunLaunchEntry();
        } else {
            ScriptedMediationService::RunLaunchEntry();
        }
        Module::Instance().Initialize();
    }

    /// A launch as after a restart of the app on the same data; the module is not started yet.
    void Restart() {
        Engine::Runtime::ResetForTests();
        log.Clear();
        Launch();
        Prepare();
    }

    static QuillmereGames::LumaraModule::LumaraConfig& Config() { return *Module::Config(); }
    static ScriptedFullMediationService& Network() { return ScriptedFullMediationService::Instance(); }

    /// The module's lines of one log type ("Log", "Warning", "Error"), in order.
    std::vector<std::string> SaidAs(const std::string& type) const {
        std::vector<std::string> lines;
        for (const auto& line : Said()) {
            if (line.starts_with(type + ": ")) {
                lines.push_back(line.substr(type.size() + 2));
            }
        }
        return lines;
    }

private:
    static void Prepare() {
        UseStorePhrase();
        Config().AutoLoadBannerAfterInit = false;
        Config().AutoLoadInterstitialAfterInit = false;
        Config().AutoLoadRewardedVideoAfterInit = false;
    }
};

} // namespace LongshotTests::Ads
