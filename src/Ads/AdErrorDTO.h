#pragma once
// One failed ad operation: the network's reason (for a network, its error code as decimal text) and
// the operation that failed.

#include <optional>
#include <string>

#include "Ads/AdOpError.h"

namespace QuillmereGames::LumaraModule {

struct AdErrorDTO {
    /// None until the service states one.
    std::optional<std::string> Reason;
    AdOpError OpType = AdOpError::Unspecified;
};

} // namespace QuillmereGames::LumaraModule
