/*
 * Gives each test a fresh simulated SDK, a consent module whose start the test decides, and a
 * stored default asset. A test authors its changes, finishes the consent start and initialises the
 * service, then calls Settle so that answers from other threads reach the main thread before it
 * checks anything. The capturing wrapper forwards each call to a simulated SDK of its own and
 * copies two kinds of callbacks on the way. The fixture installs the plain simulated SDK, so a
 * test that wants the wrapper sets it itself; Settle waits only on the fixture's `sdk`, which then
 * has to point at the wrapper's inner one.
 */
#pragma once
// The AppLovin adapter's tests: the simulated MAX SDK installed, the service's asset authored per
// test, the consent module's start replaced by a stand-in the test finishes, and an SDK that hands
// the test the callbacks its subscribers gave, so that a test can call them from a thread of its own.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Ads/AdsTestSupport.h"
#include "Ads/Applovin/ApplovinMediationService.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Tasks.h"
#include "Foundation/Startup/StartupModules.h"
#include "Foundation/Startup/StartupTestSupport.h"
#include "Platform/AppLovin/SimulatedMaxSdk.h"

namespace LongshotTests::Ads {

using Platform::AppLovin::SimulatedMaxSdk;
using QuillmereGames::LumaraModule::Services::Applovin::ApplovinMediationService;

/// The simulated SDK with every subscriber's callbacks also kept for the test.
class CapturingMaxSdk final : public Platform::AppLovin::IMaxSdk {
public:
    using Callbacks = Platform::AppLovin::FullscreenAdCallbacks;

    // Scripts, recorded calls and waiting for callbacks are reached through this object, since the
    // wrapper exposes only the SDK interface. Every override dereferences it, so it must not be
    // reset to null.
    std::shared_ptr<SimulatedMaxSdk> inner = std::make_shared<SimulatedMaxSdk>();
    // One entry per subscription, in the order the subscriptions were made. Entries are never
    // removed here, so a test can still call a subscriber's callbacks after that subscriber has
    // unsubscribed.
    std::vector<Callbacks> interstitialCallbacks;
    std::vector<Callbacks> rewardedCallbacks;

    // The id returned by the inner SDK is handed out unchanged, here and in the other subscribe
    // methods, which is why Unsubscribe can pass it straight back without a table of its own.
    SubscriptionId SubscribeInitialized(InitializedCallback callback) override {
        return inner->SubscribeInitialized(std::move(callback));
    }
    void SetVerboseLogging(bool enabled) override { inner->SetVerboseLogging(enabled); }
    void SetSdkKey(const std::string& sdkKey) override { inner->SetSdkKey(sdkKey); }
    void InitializeSdk() override { inner->InitializeSdk(); }
    bool IsInitialized() override { return inner->IsInitialized(); }
    Platform::AppLovin::SdkConfiguration Configuration() override { return inner->Configuration(); }
    std::string Version() override { return inner->Version(); }
    void SetMuted(bool muted) override { inner->SetMuted(muted); }
    void SetCreativeDebuggerEnabled(bool enabled) override { inner->SetCreativeDebuggerEnabled(enabled); }
    void ShowMediationDebugger() override { inner->ShowMediationDebugger(); }
    void SetHasUserConsent(bool hasConsent) override { inner->SetHasUserConsent(hasConsent); }
    SubscriptionId SubscribeInterstitialCallbacks(Callbacks callbacks) override {
        // The copy has to come before the move in the next statement; after the move the parameter
        // would no longer be sure to hold the callbacks. The simulated SDK still gets its own set,
        // so its normal answers go on arriving beside the test's direct calls.
        interstitialCallbacks.push_back(callbacks);
        return inner->SubscribeInterstitialCallbacks(std::move(callbacks));
    }
    void LoadInterstitial(const std::string& adUnitId) override { inner->LoadInterstitial(adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) override { return inner->IsInterstitialReady(adUnitId); }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override {
        inner->ShowInterstitial(adUnitId, placement, customData);
    }
    SubscriptionId SubscribeRewardedCallbacks(Callbacks callbacks) override {
        rewardedCallbacks.push_back(callbacks);
        return inner->SubscribeRewardedCallbacks(std::move(callbacks));
    }
    void LoadRewardedAd(const std::string& adUnitId) override { inner->LoadRewardedAd(adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) override { return inner->IsRewardedAdReady(adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override {
        inner->ShowRewardedAd(adUnitId, placement, customData);
    }
    // App open, MREC and banner callbacks are only passed on and not kept, so a test can raise
    // those events only through the inner SDK.
    SubscriptionId SubscribeAppOpenCallbacks(Callbacks callbacks) override {
        return inner->SubscribeAppOpenCallbacks(std::move(callbacks));
    }
    void LoadAppOpenAd(const std::string& adUnitId) override { inner->LoadAppOpenAd(adUnitId); }
    bool IsAppOpenAdReady(const std::string& adUnitId) override { return inner->IsAppOpenAdReady(adUnitId); }
    void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                       const std::string& customData) override {
        inner->ShowAppOpenAd(adUnitId, placement, customData);
    }
    SubscriptionId SubscribeMrecCallbacks(Platform::AppLovin::MrecCallbacks callbacks) override {
        return inner->SubscribeMrecCallbacks(std::move(callbacks));
    }
    void CreateMrec(const std::string& adUnitId, Platform::AppLovin::BannerPosition position) override {
        inner->CreateMrec(adUnitId, position);
    }
    void SetMrecPlacement(const std::string& adUnitId, const std::string& placement) override {
        inner->SetMrecPlacement(adUnitId, placement);
    }
    void SetMrecCustomData(const std::string& adUnitId, const std::string& customData) override {
        inner->SetMrecCustomData(adUnitId, customData);
    }
    void ShowMrec(const std::string& adUnitId) override { inner->ShowMrec(adUnitId); }
    void HideMrec(const std::string& adUnitId) override { inner->HideMrec(adUnitId); }
    void DestroyMrec(const std::string& adUnitId) override { inner->DestroyMrec(adUnitId); }
    SubscriptionId SubscribeBannerCallbacks(Platform::AppLovin::BannerCallbacks callbacks) override {
        return inner->SubscribeBannerCallbacks(std::move(callbacks));
    }
    void CreateBanner(const std::string& adUnitId, Platform::AppLovin::BannerPosition position) override {
        inner->CreateBanner(adUnitId, position);
    }
    void CreateBanner(const std::string& adUnitId, float x, float y) override { inner->CreateBanner(adUnitId, x, y); }
    void SetBannerWidth(const std::string& adUnitId, float width) override { inner->SetBannerWidth(adUnitId, width); }
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) override {
        inner->SetBannerPlacement(adUnitId, placement);
    }
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override {
        inner->SetBannerExtraParameter(adUnitId, key, value);
    }
    void SetBannerBackgroundColor(const std::string& adUnitId, const Engine::Color& color) override {
        inner->SetBannerBackgroundColor(adUnitId, color);
    }
    void SetBannerCustomData(const std::string& adUnitId, const std::string& customData) override {
        inner->SetBannerCustomData(adUnitId, customData);
    }
    void ShowBanner(const std::string& adUnitId) override { inner->ShowBanner(adUnitId); }
    void HideBanner(const std::string& adUnitId) override { inner->HideBanner(adUnitId); }
    void DestroyBanner(const std::string& adUnitId) override { inner->DestroyBanner(adUnitId); }
    Platform::AppLovin::LayoutRect BannerLayout(const std::string& adUnitId) override {
        return inner->BannerLayout(adUnitId);
    }
    float ScreenDensity() override { return inner->ScreenDensity(); }
    float AdaptiveBannerHeight(float width) override { return inner->AdaptiveBannerHeight(width); }
    // Ends the delivery from the inner SDK only; the copies in the two vectors stay callable.
    void Unsubscribe(SubscriptionId id) override { inner->Unsubscribe(id); }
};

class ApplovinFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // A new SDK for each SetUp, so scripted answers and recorded calls from one test, or from
        // one case of a looped test, do not reach the next.
        sdk = std::make_shared<SimulatedMaxSdk>();
        Platform::AppLovin::MaxSdk::Set(sdk);
        // The start stays open until the test calls Finish with a result, which lets it choose
        // what happens before and after consent.
        consent = std::make_shared<LongshotTests::FakeModule>("DataUsageConsentManager", starts);
        // The factory captures the shared pointer, so the module lives as long as the factory is
        // registered, even though the module entry itself carries only raw pointers to it.
        QuillmereGames::StartupModules::Set(QuillmereGames::ModuleType::DataUsageConsentManager, [module = consent] {
            return QuillmereGames::StartupModule{module.get(), module.get()};
        });
        Author(nlohmann::json::object());
    }

