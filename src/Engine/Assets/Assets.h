#pragma once
// The asset registry over the content folder. Records are JSON files found by resource path
// ("Config/LoggerConfig") or by address ("LevelDatas/Level 1") through content/manifest.json.
// Typed loads give one shared instance per path and type, so that whoever writes into a loaded
// object (remote configuration does) is seen by every later reader. A missing or unreadable asset
// is empty (a null pointer), never a crash. Asynchronous loads read and convert on a worker
// (Engine::Tasks) and complete on the main thread in a later frame. Thread-safe.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/Tasks.h"

namespace Engine {

class Texture2D;

class Assets {
public:
    /// The content folder; defaults to $LONGSHOT_CONTENT_DIR, else the source tree's content/.
    static void SetContentRoot(const std::filesystem::path& root);
    static std::filesystem::path ContentRoot();

    /// The raw record at a resource path or address, or null when there is none.
    static std::shared_ptr<const nlohmann::json> FindJson(std::string_view resourcePath);
    static std::shared_ptr<const nlohmann::json> FindJsonByAddress(std::string_view address);

    /// The text resource at a resource path (a content file other than a JSON record, such as
    /// "VersionCode" for VersionCode.txt), or nothing when there is none.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    /// The resource paths under a folder ("TerrainDatas/"), records and texts, sorted; in-memory
    /// records count, removed ones do not.
    static std::vector<std::string> ResourcePathsUnder(std::string_view folder);

    /// Adds or replaces a record in memory (tests and generated content); typed instances
    /// already loaded from that path are dropped.
    static void Put(std::string_view resourcePath, nlohmann::json record);
    static void PutAddress(std::string_view address, nlohmann::json record);
    /// Adds or replaces a text resource in memory (tests).
    static void PutText(std::string_view resourcePath, std::string text);
    /// Makes a resource path read as missing from now on.
    static void Remove(std::string_view resourcePath);

    /// The shared instance of T at a resource path, built with nlohmann's from_json on first load;
    /// null when the record is missing or does not convert (an error goes to the device log).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view resourcePath) {
        return Typed<T>(std::string(resourcePath), false);
    }
    template <class T>
    static std::shared_ptr<T> LoadByAddress(std::string_view address) {
        return Typed<T>(std::string(address), true);
    }

    /// As Load, with the record read and converted (from_json) on a worker. The result completes
    /// on the main thread in a later frame, never inside the call, with the instance Load gives,
    /// or with an empty pointer when the asset is missing or does not convert: it never fails.
    /// A routine can wait for it: `auto config = co_await Assets::LoadAsync<T>(path);`.
    template <class T>
    static std::shared_ptr<AsyncResult<std::shared_ptr<T>>> LoadAsync(std::string_view resourcePath) {
        return TypedAsync<T>(std::string(resourcePath), false);
    }
    template <class T>
    static std::shared_ptr<AsyncResult<std::shared_ptr<T>>> LoadByAddressAsync(std::string_view address) {
        return TypedAsync<T>(std::string(address), true);
    }

    /// The shared texture at a resource path: the PNG or JPEG file the manifest names for it or,
    /// without an entry, "<path>.png", "<path>.jpg" or "<path>.jpeg" under the root. One instance per
    /// path for every reader, never destroyed (Texture::Destroy refuses it); null when missing or
    /// when the file does not decode (an error goes to the device log).
    static std::shared_ptr<Texture2D> LoadTexture(std::string_view resourcePath);

    /// Forgets every typed instance, in-memory record and cached manifest (the reset between tests).
    static void Reset();

private:
    static std::shared_ptr<void> Cached(const std::string& key, bool byAddress, std::type_index type);
    static void Store(const std::string& key, bool byAddress, std::type_index type, std::shared_ptr<void> value);
    static void ReportConversionError(const std::string& key, const std::exception& error);

    template <class T>
    static std::shared_ptr<T> Typed(const std::string& key, bool byAddress) {
        if (auto cached = Cached(key, byAddress, typeid(T))) {
            return std::static_pointer_cast<T>(cached);
        }
        auto record = byAddress ? FindJsonByAddress(key) : FindJson(key);
        if (!record) {
            return nullptr;
        }
        try {
            auto value = std::make_shared<T>();
            from_json(*record, *value);
            Store(key, byAddress, typeid(T), value);
            // Two threads may race to the first load; the stored instance is the one everybody gets.
            return std::static_pointer_cast<T>(Cached(key, byAddress, typeid(T)));
        } catch (const std::exception& error) {
            ReportConversionError(key, error);
            return nullptr;
        }
    }

    template <class T>
    static std::shared_ptr<AsyncResult<std::shared_ptr<T>>> TypedAsync(std::string key, bool byAddress) {
        return Tasks::Run([key = std::move(key), byAddress] {
            std::shared_ptr<T> value;
            // Anything else that goes wrong (a failing disk, memory) is logged and reads as missing.
            SafeCall([&] { value = Typed<T>(key, byAddress); });
            return value;
        });
    }
};

} // namespace Engine
