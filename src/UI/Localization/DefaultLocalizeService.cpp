/*
 * Serves the texts of one language from a table in memory and keeps a working copy of that
 * language's file on the device. LoadData drives the work: it compares the recorded digest with
 * the configured one, lets ImportLanguage copy the shipped file when needed, then reads and parses
 * the working copy, with the shipped file as the last resort. ParseLanguageFile fills the table
 * that Get and TryGet read. Failures are logged instead of returned, so a load that finds no
 * usable file ends with an empty table.
 */
#include "UI/Localization/DefaultLocalizeService.h"

#include <utility>

#include "Engine/Core/SafeCall.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Files.h"
#include "Foundation/Logging/LogManager.h"
#include "UI/Localization/DataUtility.h"
#include "UI/Localization/LanguageConfig.h"
#include "UI/Localization/LocalizationUtility.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::Localization {

namespace {

// Clears the flag on every way out of LoadData, early returns and exceptions included. It holds a
// reference, so the flag must outlive the scope.
struct BusyScope {
    bool& busy;
    ~BusyScope() { busy = false; }
};

} // namespace

DefaultLocalizeService::DefaultLocalizeService() : logger_(Logging::LogManager::GetLogger(ClassName)) {}

void DefaultLocalizeService::InjectDefault() {
    Polyglen::SetService(std::string(ClassName), std::make_shared<DefaultLocalizeService>());
}

std::string DefaultLocalizeService::Get(std::string_view key, std::string_view fallback) const {
    std::string text;
    // The fallback stands in for a missing key only; a stored text is returned as it is.
    return TryGet(key, text) ? text : std::string(fallback);
}

bool DefaultLocalizeService::TryGet(std::string_view key, std::string& value) const {
    if (auto it = translations.find(key); it != translations.end()) {
        value = it->second;
        return true;
    }
    value.clear();
    return false;
}

void DefaultLocalizeService::InvokeLanguageChangeWhenReady() {
    auto& event = Polyglen::OnLanguageChange();
    // Without listeners the call ends here, and nothing is remembered for one that subscribes
    // later.
    if (event.SubscriberCount() == 0) {
        return;
    }
    // A listener that throws must not stop the module's start-up.
    Engine::SafeCall([&] { event.Raise(Polyglen::ActiveLanguageCode()); });
}

// Each step returns on failure, so SetHash is reached only after the write succeeded. `md5Hash` is
// recorded as given and is not computed from the bytes copied. If the shipped file does not match
// the configured digest, LoadData finds the mismatch at the next load and copies again.
void DefaultLocalizeService::ImportLanguage(const std::string& languageCode, const std::string& md5Hash) {
    auto config = Polyglen::Config();
    if (!config) {
        Engine::DeviceLog::Log("LanguageConfig does not exist.");
        return;
    }
    auto source = LocalizationUtility::LocalLanguageFilePath(languageCode, *config);
    auto target = LocalizationUtility::PersistentLanguageFilePath(languageCode, *config);
    if (!source || !target) {
        Engine::DeviceLog::Log("The language code " + languageCode + " cannot name a language file.");
        return;
    }
    if (auto folder = LocalizationUtility::CheckRootDirectory(); !folder) {
        Engine::DeviceLog::Log(folder.error);
        return;
    }
    std::string error;
    auto bytes = Engine::Files::ReadAll(*source, &error);
    if (!bytes) {
        Engine::DeviceLog::Log(error.empty() ? "Cannot find " + source->string() : error);
        return;
    }
    if (auto written = Engine::Files::WriteAtomic(*target, *bytes); !written) {
        Engine::DeviceLog::Log(written.error);
        return;
    }
    // Only a whole copy counts: a failed one is tried again at the next load.
    LocalizationUtility::SetHash(languageCode, md5Hash);
}

