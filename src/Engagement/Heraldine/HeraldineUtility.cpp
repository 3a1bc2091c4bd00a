/*
 * Finds, reads and writes the packaged promotion cache. A load passes a size query, a size limit,
 * the read and the parse in turn, and a failure at one of them ends in one logged error and an
 * empty cache. A write makes the folder first and then replaces the file as a whole.
 */
#include "Engagement/Heraldine/HeraldineUtility.h"

#include <exception>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/DataFolder.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::HeraldineModule {

std::filesystem::path HeraldineUtility::LocalCacheFile() {
    return Engine::DataFolder::StreamingAssetsPath() / LocalCacheFileName;
}

LocalCache HeraldineUtility::LoadLocalCache() {
    const auto file = LocalCacheFile();
    const auto fail = [&file](std::string_view reason) {
        Engine::DeviceLog::Error("Failed to load resource: " + file.string() + "! " + std::string(reason));
        return LocalCache{};
    };
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        return fail(error.message());
    }
    // The limit is checked before the read, so an oversized file is not brought into memory; a
    // file of exactly 1048576 bytes still passes.
    if (size > MaxLocalCacheBytes) {
        return fail("the file is larger than " + std::to_string(MaxLocalCacheBytes) + " bytes");
    }
    std::string readError;
    const auto text = Engine::Files::ReadAll(file, &readError);
    if (!text) {
        return fail(readError.empty() ? std::string("the file does not exist") : readError);
    }
    try {
        return ParseLocalCache(*text);
    } catch (const std::exception& parseError) {
        return fail(parseError.what());
    }
}

Engine::FileResult HeraldineUtility::WriteLocalCache(const LocalCache& cache) {
    const auto file = LocalCacheFile();
    if (auto made = EnsureDirectory(file); !made) {
        return made;
    }
    return Engine::Files::WriteAtomic(file, nlohmann::json(cache).dump(2) + "\n");
}

Engine::FileResult HeraldineUtility::EnsureDirectory(const std::filesystem::path& file) {
    const auto folder = file.parent_path();
    // A bare file name has an empty parent path, which leaves nothing to create and counts as
    // success.
    if (Utilities::IsBlank(folder.string()) || Engine::Files::IsFolder(folder)) {
        return Engine::FileResult::Ok();
    }
    return Engine::Files::CreateFolder(folder);
}

} // namespace QuillmereGames::HeraldineModule
