#pragma once
// Test hook for the storage layer: lets a test make one step of a file replace or a preference
// write fail, to show that every step leaves the stored data whole. Nothing outside tests sets it.

#include <filesystem>
#include <functional>

namespace Engine {

enum class StorageStep {
    CreateTemp,       // creating the temporary file next to the target
    Write,            // writing the bytes (fails after part of them were written)
    SyncFile,         // fsync of the temporary file
    Rename,           // rename over the target
    SyncFolder,       // fsync of the folder after the rename
    PreferenceWrite,  // a Set or Delete on the preference store
    PreferenceCommit, // the commit of Save, after every change was written into the transaction
};

class StorageFaults {
public:
    /// `fails` is asked at every step with the file involved; returning true makes that step fail.
    using Hook = std::function<bool(StorageStep step, const std::filesystem::path& file)>;

    static void Set(Hook fails);
    static void Clear();
    /// True when the installed hook wants `step` to fail for `file`.
    static bool ShouldFail(StorageStep step, const std::filesystem::path& file);
};

} // namespace Engine
