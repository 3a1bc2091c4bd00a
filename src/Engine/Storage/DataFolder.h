#pragma once
// Where the application keeps its files: the persistent data folder (writable, kept between
// launches; the app sets it from --data-dir, tests point it at a temporary folder) and the
// read-only streaming-assets folder shipped with the content.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "Engine/Storage/Files.h"

namespace Engine {

class DataFolder {
public:
    /// Binds the persistent data folder. Stores bound to the previous folder (the preference
    /// store) reopen in the new one on their next use.
    static void SetPath(const std::filesystem::path& folder);
    /// The persistent data folder: the one set, else DefaultPath().
    static std::filesystem::path Path();
    /// $XDG_DATA_HOME/longshot, else $HOME/.local/share/longshot, else ./longshot-data.
    static std::filesystem::path DefaultPath();
    /// Changes whenever the bound folder changes, so that stores can tell they must rebind.
    static std::uint64_t Generation();
    /// Creates the persistent data folder when it does not exist.
    static FileResult EnsureExists();

    /// The read-only streaming-assets folder: StreamingAssets under the content root.
    static std::filesystem::path StreamingAssetsPath();

    /// A path inside the data folder (or the streaming-assets folder) for a relative path that
    /// came from data; empty when the name is unsafe or would leave the folder.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    static std::optional<std::filesystem::path> ResolveStreamingAsset(std::string_view relative);

    /// Forgets the folder set (the reset between tests; see RefuseDefault).
    static void Reset();

    /// Called with the default folder that a refused binding or lookup would have used.
    using RefusalHandler = std::function<void(const std::filesystem::path& withheld)>;
    /// For test support: from now on the default folder is never used, so that no test can touch
    /// the user's real saves. Reset() binds `standIn` instead of forgetting the folder; a SetPath()
    /// of the default, or a Path() while nothing is bound, calls `refused` and uses `standIn` in
    /// its place. Lasts across resets until AllowDefault().
    static void RefuseDefault(std::filesystem::path standIn, RefusalHandler refused);
    static void AllowDefault();
};

} // namespace Engine
