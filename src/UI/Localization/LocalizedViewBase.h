#pragma once
// The base of components that keep interface labels in the active language and in the font that
// language needs. On its first enable a view initializes (its subclass sets `localizer`, the source
// of texts); on every enable it subscribes to Polyglen's OnLanguageChange and applies the
// localizer's active language at once, so a view enabled late, or disabled during a change, shows
// the current language. While disabled it hears no changes.
//
// Applying a language: OnLanguageChange(), then OnFontChange(Polyglen::SpecialFont()) unless that
// font is empty (the active code belongs to no locale). Without a localizer an enable logs the
// error "localizer is null." and applies nothing.
//
// `localizer` is not owned: give it with the lifetime of whatever owns it (SetLocalizer), so a
// localizer that has gone reads as none. Main thread only.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Lifetime.h"
#include "UI/Localization/ILocalizeHelper.h"

namespace QuillmereGames::Localization {

class LocalizedViewBase : public Engine::Component {
public:
    /// The handler subscribed to Polyglen::OnLanguageChange while the view is enabled.
    void CheckLanguageChange(const std::string& newLanguage);

    bool IsInitialized() const { return isInitialized; }
    /// The language last applied.
    const std::string& ActiveLanguage() const { return activeLanguage; }

protected:
    /// Runs once, on the first enable; expected to set the localizer.
    virtual void Initialize() = 0;
    virtual void OnFontChange(const std::string& newFont) = 0;
    virtual void OnLanguageChange() = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// The localizer, or null when none was set or its owner has gone.
    ILocalizeHelper* GetLocalizer() const { return localizerOwner.IsAlive() ? localizer : nullptr; }
    void SetLocalizer(ILocalizeHelper* helper, Engine::Lifetime owner = Engine::Lifetime::Unbound()) {
        localizer = helper;
        localizerOwner = owner;
    }

    bool isInitialized = false;
    ILocalizeHelper* localizer = nullptr;
    Engine::Lifetime localizerOwner = Engine::Lifetime::Unbound();
    std::string activeLanguage;
};

} // namespace QuillmereGames::Localization
