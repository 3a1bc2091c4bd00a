#pragma once
// The companion of every module that describes it to the diagnostics panel: views of its values
// and buttons for its operations. The shared required entries come from InitializeRequiredParameters;
// a concrete debugger adds its module's own entries there (calling the base first) and in
// InitializeOptionalParameters:
//
//     class LumaraDebugger : public ModuleDebugger<LumaraDebugger, Lumara, LumaraConfig> {
//         friend class ModuleDebugger<LumaraDebugger, Lumara, LumaraConfig>;
//     protected:
//         void InitializeOptionalParameters() override {
//             AddOptionalView("Banner Loaded", [] { return Lumara::IsBannerLoaded(); });
//         }
//     };
//
// This build draws no panel: entries go to the DebugPanel registry, under the module's class name,
// when PopulatePanel runs (a panel would call it; nothing in the game does). Initialize, called
// from the module's launch entry, only marks the debugger initialized five seconds of real time
// later.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Lifetime.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/IInitializeHandler.h"
#include "Foundation/Modules/LazyInstance.h"
#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames {

namespace Detail {

/// The value type a debug view of a getter's result shows.
template <class T>
using DebugViewType =
    std::conditional_t<std::is_convertible_v<T, std::string_view> && !std::is_same_v<T, bool>, std::string, T>;

template <class T>
concept DebugViewValue = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;

} // namespace Detail

template <class TModuleDebugger, class TModule, class TModuleConfig>
class ModuleDebugger {
public:
    /// Real seconds from Initialize to the debugger counting as initialized.
    static constexpr double InitializeDelaySeconds = 5.0;

    virtual ~ModuleDebugger() = default;

    static TModuleDebugger& Instance() {
        return Utilities::LazyInstance<TModuleDebugger>::Get(
            [] { return std::unique_ptr<TModuleDebugger>(new TModuleDebugger()); });
    }
    /// The module's instance.
    static TModule& Module() { return TModule::Instance(); }
    /// The module's configuration (null when it has none).
    static std::shared_ptr<TModuleConfig> ModuleConfig() { return TModule::Config(); }
    /// The panel section of this module: its class name.
    static std::string Section() { return Utilities::ClassNameOf<TModule>(); }

    /// Hands the main-thread dispatcher a wait of five real seconds that then marks the debugger
    /// initialized; calls before that queue further waits, calls after it do nothing.
    void Initialize() {
        if (initialized_.load()) {
            return;
        }
        std::weak_ptr<char> alive = alive_;
        Engine::MainThreadDispatcher::Enqueue([this, alive] {
            if (alive.expired()) {
                return;
            }
            Engine::DelayedCall::After(
                Engine::Lifetime::Unbound(), InitializeDelaySeconds,
                [this, alive] {
                    if (!alive.expired()) {
                        initialized_.store(true);
                    }
                },
                Engine::TimeKind::Real);
        });
    }
    bool Initialized() const { return initialized_.load(); }

    /// Registers the required, then the optional entries of this module afresh.
    void PopulatePanel() {
        DebugPanel::ClearSection(Section());
        InitializeRequiredParameters();
        InitializeOptionalParameters();
    }

    /// A view of `getter`'s value (bool, 32-bit integer, float, double or text), with an optional
    /// setter taking the same type.
    template <class Getter, class Value = Detail::DebugViewType<std::decay_t<std::invoke_result_t<Getter&>>>>
    void AddRequiredView(std::string name, Getter getter, std::type_identity_t<std::function<void(Value)>> setter = {},
                         std::int32_t sortPriority = 0) {
        AddView<Value>(true, std::move(name), std::move(getter), std::move(setter), sortPriority);
    }
    template <class Getter, class Value = Detail::DebugViewType<std::decay_t<std::invoke_result_t<Getter&>>>>
    void AddOptionalView(std::string name, Getter getter, std::type_identity_t<std::function<void(Value)>> setter = {},
                         std::int32_t sortPriority = 0) {
        AddView<Value>(false, std::move(name), std::move(getter), std::move(setter), sortPriority);
    }
    void AddRequiredButton(std::string name, std::function<void()> callback, std::int32_t sortPriority = 0) {
        AddButton(true, std::move(name), std::move(callback), sortPriority);
    }
    void AddOptionalButton(std::string name, std::function<void()> callback, std::int32_t sortPriority = 0) {
        AddButton(false, std::move(name), std::move(callback), sortPriority);
    }
    void RefreshOptionalContainer() { DebugPanel::RefreshOptionalContainer(Section()); }
    void ExpandOptions() { DebugPanel::ExpandOptions(Section()); }
    void CollapseOptions() { DebugPanel::CollapseOptions(Section()); }

protected:
    ModuleDebugger() = default;
    ModuleDebugger(const ModuleDebugger&) = delete;
    ModuleDebugger& operator=(const ModuleDebugger&) = delete;

    /// The entries every module shows, in this order: "Enabled", "Ready", "State", "FailureReason",
    /// the "Initialize" button (only when the module does not start by itself),
    /// "InitializationDuration" and the "CollapseOptions" button.
    virtual void InitializeRequiredParameters() {
        constexpr std::int32_t lowest = DebugPanel::LowestPriority;
        AddRequiredView(
            "Enabled",
            [] {
                const auto config = ModuleConfig();
                return config != nullptr && config->Enabled();
            },
            {}, lowest);
        AddRequiredView(
            "Ready", [] { return Module().Ready(); }, {}, lowest + 1);
        AddRequiredView(
            "State", [] { return Utilities::EnumName(Handler().State().Value()); }, {}, lowest + 2);
        AddRequiredView(
            "FailureReason", [] { return Utilities::EnumName(Handler().FailureReason()); }, {}, lowest + 3);
        const auto config = ModuleConfig();
        if (config == nullptr || !config->AutoInitialize) {
            AddRequiredButton(
                "Initialize", [] { Handler().Initialize(); }, lowest + 4);
        }
        AddRequiredView(
            "InitializationDuration", [] { return Handler().InitializationDuration(); }, {}, lowest + 5);
        AddRequiredButton(
            "CollapseOptions", [] { DebugPanel::CollapseOptions(Section()); }, lowest + 6);
    }

    /// The module's own optional entries.
    virtual void InitializeOptionalParameters() = 0;

private:
    static IInitializeHandler& Handler() { return Module(); }

    template <class Value, class Getter>
    void AddView(bool required, std::string name, Getter getter, std::function<void(Value)> setter,
                 std::int32_t sortPriority) {
        static_assert(Detail::DebugViewValue<Value>, "a debug view shows a bool, int32, float, double or text");
        DebugEntry entry;
        entry.kind = DebugEntry::Kind::View;
        entry.required = required;
        entry.name = std::move(name);
        entry.sortPriority = sortPriority;
        entry.getter = [getter = std::move(getter)]() mutable { return DebugValue(Value(getter())); };
        if (setter) {
            entry.setter = [setter = std::move(setter)](const DebugValue& value) {
                if (const auto* typed = std::get_if<Value>(&value)) {
                    setter(*typed);
                }
            };
        }
        DebugPanel::Add(Section(), std::move(entry));
    }

    void AddButton(bool required, std::string name, std::function<void()> callback, std::int32_t sortPriority) {
        DebugEntry entry;
        entry.kind = DebugEntry::Kind::Button;
        entry.required = required;
        entry.name = std::move(name);
        entry.sortPriority = sortPriority;
        entry.callback = std::move(callback);
        DebugPanel::Add(Section(), std::move(entry));
    }

    std::atomic<bool> initialized_{false};
    // Owner token of the queued wait: a debugger gone by a process reset is never written to.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames
