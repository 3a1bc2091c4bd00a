/*
 * Turns the mediation configuration into values the ads can use, from two sources: from_json fills
 * it from the asset, and RemoteSettings lists the fields that remote configuration works with.
 * Both rely on the same converters, so a position or number is judged by the same rules whichever
 * way it comes. Tables pair each asset key with its field, one table per value type, and from_json
 * walks them in turn. The id methods then combine the stored switches and ids into the ordered
 * lists of ad units, with the fast unit in front of the main one.
 */
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "Ads/Applovin/UnitAdSupport.h"
#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

namespace {

using namespace ConfigValues;
using C = ApplovinMediationServiceConfig;
using Json = nlohmann::json;

// Handed to the JSON helpers along with each message, to say whose value was wrong.
constexpr std::string_view Owner = ApplovinMediationServiceConfig::ClassName;
// The complete set of accepted positions, for names and numbers alike. An enum value without a row
// here is refused even when its number is given, so a new position needs a row.
constexpr std::pair<std::string_view, BannerPosition> PositionNames[] = {
    {"TopLeft", BannerPosition::TopLeft},         {"TopCenter", BannerPosition::TopCenter},
    {"TopRight", BannerPosition::TopRight},       {"Centered", BannerPosition::Centered},
    {"CenterLeft", BannerPosition::CenterLeft},   {"CenterRight", BannerPosition::CenterRight},
    {"BottomLeft", BannerPosition::BottomLeft},   {"BottomCenter", BannerPosition::BottomCenter},
    {"BottomRight", BannerPosition::BottomRight},
};

// Accepts a position as its name or as its enum number. Names must match exactly: "TopLeft" is
// found, "topleft" is not. A text is never read as a number, so "1" gives nothing, just like a
// number outside the table.
std::optional<BannerPosition> AsPosition(const Json& value) {
    const auto number = value.is_string() ? std::nullopt : AsInt32(value);
    for (const auto& [name, position] : PositionNames) {
        // The string test has to come first, because get_ref throws on a value of another type.
        // When AsInt32 gave nothing, no row can match and the loop runs through to the empty
        // result.
        if (value.is_string() ? value.get_ref<const std::string&>() == name
                              : number && *number == static_cast<std::int32_t>(position)) {
            return position;
        }
    }
    return std::nullopt;
}

// All or nothing: [1, 0.5, 0, 1] becomes a colour with its channels in list order, while [1, 0.5,
// 0] or a list with one entry that is no number gives no colour at all. The range of the channels
// is not checked here.
std::optional<Engine::Color> AsColor(const Json& value) {
    if (!value.is_array() || value.size() != 4) {
        return std::nullopt;
    }
    float channels[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto channel = AsFloat(value[i]);
        if (!channel) {
            return std::nullopt;
        }
        channels[i] = *channel;
    }
    return Engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// One row of the tables below: an asset key and a pointer to the field it fills. The type
// parameter keeps fields of different types in separate tables, so that each loop in from_json can
// use a single converter.
template <class T>
struct Member {
    const char* name;
    T C::*field;
};

// The keys are the field names letter for letter, leading underscore included where there is one;
// renaming a key here would make existing assets lose that value. The SDK key and the ad unit ids
// are read through this table and do not appear in RemoteSettings.
constexpr Member<std::string> Texts[] = {
    {"_maxSdkKey", &C::_maxSdkKey},
    {"_androidBannerAdUnitID", &C::_androidBannerAdUnitID},
    {"androidFastBannerAdUnitId", &C::androidFastBannerAdUnitId},
    {"_androidInterstitialAdUnitID", &C::_androidInterstitialAdUnitID},
    {"_androidFastInterstitialAdUnitId", &C::_androidFastInterstitialAdUnitId},
    {"_androidRewardedVideoAdUnitID", &C::_androidRewardedVideoAdUnitID},
    {"_androidFastRewardedVideoAdUnitId", &C::_androidFastRewardedVideoAdUnitId},
    {"_androidAppOpenAdUnitID", &C::_androidAppOpenAdUnitID},
    {"_androidMrecAdUnitID", &C::_androidMrecAdUnitID},
    {"_iosBannerAdUnitID", &C::_iosBannerAdUnitID},
    {"iosFastBannerAdUnitId", &C::iosFastBannerAdUnitId},
    {"_iosInterstitialAdUnitID", &C::_iosInterstitialAdUnitID},
    {"_iosFastInterstitialAdUnitId", &C::_iosFastInterstitialAdUnitId},
    {"_iosRewardedVideoAdUnitID", &C::_iosRewardedVideoAdUnitID},
    {"_iosFastRewardedVideoAdUnitId", &C::_iosFastRewardedVideoAdUnitId},
    {"_iosAppOpenAdUnitID", &C::_iosAppOpenAdUnitID},
    {"_iosMrecAdUnitID", &C::_iosMrecAdUnitID},
};

// MuteAudio and VerboseLogging are read from the asset alone; the other switches are also listed
// in RemoteSettings.
constexpr Member<bool> Switches[] = {
    {"_enableAndroidExtraBannerFeatures", &C::_enableAndroidExtraBannerFeatures},
    {"_enableAndroidExtraInterstitialFeatures", &C::_enableAndroidExtraInterstitialFeatures},
    {"_enableAndroidExtraRewardedVideoFeatures", &C::_enableAndroidExtraRewardedVideoFeatures},
    {"_enableIosExtraBannerFeatures", &C::_enableIosExtraBannerFeatures},
    {"_enableIosExtraInterstitialFeatures", &C::_enableIosExtraInterstitialFeatures},
    {"_enableIosExtraRewardedVideoFeatures", &C::_enableIosExtraRewardedVideoFeatures},
    {"MuteAudio", &C::MuteAudio},
    {"VerboseLogging", &C::VerboseLogging},
    {"AdaptiveBanner", &C::AdaptiveBanner},
};

// Only the type is checked when these are read: zero or a negative number passes, so code that
// uses them as a wait has to allow for that.
constexpr Member<float> Seconds[] = {
    {"androidFastBannerTimeout", &C::androidFastBannerTimeout},
    {"_androidFirstInterstitialTimeout", &C::_androidFirstInterstitialTimeout},
    {"_androidInterstitialForceSwitchInterval", &C::_androidInterstitialForceSwitchInterval},
    {"_androidFirstRewardedVideoTimeout", &C::_androidFirstRewardedVideoTimeout},
    {"_androidRewardedVideoForceSwitchInterval", &C::_androidRewardedVideoForceSwitchInterval},
    {"iosFastBannerTimeout", &C::iosFastBannerTimeout},
    {"_iosFirstInterstitialTimeout", &C::_iosFirstInterstitialTimeout},
    {"_iosInterstitialForceSwitchInterval", &C::_iosInterstitialForceSwitchInterval},
    {"_iosFirstRewardedVideoTimeout", &C::_iosFirstRewardedVideoTimeout},
    {"_iosRewardedVideoForceSwitchInterval", &C::_iosRewardedVideoForceSwitchInterval},
    {"bannerInitialPollDelay", &C::bannerInitialPollDelay},
    {"bannerRevenuePollInterval", &C::bannerRevenuePollInterval},
    {"bannerForceSwitchInterval", &C::bannerForceSwitchInterval},
};

// Whole numbers only, unlike the table above; the converter is the 32-bit one.
constexpr Member<std::int32_t> Offsets[] = {
    {"androidBannerVerticalOffset", &C::androidBannerVerticalOffset},
    {"iosBannerVerticalOffset", &C::iosBannerVerticalOffset},
};

constexpr Member<BannerPosition> Positions[] = {
    {"androidBannerPlacement", &C::androidBannerPlacement},
    {"iosBannerPlacement", &C::iosBannerPlacement},
};

// The main id first as the caller gives it, then the fast one in front when it is used.
std::vector<std::string> WithFastInFront(std::string main, bool useFast, const std::string& fast) {
    // With main "m" and fast " f " in use the result is {"f", "m"}; without the fast one it is
    // {"m"}. The fast id is trimmed here, the main one is taken untouched. It is added even when
    // empty, so the list always has at least one entry and its last entry is the main id.
    std::vector<std::string> ids;
    if (useFast) {
        ids.push_back(Trimmed(fast));
    }
    ids.push_back(std::move(main));
    return ids;
}

} // namespace

std::string ApplovinMediationServiceConfig::FastBannerId() const {
    return Trimmed(androidFastBannerAdUnitId);
}

// Both are needed, the switch and an id. The id is tested after trimming, so one made only of
// spaces counts as absent and cannot put an empty entry in front of the main id.
bool ApplovinMediationServiceConfig::UseFastBanner() const {
    return UseExtraBannerFeatures() && !FastBannerId().empty();
}

// The fast banner id, when used, and then the main one, each id once. Both are trimmed before they
// are compared, so a fast "a" and a main " a " give {"a"} rather than two entries for the same
// unit. An empty main id remains in the list as an empty text.
std::vector<std::string> ApplovinMediationServiceConfig::BannerAdUnitIds() const {
    std::vector<std::string> ids;
    for (auto& id : WithFastInFront(Trimmed(BannerID()), UseFastBanner(), androidFastBannerAdUnitId)) {
        // The first occurrence stays, which keeps the fast id's place in front. The search has to
        // run before the move, which empties the text being compared.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(std::move(id));
        }
    }
    return ids;
}

