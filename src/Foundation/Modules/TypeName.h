#pragma once
// Class names as the system writes them: without namespaces ("Lumara", "LevelUtility"), also
// inside template arguments ("Module<Lumara, LumaraConfig, LumaraDebugger>"). Used for logger
// names of plain objects and for configuration resource paths ("Config/" + the type's name).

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

/// Removes namespace and enclosing-class qualifiers from a demangled name.
std::string StripQualifiers(std::string_view name);

} // namespace QuillmereGames::Utilities
