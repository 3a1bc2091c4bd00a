#pragma once
// The cross-promotion records: one promotion (CrossPromo), the catalogue (CrossPromoData), the
// download map kept in the preference "persistentData" (ModuleData) and the packaged cache file
// "heraldine-cache.json" (LocalCache). All of them come from outside the build (remote
// configuration, the preference store, a file), so every reader here checks types: a missing
// member reads as empty, an extra one is ignored, and a member of the wrong type refuses the whole
// value (nlohmann::json::type_error), so that the caller keeps what it had.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::HeraldineModule {

/// Which image list a card asks for.
enum class Resolution : std::int32_t { LowResolution = 0, MediumResolution = 1, HighResolution = 2 };

constexpr auto EnumNameTable(Resolution) {
    using Entry = Utilities::EnumEntry<Resolution>;
    return std::to_array<Entry>({{Resolution::LowResolution, "LowResolution"},
                                 {Resolution::MediumResolution, "MediumResolution"},
                                 {Resolution::HighResolution, "HighResolution"}});
}

struct CrossPromo {
    std::string title;
    std::string clickUrl;
    std::string impressionUrl;
    /// Resource path of the image packaged with the app.
    std::string localImagePath;
    std::vector<std::string> hrImages;
    std::vector<std::string> mrImages;
    std::vector<std::string> lrImages;
    std::string videoUrl;
    /// With its dot (".mp4"); used only when it passes IsVideoExtension.
    std::string remoteVideoExtension;
    /// Below the packaged-assets folder.
    std::string localVideoPath;
    std::int64_t iosAppID = 0;
    std::string iosDeeplinkUrl;

    /// The list of `resolution`.
    const std::vector<std::string>& Images(Resolution resolution) const;
    std::vector<std::string>& Images(Resolution resolution);

    bool operator==(const CrossPromo&) const = default;
};

/// An insertion-ordered map: promotions are drawn by position, so the order of the catalogue is
/// part of its meaning.
template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    const V* Find(std::string_view key) const {
        for (const auto& entry : entries_) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    V* Find(std::string_view key) {
        return const_cast<V*>(static_cast<const OrderedMap&>(*this).Find(key));
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// Sets the value of `key`, appending it when new.
    void Set(std::string key, V value) {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return;
        }
        entries_.emplace_back(std::move(key), std::move(value));
    }
    bool Erase(std::string_view key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<Entry>& Entries() { return entries_; }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> entries_;
};

struct CrossPromoData {
    std::string PinnedPromoId;
    OrderedMap<CrossPromo> Promos;

    bool operator==(const CrossPromoData&) const = default;
};

/// Address -> local file path, stored as two parallel arrays ("m_keys", "m_values").
using AddressMap = OrderedMap<std::string>;

/// The download map.
struct ModuleData {
    AddressMap images;
    AddressMap videos;
};

/// Address -> file name below the packaged-assets folder.
struct LocalCache {
    AddressMap streamingAssets;
};

/// Whether `extension` may end a downloaded video's file name: a dot and 1 to 8 letters or digits.
bool IsVideoExtension(std::string_view extension);

void from_json(const nlohmann::json& json, CrossPromo& promo);
void to_json(nlohmann::json& json, const CrossPromo& promo);
void from_json(const nlohmann::json& json, CrossPromoData& data);
void to_json(nlohmann::json& json, const CrossPromoData& data);

/// {"m_keys": [...], "m_values": [...]}; arrays of different lengths are refused.
void from_json(const nlohmann::json& json, AddressMap& map);
void to_json(nlohmann::json& json, const AddressMap& map);
/// {"images": M, "videos": M}.
void from_json(const nlohmann::json& json, ModuleData& data);
void to_json(nlohmann::json& json, const ModuleData& data);
/// {"streamingAssets": M}.
void from_json(const nlohmann::json& json, LocalCache& cache);
void to_json(nlohmann::json& json, const LocalCache& cache);

/// The value of `text` through the bounded JSON reader and the type-checked readers above; throws
/// on a text that does not parse or does not fit.
ModuleData ParseModuleData(std::string_view text);
LocalCache ParseLocalCache(std::string_view text);
CrossPromoData ParseCrossPromoData(std::string_view text);

} // namespace QuillmereGames::HeraldineModule
