#pragma once
// Cofferly: a named, encrypted map from string keys to stored values, read whole when opened and
// written whole by Save(). Every module that keeps state between runs opens its own store by id,
// kept either as one preference text (CofferlyPlayerPrefs) or as one file in the persistent data
// folder (CofferlyPersistentPath).
//
// What callers may rely on:
// - Opening never loses data and never fails for what is stored: nothing stored gives an empty
//   map; a stored form that cannot be read gives an empty map, reports CorruptedFile once to the
//   error handler, and is first kept aside ("<id>.cofferly.corrupt", or the preference
//   "<id>_corrupt") so that no later save destroys the only copy. A copy kept aside is never
//   replaced: a later unreadable form takes the next free name ("<id>_corrupt.2", ...; see
//   Engine::KeptAside), and each keeping-aside is an error line naming where the copy went.
// - A save writes the complete map or nothing: files are replaced atomically, preference stores
//   commit in one transaction. A save that fails reports Unknown (write) or CorruptedFile
//   (encoding), returns false, and leaves the previous stored form.
// - The asynchronous openings decode on worker tasks and complete on the main thread, in a later
//   frame; the error handler runs on the main thread too, just before completion.
// - A store is used by one thread at a time (the main thread); it takes no locks.

#include "Engine/Core/AsyncOperation.h"
#include "Engine/Storage/KeptAside.h"
#include "Foundation/Storage/StoredConvert.h"
#include "Foundation/Storage/StoredValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace QuillmereGames {

enum class CofferlyError : std::int32_t {
    Unknown = 0,
    CorruptedFile = 1,
};

/// "Unknown" or "CorruptedFile".
std::string_view ToString(CofferlyError error);

using CofferlyErrorHandler = std::function<void(CofferlyError)>;

/// A stored value read as another type than the one it holds.
class CofferlyTypeMismatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A store that cannot be opened at all: its id cannot name a file, or its file exists but
/// cannot be read (opening it empty would let the next save destroy it).
class CofferlyOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Cofferly;

/// The task of an asynchronous opening; its value is the open store.
using CofferlyTask = std::shared_ptr<Engine::AsyncResult<std::shared_ptr<Cofferly>>>;

class Cofferly {
public:
    virtual ~Cofferly();
    Cofferly(const Cofferly&) = delete;
    Cofferly& operator=(const Cofferly&) = delete;

    /// A preference-backed store, read now. Any text is a valid id (it is only a preference key).
    static std::shared_ptr<Cofferly> PlayerPrefs(std::string id, CofferlyErrorHandler onError, bool autosave);
    /// Reads the preference text now and decodes it on a worker task.
    static CofferlyTask PlayerPrefsAsync(std::string id, CofferlyErrorHandler onError, bool autosave);
    /// A file-backed store, read now. Throws CofferlyOpenError for an id that is not a safe file
    /// name (CofferlyUtils::IsValidFileId) or a file that exists but cannot be read.
    static std::shared_ptr<Cofferly> PersistentPath(std::string id, CofferlyErrorHandler onError, bool autosave);
    /// Reads and decodes the file on a worker task; the same failures fail the task.
    static CofferlyTask PersistentPathAsync(std::string id, CofferlyErrorHandler onError, bool autosave);

    /// The stored value as T, or `defaultValue` when the key is absent (the key is not added). A
    /// stored null reads as the empty value of a type that can be empty (string, vector, map,
    /// optional, record). Throws CofferlyTypeMismatch when the value is of another type.
    template <Storable T>
    T Get(std::string_view key, T defaultValue) const {
        const auto found = storedValues.find(key);
        if (found == storedValues.end()) {
            return defaultValue;
        }
        std::optional<T> value = FromStoredValue<T>(found->second);
        if (!value.has_value()) {
            ThrowTypeMismatch(key, found->second, DeclaredTypeOf<T>());
        }
        return std::move(*value);
    }
    template <Storable T>
    T Get(std::string_view key) const {
        return Get<T>(key, T{});
    }
    std::string Get(std::string_view key, const char* defaultValue) const {
        return Get<std::string>(key, std::string(defaultValue));
    }

    /// Adds or replaces the value; saves the whole store at once when autoSave is on.
    template <Storable T>
    void Set(std::string_view key, const T& value) {
        Put(key, ToStoredValue(value));
    }
    void Set(std::string_view key, const char* value) { Put(key, StoredValue(std::string(value))); }

    bool Has(std::string_view key) const;

    /// Writes the whole map. True when the new stored form is in place; false, with the previous
    /// stored form left, when it could not be encoded or written (reported to ErrorCallback).
    bool Save();

    const std::string& Id() const { return id; }

    CofferlyErrorHandler ErrorCallback;
    bool autoSave = false;
    /// Owners remove keys here directly; the change reaches storage with the next Save().
    StoredMap storedValues;
    const std::string id;

protected:
    Cofferly(std::string id, CofferlyErrorHandler onError, bool autosave);

    /// Replaces the stored form with `storedForm` (salt, IV, ciphertext) as one step; the reason
    /// when it failed, the previous form then being left.
    virtual std::optional<std::string> WriteStoredForm(std::span<const std::uint8_t> storedForm) = 0;
    /// Copies an unreadable stored form (as it was read) under the first free aside name of the
    /// store (Engine::KeptAside), never over an earlier copy; the name it got, or why it failed.
    virtual Engine::KeptAside::Placement WriteCorruptCopy(std::string_view unreadable) = 0;
    /// The store's first aside name, for the log.
    virtual std::string CorruptCopyName() const = 0;
    /// The class name used in the line of a failed write.
    virtual std::string_view KindName() const = 0;

private:
    friend class CofferlyOpening;

    void Put(std::string_view key, StoredValue value);
    /// After a failed load: the log line, the aside copy (kept pending when it fails, so that the
    /// next save tries again before it overwrites), then CorruptedFile.
    void AfterFailedLoad(std::string_view reason, std::string unreadable);
    /// Copies aside an unreadable form that waits for it; the reason when that failed (the form
    /// then still waits), none when nothing waits any more.
    std::optional<std::string> KeepAsidePending();
    /// Calls ErrorCallback when it is set; an exception of the handler is logged, not passed on.
    void Report(CofferlyError error);
    [[noreturn]] void ThrowTypeMismatch(std::string_view key, const StoredValue& stored,
                                        const DeclaredType& requested) const;

    std::optional<std::string> unkeptCorruptForm_;
};

} // namespace QuillmereGames
