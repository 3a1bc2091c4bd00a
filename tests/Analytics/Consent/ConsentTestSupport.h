#pragma once
// Shared pieces of the consent module's tests: a scriptable consent service standing where a
// consent-management platform's adapter stands, and a fixture that boots the runtime on a data
// folder of its own with a local TLS geo service answering for the configured host.

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Analytics/Consent/Area.h"
#include "Analytics/Consent/ConsentAnswerPrompt.h"
#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Analytics/Consent/IDataUsageConsentService.h"
#include "Analytics/Consent/UserResponse.h"
#include "Analytics/Privacy/PrivacyPolicy.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Web/WebRequest.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Storage/Encryptor.h"
#include "Platform/Tcf/TcModel.h"
#include "Platform/Tcf/TcStringEncoder.h"
#include "Support/LoopbackServer.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

namespace ConsentTesting {

using namespace QuillmereGames;
using namespace QuillmereGames::DataUsageConsentModule;

class FakeConsentServiceConfig final : public IDataUsageConsentServiceConfig {};

/// A consent service whose answers the test sets. Its start reports at once with `outcome`, or
/// waits for Finish() when `outcome` is empty; the forms are recorded and closed by the test.
class FakeConsentService final : public IDataUsageConsentServiceOf<FakeConsentServiceConfig> {
public:
    std::optional<InitializationResult> outcome = InitializationResult::Initialized;
    bool ready = false;
    bool consentRequired = false;
    bool shouldCollect = false;
    std::optional<Area> area;
    std::optional<ConsentMapType> consentMap = ConsentMapType{};
    /// The templates of consentMap that the platform keeps consented (its essential services).
    std::set<std::string> essential;
    std::string tcString;
    std::string countryCode = "DE";
    std::string regionCode = "BE";
    int initializeCalls = 0;
    int basicFormsShown = 0;
    int advancedFormsShown = 0;

    /// Reports the start's outcome to every waiter.
    void Finish(InitializationResult result) {
        ready = result == InitializationResult::Initialized;
        reported_ = result;
        auto waiters = std::move(waiters_);
        waiters_.clear();
        for (auto& waiter : waiters) {
            waiter(result);
        }
    }
    /// The platform's consent changed: new map and string, then the event.
    void UpdateConsent(ConsentMapType map, std::string tc) {
        consentMap = std::move(map);
        tcString = std::move(tc);
        consentUpdated_.Raise();
    }
    void CloseBasicForm() { basicClosed_.Raise(); }
    std::size_t BasicFormListeners() const { return basicClosed_.SubscriberCount(); }
    std::size_t ConsentListeners() const { return consentUpdated_.SubscriberCount(); }

    bool Ready() const override { return ready; }
    std::shared_ptr<FakeConsentServiceConfig> TypedServiceConfig() const override { return config_; }
    bool IsConsentRequiredInThisLocation() const override { return consentRequired; }
    bool ShouldCollectConsent() const override { return shouldCollect; }
    void AddBasicConsentFormClosed(const Callback& callback) override { basicClosed_.Subscribe(callback); }
    void RemoveBasicConsentFormClosed(const Callback& callback) override { basicClosed_.Unsubscribe(callback); }
    void AddAdvancedConsentFormClosed(const Callback& callback) override { advancedClosed_.Subscribe(callback); }
    void RemoveAdvancedConsentFormClosed(const Callback& callback) override { advancedClosed_.Unsubscribe(callback); }
    void AddConsentUpdated(const Callback& callback) override { consentUpdated_.Subscribe(callback); }
    void RemoveConsentUpdated(const Callback& callback) override { consentUpdated_.Unsubscribe(callback); }
    std::optional<Area> CurrentArea() const override { return area; }
    std::optional<ConsentMapType> ConsentMap() const override { return consentMap; }
    std::set<std::string> EssentialTemplateIds() const override { return essential; }
    std::string TCString() const override { return tcString; }
    std::string ACString() const override { return "2~1.2~dv.3"; }
    std::string CountryCode() const override { return countryCode; }
    std::string RegionCode() const override { return regionCode; }
    void Initialize() override {
        ++initializeCalls;
        if (outcome) {
            Finish(*outcome);
        }
    }
    void WhenReady(ReadyCallback callback) override {
        if (reported_) {
            callback(*reported_);
            return;
        }
        waiters_.push_back(std::move(callback));
    }
    void ShowBasicConsentForm() override { ++basicFormsShown; }
    void ShowAdvancedConsentForm() override { ++advancedFormsShown; }
    void LogTCFData() override {}
    void LogACData() override {}

private:
    std::shared_ptr<FakeConsentServiceConfig> config_ = std::make_shared<FakeConsentServiceConfig>();
    std::optional<InitializationResult> reported_;
    std::vector<ReadyCallback> waiters_;
    Utilities::GameEvent<> basicClosed_;
    Utilities::GameEvent<> advancedClosed_;
    Utilities::GameEvent<> consentUpdated_;
};

/// A TC string whose core segment holds the given sections.
inline std::string TcString(Platform::Tcf::IdSet vendorConsents, Platform::Tcf::IdSet vendorInterests,
                            Platform::Tcf::IdSet purposeConsents, Platform::Tcf::IdSet purposeInterests) {
    Platform::Tcf::TcModel model;
    model.core.cmpId = 5;
    model.core.vendorListVersion = 40;
    model.core.tcfPolicyVersion = 2;
    model.core.vendorConsents = std::move(vendorConsents);
    model.core.vendorLegitimateInterests = std::move(vendorInterests);
    model.core.purposesConsent = std::move(purposeConsents);
    model.core.purposesLITransparency = std::move(purposeInterests);
    return Platform::Tcf::TcStringEncoder::Encode(model);
}

inline constexpr const char* StorePhrase =
    "ConsentTestPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghij";

class ConsentFixture : public RuntimeFixture {
protected:
    static constexpr const char* GeoHost = "geo.fernhollow.invalid";

