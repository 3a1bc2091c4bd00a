#pragma once
// The base of every module's configuration asset (one asset per module type, authored in
// content/ at "Config/" + the configuration's class name). Each concrete configuration states its
// class name, supplies Enabled (an authored field in every configuration of this system) and
// InternetRequired (fixed per module), and reads its asset with ReadModuleConfig first:
//
//     class LumaraConfig : public ModuleConfig {
//     public:
//         static constexpr std::string_view ClassName = "LumaraConfig";
//         bool Enabled() const override { return enabled; }
//         void Enabled(bool value) override { enabled = value; }
//         bool InternetRequired() const override { return true; }
//         bool enabled = true;
//     };
//     void from_json(const nlohmann::json& json, LumaraConfig& config) { ReadModuleConfig(json, config); ... }

#include <nlohmann/json_fwd.hpp>

namespace QuillmereGames {

class ModuleConfig {
public:
    virtual ~ModuleConfig() = default;

    /// When true, the module's launch entry starts the module by itself.
    bool AutoInitialize = false;

    virtual bool Enabled() const = 0;
    virtual void Enabled(bool value) = 0;
    virtual bool InternetRequired() const = 0;

protected:
    ModuleConfig() = default;
    ModuleConfig(const ModuleConfig&) = default;
    ModuleConfig& operator=(const ModuleConfig&) = default;
};

/// Reads the fields every configuration shares: "AutoInitialize" and "Enabled" (booleans; an
/// absent key keeps the value the configuration was constructed with). A key of the wrong type
/// throws nlohmann::json::type_error, which makes the asset read as missing.
void ReadModuleConfig(const nlohmann::json& json, ModuleConfig& config);

} // namespace QuillmereGames
