#pragma once
// The device's language as a POSIX system states it: the environment variables LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG, read the way gettext reads them. The app sets Device::SetLanguage from
// here at launch; tests pass their own environment.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Device/Device.h"

namespace Engine {

class SystemLocale {
public:
    /// The value of an environment variable, or none when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    /// The process's own environment.
    static std::optional<std::string> ProcessEnvironment(std::string_view name);

    /// The language of a locale name of the form language[_territory][.codeset][@modifier]
    /// ("tr_TR.UTF-8" is Turkish, "zh_TW" traditional Chinese); Unknown for "C", "POSIX", an empty
    /// name or a language the device does not list.
    static SystemLanguage LanguageOfLocale(std::string_view localeName);

    /// The user's language: the locale in effect is the first set, non-empty one of LC_ALL,
    /// LC_MESSAGES and LANG. When it is "C" or "POSIX" the language is Unknown. Otherwise the first
    /// entry of the colon-separated LANGUAGE list that names a known language wins, else the
    /// locale's own language.
    static SystemLanguage FromEnvironment(const Environment& environment = ProcessEnvironment);
};

} // namespace Engine
