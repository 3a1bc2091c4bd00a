#pragma once
// The ad module's own tests: recording format objects in the module's slots (the interstitial
// keeps its next show time in memory), analytics back-ends that write every
// call with its arguments and their types into one journal, and a fixture that starts the
// prerequisites as the start-up chain would.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "Ads/AdsTestSupport.h"
#include "Ads/AppOpenAd.h"
#include "Ads/BannerAd.h"
#include "Ads/InterstitialAd.h"
#include "Ads/Lumara.h"
#include "Ads/MrecAd.h"
#include "Ads/RewardedVideoAd.h"
#include "Ads/Support/ScriptedMediationService.h"
#include "Analytics/AnalyticsTestSupport.h"
#include "Analytics/Pellworth.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Device/Device.h"
#include "Foundation/Modules/Format.h"
#include "Platform/AdvertisingId/SimulatedAdvertisingIdProvider.h"
#include "Purchases/Inventory/Tuckery.h"

namespace LongshotTests::Ads {

using QuillmereGames::InitializationResult;
using LumaraModule = QuillmereGames::LumaraModule::Lumara;
using QuillmereGames::LumaraModule::LumaraConfig;

/// A format object of the module's own class whose operations the module calls go to the journal
/// ("BANNER Load") instead of a network, with the flags the test sets.
template <class TFormat>
class RecordingFormat : public TFormat {
public:
    RecordingFormat(std::vector<std::string>& journal, std::string name)
        : journal_(&journal), name_(std::move(name)) {}

    void Initialize() override { Note("Initialize"); }
    void Load() override { Note("Load"); }
    bool IsLoaded() const override { return isLoaded; }
    bool IsShowing() const override { return isShowing; }

    bool isLoaded = false;
    bool isShowing = false;

protected:
    void Note(std::string_view what) { journal_->push_back(name_ + " " + std::string(what)); }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

/// The banner and MREC slots: hides and destroys are recorded too.
template <class TFormat>
class RecordingPartialScreenFormat final : public RecordingFormat<TFormat> {
public:
    using RecordingFormat<TFormat>::RecordingFormat;

    void Hide() override { this->Note("Hide"); }
    void Destroy() override { this->Note("Destroy"); }
};

/// The interstitial slot: the next show time is kept here, and its writes counted.
class RecordingInterstitial final : public RecordingFormat<Lumara::InterstitialAd> {
public:
    using RecordingFormat::RecordingFormat;

    UtcTime NextShowTime() const override { return nextShowTime; }
    void NextShowTime(UtcTime value) override {
        nextShowTime = value;
        ++nextShowTimeWrites;
    }

    UtcTime nextShowTime{};
    int nextShowTimeWrites = 0;
};

/// The rewarded video's slot: the test closes it.
class RecordingRewardedVideo final : public RecordingFormat<Lumara::RewardedVideoAd> {
public:
    using RecordingFormat::RecordingFormat;

    void Close(bool rewarded) { Closed().Raise(rewarded); }
};

/// The five recording formats, all writing to one journal.
struct RecordingFormats {
    explicit RecordingFormats(std::vector<std::string>& journal)
        : banner(std::make_shared<RecordingPartialScreenFormat<Lumara::BannerAd>>(journal, "BANNER")),
          interstitial(std::make_shared<RecordingInterstitial>(journal, "INTER")),
          rewardedVideo(std::make_shared<RecordingRewardedVideo>(journal, "REWARDED")),
          appOpen(std::make_shared<RecordingFormat<Lumara::AppOpenAd>>(journal, "APPOPEN")),
          mrec(std::make_shared<RecordingPartialScreenFormat<Lumara::MrecAd>>(journal, "MREC")) {}
    /// Into the module's slots.
    void Install() const { LumaraModule::UseFormats({banner, interstitial, rewardedVideo, appOpen, mrec}); }

    std::shared_ptr<RecordingPartialScreenFormat<Lumara::BannerAd>> banner;
    std::shared_ptr<RecordingInterstitial> interstitial;
    std::shared_ptr<RecordingRewardedVideo> rewardedVideo;
    std::shared_ptr<RecordingFormat<Lumara::AppOpenAd>> appOpen;
    std::shared_ptr<RecordingPartialScreenFormat<Lumara::MrecAd>> mrec;
};

/// "{name=value:Type, ...}", in order; "none" without parameters.
inline std::string TypedParameters(const QuillmereGames::PellworthModule::OptionalEventParameters& parameters) {
    if (!parameters) {
        return "none";
    }
    std::string text;
    for (const auto& [name, value] : *parameters) {
        text += (text.empty() ? "" : ", ") + name + "=" + value.ToString() + ":" +
                QuillmereGames::Utilities::EnumName(value.Type());
    }
    return "{" + text + "}";
}

/// Every call of the journal back-ends, in order.
inline std::vector<std::string>& AdAnalytics() {
    static std::vector<std::string> journal;
    return journal;
}

#define LONGSHOT_ADS_BACK_END_FRIEND(Type)                                                                             \
    friend class QuillmereGames::Service<Type, QuillmereGames::PellworthModule::Pellworth,                             \
                                         QuillmereGames::PellworthModule::PellworthConfig,                             \
                                         QuillmereGames::PellworthModule::PellworthDebugger>

class JournalFirebase final : public RecordingFirebaseBase<JournalFirebase> {
    LONGSHOT_ADS_BACK_END_FRIEND(JournalFirebase);

public:
    static constexpr std::string_view ClassName = "JournalFirebase";

