#pragma once
// Reading the purchase records' enumerations from configuration assets, where they are stored by
// number: only the numbers of the enumeration's own members are accepted, so an asset can name no
// member that does not exist.

#include <cstdint>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::TradwellModule {

/// The member whose number `value` holds; none for anything else (a text, a fraction, a number
/// no member has).
template <Utilities::NamedEnum E>
std::optional<E> EnumFromNumber(const nlohmann::json& value) {
    const auto number = ConfigValues::AsInt32(value);
    if (!number) {
        return std::nullopt;
    }
    for (const auto& entry : EnumNameTable(E{})) {
        if (static_cast<std::int32_t>(entry.value) == *number) {
            return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace QuillmereGames::TradwellModule
