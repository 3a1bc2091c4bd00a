#pragma once
// The numbered list of the system's modules. A start-up step is reported under its module's name
// here, so these names are also the step names of the start-up chain, its log lines and its
// analytics events; the numbers go into the chain's failure string ("4|7|").

#include <array>
#include <cstdint>
#include <string_view>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames {

enum class ModuleType : std::int32_t {
    PlayerDataManager = 0,
    DataUsageConsentManager = 1,
    Zephyrine = 2,
    Pellworth = 3,
    Lumara = 4,
    Tradwell = 5,
    Tuckery = 6,
    Belvin = 7,
    PrivacyPolicy = 8,
    Arbel = 9,
    Wardell = 10,
    Heraldine = 11,
    Vibrator = 12,
    /// No module of this system; never started.
    Brackwen = 13,
    /// No module of this system; never started.
    Facebook = 14,
    /// Localization; started by consent, not by the start-up chain.
    Polyglen = 15,
};

constexpr auto EnumNameTable(ModuleType) {
    using Entry = Utilities::EnumEntry<ModuleType>;
    return std::to_array<Entry>({
        {ModuleType::PlayerDataManager, "PlayerDataManager"},
        {ModuleType::DataUsageConsentManager, "DataUsageConsentManager"},
        {ModuleType::Zephyrine, "Zephyrine"},
        {ModuleType::Pellworth, "Pellworth"},
        {ModuleType::Lumara, "Lumara"},
        {ModuleType::Tradwell, "Tradwell"},
        {ModuleType::Tuckery, "Tuckery"},
        {ModuleType::Belvin, "Belvin"},
        {ModuleType::PrivacyPolicy, "PrivacyPolicy"},
        {ModuleType::Arbel, "Arbel"},
        {ModuleType::Wardell, "Wardell"},
        {ModuleType::Heraldine, "Heraldine"},
        {ModuleType::Vibrator, "Vibrator"},
        {ModuleType::Brackwen, "Brackwen"},
        {ModuleType::Facebook, "Facebook"},
        {ModuleType::Polyglen, "Polyglen"},
    });
}

/// The enumerator's name, usable in constant expressions ("Lumara"); empty for a value outside the list.
constexpr std::string_view ModuleTypeName(ModuleType type) {
    for (const auto& entry : EnumNameTable(ModuleType{})) {
        if (entry.value == type) {
            return entry.name;
        }
    }
    return {};
}

} // namespace QuillmereGames
