/*
 * Creates the AppLovin MAX banner from the configuration and later reads back where the SDK placed
 * it. CreateSdkBanner measures the safe area in density-independent units and returns that width,
 * which has the same unit as the width NetworkBannerWidth takes once the filling network is known.
 * LookAtLayoutLater starts a coroutine that waits, may show the banner, and logs its rectangle. No
 * state is kept here: the configuration and the SDK instance are fetched for each use.
 */
#include "Ads/Applovin/BannerAdSupport.h"

#include <algorithm>
#include <utility>

#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Screen.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Runtime/CoroutineExtensions.h"
#include "Platform/AppLovin/IMaxSdk.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::AdSupport {

namespace {

using Platform::AppLovin::MaxSdk;

constexpr std::string_view GoogleAdMob = "google admob";
constexpr float WideScreenWidth = 780.0f;
constexpr float NarrowBannerFloor = 320.0f;

// Lowers ASCII letters only, so the result does not depend on the locale and other bytes pass
// through unchanged.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

// The strings and the callback are taken by value because the coroutine goes on after its caller
// has returned.
Engine::Routine LookAtLayout(Engine::Lifetime alive, std::string adUnitId, std::string tag,
                             std::function<bool()> showNow) {
    co_await Engine::WaitRealSeconds{BannerLayoutDelaySeconds};
    // Checked after every wait, since the owner may have ended meanwhile; showNow must not run
    // after that.
    if (!alive.IsAlive()) {
        co_return;
    }
    if (showNow) {
        if (showNow()) {
            MaxSdk::Current()->ShowBanner(adUnitId);
        }
        co_await Engine::WaitRealSeconds{BannerLayoutDelaySeconds};
        if (!alive.IsAlive()) {
            co_return;
        }
    }
    const auto rect = MaxSdk::Current()->BannerLayout(adUnitId);
    Logger()->DebugFormat(tag + "Banner layout:   x: {0}  y: {1}  width: {2}  height: {3}", rect.x, rect.y, rect.width,
                          rect.height);
}

} // namespace

float CreateSdkBanner(const std::string& adUnitId, const ExtraParameterList& extraParameters) {
    const auto config = Config();
    const auto sdk = MaxSdk::Current();

    const float density = sdk->ScreenDensity();
    const auto safeArea = Engine::Screen::SafeArea();
    const float dpScreenWidth = density > 0.0f ? safeArea.size.x / density : 0.0f;

    const auto offset = static_cast<float>(config->BannerVerticalOffset());
    const auto position = config->BannerPlacement();
    // With a zero offset the SDK places the banner itself; any other value needs explicit
    // coordinates and an explicit width.
    if (config->BannerVerticalOffset() == 0) {
        sdk->CreateBanner(adUnitId, position);
    } else {
        // Stays 0 when the density is unknown or the placement is neither top nor bottom.
        float y = 0.0f;
        if (density > 0.0f && Platform::AppLovin::IsTop(position)) {
            y = offset / density;
        } else if (density > 0.0f && Platform::AppLovin::IsBottom(position)) {
            // The banner's top edge is wanted, so its own height is subtracted too. With a safe
            // area 2400 high, offset 100, density 2 and banner height 90, y = 2300 / 2 - 90 =
            // 1060.
            y = (safeArea.size.y - offset) / density - sdk->AdaptiveBannerHeight(dpScreenWidth);
        }
        sdk->CreateBanner(adUnitId, 0.0f, y);
        sdk->SetBannerWidth(adUnitId, dpScreenWidth);
    }
    if (!config->AdaptiveBanner) {
        sdk->SetBannerExtraParameter(adUnitId, "adaptive_banner", "false");
    }
    sdk->SetBannerBackgroundColor(adUnitId, config->BannerBackgroundColor);
    sdk->SetBannerCustomData(adUnitId, CustomDataJson(extraParameters));
    return dpScreenWidth;
}

float NetworkBannerWidth(const std::string& networkName, float dpScreenWidth, float adMobShare) {
    if (Lower(networkName) != GoogleAdMob) {
        return dpScreenWidth;
    }
    // With a share of 0.5, a width of 1000 gives max(500, 780) = 780, and a width of 700 gives
    // max(350, 320) = 350.
    const float floor = dpScreenWidth >= WideScreenWidth ? WideScreenWidth : NarrowBannerFloor;
    return std::max(adMobShare * dpScreenWidth, floor);
}

void LookAtLayoutLater(Engine::Lifetime alive, std::string adUnitId, std::string_view tag,
                       std::function<bool()> showNow) {
    Coroutines::Extensions::Start(LookAtLayout(alive, std::move(adUnitId), std::string(tag), std::move(showNow)));
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::AdSupport
