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
#include "Engine/UI/Screen.h"
#include "Foundation/Modules/QZUtility.h"
#include "Platform/AppLovin/SimulatedMaxSdk.h"

namespace LongshotTests::Ads {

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
