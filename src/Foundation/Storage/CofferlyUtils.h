#pragma once
// Helpers of the encrypted store: where file-backed stores live, whole-file reads, the
// serialisation of stored maps, and the decoding of a stored form into its map, which every
// opening (synchronous or on a worker task) goes through.

#include "Engine/Core/AsyncOperation.h"
#include "Foundation/Storage/StoredConvert.h"
#include "Foundation/Storage/StoredValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace QuillmereGames {

/// A map that could not be serialised, or bytes that are not a serialised map of the wanted type.
class CofferlySerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What decoding a stored form gave: the map, or the reason it could not be read.
struct CofferlyDecodeResult {
    StoredMap map;
    /// Empty on success; a sentence naming the failure (never stored bytes or key material).
    std::string error;

    bool Ok() const { return error.empty(); }
};

class CofferlyUtils {
public:
    static constexpr std::string_view Extension = ".cofferly";
    static constexpr std::string_view CorruptSuffix = ".corrupt";
    /// The preference key of an aside copy is the store's id followed by this.
    static constexpr std::string_view CorruptPreferenceSuffix = "_corrupt";

    /// True when `id` may name a store file: letters, digits, '.', '_' and '-' only, not empty,
    /// and no "..".
    static bool IsValidFileId(std::string_view id);

    /// The persistent data folder, the directory separator, `filename` and ".cofferly". Throws
    /// std::invalid_argument when `filename` is not a valid file id, so that no id ever names a
    /// path outside the data folder.
    static std::string GetPersistentPath(std::string_view filename);

    /// The file's bytes; empty when there is no file. Throws std::runtime_error, with the reason,
    /// when a file exists but cannot be read.
    static std::vector<std::uint8_t> ReadFromDisk(const std::string& path);
    /// The same on a worker task; a read error fails the task.
    static std::shared_ptr<Engine::AsyncResult<std::vector<std::uint8_t>>> ReadFromDiskAsync(std::string path);

    /// The binary record message of `value`, which must be stored as a map (StoredMap, or a
    /// std::map with string keys). Throws CofferlySerializationError.
    template <Storable T>
    static std::vector<std::uint8_t> Serialize(const T& value) {
        if constexpr (std::is_same_v<T, StoredMap>) {
            return SerializeMap(value);
        } else {
            const StoredValue stored = ToStoredValue(value);
            const StoredMap* map = stored.TryGet<StoredMap>();
            if (map == nullptr) {
                throw CofferlySerializationError("Only maps are serialised as a store's message.");
            }
            return SerializeMap(*map);
        }
    }
    /// The value of a binary record message; bytes after its end are ignored. Throws
    /// CofferlySerializationError.
    template <Storable T>
    static T Deserialize(std::span<const std::uint8_t> bytes) {
        StoredMap map = DeserializeMap(bytes);
        if constexpr (std::is_same_v<T, StoredMap>) {
            return map;
        } else {
            std::optional<T> value = FromStoredValue<T>(StoredValue(std::move(map)));
            if (!value.has_value()) {
                throw CofferlySerializationError("The stored map does not hold the requested type.");
            }
            return std::move(*value);
        }
    }

    /// Adds the pair when the key is absent; an existing entry is left as it is.
    template <Storable T>
    static void AddOrCreate(StoredMap& table, std::string_view key, const T& value) {
        if (table.find(key) == table.end()) {
            table.emplace(std::string(key), ToStoredValue(value));
        }
    }

    /// Installs the store pass phrase (StorePassphrase, for the persistent data folder) when none is
    /// installed yet; false, with the reason in the device log, when there is none to be had. Every
    /// opening calls it on the calling thread, before any worker task needs the phrase.
    static bool EnsureKeyPhrase();

    /// Decrypts and deserialises a file store's bytes. Never throws; safe on any thread.
    static CofferlyDecodeResult Decode(std::span<const std::uint8_t> storedForm);
    /// Base64-decodes, decrypts and deserialises a preference store's text. Never throws.
    static CofferlyDecodeResult Decode(std::string_view storedText);

private:
    static std::vector<std::uint8_t> SerializeMap(const StoredMap& map);
    static StoredMap DeserializeMap(std::span<const std::uint8_t> bytes);
};

} // namespace QuillmereGames