    /// The service's asset: the test's key and ids over a new asset's values.
    static void Author(const nlohmann::json& changes) {
        // Each call starts again from these four defaults, so changes from an earlier call do not
        // add up. With {"androidFastBannerAdUnitId": "banner-fast"} the stored asset has five
        // keys; with {"_maxSdkKey": "k"} it still has four, with the key replaced.
        nlohmann::json asset{{"_maxSdkKey", "test-sdk-key"},
                             {"_androidBannerAdUnitID", "banner-1"},
                             {"_androidInterstitialAdUnitID", "inter-1"},
                             {"_androidRewardedVideoAdUnitID", "rewarded-1"}};
        // update throws when its argument is not an object, so a null value is skipped and stores
        // the defaults alone. The update is shallow: a nested object in the changes replaces the
        // whole value under its key.
        if (changes.is_object()) {
            asset.update(changes);
        }
        Engine::Assets::Put("Config/ApplovinMediationServiceConfig", asset);
    }

    static ApplovinMediationService& Service() { return ApplovinMediationService::Instance(); }

    /// Lets the SDK's callbacks (and the workers' answers) reach the main thread.
    void Settle(int frames = 3) const {
        // Each round waits first and steps afterwards, so that what the SDK and the workers have
        // posted is already queued when the frame runs. One round may not be enough, because a
        // frame can make new SDK calls whose answers need a further round. A count of zero or less
        // does nothing.
        for (int frame = 0; frame < frames; ++frame) {
            // The check lets a test clear `sdk` and still settle the workers.
            if (sdk) {
                sdk->WaitForCallbacks();
            }
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step();
        }
    }

    /// The service logger's lines without their identifier line, after the log type ("Log: ...").
    std::vector<std::string> Lines() const {
        // Cuts at the last line break followed by a bracket: "Log: ready\n[id]" becomes "Log:
        // ready". A line without that ending is kept whole, because rfind then gives npos and
        // substr takes everything.
        std::vector<std::string> lines;
        for (const auto& line : LinesOf(ApplovinMediationService::LoggerName)) {
            lines.push_back(line.substr(0, line.rfind("\n[")));
        }
        return lines;
    }
    // Compares whole lines, log type included, so "ready" does not match "Log: ready". A false
    // answer therefore also results from the slightest difference in wording.
    bool Wrote(const std::string& line) const {
        const auto lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::shared_ptr<SimulatedMaxSdk> sdk;
    std::shared_ptr<LongshotTests::FakeModule> consent;
};

} // namespace LongshotTests::Ads