// Same rule as UseFastBanner: an id made only of spaces leaves the optimisation off, even with the
// switch on.
bool ApplovinMediationServiceConfig::UseInterstitialRevenueOptimization() const {
    return UseExtraInterstitialFeatures() && !Trimmed(_androidFastInterstitialAdUnitId).empty();
}

// The main id goes in exactly as InterstitialID gives it, and the entries are not compared with
// each other: the list has two entries when the optimisation is on and one when it is off.
std::vector<std::string> ApplovinMediationServiceConfig::InterstitialAdUnitIds() const {
    return WithFastInFront(InterstitialID(), UseInterstitialRevenueOptimization(), _androidFastInterstitialAdUnitId);
}

bool ApplovinMediationServiceConfig::UseRewardedVideoRevenueOptimization() const {
    return UseExtraRewardedVideoFeatures() && !Trimmed(_androidFastRewardedVideoAdUnitId).empty();
}

// Built like the interstitial list, from the rewarded ids and their own switch, so the two formats
// can be optimised independently.
std::vector<std::string> ApplovinMediationServiceConfig::RewardedVideoAdUnitIds() const {
    return WithFastInFront(RewardedVideoID(), UseRewardedVideoRevenueOptimization(), _androidFastRewardedVideoAdUnitId);
}

