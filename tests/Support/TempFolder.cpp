/*
 * Creates uniquely named temporary folders and deletes them, and for the derived class also binds
 * the folder to the engine. The derived destructor runs first, so the preferences are closed and
 * the binding is reset before the base destructor removes the files.
 */
#include "Support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Preferences.h"

namespace Testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so `pattern` then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Tests may leave read-only entries behind; give write permission back before removing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
    }
    // Errors go to `ec` because a destructor must not throw.
    std::filesystem::remove_all(path_, ec);
}

TempDataFolder::TempDataFolder() {
    Engine::Preferences::Close();
    Engine::DataFolder::SetPath(Path());
}

TempDataFolder::~TempDataFolder() {
    Engine::Preferences::Close();
    Engine::DataFolder::Reset();
}

} // namespace Testing
