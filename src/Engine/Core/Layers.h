#pragma once
// Names of the 32 object layers and masks of them. "Default" (0) and "UI" (5) are built in; the
// system names the others at launch (Layers::Register). An object's layer is a number
// (Object::SetLayer); queries take a LayerMask, made from names or layer numbers. The name table is
// process-wide and reset between tests to the built-in names. Main thread only.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int UI = 5;

    /// Names `layer`. Refused (false, error logged) for a layer outside 0..31, a built-in layer, an
    /// empty name or a name another layer already has; naming a layer again with its own name is
    /// accepted.
    static bool Register(int layer, std::string name);
    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The layer's name, or empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
};

/// A set of layers as bits (bit n: layer n).
struct LayerMask {
    std::uint32_t value = 0;

    static constexpr LayerMask Everything() { return LayerMask{0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return LayerMask{0u}; }
    /// The mask of one layer (empty outside 0..31).
    static constexpr LayerMask Of(int layer) {
        return LayerMask{layer >= 0 && layer < Layers::Count ? (1u << static_cast<unsigned>(layer)) : 0u};
    }
    /// The layers with these names; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (value & Of(layer).value) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask{value | other.value}; }
    constexpr LayerMask operator~() const { return LayerMask{~value}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace Engine
