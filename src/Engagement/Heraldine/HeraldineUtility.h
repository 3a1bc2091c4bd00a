#pragma once
// The packaged cache file: packaged-assets folder + "/heraldine-cache.json", a LocalCache that maps
// promotion addresses to copies shipped with the app. The game reads it at start-up; build tooling
// writes it. Main thread (reads) or tools.

#include <filesystem>
#include <string>
#include <string_view>

#include "Engagement/Heraldine/CrossPromo.h"
#include "Engine/Storage/Files.h"

namespace QuillmereGames::HeraldineModule {

class HeraldineUtility {
public:
    static constexpr std::string_view LocalCacheFileName = "heraldine-cache.json";
    /// The longest cache file read.
    static constexpr std::size_t MaxLocalCacheBytes = std::size_t{1} << 20;

    /// The packaged cache file.
    static std::filesystem::path LocalCacheFile();
    /// The packaged cache; an empty one, with the engine log's error "Failed to load resource: " +
    /// file + "! " + the reason, when the file is missing, unreadable or does not fit.
    static LocalCache LoadLocalCache();
    /// Replaces the cache file with `cache` as JSON and a line break (tooling, never at run time).
    static Engine::FileResult WriteLocalCache(const LocalCache& cache);
    /// Creates the folder of `file` when its name is not blank and it is missing.
    static Engine::FileResult EnsureDirectory(const std::filesystem::path& file);
};

} // namespace QuillmereGames::HeraldineModule
