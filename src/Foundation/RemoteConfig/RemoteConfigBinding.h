#pragma once
// One configuration asset as remote configuration sees it: its class name, the asset it is, and its
// marked fields (from the class's static RemoteSettings() table, in declaration order) bound to that
// asset. A binding does not keep the asset alive: once the asset is gone the binding reads as
// expired and its fields do nothing. A class without a RemoteSettings() table binds with no fields.
//
//     Zephyrine::RegisterConfig(RemoteConfigBinding::Of(GameInitializeManager::Instance()->Config()));

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Modules/TypeName.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"

namespace QuillmereGames {

/// A configuration class that lists its remotely overridable fields.
template <class T>
concept HasRemoteSettings = requires {
    { T::RemoteSettings() } -> std::convertible_to<const RemoteFields<T>&>;
};

/// A marked field of one bound asset.
struct BoundRemoteField {
    std::string fieldName;
    RemoteSetting marker;
    RemoteValueType valueType = RemoteValueType::Composite;
    /// The field's value as JSON; null once the asset is gone.
    std::function<nlohmann::json()> read;
    /// Writes the value (a JSON field: the parsed value); false, with the field unchanged, when it
    /// is refused or the asset is gone.
    std::function<bool(const nlohmann::json&)> write;
};

class RemoteConfigBinding {
public:
    RemoteConfigBinding() = default;

    /// The binding of `config`; an empty binding for null.
    template <class TConfig>
    static RemoteConfigBinding Of(const std::shared_ptr<TConfig>& config) {
        RemoteConfigBinding binding;
        if (!config) {
            return binding;
        }
        binding.className_ = Utilities::ClassNameOf<TConfig>();
        binding.object_ = config;
        binding.identity_ = config.get();
        if constexpr (HasRemoteSettings<TConfig>) {
            // Named through the field so that only the code that binds a configuration needs the JSON
            // definition; this header declares it only.
            using Json = typename decltype(RemoteField<TConfig>::read)::result_type;
            const std::weak_ptr<TConfig> weak = config;
            for (const RemoteField<TConfig>& field : TConfig::RemoteSettings()) {
                BoundRemoteField bound;
                bound.fieldName = std::string(field.fieldName);
                bound.marker = field.marker;
                bound.valueType = field.valueType;
                bound.read = [weak, read = field.read]() -> Json {
                    const auto target = weak.lock();
                    return target && read ? read(*target) : Json();
                };
                bound.write = [weak, write = field.write](const nlohmann::json& value) {
                    const auto target = weak.lock();
                    return target && write && write(*target, value);
                };
                binding.fields_.push_back(std::move(bound));
            }
        }
        return binding;
    }

    /// True for the binding of no asset (a null configuration).
    bool Empty() const { return identity_ == nullptr; }
    /// True once the bound asset is gone (and for an empty binding).
    bool Expired() const { return object_.expired(); }
    /// The configuration's class name ("GameConfig"); it is also the asset's name.
    const std::string& ClassName() const { return className_; }
    const std::vector<BoundRemoteField>& Fields() const { return fields_; }
    /// Whether both bind the same asset.
    bool SameAsset(const RemoteConfigBinding& other) const { return identity_ == other.identity_; }

private:
    std::string className_;
    std::weak_ptr<const void> object_;
    const void* identity_ = nullptr;
    std::vector<BoundRemoteField> fields_;
};

} // namespace QuillmereGames
