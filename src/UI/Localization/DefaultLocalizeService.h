#pragma once
// The localization module's main service: the texts of the active language, read from its
// language file. The shipped file (streaming assets, "Languages/" + code + ".txt") is copied to
// the persistent data folder when no copy was recorded, when the configuration's digest for it
// differs from the recorded one, when the working copy is gone, or when the working copy read does
// not have that digest (emptied or replaced; an error); the working copy is then read.
// Look-ups never fall back to another language. Main thread only.
//
// A copy is written to a temporary file and renamed over the old one; its digest is recorded only
// once the whole copy succeeded, so a failed copy keeps the old working copy and digest and the
// next load tries again. When no working copy can be read the shipped file is read instead. A
// language without a digest is copied on every load, with an error.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Foundation/Logging/Logger.h"
#include "UI/Localization/BaseLocalizeHelper.h"
#include "UI/Localization/ILocalizeService.h"
#include "UI/Localization/LanguageFile.h"

namespace QuillmereGames::Localization {

class DefaultLocalizeService : public BaseLocalizeHelper, public ILocalizeService {
public:
    static constexpr std::string_view ClassName = "DefaultLocalizeService";

    DefaultLocalizeService();

    /// The launch entry, before the first scene: registers a new service with Polyglen, which
    /// starts the module.
    static void InjectDefault();

    std::string Get(std::string_view key, std::string_view fallback) const override;
    bool TryGet(std::string_view key, std::string& value) const override;
    void InvokeLanguageChangeWhenReady() override;

    /// Copies the shipped file of `languageCode` over its working copy and, when that succeeded,
    /// records `md5Hash` as its digest. Failures are logged as plain lines.
    void ImportLanguage(const std::string& languageCode, const std::string& md5Hash);

    /// The texts of the active language.
    const LanguageFile::Translations& Translations() const { return translations; }

protected:
    void LoadData(const std::string& targetLanguageCode) override;
    void UnloadData() override {}
    std::string LoggerName() const override { return std::string(ClassName); }

private:
    /// Reads `path` into translations; false when there is no file or it cannot be used.
    bool ReadLanguageFile(const std::filesystem::path& path);
    /// Parses the bytes read from `path` into translations; false when they cannot be used.
    bool ParseLanguageFile(const std::filesystem::path& path, std::string_view bytes);

    LanguageFile::Translations translations;
    std::shared_ptr<Logging::Logger> logger_;
};

} // namespace QuillmereGames::Localization
