/*
 * Keeps the whole table in memory and uses SQLite only to load it on opening and to commit
 * changes. Reads are answered from values_; a write changes values_ and records the same change in
 * pending_, which Save replays in one transaction and then clears. Opening checks the file, looks
 * for the table, loads the rows, and on damage moves the file away and tries once more with a
 * fresh one. The public methods that touch this state take mutex_, which is not recursive, so the
 * private helpers run under the caller's lock and must not call back into them.
 */
#include "Engine/Storage/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/KeptAside.h"
#include "Engine/Storage/StorageFaults.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// The type tag stored with each value, so that a key keeps the type it was written with.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with: 3.0 stays a REAL and does not become an INTEGER. LoadAll depends on this when it
// compares the class with the type tag.
constexpr const char* CreateTable = "CREATE TABLE IF NOT EXISTS preferences ("
                                    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// SQLite's own limit on one string; longer keys or texts could not be bound.
constexpr std::size_t MaxBytes = 1'000'000'000;

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, which is SQLITE_CORRUPT. Comparing the full code would miss such variants.
bool IsUnreadable(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// One prepared statement, finalized on every path out.
class Statement {
public:
    // When preparing fails, stmt_ stays null and finalizing it does nothing. Callers check
    // PrepareCode before they step the statement.
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareCode() const { return code_; }
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// An open that fails may leave no handle at all, and then only the general text for the code is
// available. With a handle, the text is that of its latest call, so it must be read before another
// call on it.
std::string ErrorText(sqlite3* db, int code) {
    return db != nullptr ? fmt::format("{} ({})", sqlite3_errmsg(db), code)
                         : fmt::format("{} ({})", sqlite3_errstr(code), code);
}

// The value under `key` when it holds a T; null when the key is absent or holds another type.
template <class T, class Values>
const T* Find(const Values& values, std::string_view key) {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string.
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

} // namespace

PreferenceStore::PreferenceStore(fs::path file, Access access) : file_(std::move(file)), access_(access) {
    std::lock_guard lock(mutex_);
    Open();
}

PreferenceStore::~PreferenceStore() {
    std::lock_guard lock(mutex_);
    CloseDatabase();
}

// Setting db_ to null makes a second call harmless and marks the store as closed for the write
// paths and IsWritable.
void PreferenceStore::CloseDatabase() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Ends with the rows loaded and db_ open, or with db_ null and values_ empty. The steps go from
// the file to its contents: integrity, then the table, then the rows.
void PreferenceStore::Open() {
    std::error_code ec;
    bool writable = access_ == Access::ReadWrite;
    if (writable && file_.has_parent_path()) {
        // An error here is not reported on its own; if the folder is still missing, opening the
        // database fails and is logged.
        fs::create_directories(file_.parent_path(), ec);
    }
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    // A database that is unreadable is set aside once, and the fresh one opened in its place.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Only a missing file is a first run; a file without the table lost what it held.
        const bool existed = Files::Exists(file_);
        // SQLite can hand back a handle even when opening fails, so the failure path reads the
        // error text from it first and then closes it.
        int code = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
        if (code != SQLITE_OK) {
            DeviceLog::Error(fmt::format("Preferences: cannot open {}: {}", file_.string(), ErrorText(db_, code)));
            CloseDatabase();
            return;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 1000);
        // SQLite may fall back to read-only access when the file cannot be written, even though
        // read-write was asked for. The flag therefore comes from the open database, not from
        // access_.
        readOnly_ = sqlite3_db_readonly(db_, "main") == 1;

        std::string failure;
        code = Exec(db_, "PRAGMA synchronous=FULL");
        if (code == SQLITE_OK) {
            // Opening does not read the file's contents, so a file that is no database shows up in
            // the statements run after it. quick_check gives a single row "ok" for a sound
            // database, or else rows that describe problems, of which the first becomes the
            // reason.
            Statement check(db_, "PRAGMA quick_check");
            code = check.PrepareCode();
            if (code == SQLITE_OK) {
                code = sqlite3_step(check.Get());
                if (code == SQLITE_ROW) {
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
                    if (text == nullptr || std::string_view(text) != "ok") {
                        code = SQLITE_CORRUPT;
                        failure = text != nullptr ? text : "integrity check failed";
                    } else {
                        code = SQLITE_OK;
                    }
                }
            }
        }
        // This must come before CREATE TABLE, which would give an emptied file a new table and
        // hide the loss. After a file is set aside, the second round finds no file, so existed is
        // false and the table is simply created.
        if (code == SQLITE_OK && existed) {
            code = FindTable(failure);
        }
        if (code == SQLITE_OK && !readOnly_) {
            code = Exec(db_, CreateTable);
        }
        // A table that lacks one of the expected columns fails here too, because the SELECT cannot
        // be prepared.
        if (code == SQLITE_OK && !LoadAll()) {
            code = SQLITE_CORRUPT;
            failure = "the preferences table cannot be read";
        }
        if (code == SQLITE_OK) {
            if (readOnly_ && writable) {
                DeviceLog::Warning(
                    fmt::format("Preferences: {} is read-only; changes cannot be saved", file_.string()));
            }
            return;
        }
        if (failure.empty()) {
            failure = ErrorText(db_, code);
        }
        values_.clear();
        // A file is set aside only for damage, on the first attempt and with read-write access.
        // Other errors, such as a database locked by another process, say nothing about its
        // contents, so the file stays where it is.
        if (!IsUnreadable(code) || attempt > 0 || !writable) {
            DeviceLog::Error(fmt::format("Preferences: cannot open {}: {}", file_.string(), failure));
            CloseDatabase();
            return;
        }
        // The handle is closed before the move, so that it does not stay open on the file under
        // its aside name.
        CloseDatabase();
        SetAside(failure);
        if (Files::Exists(file_)) {
            // Could not be moved aside: better closed than overwriting what may still be rescued.
            return;
        }
    }
}

int PreferenceStore::FindTable(std::string& failure) {
    Statement find(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences'");
    int code = find.PrepareCode();
    if (code != SQLITE_OK) {
        return code;
    }
    code = sqlite3_step(find.Get());
    if (code == SQLITE_ROW) {
        return SQLITE_OK;
    }
    if (code == SQLITE_DONE) {
        failure = "it holds no preferences table";
        // Reporting the missing table as corruption makes IsUnreadable accept it, so Open sets the
        // file aside as it does a damaged one.
        return SQLITE_CORRUPT;
    }
    return code;
}

// Expects values_ to be empty. Rows of an unexpected shape are skipped and counted, and the load
// still succeeds; a failed prepare or step gives false with values_ empty. Skipped rows stay in
// the database until their key is written or deleted, or all keys are.
bool PreferenceStore::LoadAll() {
    Statement select(db_, "SELECT key, type, value FROM preferences");
    if (select.PrepareCode() != SQLITE_OK) {
        return false;
    }
    std::size_t skipped = 0;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select.Get())) == SQLITE_ROW) {
        auto* stmt = select.Get();
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        // The length comes from SQLite and not from a terminator, so a key with a zero byte inside
        // is not cut short.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        // Read as 64 bits, so that an outsized tag cannot wrap into a valid one: 4294967296 cut to
        // 32 bits would be 0, the tag for Int.
        auto type = sqlite3_column_int64(stmt, 1);
        auto storage = sqlite3_column_type(stmt, 2);
        if (type == static_cast<int>(StoredType::Int) && storage == SQLITE_INTEGER) {
            auto value = sqlite3_column_int64(stmt, 2);
            // Casting would change the number without notice: 3000000000 would turn into
            // -1294967296. Such a row is skipped, and the key reads as absent.
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                ++skipped;
                continue;
            }
            values_[key] = static_cast<std::int32_t>(value);
        } else if (type == static_cast<int>(StoredType::Float) && storage == SQLITE_FLOAT) {
            // Commit widened the float to a double, which is exact, so narrowing it again gives
            // back the value that was written.
            values_[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else if (type == static_cast<int>(StoredType::String) && storage == SQLITE_TEXT) {
            values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
        } else {
            ++skipped;
        }
    }
    // The loop ended on an error, not at the last row. The rows read so far are dropped, so a
    // partial set is never taken for the whole.
    if (code != SQLITE_DONE) {
        values_.clear();
        return false;
    }
    if (skipped > 0) {
        DeviceLog::Warning(fmt::format("Preferences: ignored {} unreadable entries in {}", skipped, file_.string()));
    }
    return true;
}