    void SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) override {
        AdAnalytics().push_back("Firebase " + eventName + " " + TypedParameters(parameters));
    }
    void SendAdImpression(double revenue, const std::string& networkName, const std::string& adUnitId,
                          const std::string& adFormat, const std::string& sdkSource, const std::string& currency,
                          const Map& extraParameters) override {
        AdAnalytics().push_back(fmt::format("Firebase SendAdImpression {} {} {} {} {} {} {}",
                                            QuillmereGames::Utilities::DoubleText(revenue), networkName, adUnitId,
                                            adFormat, sdkSource, currency, TypedParameters(extraParameters)));
    }

private:
    JournalFirebase() = default;
};

class JournalAdjust final
    : public RecordingBackEnd<JournalAdjust,
                              QuillmereGames::PellworthModule::Services::Adjust::IAdjustAnalyticsService> {
    LONGSHOT_ADS_BACK_END_FRIEND(JournalAdjust);

public:
    static constexpr std::string_view ClassName = "JournalAdjust";
    using Attribution = QuillmereGames::PellworthModule::Services::Adjust::IAttributionInfo;

    void SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) override {
        AdAnalytics().push_back("Adjust " + eventName + " " + TypedParameters(parameters));
    }
    void SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                       const std::string& placement, const std::string& sdkSource,
                       const std::string& currency) override {
        AdAnalytics().push_back(fmt::format("Adjust SendAdRevenue {} {} {} {} {} {}",
                                            QuillmereGames::Utilities::DoubleText(revenue), networkName, adUnitId,
                                            placement, sdkSource, currency));
    }
    void SendAdRevenue(const std::string&, const std::string&) override { AdAnalytics().push_back("Adjust payload"); }
    void SendECPMEvent(const std::string& eventName, double value, const std::string& currency) override {
        AdAnalytics().push_back(fmt::format("Adjust SendECPMEvent {} {} {}", eventName,
                                            QuillmereGames::Utilities::DoubleText(value), currency));
    }
    void SendInAppPurchaseRevenueEvent(const std::string&, double, const std::string&) override {}
    void SendInAppPurchaseRevenueEvent(const std::string&, const std::string&, double, const std::string&) override {}
    void UpdateConversion(std::int32_t) override {}
    std::shared_ptr<const Attribution> GetAttribution() override {
        return QuillmereGames::PellworthModule::Services::Adjust::NullAttribution::Instance();
    }
    void SetAttributionChangeCallback(
        QuillmereGames::PellworthModule::Services::Adjust::AttributionChangedDelegate) override {}

private:
    JournalAdjust() = default;
};

#undef LONGSHOT_ADS_BACK_END_FRIEND

/// The module over the scripted service with recording formats; remote configuration finished and
/// the inventory started unless the test says otherwise.
class LumaraFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        AdAnalytics().clear();
        Prepare();
    }
    void TearDown() override {
        AdsFixture::TearDown();
        AdAnalytics().clear();
    }

    /// A launch as after a restart of the app on the same data.
    void Restart() {
        Engine::Runtime::ResetForTests();
        log.Clear();
        Launch();
        Prepare();
    }

    /// Remote configuration and the inventory report Initialized, as the chain would have them.
    void FinishPrerequisites() {
        zephyrine->Finish(InitializationResult::Initialized);
        QuillmereGames::TuckeryModule::Tuckery::Instance().Initialize();
    }
    /// Prerequisites, the scripted service registered, then the module's start.
    void StartModule() {
        FinishPrerequisites();
        ScriptedMediationService::RunLaunchEntry();
        LumaraModule::Instance().Initialize();
    }

    static ScriptedMediationService& Service() { return ScriptedMediationService::Instance(); }
    static LumaraConfig& Config() { return *LumaraModule::Config(); }

    std::shared_ptr<Platform::AdvertisingId::SimulatedAdvertisingIdProvider> adIds;
    std::vector<std::string> journal;
    std::unique_ptr<RecordingFormats> formats;

private:
    void Prepare() {
        UseStorePhrase();
        adIds = std::make_shared<Platform::AdvertisingId::SimulatedAdvertisingIdProvider>();
        Engine::Device::SetAdvertisingIdProvider(adIds);
        journal.clear();
        formats = std::make_unique<RecordingFormats>(journal);
        formats->Install();
    }
};

} // namespace LongshotTests::Ads
