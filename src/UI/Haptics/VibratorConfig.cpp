/*
 * Builds the built-in haptics tables, reads an authored asset over them and answers lookups.
 * from_json passes each Android map through ReadMap, which fills gaps from NewAsset(), so a map
 * that has been read holds every key of its enumeration's name table. The lookup methods share
 * Lookup, which falls back on those same tables. to_json writes enumerations by name, the form in
 * which ReadMap and ReadName take them back.
 */
#include "UI/Haptics/VibratorConfig.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Foundation/Logging/LogManager.h"

namespace QuillmereGames::VibrationModule {

namespace {

using Android::HapticFeedbackConstants;
using Android::VibrationEffectConstants;

constexpr std::string_view LoggerName = "Vibrator";

void Warn(const std::string& text) {
    Logging::LogManager::GetLogger(LoggerName)->Warn(text);
}

template <class E>
std::optional<E> ReadName(const nlohmann::json& value) {
    // Checked first because get<std::string>() throws on any other JSON type. Returning no value
    // instead lets ReadMap warn and use the default for this one entry, so a number in place of a
    // name does not reject the whole asset.
    if (!value.is_string()) {
        return std::nullopt;
    }
    return Utilities::ParseEnum<E>(value.get<std::string>());
}

// Reads one map of the asset into `target`: every key the enumeration has ends up in it, from the
// asset when its entry reads, else from `defaults` with a warning.
template <class Key, class Value, class ReadValue>
void ReadMap(const nlohmann::json& json, std::string_view field, const std::map<Key, Value>& defaults,
             std::map<Key, Value>& target, ReadValue readValue) {
    // Collected apart from target, so that a field of the wrong type throws before target has been
    // touched.
    std::map<Key, Value> read;
    // An absent or null field counts as an empty map: the loop further down then gives every key
    // its default, with one warning for each.
    if (const auto found = json.find(field); found != json.end() && !found->is_null()) {
        if (!found->is_object()) {
            throw nlohmann::json::type_error::create(302, "VibratorConfig." + std::string(field) + " must be an object",
                                                     &*found);
        }
        for (const auto& [name, value] : found->items()) {
            const auto key = Utilities::ParseEnum<Key>(name);
            if (!key) {
                Warn("VibratorConfig." + std::string(field) + " has an entry for \"" + name +
                     "\", which is no key of the map; it is ignored.");
                continue;
            }
            if (auto entry = readValue(value)) {
                read[*key] = std::move(*entry);
            } else {
                Warn("VibratorConfig." + std::string(field) + " has an entry for " + name +
                     " that does not read; it keeps its default.");
                // Stored here so that the completion loop below finds the key and does not warn
                // about it a second time.
                read[*key] = defaults.at(*key);
            }
        }
    }
    // Key{} only selects the EnumNameTable overload by its type. The defaults must hold every
    // value of that table, since at() throws std::out_of_range for a missing one.
    for (const auto& entry : EnumNameTable(Key{})) {
        // For example, if the effects map holds just a readable "Light", Heavy is not found here
        // and gets EFFECT_HEAVY_CLICK, while the authored Light stays.
        if (read.find(entry.value) == read.end()) {
            Warn("VibratorConfig." + std::string(field) + " has no entry for " + std::string(entry.name) +
                 "; it gets its default.");
            read[entry.value] = defaults.at(entry.value);
        }
    }
    // Replaces the map instead of merging into it, so nothing target held before survives.
    target = std::move(read);
}

// The list is taken whole or not at all: one step whose conversion throws a JSON exception rejects
// it, and the preset keeps its default steps instead of a partial sequence. An empty list does
// read, and gives a preset without steps and without a warning.
std::optional<std::vector<VibrationSequence>> ReadSteps(const nlohmann::json& value) {
    try {
        return value.get<std::vector<VibrationSequence>>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Returns a copy, so the result stays valid when the map changes later. A key that is in neither
// map, such as a number cast to the enumeration, makes at() throw std::out_of_range.
template <class Key, class Value>
Value Lookup(const std::map<Key, Value>& map, const std::map<Key, Value>& defaults, Key key) {
    if (const auto found = map.find(key); found != map.end()) {
        return found->second;
    }
    return defaults.at(key);
}

template <class Key, class Value>
nlohmann::json NamesOf(const std::map<Key, Value>& map) {
    // Made an object explicitly, because a default-constructed JSON value is null and an empty map
    // would then be written as null instead of {}.
    nlohmann::json names = nlohmann::json::object();
    for (const auto& [key, value] : map) {
        names[Utilities::EnumName(key)] = Utilities::EnumName(value);
    }
    return names;
}

} // namespace

// These tables are also the fallback behind ReadMap and Lookup, which call at() on them. A value
// added to one of the key enumerations therefore needs a row in each map with that key type.
// Several keys may share a value: Soft, Selection and Light all give EFFECT_TICK.
VibratorConfig::VibratorConfig()
    : AndroidVibrationPresetFallbacks{
          {VibrationPreset::Success, {{VibrationType::Light, 0.0f}, {VibrationType::Heavy, 0.15f}}},
          {VibrationPreset::Warning, {{VibrationType::Heavy, 0.0f}, {VibrationType::Light, 0.15f}}},
          {VibrationPreset::Error,
           {{VibrationType::Heavy, 0.0f}, {VibrationType::Heavy, 0.15f}, {VibrationType::Heavy, 0.15f}}},
      },
      AndroidVibrationEffectFallbacks{
          {VibrationType::Soft, VibrationEffectConstants::EFFECT_TICK},
          {VibrationType::Selection, VibrationEffectConstants::EFFECT_TICK},
          {VibrationType::Light, VibrationEffectConstants::EFFECT_TICK},
          {VibrationType::Medium, VibrationEffectConstants::EFFECT_CLICK},
          {VibrationType::Rigid, VibrationEffectConstants::EFFECT_HEAVY_CLICK},
          {VibrationType::Heavy, VibrationEffectConstants::EFFECT_HEAVY_CLICK},
      },
      AndroidHapticFeedbackFallbacks{
          {VibrationEffectConstants::EFFECT_TICK, HapticFeedbackConstants::LONG_PRESS},
          {VibrationEffectConstants::EFFECT_DOUBLE_CLICK, HapticFeedbackConstants::VIRTUAL_KEY},
          {VibrationEffectConstants::EFFECT_CLICK, HapticFeedbackConstants::VIRTUAL_KEY},
          {VibrationEffectConstants::EFFECT_HEAVY_CLICK, HapticFeedbackConstants::VIRTUAL_KEY},
      },
      iosImpactFeedbacks{
          {VibrationType::Soft, IOS::ImpactFeedback::Soft},
          {VibrationType::Selection, IOS::ImpactFeedback::Selection},
          {VibrationType::Light, IOS::ImpactFeedback::Light},
          {VibrationType::Medium, IOS::ImpactFeedback::Medium},
          {VibrationType::Rigid, IOS::ImpactFeedback::Rigid},
          {VibrationType::Heavy, IOS::ImpactFeedback::Heavy},
      },
      iosNotificationFeedbacks{
          {VibrationPreset::Warning, IOS::NotificationFeedback::Warning},
          {VibrationPreset::Error, IOS::NotificationFeedback::Error},
          {VibrationPreset::Success, IOS::NotificationFeedback::Success},
      } {}

const VibratorConfig& VibratorConfig::NewAsset() {
    // Built once, on the first call, and never deleted, so the reference stays valid even for code
    // that runs during static destruction.
    static const VibratorConfig& defaults = *new VibratorConfig;
    return defaults;
}

IOS::ImpactFeedback VibratorConfig::ImpactFeedbackFor(VibrationType type) const {
    return Lookup(iosImpactFeedbacks, NewAsset().iosImpactFeedbacks, type);
}

IOS::NotificationFeedback VibratorConfig::NotificationFeedbackFor(VibrationPreset preset) const {
    return Lookup(iosNotificationFeedbacks, NewAsset().iosNotificationFeedbacks, preset);
}

std::vector<VibrationSequence> VibratorConfig::PresetSteps(VibrationPreset preset) const {
    return Lookup(AndroidVibrationPresetFallbacks, NewAsset().AndroidVibrationPresetFallbacks, preset);
}

VibrationEffectConstants VibratorConfig::EffectFor(VibrationType type) const {
    return Lookup(AndroidVibrationEffectFallbacks, NewAsset().AndroidVibrationEffectFallbacks, type);
}

// Takes the result of EffectFor as its key. With the new-asset values, Light gives EFFECT_TICK
// there, and EFFECT_TICK gives LONG_PRESS here.
HapticFeedbackConstants VibratorConfig::HapticFeedbackFor(VibrationEffectConstants effect) const {
    return Lookup(AndroidHapticFeedbackFallbacks, NewAsset().AndroidHapticFeedbackFallbacks, effect);
}

void from_json(const nlohmann::json& json, VibratorConfig& config) {
    ReadModuleConfig(json, config);
    const VibratorConfig& defaults = VibratorConfig::NewAsset();
    // The maps are replaced one after another, so when a later field throws, config already holds
    // the earlier ones and should be discarded.
    ReadMap(json, "AndroidVibrationPresetFallbacks", defaults.AndroidVibrationPresetFallbacks,
            config.AndroidVibrationPresetFallbacks, ReadSteps);
    ReadMap(json, "AndroidVibrationEffectFallbacks", defaults.AndroidVibrationEffectFallbacks,
            config.AndroidVibrationEffectFallbacks, ReadName<VibrationEffectConstants>);
    ReadMap(json, "AndroidHapticFeedbackFallbacks", defaults.AndroidHapticFeedbackFallbacks,
            config.AndroidHapticFeedbackFallbacks, ReadName<HapticFeedbackConstants>);
    // Unlike the maps, an absent or null duration gives no warning and leaves the value config
    // already has, which is 150 in a newly constructed one. A value that is not a number throws.
    if (const auto found = json.find("DefaultVibrationDuration"); found != json.end() && !found->is_null()) {
        config.DefaultVibrationDuration = found->get<std::int64_t>();
    }
}

void to_json(nlohmann::json& json, const VibratorConfig& config) {
    // Built by hand because NamesOf turns values into enumeration names, while the values here are
    // lists of steps.
    nlohmann::json presets = nlohmann::json::object();
    for (const auto& [preset, steps] : config.AndroidVibrationPresetFallbacks) {
        presets[Utilities::EnumName(preset)] = steps;
    }
    json = {
        {"AutoInitialize", config.AutoInitialize},
        {"Enabled", config.enabled},
        {"AndroidVibrationPresetFallbacks", presets},
        {"AndroidVibrationEffectFallbacks", NamesOf(config.AndroidVibrationEffectFallbacks)},
        {"AndroidHapticFeedbackFallbacks", NamesOf(config.AndroidHapticFeedbackFallbacks)},
        {"DefaultVibrationDuration", config.DefaultVibrationDuration},
    };
}

} // namespace QuillmereGames::VibrationModule
