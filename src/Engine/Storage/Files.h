#pragma once
// Whole-file operations for the data and content folders. A replace never leaves a torn file: the
// bytes go to a temporary file in the same folder, are flushed, and the temporary file is renamed
// over the old one; any failure before the rename leaves the old file as it was. Errors are
// returned, never thrown, and nothing here writes to the device log (callers own their messages).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The outcome of a file operation: success, or the reason it failed.
struct FileResult {
    bool ok = true;
    std::string error;
    /// A create-only operation failed because the name was taken (nothing was changed).
    bool nameTaken = false;

    explicit operator bool() const { return ok; }
    static FileResult Ok() { return {}; }
    static FileResult Failed(std::string reason) { return {false, std::move(reason)}; }
};

/// What Files::RemoveLeftoverTemporaries found.
struct LeftoverSweep {
    std::vector<std::filesystem::path> removed;
    /// One line per leftover that could not be removed.
    std::vector<std::string> errors;
};

class Files {
public:
    /// The whole file; empty when there is no file. When the file exists but cannot be read, also
    /// empty, with the reason in `error` (which is cleared otherwise).
    static std::optional<std::string> ReadAll(const std::filesystem::path& file, std::string* error = nullptr);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& file,
                                                                 std::string* error = nullptr);

    /// Replaces `file` with `bytes` atomically (temporary file, fsync, rename, fsync of the folder).
    /// Missing parent folders are created. On failure the old file, if any, is untouched and the
    /// temporary file is gone. A failed sync of the folder after the rename is not a failure: the
    /// new contents are in place and whole; only their survival of a power loss is not assured.
    static FileResult WriteAtomic(const std::filesystem::path& file, std::string_view bytes);
    static FileResult WriteAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

    /// Creates `file` with `bytes` only when nothing has that name: a whole, flushed temporary file
    /// is linked into place, which fails (nameTaken) when the name is taken, so an existing entry
    /// is never replaced, not even by a writer racing this one.
    static FileResult WriteNew(const std::filesystem::path& file, std::string_view bytes);
    /// Renames `from` to `to` only when nothing has the name `to` (nameTaken otherwise); `from`
    /// stays where it is on every failure.
    static FileResult MoveNew(const std::filesystem::path& from, const std::filesystem::path& to);

    /// Whether `name` is the name of a temporary file of WriteAtomic or WriteNew
    /// (".<target>.tmp-<process id>-<count>").
    static bool IsTemporaryName(std::string_view name);
    /// Removes the temporary files that writers killed before their rename left in `folder` and
    /// its subfolders (symbolic links are not followed). Temporaries of this process are left
    /// alone, as a write may be under way; call it where no other process writes in the folder
    /// (under its FolderLock) and it finds only the dead ones.
    static LeftoverSweep RemoveLeftoverTemporaries(const std::filesystem::path& folder);

    /// Removes a file; a missing file is success.
    static FileResult Delete(const std::filesystem::path& file);
    /// Removes a folder with everything in it; a missing folder is success.
    static FileResult DeleteFolder(const std::filesystem::path& folder);
    /// Creates a folder and its missing parents; an existing folder is success.
    static FileResult CreateFolder(const std::filesystem::path& folder);

    static bool Exists(const std::filesystem::path& path);
    static bool IsFile(const std::filesystem::path& path);
    static bool IsFolder(const std::filesystem::path& path);
    /// Names of the entries directly inside `folder`, sorted; empty when it does not exist.
    static std::vector<std::string> List(const std::filesystem::path& folder);
};

} // namespace Engine