// Moves the database and its journals under one aside name. It returns nothing: Open learns
// whether the move worked by checking if the file is still there.
void PreferenceStore::SetAside(const std::string& reason) {
    static constexpr const char* companions[] = {"-journal", "-wal"};
    // For "p.sqlite", an existing "p.sqlite.corrupt-wal" is enough to rule out "p.sqlite.corrupt",
    // and the search goes on to "p.sqlite.corrupt.2".
    auto placed = KeptAside::Place(file_.string() + ".corrupt", [&](const std::string& name, std::string& error) {
        // A name is free only when its journals' names are free too: they go with the file.
        for (const char* suffix : companions) {
            if (Files::Exists(name + suffix)) {
                return KeptAside::Attempt::Taken;
            }
        }
        auto moved = Files::MoveNew(file_, name);
        if (moved) {
            return KeptAside::Attempt::Placed;
        }
        error = moved.error;
        return moved.nameTaken ? KeptAside::Attempt::Taken : KeptAside::Attempt::Failed;
    });
    if (!placed) {
        DeviceLog::Error(fmt::format("Preferences: {} is not a readable database ({}) and could not be kept aside: {}",
                                     file_.string(), reason, placed.error));
        return;
    }
    // A journal left beside the damaged file belongs to it; left in place it would be played
    // back into the fresh database.
    for (const char* suffix : companions) {
        auto companion = fs::path(file_.string() + suffix);
        if (Files::Exists(companion)) {
            // SQLite finds a journal by the database name plus the suffix, so "-wal" must follow
            // the full aside name for the kept copy to be opened with its journal.
            Files::MoveNew(companion, placed.name + suffix);
        }
    }
    std::error_code ec;
    // The "-shm" file is just an index that SQLite rebuilds from the write-ahead log, so it is
    // removed and not kept.
    fs::remove(fs::path(file_.string() + "-shm"), ec);
    DeviceLog::Error(fmt::format("Preferences: {} is not a readable database ({}); kept aside as {}, starting empty",
                                 file_.string(), reason, placed.name));
}

