#pragma once
// A helper over a data store that already holds the texts of every language: a change of language
// loads nothing. A key without a text in the active language falls back to the default
// language's text. The consent prompt uses one over its own store. Main thread only.

#include <memory>
#include <string>

#include "UI/Localization/BaseDataStore.h"
#include "UI/Localization/BaseLocalizeHelper.h"

namespace QuillmereGames::Localization {

class BasicLocalizeHelper : public BaseLocalizeHelper {
public:
    static constexpr std::string_view ClassName = "BasicLocalizeHelper";

    explicit BasicLocalizeHelper(std::shared_ptr<const BaseDataStore> dataStore);

    std::shared_ptr<const BaseDataStore> DataStore;

    std::string Get(std::string_view key, std::string_view fallback) const override;
    /// 1. No store or an empty one, or no entry for the key: false. 2. A text in the active
    /// language: it. 3. Else, when the active language is not the default one, a text in the
    /// default language: it. 4. Otherwise false.
    bool TryGet(std::string_view key, std::string& value) const override;

protected:
    void LoadData(const std::string& targetLanguageCode) override { IsBusy = false; }
    void UnloadData() override {}
    std::string LoggerName() const override { return std::string(ClassName); }
};

} // namespace QuillmereGames::Localization
