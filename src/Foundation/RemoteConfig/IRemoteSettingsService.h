#pragma once
// A provider of remote values for remote configuration (Zephyrine): it is started by the module,
// waited for through WhenReady, and then asked for one key's value in the type of the field that
// key serves. Providers register by name with Zephyrine::RegisterService at launch.

#include <optional>

#include "Foundation/Modules/IAsyncInitialize.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"
#include "Foundation/Storage/StoredValue.h"

namespace QuillmereGames {

class IRemoteSettingsService {
public:
    virtual ~IRemoteSettingsService() = default;

    /// Starts the provider.
    virtual void Initialize() = 0;
    /// True exactly while the provider is Initialized.
    virtual bool Ready() const = 0;
    /// Calls back once with the provider's first outcome (at once when it has one).
    virtual void WhenReady(IAsyncInitialize::ReadyCallback callback) = 0;
    /// The value for `key` as a value of `type`: a bool, an int32, an int64, a float, a double or a
    /// string (an enumeration as a 64-bit integer, a composite field as its JSON text); none when
    /// the provider has no value and no default for the key. Throws when the value cannot be given
    /// in that type.
    virtual std::optional<StoredValue> GetValue(RemoteValueType type, const std::string& key) = 0;
};

} // namespace QuillmereGames
