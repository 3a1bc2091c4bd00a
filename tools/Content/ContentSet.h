#pragma once
// A set of content records keyed the way the game finds them: by resource path ("TerrainDatas/Terrain 1")
// and by address ("LevelDatas/Level 1"), each with the file it lives in. The generator fills one and
// writes it out with the manifest; the validator reads one from a content folder through the engine's
// asset registry, or a test builds one in code.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ContentTools {

struct ContentRecord {
    std::string file;     // relative to the content folder, without spaces
    nlohmann::json value; // a JSON record; a string for a text resource
    bool text = false;    // a text resource: written as the string's bytes
};

class ContentSet {
public:
    void PutResource(const std::string& path, std::string file, nlohmann::json value);
    void PutAddress(const std::string& address, std::string file, nlohmann::json value);
    void PutText(const std::string& path, std::string file, std::string text);
    /// A note written beside the data (Markdown): a file, not a record, so not in the manifest.
    void PutNote(std::string file, std::string text);

    /// Drops a record (test builders break sets this way).
    void Remove(const std::string& key, bool byAddress);
    nlohmann::json* MutableResource(const std::string& path);
    nlohmann::json* MutableAddress(const std::string& address);

    const nlohmann::json* Resource(const std::string& path) const;
    const nlohmann::json* Address(const std::string& address) const;
    /// The file of a resource path or address, or empty.
    std::string FileOf(const std::string& key, bool byAddress) const;
    /// Resource paths that begin with `prefix`, in order.
    std::vector<std::string> ResourcesUnder(const std::string& prefix) const;
    std::vector<std::string> AddressesUnder(const std::string& prefix) const;

    /// The manifest listing every record's file.
    nlohmann::json Manifest() const;
    /// Every file's bytes in canonical form, the manifest ("manifest.json") among them.
    std::map<std::string, std::string> Files() const;
    /// Writes every file under `root` (folders made as needed).
    void WriteTo(const std::filesystem::path& root) const;
    /// The records that the manifest under `root` lists, read through the engine's asset registry;
    /// text resources are left out. Records that are missing or not JSON are reported in `errors`.
    static ContentSet ReadFrom(const std::filesystem::path& root, std::vector<std::string>& errors);

    const std::map<std::string, ContentRecord>& Resources() const { return resources_; }
    const std::map<std::string, ContentRecord>& Addresses() const { return addresses_; }

private:
    std::map<std::string, ContentRecord> resources_;
    std::map<std::string, ContentRecord> addresses_;
    std::map<std::string, std::string> notes_;
};

/// The differences between a fresh generation under `generated` and the content folder, one line
/// each naming the file: files that differ or are missing, and JSON files in the generated folders
/// that the generation no longer writes.
std::vector<std::string> CompareGenerated(const std::filesystem::path& content, const std::filesystem::path& generated);

} // namespace ContentTools
