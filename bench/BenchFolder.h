#pragma once
// Folders of the benchmarks: a fresh one under the system's temporary folder, removed with
// everything in it when the object goes, and one bound as the engine's data folder meanwhile, so
// that no benchmark touches the user's real saves.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Preferences.h"

namespace Bench {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "longshot-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// False when no folder could be made (the path is empty then).
    bool Ok() const { return !path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A TempFolder bound as the data folder for its lifetime. A runtime reset forgets the binding:
/// bind it again with Bind() after one.
class TempDataFolder : public TempFolder {
public:
    TempDataFolder() { Bind(); }
    ~TempDataFolder() {
        Engine::Preferences::Close();
        Engine::DataFolder::Reset();
    }

    void Bind() const {
        if (Ok()) {
            Engine::Preferences::Close();
            Engine::DataFolder::SetPath(Path());
        }
    }
};

} // namespace Bench
