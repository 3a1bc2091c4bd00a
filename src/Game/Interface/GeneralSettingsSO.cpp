/*
 * Lists which tuning values remote configuration may overwrite and converts the whole record to
 * and from JSON. The two sets differ: the zoom, look sensitivity and smoothing values are in the
 * record but not in the remote list, so they come from the asset alone. A new field needs an entry
 * in Fields to be part of the record, and a second one here to be remotely overridable.
 */
#include "Game/Interface/GeneralSettingsSO.h"

#include <nlohmann/json.hpp>

#include "Engine/Json/RecordFields.h"
#include "Foundation/Modules/ConfigValues.h"

namespace Kestrine {

// Built on the first call and shared by later ones, so callers may keep the reference.
const QuillmereGames::RemoteFields<GeneralSettingsSO>& GeneralSettingsSO::RemoteSettings() {
    using C = GeneralSettingsSO;
    using QuillmereGames::MakeRemoteField;
    using QuillmereGames::Parser;
    using namespace QuillmereGames::ConfigValues;
    // The second name is the remote key; it differs from the member's name only for
    // levelMultiplybarDatas. The converter at the end must suit the member's type. Both JSON array
    // settings stay plain text here.
    static const QuillmereGames::RemoteFields<GeneralSettingsSO> fields{
        MakeRemoteField("switchToFreelookWhenNotAction", "switchToFreelookWhenNotAction", Parser::None,
                        &C::switchToFreelookWhenNotAction, AsBool),
        MakeRemoteField("switchFreelookDelay", "switchFreelookDelay", Parser::None, &C::switchFreelookDelay, AsFloat),
        MakeRemoteField("defaultDifficultyIndex", "defaultDifficultyIndex", Parser::None, &C::defaultDifficultyIndex,
                        AsInt32),
        MakeRemoteField("playerSuccessRates", "playerSuccessRates", Parser::None, &C::playerSuccessRates, AsString),
        MakeRemoteField("defaultMultiplybar", "defaultMultiplybar", Parser::None, &C::defaultMultiplybar, AsString),
        MakeRemoteField("levelMultiplybarDatas", "levelMultiplybarSettings", Parser::None, &C::levelMultiplybarDatas,
                        AsString),
        MakeRemoteField("hawkEnabled", "hawkEnabled", Parser::None, &C::hawkEnabled, AsBool),
        MakeRemoteField("intersPlace", "intersPlace", Parser::None, &C::intersPlace, AsString),
        MakeRemoteField("allEnabled", "allEnabled", Parser::None, &C::allEnabled, AsBool),
        MakeRemoteField("trEnabled", "trEnabled", Parser::None, &C::trEnabled, AsBool),
        MakeRemoteField("usaEnabled", "usaEnabled", Parser::None, &C::usaEnabled, AsBool),
        MakeRemoteField("ukEnabled", "ukEnabled", Parser::None, &C::ukEnabled, AsBool),
        MakeRemoteField("caEnabled", "caEnabled", Parser::None, &C::caEnabled, AsBool),
        MakeRemoteField("auEnabled", "auEnabled", Parser::None, &C::auEnabled, AsBool),
    };
    return fields;
}

// nlohmann finds this pair by argument-dependent lookup, so both must stay in the record's
// namespace.
void from_json(const nlohmann::json& json, GeneralSettingsSO& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const GeneralSettingsSO& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
