/*
 * Finds texts directly in a shared data store, first in the active language and then in the
 * configured default language. Get builds on TryGet and turns a miss into the caller's fallback.
 */
#include "UI/Localization/BasicLocalizeHelper.h"

#include <utility>

#include "UI/Localization/LanguageConfig.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::Localization {

BasicLocalizeHelper::BasicLocalizeHelper(std::shared_ptr<const BaseDataStore> dataStore)
    : DataStore(std::move(dataStore)) {}

std::string BasicLocalizeHelper::Get(std::string_view key, std::string_view fallback) const {
    std::string text;
    return TryGet(key, text) ? text : std::string(fallback);
}

bool BasicLocalizeHelper::TryGet(std::string_view key, std::string& value) const {
    // Cleared up front, so a miss leaves value empty.
    value.clear();
    if (!DataStore || DataStore->Data.empty()) {
        return false;
    }
    auto entry = DataStore->Data.find(key);
    if (entry == DataStore->Data.end()) {
        return false;
    }
    const auto& texts = entry->second;
    if (auto text = texts.find(activeLanguage); text != texts.end()) {
        // An empty text counts as found, so Get then returns it and not the fallback.
        value = text->second;
        return true;
    }
    auto config = Polyglen::Config();
    // Skipped when the default is the active language, since that search has just failed.
    if (config && activeLanguage != config->DefaultLanguageCode) {
        if (auto text = texts.find(config->DefaultLanguageCode); text != texts.end()) {
            value = text->second;
            return true;
        }
    }
    return false;
}

} // namespace QuillmereGames::Localization
