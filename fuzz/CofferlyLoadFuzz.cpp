// Arbitrary bytes into the whole opening of an encrypted store, under a fixed test phrase. The
// first byte picks what the rest is: a file store's stored form, a preference store's text, or a
// plaintext message that is encrypted first (random bytes almost never decrypt, so this is how the
// record reader behind the decryption gets explored). Besides not crashing, an opening must end in
// exactly one of: a map that saves and reopens to itself, or one CorruptedFile and an empty map.

#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/KeptAside.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Storage/Cofferly.h"
#include "Foundation/Storage/CofferlyUtils.h"
#include "Foundation/Storage/Encryptor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace QuillmereGames;

constexpr std::string_view passPhrase =
    "FuzzStorePhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijkl";
constexpr std::string_view storeId = "fuzz";

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string& Folder() {
    static std::string folder;
    return folder;
}

// Runs after the engine's statics are gone, so it touches only the file system.
void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

// One data folder for the whole run, removed at exit.
void Prepare() {
    static const bool prepared = [] {
        // In memory where the system has it: every opening syncs files, and on a disk the syncs,
        // not the code under test, would bound the runs.
        std::error_code noShm;
        const auto base = std::filesystem::is_directory("/dev/shm", noShm) ? std::filesystem::path("/dev/shm")
                                                                           : std::filesystem::temp_directory_path();
        std::string pattern = (base / "cofferly-fuzz-XXXXXX").string();
        Check(::mkdtemp(pattern.data()) != nullptr);
        Folder() = pattern;
        std::atexit(RemoveFolder);
        Engine::DataFolder::SetPath(pattern);
        Encryptor::SetKeyPhrase(passPhrase);
        return true;
    }();
    (void)prepared;
}

enum class Mode : std::uint8_t { FileForm, PreferenceText, Plaintext };

std::shared_ptr<Cofferly> OpenAs(Mode mode, std::span<const std::uint8_t> body, std::vector<CofferlyError>& errors) {
    const auto handler = [&errors](CofferlyError error) { errors.push_back(error); };
    const std::string path = CofferlyUtils::GetPersistentPath(storeId);
    switch (mode) {
    case Mode::PreferenceText: {
        const std::string text(body.begin(), body.end());
        Check(Engine::Preferences::SetString(storeId, text));
        return Cofferly::PlayerPrefs(std::string(storeId), handler, false);
    }
    case Mode::Plaintext: {
        static const Encryptor::Entropy salt{7, 7, 7};
        static const Encryptor::Entropy iv{9, 9, 9};
        const auto storedForm = Encryptor::EncryptWith(passPhrase, body, salt, iv);
        Check(storedForm.Ok());
        Check(Engine::Files::WriteAtomic(path, std::span<const std::uint8_t>(storedForm.Value())).ok);
        return Cofferly::PersistentPath(std::string(storeId), handler, false);
    }
    case Mode::FileForm:
        break;
    }
    Check(Engine::Files::WriteAtomic(path, body).ok);
    return Cofferly::PersistentPath(std::string(storeId), handler, false);
}

// Every input starts where the first did: the copies an unreadable input kept aside are removed,
// or later inputs would only explore a folder whose aside names are all taken.
void RemoveKeptAside() {
    const std::string fileBase = CofferlyUtils::GetPersistentPath(storeId) + std::string(CofferlyUtils::CorruptSuffix);
    const std::string keyBase = std::string(storeId) + std::string(CofferlyUtils::CorruptPreferenceSuffix);
    for (int n = 1; n <= Engine::KeptAside::MaxCopies; ++n) {
        const std::string file = Engine::KeptAside::Name(fileBase, n);
        const std::string key = Engine::KeptAside::Name(keyBase, n);
        if (!Engine::Files::Exists(file) && !Engine::Preferences::HasKey(key)) {
            break;
        }
        Engine::Files::Delete(file);
        Engine::Preferences::DeleteKey(key);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Prepare();
    if (size == 0) {
        return 0;
    }
    const auto mode = static_cast<Mode>(data[0] % 3);
    const std::span<const std::uint8_t> body(data + 1, size - 1);

    std::vector<CofferlyError> errors;
    const auto store = OpenAs(mode, body, errors);
    Check(store != nullptr);
    if (!errors.empty()) {
        Check(errors.size() == 1 && errors[0] == CofferlyError::CorruptedFile && store->storedValues.empty());
        RemoveKeptAside();
        return 0;
    }
    // Nothing stored opens empty; whatever opened saves and opens again to the same map.
    Check(!body.empty() || store->storedValues.empty());
    Check(store->Save());
    std::vector<CofferlyError> reopenErrors;
    const auto handler = [&reopenErrors](CofferlyError error) { reopenErrors.push_back(error); };
    const auto reopened = mode == Mode::PreferenceText ? Cofferly::PlayerPrefs(std::string(storeId), handler, false)
                                                       : Cofferly::PersistentPath(std::string(storeId), handler, false);
    Check(reopenErrors.empty() && reopened->storedValues == store->storedValues);
    return 0;
}
