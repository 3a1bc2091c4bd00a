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
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

/// The declared type of a marked field, which decides how its value travels: as itself (the first
/// six), as its number (an enumeration) or as JSON text (anything else, with the JSON parser).
enum class RemoteValueType : std::int32_t {
    Boolean,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Enumeration,
    /// A list, a record or any other composite value.
    Composite,
};

constexpr auto EnumNameTable(RemoteValueType) {
    using Entry = Utilities::EnumEntry<RemoteValueType>;
    return std::to_array<Entry>({{RemoteValueType::Boolean, "Boolean"},
                                 {RemoteValueType::Int32, "Int32"},
                                 {RemoteValueType::Int64, "Int64"},
                                 {RemoteValueType::Float, "Float"},
                                 {RemoteValueType::Double, "Double"},
                                 {RemoteValueType::String, "String"},
                                 {RemoteValueType::Enumeration, "Enumeration"},
                                 {RemoteValueType::Composite, "Composite"}});
}

/// The RemoteValueType of a field declared as T.
template <class T>
constexpr RemoteValueType RemoteValueTypeOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return RemoteValueType::Boolean;
    } else if constexpr (std::is_enum_v<T>) {
        return RemoteValueType::Enumeration;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return RemoteValueType::Int32;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return RemoteValueType::Int64;
    } else if constexpr (std::is_same_v<T, float>) {
        return RemoteValueType::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        return RemoteValueType::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return RemoteValueType::String;
    } else {
        return RemoteValueType::Composite;
    }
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
    /// The field's declared type.
    RemoteValueType valueType = RemoteValueType::Composite;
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
        RemoteValueTypeOf<T>(),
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
