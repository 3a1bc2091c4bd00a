/*
 * Carries out a language change for the concrete helpers. ChangeBySystemLanguage and
 * InitializeDefault only determine a code and hand it to Change, which checks it against the
 * configuration, has LoadData fetch the texts and stores the language last. A language is thus
 * saved only after its load has returned without an exception.
 */
#include "UI/Localization/BaseLocalizeHelper.h"

#include <exception>

#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogManager.h"
#include "UI/Localization/LanguageConfig.h"
#include "UI/Localization/LocalizationUtility.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::Localization {

namespace {

// Clears the busy flag however the load ends.
struct BusyScope {
    bool& busy;
    ~BusyScope() { busy = false; }
};

std::string SystemLanguageCode(Engine::SystemLanguage language) {
    if (auto config = Polyglen::Config()) {
        return config->CodeOf(language);
    }
    return std::string(Engine::LanguageCode(language));
}

} // namespace

BaseLocalizeHelper::BaseLocalizeHelper() {
    // Runs before the derived class is constructed, so nothing reached from here may call LoadData
    // or LoggerName, which are still pure virtual.
    Inject();
}

BaseLocalizeHelper::~BaseLocalizeHelper() {
    Polyglen::ForgetHelper(this);
}

void BaseLocalizeHelper::Inject() {
    Polyglen::AddHelper(this);
}

void BaseLocalizeHelper::ActiveLanguage(const std::string& value) {
    if (value == activeLanguage) {
        return;
    }
    activeLanguage = value;
    // The saved choice of every later launch: committed at once, not left to a later save.
    Engine::Preferences::SetString(LocalizationUtility::PrefActiveLanguage, value);
    Engine::Preferences::Save();
}

void BaseLocalizeHelper::Change(const std::string& newLanguage) {
    // Set before any check, so it stays true even if the configuration is missing or the load
    // fails.
    isInitialized = true;
    // Compared before the fallback below: asking for an inactive language reloads the default.
    if (newLanguage == activeLanguage) {
        return;
    }
    auto logger = Logging::LogManager::GetLogger(LoggerName());
    auto config = Polyglen::Config();
    if (!config) {
        logger->Error("LanguageConfig does not exist.");
        return;
    }
    std::string code = newLanguage;
    if (!config->IsActiveCode(code)) {
        logger->Warn("Selected Language " + newLanguage + " is not among active locales, resetting to default " +
                     config->DefaultLanguageCode + ".");
        code = config->DefaultLanguageCode;
    }
    // A Change made from within LoadData ends here, before it can overwrite targetLanguage, which
    // LoadData received by reference.
    if (IsBusy) {
        return;
    }
    IsBusy = true;
    targetLanguage = code;
    try {
        // Declared inside the try block, so the flag is already cleared when a handler logs or
        // ActiveLanguage runs.
        BusyScope scope{IsBusy};
        LoadData(targetLanguage);
    } catch (const std::exception& error) {
        logger->Error("Cannot load the language " + targetLanguage + ".", error);
        return;
    } catch (...) {
        logger->Error("Cannot load the language " + targetLanguage + ".");
        return;
    }
    // If "xx" is inactive and the default "en" is already active, "en" has been reloaded and this
    // call changes and saves nothing.
    ActiveLanguage(targetLanguage);
}

void BaseLocalizeHelper::ChangeBySystemLanguage(Engine::SystemLanguage language) {
    Change(SystemLanguageCode(language));
}

void BaseLocalizeHelper::InitializeDefault() {
    std::string code = Engine::Preferences::HasKey(LocalizationUtility::PrefActiveLanguage)
                           ? Engine::Preferences::GetString(LocalizationUtility::PrefActiveLanguage)
                           : SystemLanguageCode(Engine::Device::Language());
    // Set here as well because Change can return before it sets the target, for instance without a
    // configuration.
    targetLanguage = code;
    Change(code);
}

} // namespace QuillmereGames::Localization
