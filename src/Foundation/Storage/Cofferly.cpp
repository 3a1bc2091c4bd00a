/*
 * Opens, changes and saves key-value stores kept in the preferences or in a file. Opening reads
 * the stored form and decodes it, on a worker task in the asynchronous variants, and
 * CofferlyOpening::Apply then fills the store or starts the handling of a failed load. Save
 * serializes the map, encrypts the bytes and hands them to the WriteStoredForm of the store's
 * kind. Both paths share unkeptCorruptForm_: while it holds an undecodable form that has not been
 * copied aside, Save does not write over the old data.
 */
#include "Foundation/Storage/Cofferly.h"

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Storage/BinaryRecordWriter.h"
#include "Foundation/Storage/CofferlyPersistentPath.h"
#include "Foundation/Storage/CofferlyPlayerPrefs.h"
#include "Foundation/Storage/CofferlyUtils.h"
#include "Foundation/Storage/Encryptor.h"
#include "Foundation/Storage/RecordClasses.h"

#include <fmt/format.h>

namespace QuillmereGames {

namespace {

constexpr std::string_view noSaveFileLine = "Cofferly : No save file found. Creating new one.";
constexpr std::string_view noSaveFileAsyncLine = "Cofferly> No save file found. Creating new one.";

std::string Describe(const DeclaredType& type) {
    switch (type.kind) {
    case DeclaredKind::Primitive:
        return std::string(ToString(type.primitive));
    case DeclaredKind::String:
        return "String";
    case DeclaredKind::Object:
        // An Object type that also names a primitive kind accepts that kind or null, and the text
        // says so.
        return type.primitive == ValueKind::Null ? "Object" : fmt::format("{} or Null", ToString(type.primitive));
    case DeclaredKind::Record:
        return type.record != nullptr ? type.record->Name() : "Record";
    case DeclaredKind::Array:
        // Recurses into the element type, so an array of string arrays reads "Array of Array of
        // String".
        return fmt::format("Array of {}", Describe(type.Element()));
    case DeclaredKind::Map:
        return "Map";
    }
    return "Unknown";
}

// Gives only the class name or the kind, so the stored value itself does not show up in an error
// message.
std::string Describe(const StoredValue& value) {
    if (const auto* record = value.TryGet<StoredRecord>()) {
        return record->Class().Name();
    }
    return std::string(ToString(value.Kind()));
}

// The file id is checked before anything else: an id that is not a plain file name never
// becomes a path.
std::string PathFor(const std::string& id) {
    // Logs the refusal and rethrows it as CofferlyOpenError, so callers deal with one exception
    // type for an id or a file that stops the opening.
    try {
        return CofferlyUtils::GetPersistentPath(id);
    } catch (const std::invalid_argument& error) {
        const std::string message = fmt::format("Cofferly store id {}", error.what());
        Engine::DeviceLog::Error(message);
        throw CofferlyOpenError(message);
    }
}

// A file that exists but cannot be read is not opened empty: the next save would destroy it.
std::vector<std::uint8_t> ReadStoredFile(const std::string& path) {
    try {
        return CofferlyUtils::ReadFromDisk(path);
    } catch (const std::runtime_error& error) {
        const std::string message = fmt::format("Cofferly> The store is not opened: {}", error.what());
        Engine::DeviceLog::Error(message);
        throw CofferlyOpenError(message);
    }
}

// What a worker task hands back to the main thread: the map, or why the stored form was unreadable
// together with that form as it was read (for the aside copy).
struct Decoded {
    // Set only by the file worker. Apply then leaves the store empty and reports no error, since
    // having nothing stored is not a failure.
    bool nothingStored = false;
    CofferlyDecodeResult result;
    // Filled only when decoding failed.
    std::string unreadable;
};

} // namespace

// The steps of an opening that touch a store's private state; always on the thread that owns the
// store (the caller's, or the main thread when a worker task has finished).
class CofferlyOpening {
public:
    static void Apply(Cofferly& store, Decoded decoded) {
        if (decoded.nothingStored) {
            return;
        }
        if (decoded.result.Ok()) {
            store.storedValues = std::move(decoded.result.map);
            return;
        }
        // The store's map is left alone here, so a newly opened store stays empty but usable.
        store.AfterFailedLoad(decoded.result.error, std::move(decoded.unreadable));
    }
};

namespace {

Decoded DecodeText(std::string text) {
    Decoded decoded;
    decoded.result = CofferlyUtils::Decode(std::string_view(text));
    // The text may be moved only after decoding, which reads it through a view.
    if (!decoded.result.Ok()) {
        decoded.unreadable = std::move(text);
    }
    return decoded;
}

Decoded DecodeBytes(std::vector<std::uint8_t> bytes) {
    Decoded decoded;
    decoded.result = CofferlyUtils::Decode(std::span<const std::uint8_t>(bytes));
    if (!decoded.result.Ok()) {
        decoded.unreadable.assign(bytes.begin(), bytes.end());
    }
    return decoded;
}

// Completes `task` with `store` once the worker's decoding has come back to the main thread: the
// store's state and its error handler are touched there only.
void FinishOnMainThread(const std::shared_ptr<Engine::AsyncResult<Decoded>>& work, CofferlyTask task,
                        std::shared_ptr<Cofferly> store) {
    // The callback reaches the result through its argument: holding `work` itself would make a
    // cycle that outlives a task dropped by a reset.
    work->OnCompleted([task = std::move(task), store = std::move(store)](Engine::AsyncOperation& operation) {
        // The cast holds because the callback is registered on an AsyncResult<Decoded> and is
        // handed that same operation.
        auto& done = static_cast<Engine::AsyncResult<Decoded>&>(operation);
        // Checked before the result is read. The task takes over the error, and no store is
        // delivered.
        if (done.Failed()) {
            task->SetError(done.Error());
            return;
        }
        Decoded decoded = done.Result();
        if (decoded.nothingStored) {
            Engine::DeviceLog::Log(noSaveFileAsyncLine);
        }
        // Applied before the task completes, so whoever receives the store finds its map loaded
        // and any load error already reported.
        CofferlyOpening::Apply(*store, std::move(decoded));
        task->SetResult(std::shared_ptr<Cofferly>(store));
    });
}

} // namespace

std::string_view ToString(CofferlyError error) {
    switch (error) {
    case CofferlyError::Unknown:
        return "Unknown";
    case CofferlyError::CorruptedFile:
        return "CorruptedFile";
    }
    return "Unknown";
}

Cofferly::Cofferly(std::string id, CofferlyErrorHandler onError, bool autosave)
    : ErrorCallback(std::move(onError)), autoSave(autosave), id(std::move(id)) {}

Cofferly::~Cofferly() = default;

std::shared_ptr<Cofferly> Cofferly::PlayerPrefs(std::string id, CofferlyErrorHandler onError, bool autosave) {
    CofferlyUtils::EnsureKeyPhrase();
    auto store = std::make_shared<CofferlyPlayerPrefs>(std::move(id), std::move(onError), autosave);
    // The id was moved into the store above, so it has to be read from there.
    std::string text = Engine::Preferences::GetString(store->id);
    if (text.empty()) {
        Engine::DeviceLog::Log(noSaveFileLine);
        return store;
    }
    CofferlyOpening::Apply(*store, DecodeText(std::move(text)));
    return store;
}

CofferlyTask Cofferly::PlayerPrefsAsync(std::string id, CofferlyErrorHandler onError, bool autosave) {
    CofferlyUtils::EnsureKeyPhrase();
    auto task = std::make_shared<Engine::AsyncResult<std::shared_ptr<Cofferly>>>();
    auto store = std::make_shared<CofferlyPlayerPrefs>(std::move(id), std::move(onError), autosave);
    // The preferences are read on the calling thread; only the decoding goes to the worker.
    std::string text = Engine::Preferences::GetString(store->id);
    if (text.empty()) {
        // With nothing to decode, the task is still completed through the dispatcher, not directly
        // in this call.
        Engine::MainThreadDispatcher::Enqueue([task, store] {
            Engine::DeviceLog::Log(noSaveFileAsyncLine);
            task->SetResult(std::shared_ptr<Cofferly>(store));
        });
        return task;
    }
    auto work = Engine::Tasks::Run([text = std::move(text)]() mutable { return DecodeText(std::move(text)); });
    FinishOnMainThread(work, task, std::move(store));
    return task;
}

std::shared_ptr<Cofferly> Cofferly::PersistentPath(std::string id, CofferlyErrorHandler onError, bool autosave) {
    // Comes first because id is moved into the store below. A refused id or an unreadable file
    // throws before any store exists.
    std::string path = PathFor(id);
    CofferlyUtils::EnsureKeyPhrase();
    std::vector<std::uint8_t> bytes = ReadStoredFile(path);
    Engine::DeviceLog::Log(fmt::format("Cofferly> Path: {0}", path));
    auto store = std::make_shared<CofferlyPersistentPath>(std::move(id), std::move(path), std::move(onError), autosave);
    if (!bytes.empty()) {
        CofferlyOpening::Apply(*store, DecodeBytes(std::move(bytes)));
    }
    return store;
}

CofferlyTask Cofferly::PersistentPathAsync(std::string id, CofferlyErrorHandler onError, bool autosave) {
    // A bad id throws out of this call directly and does not arrive through the returned task. The
    // file itself is read later, inside the worker.
    std::string path = PathFor(id);
    CofferlyUtils::EnsureKeyPhrase();
    Engine::DeviceLog::Log(path);
    auto task = std::make_shared<Engine::AsyncResult<std::shared_ptr<Cofferly>>>();
    // The path is copied here because the worker's lambda takes it by move just below.
    auto store = std::make_shared<CofferlyPersistentPath>(std::move(id), path, std::move(onError), autosave);
    auto work = Engine::Tasks::Run([path = std::move(path)] {
        std::vector<std::uint8_t> bytes = ReadStoredFile(path);
        // No bytes means there is nothing to decode, so the decoder is skipped and an empty store
        // is not treated as corrupt.
        if (bytes.empty()) {
            Decoded decoded;
            decoded.nothingStored = true;
            return decoded;
        }
        return DecodeBytes(std::move(bytes));
    });
    FinishOnMainThread(work, task, std::move(store));
    return task;
}

// True as well for a key whose stored value is null.
bool Cofferly::Has(std::string_view key) const {
    return storedValues.find(key) != storedValues.end();
}

// Replaces the value of an existing key. With autoSave on, each call writes the whole store, and a
// failed save is made known through the error handler, not to the caller of Put.
void Cofferly::Put(std::string_view key, StoredValue value) {
    storedValues.insert_or_assign(std::string(key), std::move(value));
    if (autoSave) {
        Save();
    }
}

void Cofferly::ThrowTypeMismatch(std::string_view key, const StoredValue& stored, const DeclaredType& requested) const {
    throw CofferlyTypeMismatch(fmt::format("Cofferly \"{}\": the value of \"{}\" is {}, not {}", id, key,
                                           Describe(stored), Describe(requested)));
}

// The stored form is touched only after serializing and encrypting have both succeeded, so a
// failure in either leaves the previous save as it was. The handler gets CorruptedFile for those
// two steps and Unknown when keeping the old form aside or writing the new one fails.
bool Cofferly::Save() {
    CofferlyUtils::EnsureKeyPhrase();
    auto message = BinaryRecordWriter::Write(storedValues);
    if (!message) {
        Engine::DeviceLog::Log(fmt::format("Error raised at serialization process {0}", message.Message()));
        Report(CofferlyError::CorruptedFile);
        return false;
    }
    const auto storedForm = Encryptor::Encrypt(std::span<const std::uint8_t>(message.Value()));
    if (!storedForm) {
        Engine::DeviceLog::Log(fmt::format("Error raised at serialization process {0}", storedForm.Message()));
        Report(CofferlyError::CorruptedFile);
        return false;
    }
    // An unreadable form that could not be copied aside yet is never overwritten.
    std::optional<std::string> error = KeepAsidePending();
    // Here an empty optional means success. If the copy failed, the write is skipped and that
    // error is the one logged below.
    if (!error) {
        error = WriteStoredForm(storedForm.Value());
    }
    if (error) {
        Engine::DeviceLog::Log(fmt::format("{}.Save() operation raised an error. {}", KindName(), *error));
        Report(CofferlyError::Unknown);
        return false;
    }
    return true;
}

void Cofferly::AfterFailedLoad(std::string_view reason, std::string unreadable) {
    Engine::DeviceLog::Log(fmt::format("Error raised at deserialization process {0}", reason));
    // Stored in the member before the copy is tried, so that a failed copy leaves it there for the
    // next Save. The handler is called last, when the attempt has already been made.
    unkeptCorruptForm_ = std::move(unreadable);
    if (const auto error = KeepAsidePending()) {
        Engine::DeviceLog::Error(
            fmt::format("Cofferly> The unreadable store \"{}\" could not be kept aside, so it will not be overwritten "
                        "until it is: {}",
                        id, *error));
    }
    Report(CofferlyError::CorruptedFile);
}

// Returns nothing both when no form is waiting and when it has just been copied, so Save can call
// it every time.
std::optional<std::string> Cofferly::KeepAsidePending() {
    if (!unkeptCorruptForm_.has_value()) {
        return std::nullopt;
    }
    const auto placed = WriteCorruptCopy(*unkeptCorruptForm_);
    if (!placed) {
        return fmt::format("cannot keep the unreadable store aside as {}: {}", CorruptCopyName(), placed.error);
    }
    Engine::DeviceLog::Error(fmt::format("Cofferly> Unreadable store kept aside as {}", placed.name));
    // Cleared only after the copy succeeded. An earlier failure is therefore tried again on the
    // next Save, and a form that was kept is not copied twice.
    unkeptCorruptForm_.reset();
    return std::nullopt;
}

void Cofferly::Report(CofferlyError error) {
    // The handler is optional; without one the failure shows only in the log and in the result of
    // Save.
    if (ErrorCallback) {
        Engine::SafeCall([&] { ErrorCallback(error); });
    }
}

} // namespace QuillmereGames
