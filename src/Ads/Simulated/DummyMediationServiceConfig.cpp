/*
 * Fills a DummyMediationServiceConfig from JSON by walking two tables that pair a key with the
 * member it sets. from_json checks for an object first, then reads the booleans and the integers
 * in separate loops.
 */
#include "Ads/Simulated/DummyMediationServiceConfig.h"

#include <string>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

namespace {

using namespace ConfigValues;
using C = DummyMediationServiceConfig;

constexpr std::string_view Owner = DummyMediationServiceConfig::ClassName;

// One table row. T is the field type shared by all rows of a table, which is why switches and
// delays cannot share one.
template <class T>
struct Member {
    const char* name;
    T C::*field;
};

// A switch is read from JSON only if it has a row here; one added to the class alone would keep
// its default whatever the asset says.
constexpr Member<bool> Switches[] = {
    {"InitializeSuccessfully", &C::InitializeSuccessfully},
    {"LoadBannerSuccessfully", &C::LoadBannerSuccessfully},
    {"LoadInterstitialSuccessfully", &C::LoadInterstitialSuccessfully},
    {"LoadRewardedVideoSuccessfully", &C::LoadRewardedVideoSuccessfully},
    {"LoadAppOpenSuccessfully", &C::LoadAppOpenSuccessfully},
    {"LoadMrecSuccessfully", &C::LoadMrecSuccessfully},
    {"ShowBannerSuccessfully", &C::ShowBannerSuccessfully},
    {"ShowInterstitialSuccessfully", &C::ShowInterstitialSuccessfully},
    {"ShowRewardedVideoSuccessfully", &C::ShowRewardedVideoSuccessfully},
    {"ShowAppOpenSuccessfully", &C::ShowAppOpenSuccessfully},
    {"ShowMrecSuccessfully", &C::ShowMrecSuccessfully},
    {"GiveRewardAfterRewardedVideo", &C::GiveRewardAfterRewardedVideo},
};

constexpr Member<std::int32_t> Delays[] = {
    {"LoadBannerDelay", &C::LoadBannerDelay},
    {"LoadInterstitialDelay", &C::LoadInterstitialDelay},
    {"LoadRewardedVideoDelay", &C::LoadRewardedVideoDelay},
    {"LoadAppOpenDelay", &C::LoadAppOpenDelay},
    {"LoadMrecDelay", &C::LoadMrecDelay},
};

} // namespace

// For example, {"LoadBannerDelay": 5} read into a new config sets that delay to 5, while the other
// delays stay 3 and the switches stay true.
void from_json(const nlohmann::json& json, DummyMediationServiceConfig& config) {
    if (!json.is_object()) {
        WrongType(json, Owner, "the asset must be an object");
    }
    for (const auto& [name, field] : Switches) {
        ReadField(json, name, config.*field, AsBool, Owner, std::string(name) + " must be a boolean");
    }
    for (const auto& [name, field] : Delays) {
        ReadField(json, name, config.*field, AsInt32, Owner, std::string(name) + " must be a 32-bit integer");
    }
}

} // namespace QuillmereGames::LumaraModule::Services::Dummy
