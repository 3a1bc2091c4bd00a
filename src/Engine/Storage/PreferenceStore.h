#pragma once
// One preference database: typed values (32-bit int, float, string) by key, kept in SQLite.
// Writes are visible to reads at once and reach the disk only with Save(), which commits every
// change since the last Save in one transaction: a crash loses the unsaved changes and never
// leaves a torn store. Closing the store without Save drops the unsaved changes, as a crash would.
// A file that is not a readable database, or that holds no preference table (emptied, or its table
// dropped), is moved aside under the first free aside name ("<name>.corrupt", then "<name>.corrupt.2",
// ..., see KeptAside; an older copy is never replaced), reported to the device log as an error with
// the name it got, and the store starts empty; only a missing file is a first run. Thread-safe.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace Engine {

class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    /// ReadOnly opens an existing database for reading only (tools, inspection): nothing is
    /// created, moved aside or written, and every write fails.
    enum class Access { ReadWrite, ReadOnly };

    /// Opens (or creates) the database at `file`; the folder is created when missing. A store that
    /// cannot be opened at all stays closed: reads give defaults, writes fail and are reported.
    explicit PreferenceStore(std::filesystem::path file, Access access = Access::ReadWrite);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::filesystem::path& File() const { return file_; }
    /// False when the database could not be opened; false too for a database opened read-only.
    bool IsWritable() const;

    /// The value under `key` when it holds that type; `defaultValue` when the key is absent or
    /// holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Writes a value (replacing any value of any type under the key). False, with an error in
    /// the device log and the previous value kept, when the store cannot be written or the value
    /// is a NaN float (which could not be read back as a number).
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// Commits every change since the last Save in one transaction. False, with an error in the
    /// device log, when the commit fails; the disk then holds the last committed state and the
    /// changes stay pending for the next Save.
    bool Save();
    /// Whether there are changes that Save has not committed yet.
    bool HasUnsavedChanges() const;

private:
    void Open();
    /// SQLITE_OK when the database holds the preference table; SQLITE_CORRUPT, with `failure` set,
    /// when it holds none; else the error of the lookup.
    int FindTable(std::string& failure);
    bool LoadAll();
    void SetAside(const std::string& reason);
    bool Write(std::string_view key, std::optional<Value> value);
    bool Commit();
    void CloseDatabase();

    std::filesystem::path file_;
    Access access_ = Access::ReadWrite;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::map<std::string, Value, std::less<>> values_;
    // Changes since the last commit: a value, or empty for a deleted key.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
};

} // namespace Engine
