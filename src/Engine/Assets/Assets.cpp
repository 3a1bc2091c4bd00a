/*
 * Resolves resource paths and addresses to JSON records, texts, image files and shared typed
 * instances. One mutex-guarded state holds it all: in-memory entries are looked at first, then the
 * manifest's maps, then, for records and images at a resource path, a file named after the path.
 * The manifest is read by the first lookup that needs it and kept until the root changes or the
 * state is reset. Helpers that take an AssetState expect the mutex to be held already; Find,
 * TextureFile and the public methods take it themselves, so they must not be called under it.
 */
#include "Engine/Assets/Assets.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Rendering/ImageDecoder.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/SafeName.h"

namespace Engine {

namespace {

using TypedKey = std::tuple<std::string, bool, std::type_index>;

// The mutex guards every other member. It is not recursive, so a function that holds it may call
// only helpers that do not lock.
struct AssetState {
    std::mutex mutex;
    // Empty until SetContentRoot is called; readers then use DefaultRoot().
    std::optional<std::filesystem::path> root;
    // Manifest maps, read once per root.
    bool manifestRead = false;
    // The transparent comparator std::less<> lets find() take a string_view without building a
    // string first.
    std::map<std::string, std::string, std::less<>> resources;
    std::map<std::string, std::string, std::less<>> addresses;
    // In-memory records: key is (path, byAddress); a null record means "removed".
    std::map<std::pair<std::string, bool>, std::shared_ptr<const nlohmann::json>> memory;
    // Parsed files, so a record is read from disk once.
    std::map<std::filesystem::path, std::shared_ptr<const nlohmann::json>> files;
    // The type is part of the key, so a value cast back from void has the type it was stored with,
    // and one path can hold an instance for each type.
    std::map<TypedKey, std::shared_ptr<void>> typed;
    // In-memory text resources.
    std::map<std::string, std::string, std::less<>> texts;
};

// Both statics are initialised once, even when several threads arrive together. The first use of
// the state also registers its reset with ProcessState.
AssetState& State() {
    static AssetState state;
    static const bool registered = [] {
        ProcessState::Register("Engine.Assets", [] { Assets::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

std::filesystem::path DefaultRoot() {
    // A variable that is set but empty counts as unset, and the folder compiled into the program
    // is used.
    if (const char* env = std::getenv("LONGSHOT_CONTENT_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    return LONGSHOT_CONTENT_DIR;
}

// Call with the mutex held; other threads wait while the file is read and parsed. Only a
// successful parse enters the cache, so a record file that was missing or broken is tried again by
// the next lookup.
std::shared_ptr<const nlohmann::json> ReadFile(AssetState& state, const std::filesystem::path& file) {
    if (auto it = state.files.find(file); it != state.files.end()) {
        return it->second;
    }
    // A file that is not there is simply missing; one that is there but cannot be read is
    // missing too, and said so, as a file that is not JSON is.
    std::string error;
    auto text = Files::ReadAll(file, &error);
    if (!text) {
        if (!error.empty()) {
            DeviceLog::Error(fmt::format("Asset file cannot be read: {}", error));
        }
        return nullptr;
    }
    auto value = JsonReader::TryParse(*text);
    if (!value) {
        DeviceLog::Error(fmt::format("Asset file is not valid JSON: {}", file.string()));
        return nullptr;
    }
    // The record is const and shared: a caller may keep it after the cache is cleared, and nobody
    // can change it for the others.
    auto shared = std::make_shared<const nlohmann::json>(std::move(*value));
    state.files.emplace(file, shared);
    return shared;
}

void ReadManifest(AssetState& state) {
    if (state.manifestRead) {
        return;
    }
    // Set before the read, so a missing or malformed manifest is tried once and then leaves both
    // maps empty, instead of being read again on every lookup.
    state.manifestRead = true;
    auto root = state.root.value_or(DefaultRoot());
    auto manifest = ReadFile(state, root / "manifest.json");
    if (!manifest || !manifest->is_object()) {
        return;
    }
    auto readMap = [](const nlohmann::json& source, const char* name, auto& target) {
        auto it = source.find(name);
        if (it == source.end() || !it->is_object()) {
            return;
        }
        for (const auto& [key, value] : it->items()) {
            // Entries that are not strings or could lead out of the root are skipped. A skipped
            // address then reads as missing, while a skipped resource path falls back to the file
            // of its own name.
            if (value.is_string() && IsSafeRelativePath(value.template get<std::string>())) {
                target[key] = value.template get<std::string>();
            }
        }
    };
    readMap(*manifest, "resources", state.resources);
    readMap(*manifest, "addresses", state.addresses);
}

std::shared_ptr<const nlohmann::json> Find(std::string_view key, bool byAddress) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // An entry here ends the search even when its record is null. That is how a removed path hides
    // a file that is still on disk.
    if (auto it = state.memory.find({std::string(key), byAddress}); it != state.memory.end()) {
        return it->second;
    }
    ReadManifest(state);
    auto root = state.root.value_or(DefaultRoot());
    auto& map = byAddress ? state.addresses : state.resources;
    if (auto it = map.find(key); it != map.end()) {
        return ReadFile(state, root / it->second);
    }
    // A resource path without a manifest entry is the JSON file of that name under the root.
    // Record names come from data (level numbers, species, remote values): a name that could
    // leave the content folder reads as missing.
    if (!byAddress && IsSafeRelativePath(key)) {
        // The extension is appended, not replaced, so a dot in the name survives: "Level 1.5"
        // gives "Level 1.5.json", where replace_extension would give "Level 1.json".
        return ReadFile(state, root / (std::string(key) + ".json"));
    }
    return nullptr;
}

// The image file of a texture's resource path: the manifest's entry or, without one, the first of
// "<path>.png", "<path>.jpg" and "<path>.jpeg" that exists. A removed path and a name that could
// leave the content folder have none.
std::optional<std::filesystem::path> TextureFile(std::string_view key) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Only a null entry counts here; a JSON record put in memory at the same path does not hide
    // the image.
    if (auto it = state.memory.find({std::string(key), false}); it != state.memory.end() && it->second == nullptr) {
        return std::nullopt;
    }
    ReadManifest(state);
    auto root = state.root.value_or(DefaultRoot());
    if (auto it = state.resources.find(key); it != state.resources.end()) {
        // The manifest's file is not tested for existence. If it is absent, decoding fails in
        // LoadTexture and is logged, while an unlisted path without an image gives null silently.
        return root / it->second;
    }
    if (!IsSafeRelativePath(key)) {
        return std::nullopt;
    }
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        auto file = root / (std::string(key) + extension);
        if (Files::IsFile(file)) {
            return file;
        }
    }
    return std::nullopt;
}

// Drops the instances of every type under this key, with the mutex held. Readers that already hold
// one keep the old object; the next typed load converts the new record.
void DropTyped(AssetState& state, const std::string& key, bool byAddress) {
    for (auto it = state.typed.begin(); it != state.typed.end();) {
        if (std::get<0>(it->first) == key && std::get<1>(it->first) == byAddress) {
            it = state.typed.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

// In-memory records and texts stay and go on taking precedence over the new root's files.
// Everything read from the old root is dropped, with all typed instances, since these may have
// been converted from its files.
void Assets::SetContentRoot(const std::filesystem::path& root) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.root = root;
    state.manifestRead = false;
    state.resources.clear();
    state.addresses.clear();
    state.files.clear();
    state.typed.clear();
}

std::filesystem::path Assets::ContentRoot() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.root.value_or(DefaultRoot());
}

std::shared_ptr<const nlohmann::json> Assets::FindJson(std::string_view resourcePath) {
    return Find(resourcePath, false);
}

std::shared_ptr<const nlohmann::json> Assets::FindJsonByAddress(std::string_view address) {
    return Find(address, true);
}

void Assets::Put(std::string_view resourcePath, nlohmann::json record) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::string key(resourcePath);
    // Also replaces the null left by Remove, so the path can be found again.
    state.memory[{key, false}] = std::make_shared<const nlohmann::json>(std::move(record));
    DropTyped(state, key, false);
}

void Assets::PutAddress(std::string_view address, nlohmann::json record) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::string key(address);
    state.memory[{key, true}] = std::make_shared<const nlohmann::json>(std::move(record));
    DropTyped(state, key, true);
}

void Assets::PutText(std::string_view resourcePath, std::string text) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Takes away a null left by Remove, which would make LoadText return nothing before it reaches
    // the texts. A JSON record put in memory at this path goes with it.
    state.memory.erase({std::string(resourcePath), false});
    state.texts[std::string(resourcePath)] = std::move(text);
}

// Texts are not cached: each call that gets as far as the manifest reads the file again. There is
// no fallback to a file named after the path, so a text on disk needs a manifest entry.
std::optional<std::string> Assets::LoadText(std::string_view resourcePath) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (auto it = state.memory.find({std::string(resourcePath), false}); it != state.memory.end() && !it->second) {
        return std::nullopt;
    }
    if (auto it = state.texts.find(resourcePath); it != state.texts.end()) {
        return it->second;
    }
    ReadManifest(state);
    const auto it = state.resources.find(resourcePath);
    if (it == state.resources.end()) {
        return std::nullopt;
    }
    std::string error;
    auto text = Files::ReadAll(state.root.value_or(DefaultRoot()) / it->second, &error);
    if (!text && !error.empty()) {
        DeviceLog::Error(fmt::format("Asset file cannot be read: {}", error));
    }
    return text;
}

std::vector<std::string> Assets::ResourcePathsUnder(std::string_view folder) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    ReadManifest(state);
    std::set<std::string> paths;
    // A plain prefix test that leaves out the folder itself. The closing slash matters:
    // "TerrainDatas" would also match "TerrainDatasOld/A", "TerrainDatas/" does not.
    const auto under = [&](std::string_view path) { return path.size() > folder.size() && path.starts_with(folder); };
    for (const auto& [path, file] : state.resources) {
        if (under(path)) {
            paths.insert(path);
        }
    }
    for (const auto& [path, text] : state.texts) {
        if (under(path)) {
            paths.insert(path);
        }
    }
    // Comes last so that a null entry can erase a path that the manifest or the texts have added.
    // Entries stored by address are skipped.
    for (const auto& [key, record] : state.memory) {
        if (key.second || !under(key.first)) {
            continue;
        }
        if (record) {
            paths.insert(key.first);
        } else {
            paths.erase(key.first);
        }
    }
    return {paths.begin(), paths.end()};
}

void Assets::Remove(std::string_view resourcePath) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::string key(resourcePath);
    // A null is stored rather than the entry erased, because erasing would let the file on disk be
    // found again.
    state.memory[{key, false}] = nullptr;
    DropTyped(state, key, false);
}

