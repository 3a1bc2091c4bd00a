#pragma once
// What the tests of the AppLovin ad objects share: the ad module's fixture with a simulated MAX SDK
// installed, the configuration asset the ad objects read, and the hand-over of the SDK's callbacks
// to the main thread.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/AdsTestSupport.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/IAdPartialScreen.h"
#include "Engine/UI/Screen.h"
#include "Foundation/Modules/QZUtility.h"
#include "Platform/AppLovin/SimulatedMaxSdk.h"

namespace LongshotTests::Ads {

/// What one partial-screen ad raised, by name, in order, with the records it carried.
struct PartialScreenEvents {
    std::vector<std::string> events;
    std::shared_ptr<QuillmereGames::LumaraModule::AdDTO> shown;
    std::vector<std::shared_ptr<QuillmereGames::LumaraModule::AdRevenueDTO>> revenues;
    std::shared_ptr<QuillmereGames::LumaraModule::AdErrorDTO> error;

    void Listen(QuillmereGames::LumaraModule::IAdPartialScreen& ad) {
        using QuillmereGames::LumaraModule::AdDTO;
        ad.Loaded().Subscribe([this] { events.push_back("Loaded"); });
        ad.FailedToLoad().Subscribe([this] { events.push_back("FailedToLoad"); });
        ad.LoadedStatusChanged().Subscribe([this] { events.push_back("LoadedStatusChanged"); });
        ad.AdDataObtained().Subscribe([this](const std::shared_ptr<AdDTO>&) { events.push_back("AdData"); });
        ad.Shown().Subscribe([this](const std::shared_ptr<AdDTO>& record) {
            events.push_back("Shown");
            shown = record;
        });
        ad.Hidden().Subscribe([this] { events.push_back("Hidden"); });
        ad.Destroyed().Subscribe([this] { events.push_back("Destroyed"); });
        ad.Clicked().Subscribe([this] { events.push_back("Clicked"); });
        ad.RevenueDataObtained().Subscribe(
            [this](const std::shared_ptr<AdDTO>&,
                   const std::shared_ptr<QuillmereGames::LumaraModule::AdRevenueDTO>& revenue) {
                events.push_back("Revenue");
                revenues.push_back(revenue);
            });
        ad.ErrorDataObtained().Subscribe(
            [this](const std::shared_ptr<AdDTO>&,
                   const std::shared_ptr<QuillmereGames::LumaraModule::AdErrorDTO>& record) {
                events.push_back("Error");
                error = record;
            });
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

class ApplovinAdFixture : public AdsFixture {
protected:
    using Config = QuillmereGames::LumaraModule::Services::Applovin::ApplovinMediationServiceConfig;

    void SetUp() override {
        AdsFixture::SetUp();
        sdk = std::make_shared<Platform::AppLovin::SimulatedMaxSdk>();
        Platform::AppLovin::MaxSdk::Set(sdk);
        config = QuillmereGames::QZUtility::KeptConfig<Config>();
        ASSERT_NE(config, nullptr);
    }
    void TearDown() override {
        Platform::AppLovin::MaxSdk::Set(nullptr);
        sdk.reset();
        AdsFixture::TearDown();
    }

    /// The callbacks the SDK has raised reach the ad objects (one frame for the dispatcher).
    void Settle() {
        ASSERT_TRUE(sdk->WaitForCallbacks());
        Step();
    }
    /// Real seconds in frames of 1/8 s, then the callbacks they released.
    void Pass(double seconds) {
        Advance(seconds);
        Settle();
    }

    /// A screen and safe area `width` by `height` pixels at density `density`.
    void Screen(float width, float height, float density) {
        Engine::Screen::SetSize(width, height);
        Engine::Screen::SetSafeArea(Engine::Rect{{0.0f, 0.0f}, {width, height}});
        sdk->SetScreenDensity(density);
    }

    /// The lines of the adapter's logger, each after its log type ("Log: ...").
    std::vector<std::string> AdapterLines() const {
        auto lines = LinesOf(QuillmereGames::LumaraModule::Services::Applovin::AdSupport::LoggerName);
        for (auto& line : lines) {
            line = line.substr(0, line.rfind("\n["));
        }
        return lines;
    }
    bool Logged(const std::string& line) const {
        const auto lines = AdapterLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    static Platform::AppLovin::AdInfo Ad(std::string network, double revenue = 0.01) {
        Platform::AppLovin::AdInfo ad;
        ad.networkName = std::move(network);
        ad.revenue = revenue;
        return ad;
    }

    std::shared_ptr<Platform::AppLovin::SimulatedMaxSdk> sdk;
    std::shared_ptr<Config> config;
};

} // namespace LongshotTests::Ads
