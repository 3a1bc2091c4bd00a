/*
 * Fills a store of texts from language sheets and converts stores to and from JSON. Import splits
 * importPaths, resolves each part against the content root and lets DataUtility::Parse add the
 * sheet to Data. The JSON functions of RawDataStore call those of BaseDataStore and add the paths.
 */
#include "UI/Localization/BaseDataStore.h"

#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/SafeName.h"
#include "UI/Localization/LanguageConfig.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::Localization {

std::vector<std::string> RawDataStore::ImportPaths() const {
    std::vector<std::string> paths;
    // For "a.txt,,b.txt," the loop yields "a.txt" and "b.txt" and drops the two empty parts.
    // Spaces are not trimmed and stay part of a path.
    std::string_view rest = importPaths;
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a further comma, find gives npos and substr takes the whole rest, so the last
        // part is stored before the return below.
        if (auto part = rest.substr(0, comma); !part.empty()) {
            paths.emplace_back(part);
        }
        if (comma == std::string_view::npos) {
            return paths;
        }
        rest.remove_prefix(comma + 1);
    }
}

void RawDataStore::Import() {
    auto config = Polyglen::Config();
    if (!config) {
        Engine::DeviceLog::Error("LanguageConfig does not exist.");
        return;
    }
    Import(*config);
}

void RawDataStore::Import(const LanguageConfig& config) {
    const auto paths = ImportPaths();
    if (paths.empty()) {
        return;
    }
    // Emptied first because the sheets add to Data; otherwise a second import would meet its own
    // keys from the first.
    Data = {};
    const auto root = Engine::Assets::ContentRoot();
    for (const auto& path : paths) {
        auto sheet = Engine::JoinInside(root, path);
        if (!sheet) {
            Engine::DeviceLog::Error("Cannot import " + path + ": not a path inside the content folder.");
            continue;
        }
        DataUtility::Parse(*sheet, '\t', false, Data, config);
    }
}

void RawDataStore::Delete() {
    Data = {};
}

void from_json(const nlohmann::json& json, BaseDataStore& store) {
    if (auto it = json.find("Data"); it != json.end() && !it->is_null()) {
        store.Data = it->get<DataStoreMap>();
    }
}

void to_json(nlohmann::json& json, const BaseDataStore& store) {
    json = {{"Data", store.Data}};
}

void from_json(const nlohmann::json& json, RawDataStore& store) {
    // The cast selects the base overload; without it this function would call itself without end.
    from_json(json, static_cast<BaseDataStore&>(store));
    if (auto it = json.find("importPaths"); it != json.end() && !it->is_null()) {
        store.importPaths = it->get<std::string>();
    }
}

void to_json(nlohmann::json& json, const RawDataStore& store) {
    // Has to come first: the base version assigns the whole JSON value and would erase an
    // importPaths written earlier.
    to_json(json, static_cast<const BaseDataStore&>(store));
    json["importPaths"] = store.importPaths;
}

} // namespace QuillmereGames::Localization
