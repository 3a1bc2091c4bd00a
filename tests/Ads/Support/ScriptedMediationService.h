#pragma once
// A mediation service on the module's contract whose every outcome the test scripts: starts that
// end as told (at once or when the test finishes them), loads that succeed or fail at once or when
// the test ends them, shows that fail or stay on screen until the test closes them (with the reward
// flag), clicks, and per format the ad record (with its Ecpm), revenue and error records a network
// reports. ScriptedMediationService offers the banner, interstitial and rewarded video only;
// ScriptedFullMediationService also offers the app-open ad and the MREC. Each ad records what it
// was asked, and, given a journal, writes its initialisations, loads, hides and destroys there
// ("BANNER Load"), so that the order across ads shows.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/IAdConfig.h"
#include "Ads/MediationService.h"
#include "Engine/Core/SafeCall.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace LongshotTests::Ads {

namespace Lumara = QuillmereGames::LumaraModule;

/// Unit ids the test may set; the network answers them through every id interface.
class ScriptedMediationServiceConfig final : public Lumara::IMediationServiceConfig,
                                             public Lumara::IBannerAdConfig,
                                             public Lumara::IInterstitialAdConfig,
                                             public Lumara::IRewardedVideoAdConfig,
                                             public Lumara::IAppOpenAdConfig,
                                             public Lumara::IMrecAdConfig {
public:
    std::string ApplicationID() const override { return applicationId; }
    std::string BannerID() const override { return bannerId; }
    std::string InterstitialID() const override { return interstitialId; }
    std::string RewardedVideoID() const override { return rewardedVideoId; }
    std::string AppOpenID() const override { return appOpenId; }
    std::string MrecID() const override { return mrecId; }
    bool IsChildApp() const override { return childApp; }

    std::string applicationId = "scripted-app";
    std::string bannerId = "scripted-banner";
    std::string interstitialId = "scripted-interstitial";
    std::string rewardedVideoId = "scripted-rewarded";
    std::string appOpenId = "scripted-app-open";
    std::string mrecId = "scripted-mrec";
    bool childApp = false;
};

/// The events, flags and records every scripted ad has, and the operations a test drives them with.
template <class TInterface>
class ScriptedAd : public TInterface {
public:
    explicit ScriptedAd(std::string unitId, std::string format)
        : unitId_(std::move(unitId)), format_(std::move(format)) {}

    Lumara::AdEvent& FailedToLoad() override { return failedToLoad_; }
    Lumara::AdEvent& Loaded() override { return loaded_; }
    Lumara::AdEvent& LoadedStatusChanged() override { return loadedStatusChanged_; }
    Lumara::AdDataEvent& Shown() override { return shown_; }
    Lumara::AdEvent& Clicked() override { return clicked_; }
    Lumara::AdDataEvent& AdDataObtained() override { return adDataObtained_; }
    Lumara::AdRevenueEvent& RevenueDataObtained() override { return revenueDataObtained_; }
    Lumara::AdErrorEvent& ErrorDataObtained() override { return errorDataObtained_; }

    bool Enabled() const override { return enabled; }
    bool IsLoaded() const override { return isLoaded; }
    bool IsLoading() const override { return isLoading; }
    bool IsShowing() const override { return isShowing; }
    std::shared_ptr<Lumara::AdDTO> Data() const override { return data; }
    std::shared_ptr<Lumara::AdRevenueDTO> RevenueData() const override { return revenueData; }
    std::shared_ptr<Lumara::AdErrorDTO> ErrorData() const override { return errorData; }

    void Initialize() override {
        ++initializations;
        Note("Initialize");
    }

    /// Starts a load; it ends at once when `loadOutcome` says how, else when the test calls EndLoad.
    void Load() override {
        ++loadRequests;
        Note("Load");
        isLoading = true;
        Raise(loadedStatusChanged_);
        if (loadOutcome) {
            EndLoad(*loadOutcome);
        }
    }

    /// Ends the running load: success gives a new record with `ecpmRevenue` (US dollars per
    /// impression) as its Ecpm, then Loaded, LoadedStatusChanged and AdDataObtained; failure gives
    /// FailedToLoad and ErrorDataObtained with the reason and OpType Load.
    void EndLoad(bool succeeded, double ecpmRevenue = 0.01, std::string reason = "204") {
        isLoading = false;
        if (succeeded) {
            data = std::make_shared<Lumara::AdDTO>();
            data->Id = unitId_;
            data->Format = format_;
            data->MediationSource = "Scripted";
            data->SetEcpm(ecpmRevenue);
            isLoaded = true;
            Raise(loaded_);
            Raise(loadedStatusChanged_);
            Raise(adDataObtained_, data);
            return;
        }
        RaiseError(Lumara::AdOpError::Load, std::move(reason));
        Raise(failedToLoad_);
        Raise(errorDataObtained_, data, errorData);
    }

