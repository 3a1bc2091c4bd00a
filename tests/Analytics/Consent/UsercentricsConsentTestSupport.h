#pragma once
// The consent module started with the platform's service over a simulated platform, and with the
// game's own prompt as its default-flow template.

#include <memory>
#include <string>
#include <vector>

#include "Analytics/Consent/ConsentTestSupport.h"
#include "Analytics/Consent/DetailedConsentView.h"
#include "Analytics/Consent/UsercentricsDataUsageConsentService.h"
#include "Platform/Usercentrics/SimulatedUsercentrics.h"

namespace ConsentTesting {

namespace UC = Platform::Usercentrics;

class UsercentricsFixture : public ConsentFixture {
protected:
    UsercentricsFixture() { popupPath = std::string(DetailedConsentView::PrototypePath); }

    void BeforeBoot() override {
        if (withServiceConfig) {
            Engine::Assets::Put("Config/UsercentricsDataUsageConsentServiceConfig",
                                {{"_settingsIdAndroid", "android-settings"},
                                 {"_rulesetIdAndroid", withRuleset ? "android-ruleset" : ""},
                                 {"_settingsIdIos", "ios-settings"},
                                 {"Options", {{"androidStatusBarColor", "#102030"}, {"consentMediation", true}}}});
        }
        UsercentricsDataUsageConsentService::SetPlatform(platform);
        UsercentricsDataUsageConsentService::DeclareLaunchEntry();
    }

    static UsercentricsDataUsageConsentService& Service() { return UsercentricsDataUsageConsentService::Instance(); }

    /// Lines the service's logger wrote, without the application tag.
    std::vector<std::string> ServiceLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : capture.Entries()) {
            if (entry.tag == UsercentricsDataUsageConsentService::LoggerName) {
                lines.push_back(entry.message.substr(0, entry.message.find('\n')));
            }
        }
        return lines;
    }
    bool ServiceWrote(const std::string& line) const {
        const auto lines = ServiceLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    /// Steps real-time frames until `done`.
    static bool UntilReal(const std::function<bool()>& done) { return Testing::StepUntil(done, 1.0 / 30.0); }

    /// The service's wait for the TCF data runs on real time, so these steps move the clock.
    static bool UntilOutcome() {
        return UntilReal([] { return IsOutcome(State()); });
    }

    static DetailedConsentView* UntilDetailedPrompt() {
        DetailedConsentView* prompt = nullptr;
        UntilReal([&] {
            prompt = Engine::Object::FindFirstObjectOfType<DetailedConsentView>();
            return prompt != nullptr;
        });
        return prompt;
    }

    std::shared_ptr<UC::SimulatedUsercentrics> platform =
        std::make_shared<UC::SimulatedUsercentrics>(UC::UsercentricsScenario::EuropeanEconomicArea());
    bool withServiceConfig = true;
    bool withRuleset = true;
};

} // namespace ConsentTesting
