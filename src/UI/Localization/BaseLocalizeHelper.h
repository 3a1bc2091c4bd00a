#pragma once
// The common behaviour of the language helpers: the language change with its fallback to the
// default language, the busy flag of a load and the saving of the loaded language. Constructing a
// helper adds it to Polyglen::ActiveHelpers for good; a destroyed helper leaves an empty entry.
// Main thread only.

#include <string>

#include "UI/Localization/ILocalizeHelper.h"

namespace QuillmereGames::Localization {

class BaseLocalizeHelper : public virtual ILocalizeHelper {
public:
    ~BaseLocalizeHelper() override;
    BaseLocalizeHelper(const BaseLocalizeHelper&) = delete;
    BaseLocalizeHelper& operator=(const BaseLocalizeHelper&) = delete;

    std::string ActiveLanguage() const override { return activeLanguage; }
    /// 1. Marks the helper initialized. 2. The active language requested again: nothing. 3. A
    /// language that no active locale has: warns and takes the default language instead. 4. Busy:
    /// the request is dropped. 5. Loads the language (LoadData) and makes it the active one, which
    /// saves it in "PrefActiveLanguage". A load that throws is logged and leaves the language as it
    /// was; the helper is never left busy.
    void Change(const std::string& newLanguage) override;
    void ChangeBySystemLanguage(Engine::SystemLanguage language) override;
    /// The saved language ("PrefActiveLanguage"), else the system language's code, unchecked.
    void InitializeDefault() override;

    bool IsInitialized() const { return isInitialized; }
    const std::string& TargetLanguage() const { return targetLanguage; }

    /// True while a load is under way.
    bool IsBusy = false;

protected:
    BaseLocalizeHelper();

    /// Loads the texts of `targetLanguageCode`; clears IsBusy when it has finished.
    virtual void LoadData(const std::string& targetLanguageCode) = 0;
    virtual void UnloadData() = 0;

    /// Stores a different language and saves it in "PrefActiveLanguage", committed at once; the
    /// same one: nothing.
    void ActiveLanguage(const std::string& value);
    /// The name of the helper's logger.
    virtual std::string LoggerName() const = 0;

    bool isInitialized = false;
    std::string activeLanguage;
    std::string targetLanguage;

private:
    void Inject();
};

} // namespace QuillmereGames::Localization
