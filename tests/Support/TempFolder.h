#pragma once
// A fresh, empty folder under the system's temporary folder for one test, removed with
// everything in it when the object goes.

#include <filesystem>
#include <string_view>

namespace Testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

/// A TempFolder bound as the engine's persistent data folder for its lifetime; the preference
/// store and the folder binding are reset on both ends (a reset binds the test's own folder again,
/// see DataFolderIsolation.h).
class TempDataFolder : public TempFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
};

} // namespace Testing
