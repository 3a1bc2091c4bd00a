/*
 * Converts the promotion records to and from JSON and checks their types on the way in. The
 * readers share one pattern: require an object, fill a local value member by member, and move it
 * into the target at the end. A type error thrown midway thus leaves the target as it was. The
 * Parse functions run text through the JSON reader and then through these converters, and a bad
 * nested value refuses the outer one too.
 */
#include "Engagement/Heraldine/CrossPromo.h"

#include <nlohmann/json.hpp>

#include "Engine/Json/JsonReader.h"
#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::HeraldineModule {

namespace {

using namespace ConfigValues;

constexpr std::string_view Owner = "CrossPromo";

const nlohmann::json& RequireObject(const nlohmann::json& json, std::string_view what) {
    if (!json.is_object()) {
        WrongType(json, Owner, what);
    }
    return json;
}

// Ties a field to its key and its reader, and puts the key into the error text so that a refusal
// names the member at fault.
template <class T, class Reader>
void Member(const nlohmann::json& json, const char* key, T& field, Reader reader) {
    ReadField(json, key, field, reader, Owner, std::string(key) + " has the wrong type");
}

} // namespace

const std::vector<std::string>& CrossPromo::Images(Resolution resolution) const {
    switch (resolution) {
    case Resolution::LowResolution:
        return lrImages;
    case Resolution::MediumResolution:
        return mrImages;
    case Resolution::HighResolution:
        break;
    }
    // HighResolution leaves the switch by its break, so a value outside the enumeration gets the
    // high resolution list as well.
    return hrImages;
}

std::vector<std::string>& CrossPromo::Images(Resolution resolution) {
    // Casting const away is valid because this overload runs only on a non-const object; the
    // choice of list stays in one place.
    return const_cast<std::vector<std::string>&>(static_cast<const CrossPromo&>(*this).Images(resolution));
}

bool IsVideoExtension(std::string_view extension) {
    // The size includes the dot, so 2 to 9 characters mean 1 to 8 after it: ".mp4" passes, "." and
    // "mp4" do not.
    if (extension.size() < 2 || extension.size() > 9 || extension.front() != '.') {
        return false;
    }
    // Compares plain ASCII ranges, so the locale has no say. A second dot or a path separator
    // fails here, which keeps the extension from adding a folder to the file name.
    for (const char c : extension.substr(1)) {
        const bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alphanumeric) {
            return false;
        }
    }
    return true;
}

void from_json(const nlohmann::json& json, CrossPromo& promo) {
    RequireObject(json, "a promotion must be an object");
    CrossPromo read;
    Member(json, "title", read.title, AsString);
    Member(json, "clickUrl", read.clickUrl, AsString);
    Member(json, "impressionUrl", read.impressionUrl, AsString);
    Member(json, "localImagePath", read.localImagePath, AsString);
    Member(json, "hrImages", read.hrImages, AsStrings);
    Member(json, "mrImages", read.mrImages, AsStrings);
    Member(json, "lrImages", read.lrImages, AsStrings);
    Member(json, "videoUrl", read.videoUrl, AsString);
    Member(json, "remoteVideoExtension", read.remoteVideoExtension, AsString);
    Member(json, "localVideoPath", read.localVideoPath, AsString);
    Member(json, "iosAppID", read.iosAppID, AsInt64);
    Member(json, "iosDeeplinkUrl", read.iosDeeplinkUrl, AsString);
    promo = std::move(read);
}

void to_json(nlohmann::json& json, const CrossPromo& promo) {
    json = nlohmann::json{{"title", promo.title},
                          {"clickUrl", promo.clickUrl},
                          {"impressionUrl", promo.impressionUrl},
                          {"localImagePath", promo.localImagePath},
                          {"hrImages", promo.hrImages},
                          {"mrImages", promo.mrImages},
                          {"lrImages", promo.lrImages},
                          {"videoUrl", promo.videoUrl},
                          {"remoteVideoExtension", promo.remoteVideoExtension},
                          {"localVideoPath", promo.localVideoPath},
                          {"iosAppID", promo.iosAppID},
                          {"iosDeeplinkUrl", promo.iosDeeplinkUrl}};
}