// Each row gives two names, the field and its converter. The first name is the asset's key; the
// second often differs, as "_iosFirstInterstitialTimeout" drops its underscore and
// "AdaptiveBanner" becomes "adaptiveBannerEnabled", so neither can be derived safely from the
// other. The SDK key, the ad unit ids, MuteAudio, VerboseLogging and the background colour have no
// row. The list is built at the first call and lives until the program ends, so the reference
// stays valid.
const RemoteFields<ApplovinMediationServiceConfig>& ApplovinMediationServiceConfig::RemoteSettings() {
    static const RemoteFields<C> fields{
        MakeRemoteField("_enableAndroidExtraBannerFeatures", "enableAndroidExtraBannerFeatures", Parser::None,
                        &C::_enableAndroidExtraBannerFeatures, AsBool),
        MakeRemoteField("_enableAndroidExtraInterstitialFeatures", "enableAndroidExtraInterstitialFeatures",
                        Parser::None, &C::_enableAndroidExtraInterstitialFeatures, AsBool),
        MakeRemoteField("_enableAndroidExtraRewardedVideoFeatures", "enableAndroidExtraRewardedVideoFeatures",
                        Parser::None, &C::_enableAndroidExtraRewardedVideoFeatures, AsBool),
        MakeRemoteField("_enableIosExtraBannerFeatures", "enableIosExtraBannerFeatures", Parser::None,
                        &C::_enableIosExtraBannerFeatures, AsBool),
        MakeRemoteField("_enableIosExtraInterstitialFeatures", "enableIosExtraInterstitialFeatures", Parser::None,
                        &C::_enableIosExtraInterstitialFeatures, AsBool),
        MakeRemoteField("_enableIosExtraRewardedVideoFeatures", "enableIosExtraRewardedVideoFeatures", Parser::None,
                        &C::_enableIosExtraRewardedVideoFeatures, AsBool),
        MakeRemoteField("androidFastBannerTimeout", "androidFastBannerTimeout", Parser::None,
                        &C::androidFastBannerTimeout, AsFloat),
        MakeRemoteField("androidBannerPlacement", "androidBannerPlacement", Parser::None, &C::androidBannerPlacement,
                        AsPosition),
        MakeRemoteField("androidBannerVerticalOffset", "androidBannerVerticalOffset", Parser::None,
                        &C::androidBannerVerticalOffset, AsInt32),
        MakeRemoteField("_androidFirstInterstitialTimeout", "androidFirstInterstitialTimeout", Parser::None,
                        &C::_androidFirstInterstitialTimeout, AsFloat),
        MakeRemoteField("_androidInterstitialForceSwitchInterval", "androidInterstitialForceSwitchInterval",
                        Parser::None, &C::_androidInterstitialForceSwitchInterval, AsFloat),
        MakeRemoteField("_androidFirstRewardedVideoTimeout", "androidFirstRewardedVideoTimeout", Parser::None,
                        &C::_androidFirstRewardedVideoTimeout, AsFloat),
        MakeRemoteField("_androidRewardedVideoForceSwitchInterval", "androidRewardedVideoForceSwitchInterval",
                        Parser::None, &C::_androidRewardedVideoForceSwitchInterval, AsFloat),
        MakeRemoteField("iosFastBannerTimeout", "iosFastBannerTimeout", Parser::None, &C::iosFastBannerTimeout,
                        AsFloat),
        MakeRemoteField("iosBannerPlacement", "iosBannerPlacement", Parser::None, &C::iosBannerPlacement, AsPosition),
        MakeRemoteField("iosBannerVerticalOffset", "iosBannerVerticalOffset", Parser::None, &C::iosBannerVerticalOffset,
                        AsInt32),
        MakeRemoteField("_iosFirstInterstitialTimeout", "iosFirstInterstitialTimeout", Parser::None,
                        &C::_iosFirstInterstitialTimeout, AsFloat),
        MakeRemoteField("_iosInterstitialForceSwitchInterval", "iosInterstitialForceSwitchInterval", Parser::None,
                        &C::_iosInterstitialForceSwitchInterval, AsFloat),
        MakeRemoteField("_iosFirstRewardedVideoTimeout", "iosFirstRewardedVideoTimeout", Parser::None,
                        &C::_iosFirstRewardedVideoTimeout, AsFloat),
        MakeRemoteField("_iosRewardedVideoForceSwitchInterval", "iosRewardedVideoForceSwitchInterval", Parser::None,
                        &C::_iosRewardedVideoForceSwitchInterval, AsFloat),
        MakeRemoteField("bannerInitialPollDelay", "bannerInitialPollDelay", Parser::None, &C::bannerInitialPollDelay,
                        AsFloat),
        MakeRemoteField("bannerRevenuePollInterval", "bannerRevenuePollInterval", Parser::None,
                        &C::bannerRevenuePollInterval, AsFloat),
        MakeRemoteField("bannerForceSwitchInterval", "bannerForceSwitchInterval", Parser::None,
                        &C::bannerForceSwitchInterval, AsFloat),
        MakeRemoteField("AdaptiveBanner", "adaptiveBannerEnabled", Parser::None, &C::AdaptiveBanner, AsBool),
    };
    return fields;
}