// The mutex is not held while the image is decoded, so other lookups go on meanwhile. Two threads
// may therefore decode the same file; the second Cached call gives both the instance that was
// stored first. A failed decode stores nothing and is tried again by the next call.
std::shared_ptr<Texture2D> Assets::LoadTexture(std::string_view resourcePath) {
    const std::string key(resourcePath);
    if (auto cached = Cached(key, false, typeid(Texture2D))) {
        return std::static_pointer_cast<Texture2D>(cached);
    }
    const auto file = TextureFile(key);
    if (!file) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(2, 2);
    std::string error;
    if (!ImageDecoder::LoadImageFile(*texture, *file, &error)) {
        DeviceLog::Error(fmt::format("Texture '{}' could not be read: {}", key, error));
        return nullptr;
    }
    // The name and the asset mark are set before Store, because from then on other threads can get
    // the texture.
    texture->name = file->stem().string();
    texture->asset_ = true;
    Store(key, false, typeid(Texture2D), texture);
    return std::static_pointer_cast<Texture2D>(Cached(key, false, typeid(Texture2D)));
}

// Clears the chosen root too, so the next lookup uses DefaultRoot() and reads the manifest anew.
// Objects that callers still hold live on.
void Assets::Reset() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.memory.clear();
    state.texts.clear();
    state.typed.clear();
    state.files.clear();
    state.resources.clear();
    state.addresses.clear();
    state.manifestRead = false;
    state.root.reset();
}

std::shared_ptr<void> Assets::Cached(const std::string& key, bool byAddress, std::type_index type) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto it = state.typed.find({key, byAddress, type});
    return it == state.typed.end() ? nullptr : it->second;
}

void Assets::Store(const std::string& key, bool byAddress, std::type_index type, std::shared_ptr<void> value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The first stored instance wins a race between two first loads.
    state.typed.emplace(TypedKey{key, byAddress, type}, std::move(value));
}

void Assets::ReportConversionError(const std::string& key, const std::exception& error) {
    DeviceLog::Error(fmt::format("Asset '{}' could not be read: {}", key, error.what()));
}

} // namespace Engine
