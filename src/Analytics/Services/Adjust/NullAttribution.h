#pragma once
// The attribution before a real one has arrived: every text empty (not absent) and a cost amount
// of 0. One shared instance.

#include <memory>
#include <optional>
#include <string>

#include "Analytics/Services/Adjust/IAttributionInfo.h"

namespace QuillmereGames::PellworthModule::Services::Adjust {

class NullAttribution final : public IAttributionInfo {
public:
    /// The shared instance, created on first use; it holds no state, so it outlives process resets.
    static const std::shared_ptr<const NullAttribution>& Instance();

    const std::string& adid() const override { return empty_; }
    const std::string& network() const override { return empty_; }
    const std::string& adgroup() const override { return empty_; }
    const std::string& campaign() const override { return empty_; }
    const std::string& creative() const override { return empty_; }
    const std::string& clickLabel() const override { return empty_; }
    const std::string& trackerName() const override { return empty_; }
    const std::string& trackerToken() const override { return empty_; }
    const std::string& costType() const override { return empty_; }
    std::optional<double> costAmount() const override { return 0.0; }
    const std::string& costCurrency() const override { return empty_; }
    const std::string& fbInstallReferrer() const override { return empty_; }

private:
    NullAttribution() = default;

    std::string empty_;
};

} // namespace QuillmereGames::PellworthModule::Services::Adjust
