#pragma once
// One attribution record of the Adjust SDK as the system reads it: its twelve fields unchanged.

#include <optional>
#include <string>

#include "Analytics/Services/Adjust/IAttributionInfo.h"
#include "Platform/Adjust/IAdjustSdk.h"

namespace QuillmereGames::PellworthModule::Services::Adjust {

class AttributionInfo final : public IAttributionInfo {
public:
    explicit AttributionInfo(Platform::Adjust::AdjustAttribution record) : record_(std::move(record)) {}

    const std::string& adid() const override { return record_.adid; }
    const std::string& network() const override { return record_.network; }
    const std::string& adgroup() const override { return record_.adgroup; }
    const std::string& campaign() const override { return record_.campaign; }
    const std::string& creative() const override { return record_.creative; }
    const std::string& clickLabel() const override { return record_.clickLabel; }
    const std::string& trackerName() const override { return record_.trackerName; }
    const std::string& trackerToken() const override { return record_.trackerToken; }
    const std::string& costType() const override { return record_.costType; }
    std::optional<double> costAmount() const override { return record_.costAmount; }
    const std::string& costCurrency() const override { return record_.costCurrency; }
    const std::string& fbInstallReferrer() const override { return record_.fbInstallReferrer; }

private:
    Platform::Adjust::AdjustAttribution record_;
};

} // namespace QuillmereGames::PellworthModule::Services::Adjust
