#pragma once
// Where the language files live and the preference keys of the localization module. The shipped
// files are read-only under the streaming-assets folder ("Languages/" + code + ".txt"); the working
// copies that are read live in the persistent data folder under the same names.
//
// A language code becomes part of a path only when it is a locale code of the configuration and
// has the form of a language tag (IsUsableLanguageCode); the path functions give nothing
// otherwise, so no code from a preference or a configuration can name a file elsewhere.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/Files.h"

namespace QuillmereGames::Localization {

class LanguageConfig;

class LocalizationUtility {
public:
    static constexpr std::string_view PrefActiveLanguage = "PrefActiveLanguage";
    static constexpr std::string_view PlayerPrefsLangImported = "PlayerPrefsLangImported_{0}";
    static constexpr std::string_view PlayerPrefsFirstLangInitialization = "PlayerPrefsFirstLangInitialization";
    /// Where the data stores are authored; not used at run time.
    static constexpr std::string_view LocalizationDataFolderPath = "Config/Localization";
    static constexpr std::string_view LanguagesFolderName = "Languages";

    /// The streaming-assets folder + "/Languages".
    static std::filesystem::path LocalLanguagesFolder();
    /// The persistent data folder + "/Languages".
    static std::filesystem::path PersistentLanguagesFolder();
    /// LocalLanguagesFolder() + "/" + code + ".txt"; none for a code that may not name a file.
    static std::optional<std::filesystem::path> LocalLanguageFilePath(std::string_view code,
                                                                      const LanguageConfig& config);
    /// PersistentLanguagesFolder() + "/" + code + ".txt"; none for a code that may not name a file.
    static std::optional<std::filesystem::path> PersistentLanguageFilePath(std::string_view code,
                                                                           const LanguageConfig& config);

    /// A code matching ^[A-Za-z]{2,3}([-_][A-Za-z0-9]{1,8})*$.
    static bool IsLanguageTag(std::string_view code);
    /// A language tag that some locale of `config` has.
    static bool IsUsableLanguageCode(std::string_view code, const LanguageConfig& config);

    /// "PlayerPrefsLangImported_" + code.
    static std::string ImportedKey(std::string_view code);
    /// The digest recorded at the last copy of the language's file (empty when none); true when
    /// it is not empty.
    static bool TryGetHash(std::string_view languageCode, std::string& md5Hash);
    /// Records the digest, committed at once.
    static void SetHash(std::string_view languageCode, std::string_view mdHash);

    /// Creates PersistentLanguagesFolder() when it does not exist.
    static Engine::FileResult CheckRootDirectory();

    /// True once the working folder was reset on the first run (the key exists).
    static bool IsFirstLangInitialization();
    /// Stores 1 or 0 under "PlayerPrefsFirstLangInitialization", committed at once.
    static void IsFirstLangInitialization(bool value);

    /// The first-run reset: deletes PersistentLanguagesFolder() with everything in it and creates
    /// it empty. Refused when the persistent data folder is empty or relative; a link in the place
    /// of the languages folder is removed, never followed.
    static Engine::FileResult ResetPersistentLanguagesFolder();
};

} // namespace QuillmereGames::Localization