void from_json(const nlohmann::json& json, CrossPromoData& data) {
    RequireObject(json, "the catalogue must be an object");
    CrossPromoData read;
    Member(json, "PinnedPromoId", read.PinnedPromoId, AsString);
    // A missing or null "Promos" gives an empty catalogue; any other value that is not an object
    // is refused.
    if (const auto promos = json.find("Promos"); promos != json.end() && !promos->is_null()) {
        RequireObject(*promos, "Promos must be an object");
        // The JSON reader keeps an object's members sorted by key, so that is the catalogue's order
        // wherever it came from (asset, remote value, cache).
        for (const auto& [key, value] : promos->items()) {
            // One promotion that does not fit throws out of the loop, so the catalogue is taken
            // whole or not at all.
            read.Promos.Set(key, value.get<CrossPromo>());
        }
    }
    data = std::move(read);
}

void to_json(nlohmann::json& json, const CrossPromoData& data) {
    json = nlohmann::json::object();
    json["PinnedPromoId"] = data.PinnedPromoId;
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [key, promo] : data.Promos.Entries()) {
        // The JSON object sorts its keys, so the entries' own order is not written: promotions
        // held as "b", "a" come back as "a", "b".
        list[key] = promo;
    }
    json["Promos"] = std::move(list);
}

void from_json(const nlohmann::json& json, AddressMap& map) {
    RequireObject(json, "an address map must be an object");
    std::vector<std::string> keys;
    std::vector<std::string> values;
    Member(json, "m_keys", keys, AsStrings);
    Member(json, "m_values", values, AsStrings);
    // Must come before the loop, which uses one index for both arrays; three keys with two values
    // would read past the end of the values.
    if (keys.size() != values.size()) {
        WrongType(json, Owner, "m_keys and m_values must be of one length");
    }
    AddressMap read;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The first entry of an address wins, as a lookup would find it.
        if (!read.Contains(keys[i])) {
            // Set alone would overwrite, so the test above is what keeps the first entry: keys a,
            // b, a with values 1, 2, 3 give a = 1 and b = 2.
            read.Set(std::move(keys[i]), std::move(values[i]));
        }
    }
    map = std::move(read);
}

// Two parallel arrays keep the order of the entries, which an object with sorted keys would lose.
// An empty map writes two empty arrays, which the reader accepts.
void to_json(nlohmann::json& json, const AddressMap& map) {
    auto keys = nlohmann::json::array();
    auto values = nlohmann::json::array();
    for (const auto& [key, value] : map.Entries()) {
        keys.push_back(key);
        values.push_back(value);
    }
    json = nlohmann::json{{"m_keys", std::move(keys)}, {"m_values", std::move(values)}};
}

void from_json(const nlohmann::json& json, ModuleData& data) {
    RequireObject(json, "the download map must be an object");
    ModuleData read;
    // Only a missing member leaves the map empty. A null one goes to the AddressMap reader, which
    // refuses it because it is not an object.
    if (const auto images = json.find("images"); images != json.end()) {
        read.images = images->get<AddressMap>();
    }
    if (const auto videos = json.find("videos"); videos != json.end()) {
        read.videos = videos->get<AddressMap>();
    }
    data = std::move(read);
}

void to_json(nlohmann::json& json, const ModuleData& data) {
    json = nlohmann::json{{"images", data.images}, {"videos", data.videos}};
}

void from_json(const nlohmann::json& json, LocalCache& cache) {
    RequireObject(json, "the packaged cache must be an object");
    LocalCache read;
    if (const auto entries = json.find("streamingAssets"); entries != json.end()) {
        read.streamingAssets = entries->get<AddressMap>();
    }
    cache = std::move(read);
}

void to_json(nlohmann::json& json, const LocalCache& cache) {
    // The double braces matter: the inner pair starts with a string, which makes this an object
    // with one member, where single braces would make an array of two elements.
    json = nlohmann::json{{"streamingAssets", cache.streamingAssets}};
}

ModuleData ParseModuleData(std::string_view text) {
    return Engine::JsonReader::Parse(text).get<ModuleData>();
}

LocalCache ParseLocalCache(std::string_view text) {
    return Engine::JsonReader::Parse(text).get<LocalCache>();
}

CrossPromoData ParseCrossPromoData(std::string_view text) {
    return Engine::JsonReader::Parse(text).get<CrossPromoData>();
}

} // namespace QuillmereGames::HeraldineModule
