#pragma once
// The level events of the game's events table, as fixed names: for the levels 1 to 100 and 150 to
// 1000 in steps of 50, the types start, complete, fail and restart ("level1_start" ...
// "level1000_restart"). They are written with the shipped level tag "level" and no formatter, so
// they match GetLevelEventName only while those are not changed remotely.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmereGames::PellworthModule::Generated {

class EventNames {
public:
    static constexpr std::array<std::string_view, 4> Types{"start", "complete", "fail", "restart"};
    static constexpr std::size_t LevelCount = 118;
    static constexpr std::size_t Count = LevelCount * Types.size();

    /// The levels with named events, ascending.
    static const std::vector<std::int32_t>& Levels();
    /// Every name, level by level and, within a level, in the order of Types.
    static const std::vector<std::string>& All();
};

} // namespace QuillmereGames::PellworthModule::Generated
