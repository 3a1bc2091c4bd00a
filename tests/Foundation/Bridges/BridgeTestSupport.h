#pragma once
// Stand-ins for the consent module and the Adjust service as the bridges see them, with answers a
// test sets and raises by hand, and a fixture that lets the simulated SDKs' worker answers reach
// the main thread.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Tasks.h"
#include "Foundation/Bridges/IAdjustIdentity.h"
#include "Foundation/Bridges/IConsentReader.h"
#include "Support/RuntimeFixture.h"

namespace LongshotTests {

class FakeConsent final : public QuillmereGames::IConsentReader {
public:
    bool Ready() const override { return ready; }
    void WhenReady(std::function<void()> callback) override {
        if (reported) {
            callback();
            return;
        }
        waiters.push_back(std::move(callback));
    }
    QuillmereGames::ConsentAnswer GetConsent(std::string_view templateId) override {
        askedTemplates.emplace_back(templateId);
        return templateConsent;
    }
    bool UserConsentIsYes() override { return userConsentYes; }
    bool InEuropeEconomicArea() override { return inEea; }
    bool InCalifornia() override { return inCalifornia; }
    void SubscribeConsentUpdated(std::function<void()> callback) override {
        updateSubscribers.push_back(std::move(callback));
    }

    /// The consent module reports its outcome.
    void Report(bool succeeded = true) {
        ready = succeeded;
        reported = true;
        for (auto& waiter : std::exchange(waiters, {})) {
            waiter();
        }
    }
    void RaiseConsentUpdated() {
        for (auto& subscriber : updateSubscribers) {
            subscriber();
        }
    }

    bool ready = false;
    bool reported = false;
    QuillmereGames::ConsentAnswer templateConsent = QuillmereGames::ConsentAnswer::Unknown;
    bool userConsentYes = false;
    bool inEea = false;
    bool inCalifornia = false;
    std::vector<std::string> askedTemplates;
    std::vector<std::function<void()>> waiters;
    std::vector<std::function<void()>> updateSubscribers;
};

class FakeAdjust final : public QuillmereGames::IAdjustIdentity {
public:
    void WhenReady(std::function<void()> callback) override {
        if (reported) {
            callback();
            return;
        }
        readyWaiters.push_back(std::move(callback));
    }
    void WhenInitialized(std::function<void()> callback) override {
        if (initialized) {
            callback();
            return;
        }
        initializedWaiters.push_back(std::move(callback));
    }
    void GetAdId(std::function<void(const std::string&)> callback) override {
        adIdWaiters.push_back(std::move(callback));
    }
    std::string AdjustID() override { return adjustId; }

    /// The Adjust service reports its outcome.
    void Report(bool succeeded) {
        reported = true;
        initialized = succeeded;
        for (auto& waiter : std::exchange(readyWaiters, {})) {
            waiter();
        }
        if (succeeded) {
            for (auto& waiter : std::exchange(initializedWaiters, {})) {
                waiter();
            }
        }
    }
    /// Adjust learns its device id: the held GetAdId callers get it.
    void YieldAdId(const std::string& id) {
        adjustId = id;
        for (auto& waiter : std::exchange(adIdWaiters, {})) {
            waiter(id);
        }
    }

    bool reported = false;
    bool initialized = false;
    std::string adjustId;
    std::vector<std::function<void()>> readyWaiters;
    std::vector<std::function<void()>> initializedWaiters;
    std::vector<std::function<void(const std::string&)>> adIdWaiters;
};

class BridgeFixture : public RuntimeFixture {
protected:
    /// Lets answers already given on workers reach the main thread (bounded).
    static void Settle(int frames = 3) {
        for (int frame = 0; frame < frames; ++frame) {
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step();
        }
    }
};

} // namespace LongshotTests
