/*
 * Holds records in two ordered maps, one by resource path and one by address, and turns them into
 * files and back. A second put under the same key replaces the first. Files gathers the bytes of
 * records, notes and manifest in one map, which WriteTo then puts on disk; ReadFrom goes the other
 * way, from the manifest through the engine's asset registry. CompareGenerated uses no set at all:
 * it compares two folders byte for byte.
 */
#include "Content/ContentSet.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "Engine/Assets/Assets.h"
#include "Engine/Json/CanonicalJson.h"

namespace ContentTools {

namespace {

// Relies on the map's sorted order: keys that share a prefix are neighbours, so the walk starts at
// the first key not below it and stops at the first that does not begin with it. An empty prefix
// gives every key.
std::vector<std::string> KeysUnder(const std::map<std::string, ContentRecord>& records, const std::string& prefix) {
    std::vector<std::string> keys;
    for (auto it = records.lower_bound(prefix); it != records.end() && it->first.rfind(prefix, 0) == 0; ++it) {
        keys.push_back(it->first);
    }
    return keys;
}

// The pointer leads into the map, so it stays good while other keys come and go, and ends with the
// removal of its own key.
const nlohmann::json* Find(const std::map<std::string, ContentRecord>& records, const std::string& key) {
    const auto it = records.find(key);
    return it == records.end() ? nullptr : &it->second.value;
}

} // namespace

void ContentSet::PutResource(const std::string& path, std::string file, nlohmann::json value) {
    resources_[path] = ContentRecord{std::move(file), std::move(value), false};
}

void ContentSet::PutAddress(const std::string& address, std::string file, nlohmann::json value) {
    addresses_[address] = ContentRecord{std::move(file), std::move(value), false};
}

// The text is kept as a JSON string so that both kinds share one record type; the true flag makes
// Files write it raw, without quotes or escapes.
void ContentSet::PutText(const std::string& path, std::string file, std::string text) {
    resources_[path] = ContentRecord{std::move(file), nlohmann::json(std::move(text)), true};
}

// Removing a key that is not there does nothing.
void ContentSet::Remove(const std::string& key, bool byAddress) { (byAddress ? addresses_ : resources_).erase(key); }

nlohmann::json* ContentSet::MutableResource(const std::string& path) {
    const auto it = resources_.find(path);
    return it == resources_.end() ? nullptr : &it->second.value;
}

nlohmann::json* ContentSet::MutableAddress(const std::string& address) {
    const auto it = addresses_.find(address);
    return it == addresses_.end() ? nullptr : &it->second.value;
}

void ContentSet::PutNote(std::string file, std::string text) { notes_[std::move(file)] = std::move(text); }

const nlohmann::json* ContentSet::Resource(const std::string& path) const { return Find(resources_, path); }

const nlohmann::json* ContentSet::Address(const std::string& address) const { return Find(addresses_, address); }

std::string ContentSet::FileOf(const std::string& key, bool byAddress) const {
    const auto& records = byAddress ? addresses_ : resources_;
    const auto it = records.find(key);
    return it == records.end() ? std::string() : it->second.file;
}

std::vector<std::string> ContentSet::ResourcesUnder(const std::string& prefix) const {
    return KeysUnder(resources_, prefix);
}

std::vector<std::string> ContentSet::AddressesUnder(const std::string& prefix) const {
    return KeysUnder(addresses_, prefix);
}

nlohmann::json ContentSet::Manifest() const {
    // Both sections exist even when empty, because ReadFrom reports a manifest that lacks either
    // one.
    nlohmann::json manifest = {{"resources", nlohmann::json::object()}, {"addresses", nlohmann::json::object()}};
    for (const auto& [path, record] : resources_) {
        manifest["resources"][path] = record.file;
    }
    for (const auto& [address, record] : addresses_) {
        manifest["addresses"][address] = record.file;
    }
    return manifest;
}

// Keyed by file name, so when two entries name the same file the later one wins: resources, then
// addresses, then notes, and the manifest last.
std::map<std::string, std::string> ContentSet::Files() const {
    std::map<std::string, std::string> files;
    auto add = [&files](const ContentRecord& record) {
        files[record.file] = record.text ? record.value.get<std::string>() : Engine::CanonicalJson::Write(record.value);
    };
    for (const auto& [path, record] : resources_) {
        add(record);
    }
    for (const auto& [address, record] : addresses_) {
        add(record);
    }
    for (const auto& [file, text] : notes_) {
        files[file] = text;
    }
    files["manifest.json"] = Engine::CanonicalJson::Write(Manifest());
    return files;
}

// Only adds and overwrites; files left from an earlier run stay on disk. A failure throws at once,
// with the files before it in name order already written.
void ContentSet::WriteTo(const std::filesystem::path& root) const {
    for (const auto& [file, bytes] : Files()) {
        const auto target = root / file;
        std::filesystem::create_directories(target.parent_path());
        // Binary mode keeps line ends as they are, so the bytes on disk are those of Files on any
        // platform.
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Flushing pushes buffered bytes out now, so a failed write shows here. A stream that
        // never opened fails the same test.
        if (!out.flush()) {
            throw std::runtime_error("cannot write " + target.string());
        }
    }
}

ContentSet ContentSet::ReadFrom(const std::filesystem::path& root, std::vector<std::string>& errors) {
    // The registry is reached through static calls, so this changes state shared with the rest of
    // the process, and the content root stays set after the return.
    Engine::Assets::Reset();
    Engine::Assets::SetContentRoot(root);
    ContentSet set;
    const auto manifest = Engine::Assets::FindJson("manifest");
    if (!manifest || !manifest->is_object()) {
        errors.push_back("manifest.json: missing or not a JSON object");
        return set;
    }
    // A missing section is reported and the other is still read, so one run lists as many errors
    // as it can.
    auto read = [&](const char* section, bool byAddress) {
        const auto it = manifest->find(section);
        if (it == manifest->end() || !it->is_object()) {
            errors.push_back(std::string("manifest.json: no \"") + section + "\" object");
            return;
        }
        for (const auto& [key, file] : it->items()) {
            if (!file.is_string()) {
                errors.push_back("manifest.json: " + key + ": file is not a string");
                continue;
            }
            const auto name = file.get<std::string>();
            // The length is tested first because a name shorter than five characters would wrap
            // the start position round and make compare throw.
            if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) {
                continue; // text resources
            }
            // The lookup goes by key, as in the game; the file name serves only the record and the
            // messages.
            const auto value = byAddress ? Engine::Assets::FindJsonByAddress(key) : Engine::Assets::FindJson(key);
            if (!value) {
                errors.push_back(name + ": missing or not JSON (" + key + ")");
                continue;
            }
            (byAddress ? set.addresses_ : set.resources_)[key] = ContentRecord{name, *value, false};
        }
    };
    read("resources", false);
    read("addresses", true);
    return set;
}

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// Works in two passes: each generated file must exist in the content folder with equal bytes, then
// each JSON file in the folders seen must still be generated.
std::vector<std::string> CompareGenerated(const std::filesystem::path& content, const std::filesystem::path& generated) {
    std::vector<std::string> differences;
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(generated)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const auto relative = std::filesystem::relative(entry.path(), generated);
        if (relative.has_parent_path()) {
            // Keeps only the top folder: "a/b/c.json" gives "a". A file directly in the root adds
            // none, so the second pass never searches the content root itself.
            folders.insert(relative.begin()->string());
        }
        const auto committed = content / relative;
        if (!std::filesystem::exists(committed)) {
            differences.push_back(relative.generic_string() + ": missing from the content folder (run make content)");
        } else if (ReadAll(committed) != ReadAll(entry.path())) {
            differences.push_back(relative.generic_string() + ": differs from what the generator writes (run make content)");
        }
    }
    for (const auto& folder : folders) {
        // Iterating a folder that is not there would throw; its files were already reported as
        // missing by the first pass.
        if (!std::filesystem::is_directory(content / folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(content / folder)) {
            const auto relative = std::filesystem::relative(entry.path(), content);
            if (entry.is_regular_file() && entry.path().extension() == ".json" &&
                !std::filesystem::exists(generated / relative)) {
                differences.push_back(relative.generic_string() + ": not written by the generator any more");
            }
        }
    }
    return differences;
}

} // namespace ContentTools
