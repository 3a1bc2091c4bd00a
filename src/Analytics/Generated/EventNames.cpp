/*
 * Builds the level list and the event names derived from it, each once on first use, and hands out
 * references that stay valid until the program ends.
 */
#include "Analytics/Generated/EventNames.h"

namespace QuillmereGames::PellworthModule::Generated {

const std::vector<std::int32_t>& EventNames::Levels() {
    static const std::vector<std::int32_t> levels = [] {
        std::vector<std::int32_t> list;
        list.reserve(LevelCount);
        for (std::int32_t level = 1; level <= 100; ++level) {
            list.push_back(level);
        }
        // This adds 18 levels, (1000 - 150) / 50 + 1, to the 100 above. LevelCount must equal that
        // sum, 118, because Count is computed from it: 118 * 4 = 472 names.
        for (std::int32_t level = 150; level <= 1000; level += 50) {
            list.push_back(level);
        }
        return list;
    }();
    return levels;
}

const std::vector<std::string>& EventNames::All() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        list.reserve(Count);
        for (const std::int32_t level : Levels()) {
            for (const std::string_view type : Types) {
                list.push_back("level" + std::to_string(level) + "_" + std::string(type));
            }
        }
        return list;
    }();
    return names;
}

} // namespace QuillmereGames::PellworthModule::Generated
