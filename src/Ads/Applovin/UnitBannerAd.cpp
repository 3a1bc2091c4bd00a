#include "Ads/Applovin/UnitBannerAd.h"

#include <algorithm>
#include <utility>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/UnitAdSupport.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Routine.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/UI/Screen.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Runtime/CoroutineExtensions.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

namespace {

using AdSupport::Raise;
using Platform::AppLovin::AdInfo;
using Platform::AppLovin::BannerPosition;
using Platform::AppLovin::ErrorInfo;
using Platform::AppLovin::MaxSdk;

constexpr std::string_view Tag = "[UNITBANNERAD] ";
constexpr std::string_view GoogleAdMob = "google admob";
constexpr float WideScreenWidth = 780.0f;
constexpr float NarrowBannerFloor = 320.0f;
constexpr float AdMobWidthShare = 0.95f;

std::string Line(std::string_view text, const std::string& id) {
    std::string line(Tag);
    line += text;
    line += id;
    return line;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

std::map<std::string, std::shared_ptr<UnitBannerAd>>& Ads() {
    static auto& ads = *new std::map<std::string, std::shared_ptr<UnitBannerAd>>;
    static const bool registered = [] {
        Engine::ProcessState::Register("UnitBannerAd ads", [] { ads.clear(); });
        return true;
    }();
    (void)registered;
    return ads;
}

/// The layout line, once the SDK has had time to lay the banner out.
Engine::Routine LogLayoutLater(std::weak_ptr<UnitBannerAd> owner) {
    co_await Engine::WaitRealSeconds{UnitBannerAd::LayoutLogDelaySeconds};
    const auto self = owner.lock();
    if (!self) {
        co_return;
    }
    const auto rect = MaxSdk::Current()->BannerLayout(self->BannerUnitId);
    AdSupport::Logger()->DebugFormat("[UNITBANNERAD] Banner layout:   x: {0}  y: {1}  width: {2}  height: {3}", rect.x,
                                     rect.y, rect.width, rect.height);
}

} // namespace

std::shared_ptr<UnitBannerAd> UnitBannerAd::New(const std::string& bannerAdUnitId) {
    auto id = Trimmed(bannerAdUnitId);
    auto& ads = Ads();
    if (const auto found = ads.find(id); found != ads.end()) {
        return found->second;
    }
    std::shared_ptr<UnitBannerAd> ad(new UnitBannerAd(id));
    ads.emplace(std::move(id), ad);
    return ad;
}

UnitBannerAd::UnitBannerAd(std::string bannerAdUnitId)
    : BannerUnitId(std::move(bannerAdUnitId)), ExtraParameters(DeviceExtraParameters()) {}

UnitBannerAd::~UnitBannerAd() {
    if (subscribedSdk_ && subscription_ != 0) {
        subscribedSdk_->Unsubscribe(subscription_);
    }
}

void UnitBannerAd::Initialize() {
    const auto logger = AdSupport::Logger();
    logger->Info(Line("Attempt to initialize banner: ", BannerUnitId));
    if (initialized_) {
        return;
    }
    initialized_ = true;
    logger->Info(Line("Initializing banner: ", BannerUnitId));

    // Only the hand-over happens on the SDK's thread; the id is compared on the main thread.
    const std::weak_ptr<UnitBannerAd> self = weak_from_this();
    Platform::AppLovin::BannerCallbacks callbacks;
    callbacks.onLoaded = [self](const std::string& id, const AdInfo& ad) {
        AdSupport::OnMainThread<UnitBannerAd>(self, [id, ad](UnitBannerAd& banner) {
            if (banner.Hears(id)) {
                banner.OnLoaded(ad);
            }
        });
    };
    callbacks.onLoadFailed = [self](const std::string& id, const ErrorInfo& error) {
        AdSupport::OnMainThread<UnitBannerAd>(self, [id, error](UnitBannerAd& banner) {
            if (banner.Hears(id)) {
                banner.OnLoadFailed(error);
            }
        });
    };
    callbacks.onClicked = [self](const std::string& id, const AdInfo&) {
        AdSupport::OnMainThread<UnitBannerAd>(self, [id](UnitBannerAd& banner) {
            if (banner.Hears(id)) {
                AdSupport::Logger()->Info(Line("OnBannerAdClicked: ", id));
                Raise(banner.clicked_);
            }
        });
    };
    callbacks.onRevenuePaid = [self](const std::string& id, const AdInfo& ad) {
        AdSupport::OnMainThread<UnitBannerAd>(self, [id, ad](UnitBannerAd& banner) {
            if (banner.Hears(id)) {
                banner.OnRevenuePaid(ad);
            }
        });
    };
    callbacks.onExpanded = [self](const std::string& id, const AdInfo&) {
        AdSupport::OnMainThread<UnitBannerAd>(self, [id](UnitBannerAd& banner) {
            if (banner.Hears(id)) {
                Engine::DeviceLog::Log(Line("OnBannerAdExpanded: ", id));
            }
        });
    };
    callbacks.onCollapsed = [self](const std::string& id, const AdInfo&) {
        AdSupport::OnMainThread<UnitBannerAd>(self, [id](UnitBannerAd& banner) {
            if (banner.Hears(id)) {
                AdSupport::Logger()->Info(Line("OnBannerAdCollapsed: ", id));
            }
        });
    };
    subscribedSdk_ = MaxSdk::Current();
    subscription_ = subscribedSdk_->SubscribeBannerCallbacks(std::move(callbacks));
}

bool UnitBannerAd::Hears(const std::string& adUnitId) const {
    return subscription_ != 0 && adUnitId == BannerUnitId;
}

void UnitBannerAd::Load() {
    if (blockLoad_) {
        loadRequested_ = true;
        return;
    }
    if (isLoaded_ || isLoading_) {
        return;
    }
    const auto logger = AdSupport::Logger();
    if (BannerUnitId.empty()) {
        logger->Info(std::string(Tag) + "Banner ID is invalid (" + BannerUnitId + ")");
        return;
    }
    if (!initialized_) {
        // Nothing would ever hear the SDK's answer, and the banner would stay loading for good.
        logger->Error(Line("Load before Initialize refused: ", BannerUnitId));
        return;
    }
    data_ = AdSupport::NewLoadRecord(BannerUnitId, Format);
    errorData_ = std::make_shared<AdErrorDTO>();
    revenueData_ = std::make_shared<AdRevenueDTO>();
    isLoaded_ = false;
    isLoading_ = true;
    isShowing_ = false;
    isDestroyed_ = false;
    Raise(loadedStatusChanged_);
    watchdog_.Start([this] { OnWatchdog(); });
    CreateBanner();
}

void UnitBannerAd::CreateBanner() {
    const auto logger = AdSupport::Logger();
    const auto config = AdSupport::Config();
    const auto sdk = MaxSdk::Current();
    logger->Info(Line("Will create and load banner: ", BannerUnitId));

    const float density = sdk->ScreenDensity();
    const auto safeArea = Engine::Screen::SafeArea();
    dpScreenWidth_ = density > 0.0f ? safeArea.size.x / density : 0.0f;

    const auto offset = static_cast<float>(config->BannerVerticalOffset());
    const auto position = config->BannerPlacement();
    if (config->BannerVerticalOffset() == 0) {
        sdk->CreateBanner(BannerUnitId, position);
    } else {
        float y = 0.0f;
        if (density > 0.0f && Platform::AppLovin::IsTop(position)) {
            y = offset / density;
        } else if (density > 0.0f && Platform::AppLovin::IsBottom(position)) {
            y = (safeArea.size.y - offset) / density - sdk->AdaptiveBannerHeight(dpScreenWidth_);
        }
        sdk->CreateBanner(BannerUnitId, 0.0f, y);
        sdk->SetBannerWidth(BannerUnitId, dpScreenWidth_);
    }
    if (!config->AdaptiveBanner) {
        sdk->SetBannerExtraParameter(BannerUnitId, "adaptive_banner", "false");
    }
    sdk->SetBannerBackgroundColor(BannerUnitId, config->BannerBackgroundColor);
    sdk->SetBannerCustomData(BannerUnitId, CustomDataJson(ExtraParameters));
    logger->Info(Line("Created banner, loading: ", BannerUnitId));
}

void UnitBannerAd::ApplyNetworkWidth() {
    AdSupport::Logger()->Info(std::string(Tag) + "showed banner network name : " + networkName_);
    const auto sdk = MaxSdk::Current();
    sdk->HideBanner(BannerUnitId);
    float width = dpScreenWidth_;
    if (Lower(networkName_) == GoogleAdMob) {
        const float floor = dpScreenWidth_ >= WideScreenWidth ? WideScreenWidth : NarrowBannerFloor;
        width = std::max(AdMobWidthShare * dpScreenWidth_, floor);
    }
    sdk->SetBannerWidth(BannerUnitId, width);
    sdk->ShowBanner(BannerUnitId);
    Coroutines::Extensions::Start(LogLayoutLater(weak_from_this()));
}

void UnitBannerAd::Show(const std::string& adTag) {
    AdSupport::Logger()->Info(Line("Attempt to show banner: ", BannerUnitId));
    if (!adTag.empty()) {
        MaxSdk::Current()->SetBannerPlacement(BannerUnitId, adTag);
    }
    ApplyNetworkWidth();
    isShowing_ = true;
    Raise(shown_, data_);
}

void UnitBannerAd::Hide() {
    AdSupport::Logger()->Info(Line("Hide banner: ", BannerUnitId));
    MaxSdk::Current()->HideBanner(BannerUnitId);
    isShowing_ = false;
    Raise(hidden_);
}

void UnitBannerAd::Destroy() {
    AdSupport::Logger()->Info(Line("Destroy banner: ", BannerUnitId));
    MaxSdk::Current()->DestroyBanner(BannerUnitId);
    watchdog_.Cancel();
    isShowing_ = false;
    isLoaded_ = false;
    isLoading_ = false;
    isDestroyed_ = true;
    Raise(destroyed_);
}

void UnitBannerAd::Dispose() {
    Hide();
    Destroy();
    if (subscribedSdk_ && subscription_ != 0) {
        subscribedSdk_->Unsubscribe(subscription_);
    }
    subscription_ = 0;
    subscribedSdk_.reset();
}

void UnitBannerAd::BlockLoad() {
    blockLoad_ = true;
}

void UnitBannerAd::UnblockLoad() {
    blockLoad_ = false;
    if (loadRequested_) {
        loadRequested_ = false;
        Load();
    }
}

void UnitBannerAd::OnWatchdog() {
    if (!isLoading_) {
        return;
    }
    AdSupport::Logger()->Info(Line("Load not answered in time, counted as failed: ", BannerUnitId));
    Fail(std::string(AdSupport::WatchdogReason));
}

void UnitBannerAd::Fail(std::string reason) {
    isLoaded_ = false;
    isLoading_ = false;
    AdSupport::ReportFailure(failedToLoad_, errorDataObtained_, data_, errorData_, AdOpError::Load, std::move(reason));
}

void UnitBannerAd::OnLoaded(const AdInfo& ad) {
    watchdog_.Answered(false);
    networkName_ = ad.networkName;
    if (isShowing_) {
        ApplyNetworkWidth();
    }
    const auto logger = AdSupport::Logger();
    logger->Info(Line("OnBannerAdLoaded: ", BannerUnitId));
    logger->Info(ad.ToString());
    isLoaded_ = true;
    isLoading_ = false;
    revenue_ = ad.revenue;
    Raise(loaded_);
    Raise(loadedStatusChanged_);
    if (data_) {
        AdSupport::CompleteLoadRecord(*data_, ad);
        Raise(adDataObtained_, data_);
        data_->StartLoadingTime = DateTimeUtility::UtcNow();
    }
}

void UnitBannerAd::OnLoadFailed(const ErrorInfo& error) {
    if (watchdog_.Answered(true)) {
        return;
    }
    const auto logger = AdSupport::Logger();
    logger->Info(Line("OnBannerAdLoadFailed: ", BannerUnitId));
    logger->Info(error.ToString());
    Fail(std::to_string(error.code));
}

void UnitBannerAd::OnRevenuePaid(const AdInfo& ad) {
    AdSupport::Logger()->Info(Line("OnBannerAdRevenuePaid: ", BannerUnitId));
    revenueData_ = std::make_shared<AdRevenueDTO>();
    revenueData_->Revenue(ad.revenue);
    Raise(revenueDataObtained_, data_, revenueData_);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
