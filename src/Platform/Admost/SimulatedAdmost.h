#pragma once
// Stands where the Admost SDK stands. Each start takes the next scripted answer (or the default
// one, success at once): success, failure with a message, or no answer at all, at once or late
// (real seconds of the runtime's clock). The completion comes on a worker of Engine::Tasks, as the
// SDK's may. Every start configuration, purchase report and attribution user id is recorded. Create, call and destroy
// it on the main thread; the record may be read from any thread.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/Lifetime.h"
#include "Platform/Admost/IAdmostSdk.h"
#include "Platform/Simulation/WorkerAnswer.h"

namespace Platform::Admost {

/// One purchase report as the SDK received it.
struct PurchaseReport {
    std::string receipt;
    std::string localPrice;
    std::string isoCurrencyCode;
    std::vector<std::string> tags;

    friend bool operator==(const PurchaseReport&, const PurchaseReport&) = default;
};

struct InitAnswer : Simulation::AnswerTiming<InitAnswer> {
    std::string errorMessage;

    static InitAnswer Success();
    static InitAnswer Failure(std::string errorMessage);
};

class SimulatedAdmost final : public IAdmostSdk {
public:
    SimulatedAdmost();
    SimulatedAdmost(const SimulatedAdmost&) = delete;
    SimulatedAdmost& operator=(const SimulatedAdmost&) = delete;

    void InitAdmost(const AdmostInitConfiguration& configuration, InitCallback onCompleted) override;

    void Script(InitAnswer answer);
    void SetDefaultAnswer(InitAnswer answer);

    /// The configuration of every start, in order.
    std::vector<AdmostInitConfiguration> Calls() const;
    std::size_t AnsweredCount() const;
    /// True once a start was answered with success.
    bool Initialized() const;

    // Purchase reports.
    void TrackIapAndroid(const std::string& receipt, const std::string& localPrice, const std::string& isoCurrencyCode,
                         const std::vector<std::string>& tags) override;
    /// Every purchase report, in order.
    std::vector<PurchaseReport> PurchaseReports() const;

    // Remote readers: values come from the remote table (a JSON object; a value of another kind than
    // the one read gives the reader's default); each read is recorded as "GetRemoteConfigLong(<key>)"
    // and the like.
    std::int64_t GetRemoteConfigLong(const std::string& key, std::int64_t defaultValue) override;
    bool GetRemoteConfigBool(const std::string& key, bool defaultValue) override;
    double GetRemoteConfigDouble(const std::string& key, double defaultValue) override;
    std::string GetRemoteConfigString(const std::string& key, const std::string& defaultValue) override;
    void SetRemoteTable(const nlohmann::json& table);
    std::vector<std::string> RemoteReads() const;

    // Attribution.
    void SetAttributionUserId(const std::string& userId) override;
    /// Every attribution user id set, in order.
    std::vector<std::string> AttributionUserIds() const;

private:
    /// What the workers' answers share with the object; it outlives the object while they run.
    struct Shared;

    /// Records the read and gives the table's value for `key` (null when there is none).
    nlohmann::json RemoteValue(const char* reader, const std::string& key);

    std::shared_ptr<Shared> shared_;
    Engine::LifetimeSource lifetime_;
};

} // namespace Platform::Admost
