/*
 * Holds the localization module's shared state and runs its start-up and language changes.
 * SetService keeps the first service it is given and starts the module, which resets the working
 * folder on a first run and then picks a language. A change passes from ChangeLanguageByCode,
 * which checks the code, to InvokeLanguageChange, which stores it, changes the helpers and then
 * tells the main service. The overload without arguments raises the event for the views.
 * Configuration, active code, event and helpers live outside the module object, so they can be
 * reached without an instance.
 */
#include "UI/Localization/Polyglen.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Engine/Core/Launch.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/QZUtility.h"
#include "UI/Localization/BaseLocalizeHelper.h"
#include "UI/Localization/DefaultLocalizeService.h"
#include "UI/Localization/LocalizationUtility.h"

namespace QuillmereGames::Localization {

namespace {

// The helpers are not owned, and a null slot stands for one that has been forgotten. The active
// code is empty until the first language change.
struct PolyglenState {
    std::shared_ptr<LanguageConfig> config;
    std::string activeLanguageCode;
    Utilities::GameEvent<std::string> onLanguageChange;
    std::vector<BaseLocalizeHelper*> helpers;
};

PolyglenState& Shared() {
    // Never destroyed: helpers leave the list from their destructors, also at exit.
    static PolyglenState& state = *new PolyglenState;
    static const bool registered = [] {
        Engine::ProcessState::Register("Polyglen", [] {
            // Empties the members but keeps the object, so references given out by
            // OnLanguageChange and ActiveLanguageCode stay valid.
            auto& fresh = Shared();
            fresh.config.reset();
            fresh.activeLanguageCode.clear();
            fresh.onLanguageChange.Clear();
            fresh.helpers.clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

std::shared_ptr<Logging::Logger> Logger() {
    return Logging::LogManager::GetLogger(Polyglen::ClassName);
}

// The main service registers itself before the first scene's objects are set up.
[[maybe_unused]] const bool injectDefaultRegistered =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, std::string(Polyglen::LaunchEntryName),
                             [] { DefaultLocalizeService::InjectDefault(); });

} // namespace

std::shared_ptr<LanguageConfig> Polyglen::Config() {
    auto& state = Shared();
    // Loaded on first use and then shared; a failed load is not remembered, so the next call tries
    // again.
    if (!state.config) {
        state.config = QZUtility::LoadConfig<LanguageConfig>();
    }
    return state.config;
}

const std::string& Polyglen::ActiveLanguageCode() {
    return Shared().activeLanguageCode;
}

void Polyglen::ActiveLanguageCode(const std::string& code) {
    Shared().activeLanguageCode = code;
}

Utilities::GameEvent<std::string>& Polyglen::OnLanguageChange() {
    return Shared().onLanguageChange;
}

// Gives a copy of the list, which may hold nulls left by ForgetHelper.
std::vector<BaseLocalizeHelper*> Polyglen::ActiveHelpers() {
    return Shared().helpers;
}

void Polyglen::AddHelper(BaseLocalizeHelper* helper) {
    Shared().helpers.push_back(helper);
}

void Polyglen::ForgetHelper(BaseLocalizeHelper* helper) {
    auto& helpers = Shared().helpers;
    // The slot is cleared, not erased, because InvokeLanguageChange may be walking the list by
    // index. If the helper at index 1 of three were erased during its own turn, the last one would
    // move to index 1 and be passed over.
    std::replace(helpers.begin(), helpers.end(), helper, static_cast<BaseLocalizeHelper*>(nullptr));
}

std::string Polyglen::SpecialFont() {
    auto config = Config();
    if (!config) {
        return {};
    }
    const Locale* locale = config->GetLocale(ActiveLanguageCode());
    if (locale == nullptr) {
        return {};
    }
    // The map is keyed by English name, not by code: "tr" is first resolved to its locale, then
    // "Turkish" is looked up. A language without an entry gets the default font.
    if (auto it = config->SpecialFonts.find(locale->EnglishName); it != config->SpecialFonts.end()) {
        return it->second;
    }
    return config->DefaultFont;
}

std::vector<const Locale*> Polyglen::ActiveLocales() const {
    auto config = Config();
    return config ? config->ActiveLocales() : std::vector<const Locale*>{};
}

void Polyglen::SetService(const std::string& name, std::shared_ptr<ILocalizeService> service) {
    Polyglen* instance = Instance();
    // Without a module instance the service is dropped and nothing is logged.
    if (instance == nullptr) {
        return;
    }
    auto logger = Logger();
    if (instance->mainService_) {
        logger->Error("Cannot register " + name + ", localization service has already been initialized.");
        return;
    }
    // Stored before Initialize runs, which fails when there is no main service.
    instance->mainService_ = std::move(service);
    logger->Debug(name + " is registered as sole service Polyglen");
    instance->Initialize();
}

// True means that the configuration has the code, also when that language was already active and
// nothing changed.
bool Polyglen::ChangeLanguageByCode(const std::string& languageCode) {
    auto config = Config();
    if (!config || config->GetLocale(languageCode) == nullptr) {
        Logger()->Error("Cannot find a " + languageCode + " in existing locales.");
        return false;
    }
    InvokeLanguageChange(languageCode);
    return true;
}

void Polyglen::InvokeLanguageChange(const std::string& newLanguage) {
    auto& state = Shared();
    // Asking for the active language again tells neither the helpers nor the service.
    if (newLanguage == state.activeLanguageCode) {
        return;
    }
    // Stored before anyone is told, so code that asks for the active language during the change
    // gets the new one.
    state.activeLanguageCode = newLanguage;
    // Helpers made while the others change are changed too; the list only ever grows.
    for (std::size_t i = 0; i < state.helpers.size(); ++i) {
        if (BaseLocalizeHelper* helper = state.helpers[i]) {
            helper->Change(state.activeLanguageCode);
        }
    }
    // The service hears of the change after the helpers, so each of them has already been told to
    // change.
    Polyglen* instance = Instance();
    if (instance != nullptr && instance->mainService_) {
        instance->mainService_->InvokeLanguageChangeWhenReady();
    }
}

void Polyglen::InvokeLanguageChange() {
    auto& event = OnLanguageChange();
    Engine::SafeCall([&] { event.Raise(ActiveLanguageCode()); });
}

void Polyglen::InitializeDefault() {
    auto config = Config();
    if (!config) {
        Logger()->Error("LanguageConfig does not exist.");
        return;
    }
    // The choice falls from the saved code to the device's language and then to the configured
    // default. With "tr" saved but not listed, the code is cleared and the device's language is
    // tried next.
    std::string code;
    if (Engine::Preferences::HasKey(LocalizationUtility::PrefActiveLanguage)) {
        code = Engine::Preferences::GetString(LocalizationUtility::PrefActiveLanguage);
        // An unknown saved code would leave the interface without texts on every launch.
        if (config->GetLocale(code) == nullptr) {
            Logger()->Error("Cannot find a " + code + " in existing locales.");
            code.clear();
        }
    }
    if (code.empty()) {
        code = config->CodeOf(Engine::Device::Language());
        if (config->GetLocale(code) == nullptr) {
            code = config->DefaultLanguageCode;
        }
    }
    // The default code is checked here like the others; if no locale has it, an error is logged
    // and the active code stays as it was.
    ChangeLanguageByCode(code);
}

void Polyglen::Initialize(SetResult setResult) {
    // A call made when the module is ready, or from within a running start, returns without
    // calling setResult.
    if (IsReady() || initializing_) {
        return;
    }
    initializing_ = true;
    // Lowers the flag on every way out, exceptions included, so a failed start can be tried again.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{initializing_};

    auto logger = Logger();
    auto config = Config();
    if (!config || !mainService_) {
        if (!config) {
            logger->Error("LanguageConfig does not exist.");
        }
        setResult(InitializationResult::FailedToInitialize);
        return;
    }
    try {
        // The reset comes before the language is chosen; done later, it would delete any working
        // copy made for that language. When it fails, the error is logged and the start goes on.
        if (!LocalizationUtility::IsFirstLangInitialization()) {
            // Left unmarked when it fails, so that the next launch tries again.
            if (auto reset = LocalizationUtility::ResetPersistentLanguagesFolder(); reset) {
                LocalizationUtility::IsFirstLangInitialization(true);
            } else {
                logger->Error(reset.error);
            }
        }
        InitializeDefault();
    } catch (const std::exception& error) {
        logger->Error("Localization could not start.", error);
        setResult(InitializationResult::FailedToInitialize);
        return;
    } catch (...) {
        logger->Error("Localization could not start.");
        setResult(InitializationResult::FailedToInitialize);
        return;
    }
    setResult(InitializationResult::Initialized);
}

} // namespace QuillmereGames::Localization
