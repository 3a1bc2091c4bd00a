#pragma once
// Loading of configuration assets by type: the asset of type T lives at the resource path
// "Config/" + T's class name (its ClassName constant, see TypeName.h).

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "Engine/Assets/Assets.h"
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

private:
    /// Inside a catch block: writes the exception being handled to the device log.
    static void ReportLoadError(const std::type_info& type) noexcept;
};

} // namespace QuillmereGames
