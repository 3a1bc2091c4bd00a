/*
 * Turns an ad's events into short texts in one vector, which Take hands over and empties, so a
 * test can compare a whole sequence at once. The fixture puts an empty configuration asset in
 * place before each test. A test then changes fields through Config(), and the ads read them from
 * the same object.
 */
#pragma once
// The simulated service's tests: its configuration authored per test, and a recorder of every
// event an ad raises, in order.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Ads/AdDTO.h"
#include "Ads/AdsTestSupport.h"
#include "Ads/Simulated/DummyMediationService.h"
#include "Engine/Assets/Assets.h"

namespace LongshotTests::Ads {

using QuillmereGames::LumaraModule::AdDTO;
using QuillmereGames::LumaraModule::IAd;
using QuillmereGames::LumaraModule::IAdFullScreen;
using QuillmereGames::LumaraModule::IAdPartialScreen;
using QuillmereGames::LumaraModule::Services::Dummy::DummyMediationService;
using QuillmereGames::LumaraModule::Services::Dummy::DummyMediationServiceConfig;

/// Every event of one ad as it is raised: "Loaded", "Shown(none)", "Closed(true)", ...
class AdRecorder {
public:
    // The handlers keep the recorder's address, so it must not move, and must outlive the events
    // raised after this call.
    void Listen(IAd& ad) {
        Note(ad.FailedToLoad(), "FailedToLoad");
        Note(ad.Loaded(), "Loaded");
        Note(ad.LoadedStatusChanged(), "LoadedStatusChanged");
        ad.Shown().Subscribe([this](const std::shared_ptr<AdDTO>& data) {
            heard.push_back(data ? "Shown(" + data->UID + ")" : "Shown(none)");
        });
        Note(ad.Clicked(), "Clicked");
        ad.AdDataObtained().Subscribe([this](const std::shared_ptr<AdDTO>&) { heard.emplace_back("AdDataObtained"); });
        ad.RevenueDataObtained().Subscribe(
            [this](const std::shared_ptr<AdDTO>&, const auto&) { heard.emplace_back("RevenueDataObtained"); });
        ad.ErrorDataObtained().Subscribe(
            [this](const std::shared_ptr<AdDTO>&, const auto&) { heard.emplace_back("ErrorDataObtained"); });
    }
    void Listen(IAdFullScreen& ad) {
        // The cast picks the overload for the common events; without it this method would call
        // itself without end.
        Listen(static_cast<IAd&>(ad));
        Note(ad.FailedToShow(), "FailedToShow");
        ad.Closed().Subscribe(
            [this](const bool& rewarded) { heard.push_back(rewarded ? "Closed(true)" : "Closed(false)"); });
    }
    void Listen(IAdPartialScreen& ad) {
        Listen(static_cast<IAd&>(ad));
        Note(ad.Hidden(), "Hidden");
        Note(ad.Destroyed(), "Destroyed");
    }

    /// What was heard since the last call.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;

private:
    void Note(QuillmereGames::LumaraModule::AdEvent& event, std::string name) {
        // The name is captured by value, because the handler runs long after this call has
        // returned.
        event.Subscribe([this, name] { heard.push_back(name); });
    }
};

class DummyAdsFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // With no keys in the asset, its fields keep a new configuration's values, such as delays
        // of 3 seconds.
        Engine::Assets::Put("Config/DummyMediationServiceConfig", nlohmann::json::object());
    }

    static DummyMediationService& Service() { return DummyMediationService::Instance(); }
    /// The service's configuration asset, as the test changes it.
    static DummyMediationServiceConfig& Config() { return *Service().TypedServiceConfig(); }
};

} // namespace LongshotTests::Ads
