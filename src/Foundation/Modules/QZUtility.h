#pragma once
// Loading of configuration assets by type: the asset of type T lives at the resource path
// "Config/" + T's class name (its ClassName constant, see TypeName.h).

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/ProcessState.h"
#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames {

class QZUtility {
public:
    /// "Config/" + name.
    static std::string ConfigPath(std::string_view className) { return "Config/" + std::string(className); }

    /// The shared configuration asset of type T, or null when there is none (or it does not read).
    /// Never throws.
    template <class T>
    static std::shared_ptr<T> LoadConfig() noexcept {
        try {
            return Engine::Assets::Load<T>(ConfigPath(Utilities::ClassNameOf<T>()));
        } catch (...) {
            ReportLoadError(typeid(T));
            return nullptr;
        }
    }

    /// LoadConfig, kept once found: while there is none it is looked for again on every call. The
    /// process reset drops the kept asset. Thread-safe.
    template <class T>
    static std::shared_ptr<T> KeptConfig() {
        struct Slot {
            std::mutex mutex;
            std::shared_ptr<T> config;
        };
        static Slot& slot = *new Slot;
        static const bool registered = [] {
            Engine::ProcessState::Register("Kept config " + std::string(Utilities::ClassNameOf<T>()), [] {
                std::lock_guard lock(slot.mutex);
                slot.config.reset();
            });
            return true;
        }();
        (void)registered;
        std::lock_guard lock(slot.mutex);
        if (!slot.config) {
            slot.config = LoadConfig<T>();
        }
        return slot.config;
    }

private:
    /// Inside a catch block: writes the exception being handled to the device log.
    static void ReportLoadError(const std::type_info& type) noexcept;
};

} // namespace QuillmereGames
