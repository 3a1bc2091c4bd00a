#pragma once
// The kind of a sound; its name is the folder of the sound's record ("AudioDatas/" + type + "/" + name).

#include <array>
#include <cstdint>

#include "Engine/Json/EnumNames.h"

namespace Kestrine {

enum class AudioType : std::int32_t { General = 0, Animal = 1, Environment = 2, LevelObject = 3, UI = 4 };

} // namespace Kestrine

template <>
struct Engine::EnumNames<Kestrine::AudioType> {
    static constexpr std::array<Engine::EnumName<Kestrine::AudioType>, 5> values{
        {{"General", Kestrine::AudioType::General},
         {"Animal", Kestrine::AudioType::Animal},
         {"Environment", Kestrine::AudioType::Environment},
         {"LevelObject", Kestrine::AudioType::LevelObject},
         {"UI", Kestrine::AudioType::UI}}};
};
