#pragma once
// Value names of enumerations whose values are written by name (records, object trees, keys). An
// enumeration opts in with a specialisation next to its declaration:
//
//     template <> struct Engine::EnumNames<JumpType> {
//         static constexpr std::array<Engine::EnumName<JumpType>, 2> values{{{"Walk", JumpType::Walk}, ...}};
//     };

#include <string_view>
#include <type_traits>

namespace Engine {

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

/// The name of `value`, or empty when it has none.
template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
    for (const auto& entry : EnumNames<E>::values) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return {};
}

/// The value named `name`; false (and `value` unchanged) when no value has that name.
template <NamedEnum E>
constexpr bool ParseEnum(std::string_view name, E& value) {
    for (const auto& entry : EnumNames<E>::values) {
        if (entry.name == name) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

} // namespace Engine