    void Click() { Raise(clicked_); }

    /// One paid impression of `revenue` US dollars for the current record.
    void Pay(double revenue) {
        revenueData = std::make_shared<Lumara::AdRevenueDTO>();
        revenueData->Revenue(revenue);
        Raise(revenueDataObtained_, data, revenueData);
    }

    /// The tag of every show, in order.
    std::vector<std::string> showTags;
    std::optional<bool> loadOutcome;
    bool enabled = true;
    bool isLoaded = false;
    bool isLoading = false;
    bool isShowing = false;
    std::shared_ptr<Lumara::AdDTO> data;
    std::shared_ptr<Lumara::AdRevenueDTO> revenueData;
    std::shared_ptr<Lumara::AdErrorDTO> errorData;
    int initializations = 0;
    int loadRequests = 0;
    /// Shared by the ads of one test; none: nothing written.
    std::vector<std::string>* journal = nullptr;

protected:
    void Note(std::string_view what) {
        if (journal != nullptr) {
            journal->push_back(format_ + " " + std::string(what));
        }
    }

    template <class... Args>
    static void Raise(const QuillmereGames::Utilities::GameEvent<Args...>& event, const Args&... args) {
        event.RaiseEach(&Engine::LogCurrentException, args...);
    }

    void RaiseError(Lumara::AdOpError op, std::string reason) {
        errorData = std::make_shared<Lumara::AdErrorDTO>();
        errorData->Reason = std::move(reason);
        errorData->OpType = op;
        if (data) {
            data->EndLoadingTime = QuillmereGames::DateTimeUtility::UtcNow();
        }
    }

    Lumara::AdEvent failedToLoad_;
    Lumara::AdEvent loaded_;
    Lumara::AdEvent loadedStatusChanged_;
    Lumara::AdDataEvent shown_;
    Lumara::AdEvent clicked_;
    Lumara::AdDataEvent adDataObtained_;
    Lumara::AdRevenueEvent revenueDataObtained_;
    Lumara::AdErrorEvent errorDataObtained_;
    std::string unitId_;
    std::string format_;
};

/// Shows succeed (Shown, then LoadedStatusChanged; on screen until Close) unless `showSucceeds` is
/// off (FailedToShow, then ErrorDataObtained with OpType Display).
class ScriptedFullScreenAd : public ScriptedAd<Lumara::IAdFullScreen> {
public:
    using ScriptedAd::ScriptedAd;

    Lumara::AdEvent& FailedToShow() override { return failedToShow_; }
    Lumara::AdClosedEvent& Closed() override { return closed_; }

    void Show(const std::string& adTag) override {
        showTags.push_back(adTag);
        isLoaded = false;
        if (!showSucceeds) {
            RaiseError(Lumara::AdOpError::Display, "-23");
            Raise(failedToShow_);
            Raise(errorDataObtained_, data, errorData);
            Raise(loadedStatusChanged_);
            return;
        }
        if (data) {
            data->Tag = adTag;
        }
        isShowing = true;
        Raise(shown_, data);
        Raise(loadedStatusChanged_);
    }

    /// The shown ad leaves the screen; `rewarded` is what a rewarded video's close carries.
    void Close(bool rewarded) {
        isShowing = false;
        Raise(closed_, rewarded);
    }

    bool showSucceeds = true;

private:
    Lumara::AdEvent failedToShow_;
    Lumara::AdClosedEvent closed_;
};

/// Shows mark the ad showing and raise Shown (or, with `showSucceeds` off, nothing).
class ScriptedPartialScreenAd : public ScriptedAd<Lumara::IAdPartialScreen> {
public:
    using ScriptedAd::ScriptedAd;

    Lumara::AdEvent& Hidden() override { return hidden_; }
    Lumara::AdEvent& Destroyed() override { return destroyed_; }
    bool IsDestroyed() const override { return isDestroyed; }

    void Show(const std::string& adTag) override {
        showTags.push_back(adTag);
        if (!showSucceeds) {
            return;
        }
        isShowing = true;
        Raise(shown_, data);
    }
    void Hide() override {
        ++hides;
        Note("Hide");
        isShowing = false;
        Raise(hidden_);
    }
    void Destroy() override {
        ++destroys;
        Note("Destroy");
        isLoaded = false;
        isLoading = false;
        isShowing = false;
        isDestroyed = true;
        Raise(destroyed_);
    }

