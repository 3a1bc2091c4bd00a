#include "Engine/Core/Layers.h"

#include <array>

#include <fmt/format.h>

#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

namespace {

using NameTable = std::array<std::string, Layers::Count>;

NameTable BuiltIn() {
    NameTable names;
    names[Layers::Default] = "Default";
    names[Layers::UI] = "UI";
    return names;
}

NameTable& Names() {
    static NameTable names = [] {
        ProcessState::Register("Engine.Layers", [] { Names() = BuiltIn(); });
        return BuiltIn();
    }();
    return names;
}

} // namespace

bool Layers::Register(int layer, std::string name) {
    auto& names = Names();
    if (layer < 0 || layer >= Count || name.empty()) {
        DeviceLog::Error(fmt::format("Layer '{}' not registered: layer {} is not one of 0 to {}, or the name is empty.",
                                     name, layer, Count - 1));
        return false;
    }
    if (names[layer] == name) {
        return true;
    }
    if (layer == Default || layer == UI) {
        DeviceLog::Error(fmt::format("Layer '{}' not registered: layer {} is the built-in '{}'.", name, layer,
                                     names[layer]));
        return false;
    }
    if (const int other = NameToLayer(name); other >= 0) {
        DeviceLog::Error(fmt::format("Layer '{}' not registered at {}: layer {} has that name.", name, layer, other));
        return false;
    }
    names[layer] = std::move(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int layer = 0; layer < Count; ++layer) {
        if (names[layer] == name) {
            return layer;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? Names()[layer] : std::string();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        mask = mask | Of(Layers::NameToLayer(name));
    }
    return mask;
}

} // namespace Engine