// The JSON library finds this function by its name and by the namespace of the configuration type,
// so it must keep both. A value that is no object is reported before any field is looked up.
void from_json(const nlohmann::json& json, ApplovinMediationServiceConfig& config) {
    if (!json.is_object()) {
        WrongType(json, Owner, "the asset must be an object");
    }
    // Every loop follows the same pattern: the row's key, the field it points to, the converter of
    // the table's type and a message naming the key. A new setting of a known type therefore needs
    // only a row in its table to be read from the asset.
    for (const auto& [name, field] : Texts) {
        ReadField(json, name, config.*field, AsString, Owner, std::string(name) + " must be a text");
    }
    for (const auto& [name, field] : Switches) {
        ReadField(json, name, config.*field, AsBool, Owner, std::string(name) + " must be a boolean");
    }
    for (const auto& [name, field] : Seconds) {
        ReadField(json, name, config.*field, AsFloat, Owner, std::string(name) + " must be a number");
    }
    for (const auto& [name, field] : Offsets) {
        ReadField(json, name, config.*field, AsInt32, Owner, std::string(name) + " must be a 32-bit integer");
    }
    // Uses the converter that RemoteSettings uses for the same fields, so the asset may also give
    // a position by name or by number.
    for (const auto& [name, field] : Positions) {
        ReadField(json, name, config.*field, AsPosition, Owner, std::string(name) + " must be a banner position");
    }
    // The only field of its type, so it is read directly instead of through a table.
    ReadField(json, "BannerBackgroundColor", config.BannerBackgroundColor, AsColor, Owner,
              "BannerBackgroundColor must be a list of four numbers");
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