    bool showSucceeds = true;
    bool isDestroyed = false;
    int hides = 0;
    int destroys = 0;

private:
    Lumara::AdEvent hidden_;
    Lumara::AdEvent destroyed_;
};

/// The service's part: its start as the test scripts it, its configuration and the three formats
/// every service offers.
template <class TService>
class ScriptedMediationServiceBase : public Lumara::MediationService<TService, ScriptedMediationServiceConfig> {
public:
    using SetResult = QuillmereGames::StartupParticipant::SetResult;
    using Result = QuillmereGames::InitializationResult;

    std::shared_ptr<QuillmereGames::Logging::ILog> Logger() const override {
        return QuillmereGames::Logging::LogManager::GetLogger("Lumara-Scripted");
    }
    std::string SDKVersion() const override { return "scripted"; }
    std::shared_ptr<ScriptedMediationServiceConfig> TypedServiceConfig() override { return config; }
    void OpenDebugMenu() override { ++debugMenuOpenings; }

    std::shared_ptr<Lumara::IAdPartialScreen> Banner() const override { return banner; }
    std::shared_ptr<Lumara::IAdFullScreen> Interstitial() const override { return interstitial; }
    std::shared_ptr<Lumara::IAdFullScreen> RewardedVideo() const override { return rewardedVideo; }

    /// Ends a start the test holds (start = none).
    void Finish(Result result) { pending(result); }

    /// The outcome the start gives at once; none: held for Finish.
    std::optional<Result> start = Result::Initialized;
    SetResult pending;
    int starts = 0;
    int debugMenuOpenings = 0;
    std::shared_ptr<ScriptedMediationServiceConfig> config = std::make_shared<ScriptedMediationServiceConfig>();
    std::shared_ptr<ScriptedPartialScreenAd> banner =
        std::make_shared<ScriptedPartialScreenAd>("scripted-banner", "BANNER");
    std::shared_ptr<ScriptedFullScreenAd> interstitial =
        std::make_shared<ScriptedFullScreenAd>("scripted-interstitial", "INTER");
    std::shared_ptr<ScriptedFullScreenAd> rewardedVideo =
        std::make_shared<ScriptedFullScreenAd>("scripted-rewarded", "REWARDED");

protected:
    /// Initialises its ad objects before it answers, as the contract asks.
    void InitializeAds() {
        banner->Initialize();
        interstitial->Initialize();
        rewardedVideo->Initialize();
    }

    void Answer(SetResult setResult) {
        ++starts;
        if (start) {
            setResult(*start);
        } else {
            pending = std::move(setResult);
        }
    }
};

/// Banner, interstitial and rewarded video only.
class ScriptedMediationService final : public ScriptedMediationServiceBase<ScriptedMediationService> {
    friend class QuillmereGames::Service<ScriptedMediationService, Lumara::Lumara, Lumara::LumaraConfig,
                                         Lumara::LumaraDebugger>;

public:
    static constexpr std::string_view ClassName = "ScriptedMediationService";
    using MediationService::Initialize;

protected:
    void Initialize(SetResult setResult) override {
        InitializeAds();
        Answer(std::move(setResult));
    }

private:
    ScriptedMediationService() = default;
};

/// All five formats.
class ScriptedFullMediationService final : public ScriptedMediationServiceBase<ScriptedFullMediationService>,
                                           public Lumara::IAppOpenAdHandler,
                                           public Lumara::IMrecAdHandler {
    friend class QuillmereGames::Service<ScriptedFullMediationService, Lumara::Lumara, Lumara::LumaraConfig,
                                         Lumara::LumaraDebugger>;

public:
    static constexpr std::string_view ClassName = "ScriptedFullMediationService";
    using MediationService::Initialize;

    std::shared_ptr<Lumara::IAdFullScreen> AppOpen() const override { return appOpen; }
    std::shared_ptr<Lumara::IAdPartialScreen> Mrec() const override { return mrec; }

    std::shared_ptr<ScriptedFullScreenAd> appOpen =
        std::make_shared<ScriptedFullScreenAd>("scripted-app-open", "APPOPEN");
    std::shared_ptr<ScriptedPartialScreenAd> mrec = std::make_shared<ScriptedPartialScreenAd>("scripted-mrec", "MREC");

protected:
    void Initialize(SetResult setResult) override {
        InitializeAds();
        appOpen->Initialize();
        mrec->Initialize();
        Answer(std::move(setResult));
    }

private:
    ScriptedFullMediationService() = default;
};

} // namespace LongshotTests::Ads
