#pragma once
// The marker that lets remote configuration override one field of a configuration asset: the
// remote key, whether this field's value is the preferred default for that key, and how the remote
// value is read. A configuration class lists its marked fields, in declaration order, as
// RemoteField entries; remote configuration reads and writes the fields only through them, so a
// configuration can refuse a value that does not fit (the field then keeps its value).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames {

enum class Parser : std::int32_t {
    /// The value is used unchanged.
    None = 0,
    /// The field holds a composite value that travels as JSON text.
    JSON = 1,
};

constexpr auto EnumNameTable(Parser) {
    using Entry = Utilities::EnumEntry<Parser>;
    return std::to_array<Entry>({{Parser::None, "None"}, {Parser::JSON, "JSON"}});
}

struct RemoteSetting {
    std::string Name;
    bool UseAsDefault = false;
    Parser ParserType = Parser::None;
    /// A secret (a token, an app secret): its value never appears in a log line or a debugger dump.
    bool Sensitive = false;
};

/// One marked field of a configuration of type TConfig.
template <class TConfig>
struct RemoteField {
    /// The field's name in the configuration class.
    std::string_view fieldName;
    RemoteSetting marker;
    /// The field's value as JSON (a list as an array, an enumeration as its number).
    std::function<nlohmann::json(const TConfig&)> read;
    /// Writes a value of the field's type (for a JSON field: the parsed value); false, with the
    /// field unchanged, when the value is of another type or is refused.
    std::function<bool(TConfig&, const nlohmann::json&)> write;
};

template <class TConfig>
using RemoteFields = std::vector<RemoteField<TConfig>>;

/// The entry of the field `member`, not the preferred default for its key: it reads the field as
/// JSON and writes what `reader` (JSON -> std::optional of the field's type) accepts.
template <class TConfig, class T, class Reader>
RemoteField<TConfig> MakeRemoteField(std::string_view fieldName, std::string key, Parser parser, T TConfig::*member,
                                     Reader reader) {
    return RemoteField<TConfig>{
        fieldName,
        RemoteSetting{std::move(key), false, parser},
        [member](const TConfig& config) { return nlohmann::json(config.*member); },
        [member, reader](TConfig& config, const nlohmann::json& value) {
            auto read = reader(value);
            if (!read) {
                return false;
            }
            config.*member = std::move(*read);
            return true;
        },
    };
}

} // namespace QuillmereGames
