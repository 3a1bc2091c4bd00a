#pragma once
// The localization module. At launch (before the first scene) DefaultLocalizeService registers as
// the main service, which starts the module: it picks the interface language (the saved choice,
// else the device's system language, else the configured default), has every helper load that
// language, then raises OnLanguageChange once. Afterwards texts are looked up on the main service:
//
//     std::string text;
//     if (auto* service = Polyglen::Instance()->MainService(); service && service->TryGet("InGame_Level", text)) ...
//     label.font = Polyglen::SpecialFont();
//
// The module reports its outcome once through its base (WhenReady, IsReady); starting it again
// once it is ready, or while it is starting, does nothing. A saved code that no locale has counts
// as absent (with the error "Cannot find a <code> in existing locales."), so the interface always
// gets a language. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "Foundation/Modules/AsyncSingletonBehaviour.h"
#include "Foundation/Modules/GameEvent.h"
#include "UI/Localization/ILocalizeService.h"
#include "UI/Localization/LanguageConfig.h"

namespace QuillmereGames::Localization {

class BaseLocalizeHelper;

class Polyglen : public Utilities::AsyncSingletonBehaviour<Polyglen> {
public:
    static constexpr std::string_view ClassName = "Polyglen";
    /// The name of the launch entry that registers the main service.
    static constexpr std::string_view LaunchEntryName = "DefaultLocalizeService.InjectDefault";

    using AsyncSingletonBehaviour::Initialize;

    /// The configuration asset, loaded on first use and kept; loaded again while it is missing.
    static std::shared_ptr<LanguageConfig> Config();

    /// The code most recently requested through InvokeLanguageChange; empty until then.
    static const std::string& ActiveLanguageCode();
    static void ActiveLanguageCode(const std::string& code);

    /// Raised with the new ActiveLanguageCode once per change, after every helper has changed.
    static Utilities::GameEvent<std::string>& OnLanguageChange();

    /// Every helper ever constructed, in construction order; a destroyed one is a null entry.
    static std::vector<BaseLocalizeHelper*> ActiveHelpers();

    /// The font of the locale whose code is ActiveLanguageCode: its entry in SpecialFonts, else
    /// DefaultFont; empty when no locale has that code.
    static std::string SpecialFont();

    /// The configuration's active locales, in list order.
    std::vector<const Locale*> ActiveLocales() const;

    /// The registered main service; null until registration.
    ILocalizeService* MainService() const { return mainService_.get(); }
    void MainService(std::shared_ptr<ILocalizeService> service) { mainService_ = std::move(service); }

    /// Registers the main service and starts the module; a second registration is refused with the
    /// error "Cannot register <name>, localization service has already been initialized.".
    static void SetService(const std::string& name, std::shared_ptr<ILocalizeService> service);

    /// Changes to `languageCode` when some locale has it (true); otherwise logs "Cannot find a
    /// <code> in existing locales." and changes nothing (false).
    bool ChangeLanguageByCode(const std::string& languageCode);

    /// Makes `newLanguage` the active code, has every helper change to it in order, then raises
    /// OnLanguageChange through the main service. The active code again: nothing.
    static void InvokeLanguageChange(const std::string& newLanguage);
    /// Raises OnLanguageChange with the active code.
    static void InvokeLanguageChange();

    /// Picks the launch language and changes to it (see the header comment).
    void InitializeDefault();

protected:
    void Initialize(SetResult setResult) override;

private:
    friend class BaseLocalizeHelper;

    static void AddHelper(BaseLocalizeHelper* helper);
    static void ForgetHelper(BaseLocalizeHelper* helper);

    std::shared_ptr<ILocalizeService> mainService_;
    bool initializing_ = false;
};

} // namespace QuillmereGames::Localization
