/*
 * Turns JSON into AdjustAnalyticsServiceConfig by two routes that share the same value readers.
 * from_json fills the config from the asset, while RemoteSettings supplies a table of entries
 * through which remote configuration reads and writes single members. The As... readers return an
 * empty optional for a value they do not accept, and both routes build on that. Environment and
 * preinstallFilePathPrefix are read from the asset alone. The prefix then decides which remote
 * preinstall paths are accepted, so it has to be in the config before a remote path is written.
 */
#include "Analytics/Services/Adjust/AdjustAnalyticsServiceConfig.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::PellworthModule::Services::Adjust {

namespace {

using Json = nlohmann::json;
using Platform::Adjust::AdjustEnvironment;
using Platform::Adjust::AdjustLogLevel;
using namespace ConfigValues;
using C = AdjustAnalyticsServiceConfig;

constexpr std::string_view Owner = AdjustAnalyticsServiceConfig::ClassName;
// Same text as AdjustAnalyticsService::LoggerName, so that the warning about a refused path goes
// to the service's logger. Change the two together.
constexpr std::string_view LoggerName = "Pellworth-Adjust";

// Matches a string by exact, case-sensitive name ("Warn" matches the name, "warn" does not) and a
// number by the member's underlying value. A number is compared with the listed members instead of
// being cast, so the result is always a member of the table and an unlisted number gives an empty
// optional.
template <class E, std::size_t N>
std::optional<E> ByNameOrNumber(const Json& value, const std::array<std::pair<E, std::string_view>, N>& names) {
    for (const auto& [member, name] : names) {
        if (value.is_string() && value.get_ref<const std::string&>() == name) {
            return member;
        }
        if (const auto number = AsInt32(value); number && *number == static_cast<std::int32_t>(member)) {
            return member;
        }
    }
    return std::nullopt;
}

// Keep the array size equal to the number of rows. A larger size would leave value-initialised
// entries with an empty name, and an empty string in the JSON would then match one of them.
constexpr std::array<std::pair<AdjustLogLevel, std::string_view>, 7> LogLevelNames{{
    {AdjustLogLevel::Verbose, "Verbose"},
    {AdjustLogLevel::Debug, "Debug"},
    {AdjustLogLevel::Info, "Info"},
    {AdjustLogLevel::Warn, "Warn"},
    {AdjustLogLevel::Error, "Error"},
    {AdjustLogLevel::Assert, "Assert"},
    {AdjustLogLevel::Suppress, "Suppress"},
}};

constexpr std::array<std::pair<AdjustEnvironment, std::string_view>, 2> EnvironmentNames{{
    {AdjustEnvironment::Sandbox, "Sandbox"},
    {AdjustEnvironment::Production, "Production"},
}};

std::optional<AdjustLogLevel> AsLogLevel(const Json& value) {
    return ByNameOrNumber(value, LogLevelNames);
}

std::optional<AdjustEnvironment> AsEnvironment(const Json& value) {
    return ByNameOrNumber(value, EnvironmentNames);
}

// A string is settled by ParseEnum alone. A number is looked up in the enum's name table, so one
// that belongs to no member is refused instead of becoming an unnamed strategy.
std::optional<AdjustUrlStrategy> AsUrlStrategy(const Json& value) {
    if (value.is_string()) {
        return Utilities::ParseEnum<AdjustUrlStrategy>(value.get_ref<const std::string&>());
    }
    if (const auto number = AsInt32(value)) {
        for (const auto& entry : EnumNameTable(AdjustUrlStrategy{})) {
            if (static_cast<std::int32_t>(entry.value) == *number) {
                return entry.value;
            }
        }
    }
    return std::nullopt;
}

// An object of partner name to template id (remote values and the asset), or the asset's list of
// [partner, template id] pairs, which keeps the authored order.
std::optional<PartnerSharingTable> AsPartnerTable(const Json& value) {
    // One bad entry rejects the whole value, so callers never receive a partly filled table. An
    // empty object or list is a valid, empty table and differs from the empty optional that means
    // refusal.
    PartnerSharingTable table;
    if (value.is_object()) {
        // nlohmann::json keeps object keys sorted, so {"twitter": ..., "facebook": ...} arrives
        // here with facebook first. Only the list form can carry a chosen order.
        for (const auto& [partner, templateId] : value.items()) {
            if (!templateId.is_string()) {
                return std::nullopt;
            }
            table.emplace_back(partner, templateId.get<std::string>());
        }
        return table;
    }
    if (!value.is_array()) {
        return std::nullopt;
    }
    for (const auto& entry : value) {
        // The size test has to come before the indexing, because operator[] on a const JSON array
        // does not check its bounds. A partner listed twice is kept twice.
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
            return std::nullopt;
        }
        table.emplace_back(entry[0].get<std::string>(), entry[1].get<std::string>());
    }
    return table;
}

