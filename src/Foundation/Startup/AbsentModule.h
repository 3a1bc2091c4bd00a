#pragma once
// The stand-in for a module of the start-up chain that is not part of this build yet. It is a real
// module (Module): it has the module's name, its logger and its fixed internet requirement, so the
// base runs every check a real one would (an offline start fails with NoInternet and starts again
// once the connection returns); past the checks it fails at once with NoService, which the base
// writes as its failure line. It never reports Initialized. Its configuration is the shared asset
// "Config/AbsentModuleConfig".
//
// The chain names its modules in StartupModules.cpp; a module that lands replaces its
// AbsentModule<ModuleType::X> there.

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Module.h"
#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/Modules/ModuleDebugger.h"
#include "Foundation/Startup/ModuleType.h"

namespace QuillmereGames {

/// Whether the module of `type` needs the internet to start, as its configuration fixes it. The
/// privacy popup needs it in its in-game mode, the first of its modes.
constexpr bool ModuleNeedsInternet(ModuleType type) {
    switch (type) {
    case ModuleType::Zephyrine:
    case ModuleType::Pellworth:
    case ModuleType::Lumara:
    case ModuleType::Tradwell:
    case ModuleType::Arbel:
    case ModuleType::Wardell:
    case ModuleType::Heraldine:
    case ModuleType::PrivacyPolicy:
        return true;
    default:
        return false;
    }
}

template <ModuleType Type>
class AbsentModuleConfig final : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "AbsentModuleConfig";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    bool InternetRequired() const override { return ModuleNeedsInternet(Type); }

    bool enabled = true;
};

template <ModuleType Type>
void from_json(const nlohmann::json& json, AbsentModuleConfig<Type>& config) {
    ReadModuleConfig(json, config);
}

template <ModuleType Type>
class AbsentModule;

template <ModuleType Type>
class AbsentModuleDebugger final
    : public ModuleDebugger<AbsentModuleDebugger<Type>, AbsentModule<Type>, AbsentModuleConfig<Type>> {
    friend class ModuleDebugger<AbsentModuleDebugger<Type>, AbsentModule<Type>, AbsentModuleConfig<Type>>;

protected:
    // An absent module has nothing of its own to show.
    void InitializeOptionalParameters() override {}

private:
    AbsentModuleDebugger() = default;
};

template <ModuleType Type>
class AbsentModule final : public Module<AbsentModule<Type>, AbsentModuleConfig<Type>, AbsentModuleDebugger<Type>> {
    using Base = Module<AbsentModule<Type>, AbsentModuleConfig<Type>, AbsentModuleDebugger<Type>>;
    friend Base;

public:
    static constexpr std::string_view ClassName = ModuleTypeName(Type);
    static_assert(!ClassName.empty(), "an absent module is one of the ModuleType list");

    using Base::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override { return Logging::LogManager::GetLogger(ClassName); }

protected:
    void Initialize(typename Base::SetResult setResult) override {
        this->SetFailureReason(Base::Reason::NoService);
        setResult(InitializationResult::FailedToInitialize);
    }

private:
    AbsentModule() = default;
};

} // namespace QuillmereGames
