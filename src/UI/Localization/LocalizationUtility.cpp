/*
 * Builds the paths of the shipped and working language files, decides which codes may become part
 * of such a path, and keeps the module's marks in the preferences. Both path functions go through
 * one helper that gives nothing for a code the configuration does not list. The preferences hold
 * one digest per language and one first-run mark, and each write is saved at once. The folder
 * functions create or empty the working folder and hand failures back without logging them.
 */
#include "UI/Localization/LocalizationUtility.h"

#include <cctype>
#include <system_error>

#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Preferences.h"
#include "UI/Localization/LanguageConfig.h"

namespace QuillmereGames::Localization {

namespace fs = std::filesystem;

namespace {

// The ranges are spelled out so that the answer does not depend on the C locale; the bytes of a
// multi-byte UTF-8 character fall in neither.
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiAlphanumeric(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

std::optional<fs::path> LanguageFileIn(const fs::path& folder, std::string_view code, const LanguageConfig& config) {
    // Checked before the join: a code such as "../x" fails here, so only letters, digits, "-" and
    // "_" ever stand before ".txt".
    if (!LocalizationUtility::IsUsableLanguageCode(code, config)) {
        return std::nullopt;
    }
    return folder / (std::string(code) + ".txt");
}

} // namespace

fs::path LocalizationUtility::LocalLanguagesFolder() {
    return Engine::DataFolder::StreamingAssetsPath() / LanguagesFolderName;
}

fs::path LocalizationUtility::PersistentLanguagesFolder() {
    return Engine::DataFolder::Path() / LanguagesFolderName;
}

std::optional<fs::path> LocalizationUtility::LocalLanguageFilePath(std::string_view code,
                                                                   const LanguageConfig& config) {
    return LanguageFileIn(LocalLanguagesFolder(), code, config);
}

std::optional<fs::path> LocalizationUtility::PersistentLanguageFilePath(std::string_view code,
                                                                        const LanguageConfig& config) {
    return LanguageFileIn(PersistentLanguagesFolder(), code, config);
}

bool LocalizationUtility::IsLanguageTag(std::string_view code) {
    std::size_t at = 0;
    while (at < code.size() && IsAsciiLetter(code[at])) {
        ++at;
    }
    // For "zh-Hans" the letters stop at 2, which passes; "e" stops at 1 and "Turkish" at 7, and
    // both are refused.
    if (at < 2 || at > 3) {
        return false;
    }
    while (at < code.size()) {
        if (code[at] != '-' && code[at] != '_') {
            return false;
        }
        // Steps over the separator first, so at - start is the subtag's length: 7 - 3 = 4 for
        // "Hans" in "zh-Hans", and 0 for "en-", which is refused.
        const std::size_t start = ++at;
        while (at < code.size() && IsAsciiAlphanumeric(code[at])) {
            ++at;
        }
        if (at - start < 1 || at - start > 8) {
            return false;
        }
    }
    return true;
}

bool LocalizationUtility::IsUsableLanguageCode(std::string_view code, const LanguageConfig& config) {
    return IsLanguageTag(code) && config.GetLocale(code) != nullptr;
}

std::string LocalizationUtility::ImportedKey(std::string_view code) {
    return "PlayerPrefsLangImported_" + std::string(code);
}

bool LocalizationUtility::TryGetHash(std::string_view languageCode, std::string& md5Hash) {
    // The output is overwritten in either case; a missing key and a stored empty digest both read
    // as none.
    md5Hash = Engine::Preferences::GetString(ImportedKey(languageCode), "");
    return !md5Hash.empty();
}

void LocalizationUtility::SetHash(std::string_view languageCode, std::string_view mdHash) {
    // Committed with the copy it describes: a digest lost to a crash would copy the file again,
    // one kept without its copy would trust a stale one.
    Engine::Preferences::SetString(ImportedKey(languageCode), mdHash);
    Engine::Preferences::Save();
}

Engine::FileResult LocalizationUtility::CheckRootDirectory() {
    return Engine::Files::CreateFolder(PersistentLanguagesFolder());
}

bool LocalizationUtility::IsFirstLangInitialization() {
    return Engine::Preferences::HasKey(PlayerPrefsFirstLangInitialization);
}

void LocalizationUtility::IsFirstLangInitialization(bool value) {
    // Committed at once: a mark lost to a crash would empty the working folder again.
    Engine::Preferences::SetInt(PlayerPrefsFirstLangInitialization, value ? 1 : 0);
    Engine::Preferences::Save();
}

Engine::FileResult LocalizationUtility::ResetPersistentLanguagesFolder() {
    const fs::path dataFolder = Engine::DataFolder::Path();
    // A relative or empty data folder would make the deletion below depend on the process's
    // current directory.
    if (dataFolder.empty() || !dataFolder.is_absolute()) {
        return Engine::FileResult::Failed("Cannot reset the languages folder under the data folder \"" +
                                          dataFolder.string() + "\": it is not an absolute path");
    }
    const fs::path folder = dataFolder / LanguagesFolderName;
    std::error_code ec;
    // Looks at the entry itself; fs::status would follow a link and report its target.
    const auto status = fs::symlink_status(folder, ec);
    if (!ec && fs::is_symlink(status)) {
        // Only the link goes; whatever it points at stays untouched.
        if (!fs::remove(folder, ec) || ec) {
            return Engine::FileResult::Failed("Cannot remove the link " + folder.string() + ": " + ec.message());
        }
    } else if (auto deleted = Engine::Files::DeleteFolder(folder); !deleted) {
        // Returns before the create, so a folder that could not be emptied is not reported as
        // reset.
        return deleted;
    }
    return Engine::Files::CreateFolder(folder);
}

} // namespace QuillmereGames::Localization