// As [partner, template id] pairs: remote configuration keeps a field's value as its JSON text and
// reads it back, and an object would come back with its partners sorted by name.
Json PartnerTableJson(const PartnerSharingTable& table) {
    // Starts as an explicit array so that an empty table is written as [] and not as null, which
    // AsPartnerTable would refuse on the way back.
    Json pairs = Json::array();
    for (const auto& [partner, templateId] : table) {
        pairs.push_back(Json::array({partner, templateId}));
    }
    return pairs;
}

// Builds the table entry for one config member: fieldName is the member's name, key the remote
// key, and reader the conversion that decides which JSON values are accepted. The sensitive mark
// is set for the two app tokens, secretId and info1 to info4.
template <class T, class Reader>
RemoteField<C> Field(std::string_view fieldName, std::string key, T C::*member, Reader reader, bool sensitive = false) {
    auto field = MakeRemoteField(fieldName, std::move(key), Parser::None, member, reader);
    field.marker.Sensitive = sensitive;
    return field;
}

// Starts from an ordinary text entry and replaces its write step with one that also checks the
// folder. The prefix is taken from the config at the moment of writing, not when the table is
// built. Returning false leaves the current path untouched.
RemoteField<C> PreinstallPathField() {
    auto field = Field("preinstallFilePath", "adjustPreinstallFilePath", &C::preinstallFilePath, AsString);
    field.write = [](C& config, const Json& value) {
        const auto path = AsString(value);
        if (!path) {
            return false;
        }
        if (!C::IsAcceptablePreinstallPath(*path, config.preinstallFilePathPrefix)) {
            // Logs the required folder and the path that stays in force. The refused text itself
            // is not passed to the log.
            Logging::LogManager::GetLogger(LoggerName)
                ->WarnFormat(C::PreinstallPathRefusedLine, config.preinstallFilePathPrefix, config.preinstallFilePath);
            return false;
        }
        config.preinstallFilePath = *path;
        return true;
    };
    return field;
}

} // namespace

PartnerSharingTable AdjustAnalyticsServiceConfig::DefaultPartnerSharing() {
    return {
        {"apple_ads", "weoN4Lb_MjWLuu"}, {"facebook", "ocv9HNX_g"},
        {"adwords", "S1_9Vsuj-Q"},       {"google_marketing_platform", "t-TPeXsRi"},
        {"snapchat", "QcD9GVNXZ"},       {"tencent", "tMLzMavbHZoxW0"},
        {"tiktok_san", "6-qobRfu"},      {"twitter", "Skj79NodobQ"},
        {"yahoo_gemini", "HJSPc4ids-Q"}, {"yahoo_japan_search", "gUbemZYaQwqxss"},
    };
}

