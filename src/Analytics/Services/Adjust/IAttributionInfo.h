#pragma once
// The install attribution as the attribution back-end reports it; read-only.

#include <memory>
#include <optional>
#include <string>

#include "Foundation/Modules/Delegate.h"

namespace QuillmereGames::PellworthModule::Services::Adjust {

class IAttributionInfo {
public:
    virtual ~IAttributionInfo() = default;

    virtual const std::string& adid() const = 0;
    virtual const std::string& network() const = 0;
    virtual const std::string& adgroup() const = 0;
    virtual const std::string& campaign() const = 0;
    virtual const std::string& creative() const = 0;
    virtual const std::string& clickLabel() const = 0;
    virtual const std::string& trackerName() const = 0;
    virtual const std::string& trackerToken() const = 0;
    virtual const std::string& costType() const = 0;
    virtual std::optional<double> costAmount() const = 0;
    virtual const std::string& costCurrency() const = 0;
    virtual const std::string& fbInstallReferrer() const = 0;
};

/// Called with the new attribution whenever it changes.
using AttributionChangedDelegate = Utilities::Delegate<void(std::shared_ptr<const IAttributionInfo>)>;

} // namespace QuillmereGames::PellworthModule::Services::Adjust