    void SetUp() override {
        RuntimeFixture::SetUp();
        server.Http().Get("/getconfig/pubvendors",
                          [this](const httplib::Request&, httplib::Response& res) { Answer(googleBody, res); });
        server.Http().Get("/api/v1/user-lookup",
                          [this](const httplib::Request&, httplib::Response& res) { Answer(unityBody, res); });
        server.Start();
        Prepare();
    }
    void TearDown() override {
        // The handlers read this fixture's answers under its mutex: a held answer let go only now
        // must be done before they are destroyed, so the server stops (and joins its threads) first.
        server.Stop();
        RuntimeFixture::TearDown();
    }

    /// A launch as after a restart of the app: fresh process state on the same data folder, and a
    /// fresh log to read.
    void Restart() {
        Engine::Runtime::ResetForTests();
        capture.Clear();
        Prepare();
    }

    /// The configuration asset the module reads: the local geo service and the stand-in prompt.
    virtual nlohmann::json Config() const {
        const std::string host = std::string(GeoHost) + ":" + std::to_string(server.Port());
        return {{"GeoLocationDetectionMethod", method},
                {"DefaultPopupPrefab", popupPath},
                {"GoogleGeoLocationHost", host},
                {"UnityGeoLocationHost", host}};
    }

    /// Boots the runtime: the launch entries run (the prompt template registers) and a scene opens.
    void Boot() {
        if (!Engine::SceneManager::IsRegistered(0)) {
            Engine::SceneManager::Register(0, "Start", [] {});
        }
        ASSERT_TRUE(Engine::Runtime::Boot(0));
    }

    static DataUsageConsentManager& Manager() { return DataUsageConsentManager::Instance(); }
    static InitializationResult State() { return Manager().State().Value(); }

    void SetGoogleAnswer(std::string body) {
        std::lock_guard lock(mutex);
        googleBody = std::move(body);
    }
    void SetUnityAnswer(std::string body) {
        std::lock_guard lock(mutex);
        unityBody = std::move(body);
    }
    /// Handlers wait on the server's gate until the test opens it.
    void HoldAnswers() { holdAnswers = true; }

    /// Steps frames until `done`, waiting for the local server between them; the driven clock stands still.
    static bool Until(const std::function<bool()>& done) { return Testing::StepUntil(done); }
    /// Steps until the module has an outcome.
    static bool UntilOutcome() {
        return Until([] { return IsOutcome(State()); });
    }
    /// Steps until the stand-in prompt is up, and gives it.
    static ConsentAnswerPrompt* UntilPrompt() {
        ConsentAnswerPrompt* prompt = nullptr;
        Until([&] {
            prompt = Engine::Object::FindFirstObjectOfType<ConsentAnswerPrompt>();
            return prompt != nullptr;
        });
        return prompt;
    }

    /// Lines the module's logger wrote, without the application tag.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& entry : capture.Entries()) {
            if (entry.tag == DataUsageConsentManager::ClassName) {
                lines.push_back(entry.message.substr(0, entry.message.find('\n')));
            }
        }
        return lines;
    }
    bool Wrote(const std::string& line) const { return Count(line) > 0; }
    std::size_t Count(const std::string& line) const {
        const auto lines = Lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    /// Runs before every boot (after the configuration is in place).
    virtual void BeforeBoot() {}

    Testing::TempFolder data;
    Testing::LoopbackServer server{std::vector<std::string>{GeoHost}};
    std::string method = "Google";
    std::string popupPath{ConsentAnswerPrompt::PrototypePath};
    /// The device has no network from the boot on.
    bool offline = false;
    /// The privacy module is started after the boot (in its web-page mode it is ready at once).
    bool startPrivacyPolicy = true;
    Engine::LogCapture capture;
    std::mutex mutex;
    std::string googleBody = R"({"is_request_in_eea_or_unknown":false})";
    std::string unityBody = R"({"identifier":"none","country":"US","region":"TX","ageGateLimit":13})";
    std::atomic<bool> holdAnswers{false};

private:
    void Answer(const std::string& body, httplib::Response& res) {
        if (holdAnswers.load()) {
            server.Gate().Wait();
        }
        std::lock_guard lock(mutex);
        res.set_content(body, "application/json");
    }

    void Prepare() {
        Engine::DataFolder::SetPath(data.Path());
        Encryptor::SetKeyPhrase(StorePhrase);
        Engine::WebRequest::SetTrustedCertificates(server.CertificateFile());
        ASSERT_TRUE(Engine::WebRequest::MapHost(GeoHost, server.Port(), "127.0.0.1"));
        Engine::Assets::Put("Config/DataUsageConsentConfig", Config());
        Engine::Assets::Put("Config/PrivacyPolicyConfig", {{"Mode", "OpenWebpage"}});
        Engine::Device::SetInternetReachability(offline ? Engine::NetworkReachability::NotReachable
                                                        : Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        BeforeBoot();
        Boot();
        if (startPrivacyPolicy) {
            PrivacyPolicyPopup::PrivacyPolicy::Instance().Initialize();
        }
    }
};

} // namespace ConsentTesting
