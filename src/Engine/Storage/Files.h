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

    explicit operator bool() const { return ok; }
    static FileResult Ok() { return {}; }
    static FileResult Failed(std::string reason) { return {false, std::move(reason)}; }
};

/// The outcome of a create-only write (Files::WriteNew).
enum class CreateOutcome {
    Created,       // the name was free and now holds the bytes
    AlreadyExists, // another file held the name; it is untouched and nothing was written
    Failed,        // see the error; nothing is left behind
};

struct CreateResult {
    CreateOutcome outcome = CreateOutcome::Created;
    std::string error;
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

    /// Writes `file` only when the name is free: the bytes go to a temporary file that is flushed
    /// and then linked under the name, which fails when the name is taken. Of several writers
    /// racing for one name exactly one creates it, and every other finds AlreadyExists with the
    /// winner's file whole in place. Missing parent folders are created; the temporary file is
    /// gone in every case.
    static CreateResult WriteNew(const std::filesystem::path& file, std::string_view bytes);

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