bool PreferenceStore::IsWritable() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr && !readOnly_;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto* value = Find<std::int32_t>(values_, key);
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto* value = Find<float>(values_, key);
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto* value = Find<std::string>(values_, key);
    // The text is returned as a copy, since another thread may change or erase the entry once the
    // lock is released.
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    return Write(key, Value(value));
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite stores a NaN as NULL, and LoadAll would then skip the row because its storage class
    // is not a float.
    if (std::isnan(value)) {
        DeviceLog::Error(fmt::format("Preferences: cannot write '{}': the value is not a number", key));
        return false;
    }
    return Write(key, Value(value));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, Value(std::string(value)));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    // The empty optional stands for a deletion. Deleting an absent key also succeeds and still
    // counts as an unsaved change.
    return Write(key, std::nullopt);
}

bool PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (db_ == nullptr || readOnly_ || StorageFaults::ShouldFail(StorageStep::PreferenceWrite, file_)) {
        DeviceLog::Error(fmt::format("Preferences: cannot delete all keys: {} cannot be written", file_.string()));
        return false;
    }
    values_.clear();
    // Earlier changes are void once everything goes, while later ones must survive. After SetInt
    // a, DeleteAll, SetInt b, pending_ holds just b; Commit empties the table and then inserts b.
    pending_.clear();
    pendingDeleteAll_ = true;
    return true;
}