std::string AdjustAnalyticsServiceConfig::UrlStrategyText(AdjustUrlStrategy strategy) {
    std::string text = Utilities::EnumName(strategy);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Accepts an empty path, or an absolute path to something below the prefix folder. The comparison
// goes part by part: with prefix "/data/app", "/data/app/x.txt" passes, while "/data/apple/x.txt"
// fails at "apple", which a plain text prefix test would let through. The check works on the text
// alone and never touches the disk, so the file need not exist.
bool AdjustAnalyticsServiceConfig::IsAcceptablePreinstallPath(std::string_view path, std::string_view prefix) {
    if (path.empty()) {
        return true;
    }
    // Without a prefix no non-empty path is accepted. An embedded NUL is refused because C file
    // functions stop at it and would open a different path from the one compared here.
    if (prefix.empty() || path.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path candidate{std::string(path)};
    const std::filesystem::path folder{std::string(prefix)};
    if (!candidate.is_absolute() || !folder.is_absolute()) {
        return false;
    }
    // Must run on the path as given, since lexically_normal folds ".." away.
    // "/data/app/a/../x.txt" is refused here although its normal form lies inside the folder.
    for (const auto& part : candidate) {
        if (part == "..") {
            return false;
        }
    }
    // Normalising drops "." parts and doubled separators, so "/data/./app//x.txt" compares like
    // "/data/app/x.txt".
    const auto normal = candidate.lexically_normal();
    const auto base = folder.lexically_normal();
    auto at = normal.begin();
    for (const auto& part : base) {
        // A trailing separator of the folder reads as an empty last part.
        if (part.empty()) {
            continue;
        }
        // The end test comes first because a path shorter than the folder runs out of parts, and
        // the end iterator must not be dereferenced.
        if (at == normal.end() || *at != part) {
            return false;
        }
        ++at;
    }
    // A file under the folder, not the folder itself.
    return at != normal.end() && !at->empty();
}

// The table is built on the first call and lives until the process ends, so the returned reference
// stays valid. A member without an entry here has no remote key; a new remotely settable member
// needs an entry here as well as a line in from_json.
const RemoteFields<AdjustAnalyticsServiceConfig>& AdjustAnalyticsServiceConfig::RemoteSettings() {
    static const RemoteFields<C> fields = [] {
        RemoteFields<C> list;
        list.push_back(Field("androidAppToken", "adjustAndroidToken", &C::androidAppToken, AsString, true));
        list.push_back(Field("iosAppToken", "adjustIosToken", &C::iosAppToken, AsString, true));
        list.push_back(Field("deeplink", "adjustDeeplink", &C::deeplink, AsBool));
        list.push_back(Field("iapPriceRevenueFactor", "iapPriceRevenueFactor", &C::iapPriceRevenueFactor, AsFloat));
        list.push_back(Field("AdjustLogLevel", "adjustLogLevel", &C::AdjustLogLevel, AsLogLevel));
        list.push_back(Field("eventBuffering", "adjustEventBuffering", &C::eventBuffering, AsBool));
        list.push_back(Field("sendInBackground", "adjustSendInBackground", &C::sendInBackground, AsBool));
        list.push_back(
            Field("launchDeferredDeeplink", "adjustLaunchDeferredDeeplink", &C::launchDeferredDeeplink, AsBool));
        list.push_back(Field("needsCost", "adjustNeedsCost", &C::needsCost, AsBool));
        list.push_back(Field("coppaCompliant", "adjustCoppaCompliant", &C::coppaCompliant, AsBool));
        list.push_back(Field("linkMe", "adjustLinkMe", &C::linkMe, AsBool));
        list.push_back(Field("defaultTracker", "adjustDefaultTracker", &C::defaultTracker, AsString));
        list.push_back(Field("urlStrategy", "adjustUrlStrategy", &C::urlStrategy, AsUrlStrategy));
        list.push_back(Field("startDelay", "adjustStartDelay", &C::startDelay, AsDouble));
        list.push_back(Field("secretId", "adjustSecretId", &C::secretId, AsInt64, true));
        list.push_back(Field("info1", "adjustInfo1", &C::info1, AsInt64, true));
        list.push_back(Field("info2", "adjustInfo2", &C::info2, AsInt64, true));
        list.push_back(Field("info3", "adjustInfo3", &C::info3, AsInt64, true));
        list.push_back(Field("info4", "adjustInfo4", &C::info4, AsInt64, true));
        list.push_back(Field("preinstallTracking", "adjustPreinstallTracking", &C::preinstallTracking, AsBool));
        list.push_back(PreinstallPathField());
        list.push_back(Field("playStoreKidsApp", "adjustPlayStoreKidsApp", &C::playStoreKidsApp, AsBool));
        list.push_back(
            Field("adServicesInfoReading", "adjustAdServicesInfoReading", &C::adServicesInfoReading, AsBool));
        list.push_back(Field("idfaInfoReading", "adjustIdfaInfoReading", &C::idfaInfoReading, AsBool));
        list.push_back(Field("skAdNetworkHandling", "adjustSkAdNetworkHandling", &C::skAdNetworkHandling, AsBool));
        // The one entry with Parser::JSON, as its value is a structure. The key spellings here and
        // in from_json are matched literally, so correcting them would cut off existing data.
        auto partners = MakeRemoteField("partnerSharingDictonary", "adjustPartnerSharingDictonary", Parser::JSON,
                                        &C::partnerSharingDictonary, AsPartnerTable);
        // Replaces the default read so that the table goes out as a list of pairs, the form whose
        // order AsPartnerTable preserves.
        partners.read = [](const C& config) { return PartnerTableJson(config.partnerSharingDictonary); };
        list.push_back(std::move(partners));
        return list;
    }();
    return fields;
}

// nlohmann::json finds this function by argument-dependent lookup, so it has to stay in the
// namespace of the config type.
void from_json(const nlohmann::json& json, AdjustAnalyticsServiceConfig& config) {
    if (!json.is_object()) {
        WrongType(json, Owner, "the asset must be an object");
    }
    // The three helpers bind a reader and an error text to a member type, using the key both for
    // the lookup and in the message. Members with their own reader or wording call ReadField
    // directly.
    const auto text = [&json](const char* key, std::string& field) {
        ReadField(json, key, field, AsString, Owner, std::string(key) + " must be a string");
    };
    const auto flag = [&json](const char* key, bool& field) {
        ReadField(json, key, field, AsBool, Owner, std::string(key) + " must be a boolean");
    };
    const auto whole = [&json](const char* key, std::int64_t& field) {
        ReadField(json, key, field, AsInt64, Owner, std::string(key) + " must be a 64-bit integer");
    };
    text("androidAppToken", config.androidAppToken);
    text("iosAppToken", config.iosAppToken);
    flag("deeplink", config.deeplink);
    ReadField(json, "iapPriceRevenueFactor", config.iapPriceRevenueFactor, AsFloat, Owner,
              "iapPriceRevenueFactor must be a number");
    ReadField(json, "AdjustLogLevel", config.AdjustLogLevel, AsLogLevel, Owner,
              "AdjustLogLevel must name an SDK log level");
    ReadField(json, "Environment", config.Environment, AsEnvironment, Owner,
              "Environment must be Sandbox or Production");
    flag("eventBuffering", config.eventBuffering);
    flag("sendInBackground", config.sendInBackground);
    flag("launchDeferredDeeplink", config.launchDeferredDeeplink);
    flag("needsCost", config.needsCost);
    flag("coppaCompliant", config.coppaCompliant);
    flag("linkMe", config.linkMe);
    text("defaultTracker", config.defaultTracker);
    ReadField(json, "urlStrategy", config.urlStrategy, AsUrlStrategy, Owner, "urlStrategy must name a URL strategy");
    ReadField(json, "startDelay", config.startDelay, AsDouble, Owner, "startDelay must be a number");
    whole("secretId", config.secretId);
    whole("info1", config.info1);
    whole("info2", config.info2);
    whole("info3", config.info3);
    whole("info4", config.info4);
    flag("preinstallTracking", config.preinstallTracking);
    text("preinstallFilePath", config.preinstallFilePath);
    text("preinstallFilePathPrefix", config.preinstallFilePathPrefix);
    flag("playStoreKidsApp", config.playStoreKidsApp);
    flag("adServicesInfoReading", config.adServicesInfoReading);
    flag("idfaInfoReading", config.idfaInfoReading);
    flag("skAdNetworkHandling", config.skAdNetworkHandling);
    ReadField(json, "partnerSharingDictonary", config.partnerSharingDictonary, AsPartnerTable, Owner,
              "partnerSharingDictonary must be a list of [partner, template id] pairs or an object of texts");
}

} // namespace QuillmereGames::PellworthModule::Services::Adjust
