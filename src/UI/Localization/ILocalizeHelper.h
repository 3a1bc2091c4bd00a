#pragma once
// Something that holds the texts of one language at a time and answers look-ups by key. Every
// helper follows the localization module's language (Polyglen::InvokeLanguageChange calls Change).

#include <string>
#include <string_view>

#include "Engine/Device/Device.h"

namespace QuillmereGames::Localization {

class ILocalizeHelper {
public:
    virtual ~ILocalizeHelper() = default;

    /// The code of the language whose texts the helper holds.
    virtual std::string ActiveLanguage() const = 0;
    /// Picks the saved language, else the system language, and changes to it.
    virtual void InitializeDefault() = 0;
    virtual void Change(const std::string& newLanguage) = 0;
    virtual void ChangeBySystemLanguage(Engine::SystemLanguage language) = 0;
    /// The key's text, else `fallback`.
    virtual std::string Get(std::string_view key, std::string_view fallback) const = 0;
    /// True with the key's text; false with an empty `value` when there is none.
    virtual bool TryGet(std::string_view key, std::string& value) const = 0;
};

} // namespace QuillmereGames::Localization