void DefaultLocalizeService::LoadData(const std::string& targetLanguageCode) {
    BusyScope scope{IsBusy};
    // The old texts go first, so every early return below leaves an empty table and not the
    // previous language's texts.
    translations = {};
    auto config = Polyglen::Config();
    if (!config) {
        logger_->Error("LanguageConfig does not exist.");
        return;
    }
    auto path = LocalizationUtility::PersistentLanguageFilePath(targetLanguageCode, *config);
    if (!path) {
        logger_->Error("The language code " + targetLanguageCode + " cannot name a language file.");
        return;
    }
    std::string expected;
    if (auto it = config->Md5Hashes.find(targetLanguageCode); it != config->Md5Hashes.end()) {
        expected = it->second;
    } else {
        logger_->Error("LanguageConfig has no digest for " + targetLanguageCode +
                       ", its language file is imported anyway.");
    }
    std::string stored;
    // One reason is enough to copy: no recorded digest, a different one, or no working file. The
    // file system is asked last, only when the digests agree.
    const bool import = !LocalizationUtility::TryGetHash(targetLanguageCode, stored) || stored != expected ||
                        !Engine::Files::IsFile(*path);
    if (import) {
        ImportLanguage(targetLanguageCode, expected);
    }
    // A folder failure is logged but does not end the load, since the shipped file can still be
    // read below.
    if (auto folder = LocalizationUtility::CheckRootDirectory(); !folder) {
        logger_->Error(folder.error);
    }
    std::string error;
    auto bytes = Engine::Files::ReadAll(*path, &error);
    // The recorded digest only says which file was copied; the copy itself may have been emptied
    // or replaced since. One that was just copied is not checked again: a copy that failed leaves
    // the old one, which cannot match the new digest either.
    if (!import && !expected.empty() && (!bytes || DataUtility::Md5OfBytes(*bytes) != expected)) {
        logger_->Error("The working copy " + path->string() + " does not match the digest of the shipped file of " +
                       targetLanguageCode + "; the shipped file is copied again.");
        ImportLanguage(targetLanguageCode, expected);
        bytes = Engine::Files::ReadAll(*path, &error);
    }
    // An empty `error` means no message came with the failed read; the warning below then reports
    // the case.
    if (!bytes && !error.empty()) {
        logger_->Error(error);
    }
    if (bytes && ParseLanguageFile(*path, *bytes)) {
        return;
    }
    auto shipped = LocalizationUtility::LocalLanguageFilePath(targetLanguageCode, *config);
    logger_->Warn("Cannot read the working copy " + path->string() + ", reading the shipped language file.");
    // The parser keeps the first text of a key, so entries left in the table would win over those
    // of the shipped file.
    translations = {};
    // The null check comes first because a code that cannot name a file has no path to
    // dereference.
    if (!shipped || !ReadLanguageFile(*shipped)) {
        translations = {};
        logger_->Error("No language file of " + targetLanguageCode + " can be read.");
    }
}

bool DefaultLocalizeService::ReadLanguageFile(const std::filesystem::path& path) {
    std::string error;
    auto bytes = Engine::Files::ReadAll(path, &error);
    if (!bytes) {
        if (!error.empty()) {
            logger_->Error(error);
        }
        return false;
    }
    return ParseLanguageFile(path, *bytes);
}

// Adds to `translations` without clearing it; LoadData does that beforehand. True means that the
// encoding was accepted, not that there are entries: a file of zero bytes also gives true and
// leaves the table empty.
bool DefaultLocalizeService::ParseLanguageFile(const std::filesystem::path& path, std::string_view bytes) {
    LanguageFile::Diagnostics diagnostics;
    // A line with bytes that are not UTF-8 is named by its number: its text is not the file's.
    diagnostics.emptyTranslation = [this](std::string_view line, LanguageFile::LinePlace place) {
        logger_->Warn("Empty translation: " +
                      (place.wellFormed ? std::string(line) : "line " + std::to_string(place.number)));
    };
    diagnostics.repeatedKey = [this](std::string_view key, LanguageFile::LinePlace place) {
        logger_->Error(place.wellFormed ? std::string(key) + " key not unique."
                                        : "The key of line " + std::to_string(place.number) + " is not unique.");
    };
    TextEncoding encoding = TextEncoding::Utf8;
    if (!LanguageFile::Parse(bytes, translations, diagnostics, &encoding)) {
        logger_->Error("The language file " + path.string() + " is in " + std::string(ToString(encoding)) +
                       "; only UTF-8 is read.");
        return false;
    }
    return true;
}

} // namespace QuillmereGames::Localization
