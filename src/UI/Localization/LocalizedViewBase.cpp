/*
 * Ties a view to the language event while it is enabled and applies the current language at each
 * enable. Initialize comes first because the localizer it sets is asked for the active language
 * right after the subscription. The event and the enable share CheckLanguageChange, so both apply
 * texts first and then the font.
 */
#include "UI/Localization/LocalizedViewBase.h"

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::Localization {

void LocalizedViewBase::OnEnable() {
    if (!isInitialized) {
        // Set before the call, so an enable that happens inside Initialize does not run it twice.
        isInitialized = true;
        Initialize();
    }
    Polyglen::OnLanguageChange().Subscribe(
        Utilities::GameEvent<std::string>::EventCallback(this, &LocalizedViewBase::CheckLanguageChange));
    if (ILocalizeHelper* helper = GetLocalizer()) {
        CheckLanguageChange(helper->ActiveLanguage());
    } else {
        const Engine::Object* object = GetObject();
        Engine::DeviceLog::Write(Engine::LogType::Error, "localizer is null.", {},
                                 object != nullptr ? std::string_view(object->Name()) : std::string_view());
    }
}

void LocalizedViewBase::OnDisable() {
    // Names the same object and method as the callback in OnEnable, to match that subscription.
    Polyglen::OnLanguageChange().Unsubscribe(
        Utilities::GameEvent<std::string>::EventCallback(this, &LocalizedViewBase::CheckLanguageChange));
}

void LocalizedViewBase::CheckLanguageChange(const std::string& newLanguage) {
    activeLanguage = newLanguage;
    OnLanguageChange();
    const std::string font = Polyglen::SpecialFont();
    if (!font.empty()) {
        OnFontChange(font);
    }
}

} // namespace QuillmereGames::Localization
