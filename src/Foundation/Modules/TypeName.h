#pragma once
// Class names as the system writes them: without namespaces ("Lumara", "LevelUtility"), also
// inside template arguments ("Module<Lumara, LumaraConfig, LumaraDebugger>"). Used for logger
// names of plain objects and for configuration resource paths ("Config/" + the type's name).
//
// A class whose name is data (configuration paths, logger names, singleton object names) states it
// as a constant, so that the text never depends on what the compiler reports:
//     class LumaraConfig : public ModuleConfig {
//     public:
//         static constexpr std::string_view ClassName = "LumaraConfig";
//     };

#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>

namespace QuillmereGames::Utilities {

/// The name of a type as the compiler reports it, namespaces removed.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

/// The name of the object's own class; for a polymorphic object its most derived class.
template <class T>
std::string TypeNameOf(const T& object) {
    return TypeName(typeid(object));
}

/// A class that states its own name.
template <class T>
concept HasClassName = requires {
    { T::ClassName } -> std::convertible_to<std::string_view>;
};

/// The class's stated name (its `ClassName` constant), else its name as the compiler reports it.
template <class T>
std::string ClassNameOf() {
    if constexpr (HasClassName<T>) {
        return std::string(std::string_view(T::ClassName));
    } else {
        return TypeName<T>();
    }
}

/// Removes namespace and enclosing-class qualifiers from a demangled name.
std::string StripQualifiers(std::string_view name);

} // namespace QuillmereGames::Utilities