// All checks come before the first change, so a refused write leaves both values_ and pending_ as
// they were.
bool PreferenceStore::Write(std::string_view key, std::optional<Value> value) {
    std::lock_guard lock(mutex_);
    auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    // The limit also keeps the sizes within int, to which Commit casts them: 1,000,000,000 is
    // below 2,147,483,647.
    if (key.size() > MaxBytes || (text != nullptr && text->size() > MaxBytes)) {
        DeviceLog::Error(fmt::format("Preferences: cannot write a key or text longer than {} bytes", MaxBytes));
        return false;
    }
    if (db_ == nullptr || readOnly_ || StorageFaults::ShouldFail(StorageStep::PreferenceWrite, file_)) {
        DeviceLog::Error(fmt::format("Preferences: cannot write '{}': {} cannot be written", key, file_.string()));
        return false;
    }
    // values_ gets a copy first, because the value is moved into pending_ afterwards; the other
    // order would copy from a moved-from value.
    if (value) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(std::string(key), *value);
        } else {
            it->second = *value;
        }
    } else {
        if (auto it = values_.find(key); it != values_.end()) {
            values_.erase(it);
        }
    }
    // There is one entry per key and the latest change wins: setting a key to 1, then 2, then
    // deleting it leaves a single deletion to commit.
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        pending_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    return true;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(mutex_);
    // With nothing to commit this succeeds even when the store is closed or read-only.
    if (pending_.empty() && !pendingDeleteAll_) {
        return true;
    }
    if (db_ == nullptr || readOnly_) {
        DeviceLog::Error(fmt::format("Preferences: cannot save: {} cannot be written", file_.string()));
        return false;
    }
    if (!Commit()) {
        return false;
    }
    // Cleared only after COMMIT has succeeded, so a failed Save can be repeated with the same
    // changes.
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

bool PreferenceStore::Commit() {
    // The reason is passed in as finished text because ROLLBACK replaces the handle's error
    // message. If BEGIN itself failed there is no transaction, and the error from ROLLBACK is
    // ignored.
    auto fail = [&](std::string reason) {
        Exec(db_, "ROLLBACK");
        DeviceLog::Error(fmt::format("Preferences: cannot save {}: {}", file_.string(), reason));
        return false;
    };
    // IMMEDIATE takes the write lock at the start, so a competing writer is met here, after the
    // busy timeout, and not halfway through the rows.
    int code = Exec(db_, "BEGIN IMMEDIATE");
    if (code != SQLITE_OK) {
        return fail(ErrorText(db_, code));
    }
    // The table is emptied before the pending entries are replayed, since those were made after
    // DeleteAll.
    if (pendingDeleteAll_) {
        code = Exec(db_, "DELETE FROM preferences");
        if (code != SQLITE_OK) {
            return fail(ErrorText(db_, code));
        }
    }
    Statement upsert(db_, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM preferences WHERE key = ?1");
    if (upsert.PrepareCode() != SQLITE_OK || remove.PrepareCode() != SQLITE_OK) {
        return fail(ErrorText(db_, sqlite3_errcode(db_)));
    }
    for (const auto& [key, value] : pending_) {
        auto* stmt = value ? upsert.Get() : remove.Get();
        // A statement that has been stepped must be reset before it can be bound again, and
        // resetting alone keeps the old bindings.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLITE_STATIC means SQLite does not copy the bytes. They belong to pending_, which stays
        // unchanged while the caller holds the lock.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (auto* number = std::get_if<std::int32_t>(&*value)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Int));
                sqlite3_bind_int(stmt, 3, *number);
            } else if (auto* real = std::get_if<float>(&*value)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Float));
                sqlite3_bind_double(stmt, 3, static_cast<double>(*real));
            } else {
                const auto& text = std::get<std::string>(*value);
                sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::String));
                sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        code = sqlite3_step(stmt);
        if (code != SQLITE_DONE) {
            return fail(ErrorText(db_, code));
        }
    }
    // Placed after the last row and before COMMIT, so that an injected failure has to undo a
    // complete transaction.
    if (StorageFaults::ShouldFail(StorageStep::PreferenceCommit, file_)) {
        return fail("injected failure");
    }
    code = Exec(db_, "COMMIT");
    // A COMMIT that fails, for instance because the database is busy, can leave the transaction
    // open; the rollback in fail lets the next Save begin a new one.
    if (code != SQLITE_OK) {
        return fail(ErrorText(db_, code));
    }
    return true;
}

bool PreferenceStore::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    // Writing the value a key already holds counts as a change too, because Write does not
    // compare.
    return pendingDeleteAll_ || !pending_.empty();
}

} // namespace Engine
