#pragma once
// The value rules of remote configuration: a field's cache id, its value as remote configuration
// holds it (in defaults, in the cache and in provider answers), the conversion of such a value back
// into what the field's writer takes, and the texts values are logged with.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/RemoteConfig/RemoteConfigBinding.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"
#include "Foundation/Storage/StoredValue.h"

namespace QuillmereGames::RemoteConfig {

/// A value remote configuration cannot use; its text never holds the value itself, which may be a
/// secret. Written through the logger "Zephyrine".
class ZephyrineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    std::string Source() const { return "Zephyrine"; }
};

class ZephyrineUtility {
public:
    static constexpr std::string_view Redacted = "<redacted>";

    /// `key` when it is neither empty nor white space only; otherwise the asset's name, "_" and the
    /// field's name.
    static std::string GetCacheId(std::string_view key, std::string_view assetName, std::string_view fieldName);

    /// The field's value as remote configuration holds it: an enumeration as its number (32-bit), a
    /// JSON field as the JSON text of its value, a string field holding nothing as "", any other
    /// field as its value of its own type. Throws ZephyrineError when the field cannot be read.
    static StoredValue ExtractValue(const BoundRemoteField& field, Parser parser);

    /// What the field's writer takes for `value` of a field with parser None: the value when it is
    /// of the field's own type (a string field also takes null, as ""; an enumeration takes any
    /// integer width when `anyIntegerWidth`, else only a 32-bit integer); none otherwise.
    static std::optional<nlohmann::json> FieldValue(const StoredValue& value, RemoteValueType type,
                                                    bool anyIntegerWidth);

    /// A value as log lines show it: a primitive in the system's formatting, a string as itself, null
    /// as "", anything else as JSON text.
    static std::string ValueText(const StoredValue& value);
    /// The same, or "<redacted>" for a secret.
    static std::string ValueText(const StoredValue& value, bool sensitive);
    /// The dump line of one entry: "key = value" (a composite value as its JSON text).
    static std::string EntryLine(const std::string& key, const StoredValue& value, bool sensitive);

    /// A remote double in a float field; throws ZephyrineError when it is not finite or out of the
    /// float's range (a narrowing that would make it infinite).
    static float NarrowToFloat(double value);

    /// A value as JSON (a composite value as its structure); for the debug dumps and the simulated SDKs.
    static nlohmann::json ToJson(const StoredValue& value);
};

} // namespace QuillmereGames::RemoteConfig
