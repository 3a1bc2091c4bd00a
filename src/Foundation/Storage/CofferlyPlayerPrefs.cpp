#include "Foundation/Storage/CofferlyPlayerPrefs.h"

#include "Engine/Storage/Preferences.h"
#include "Foundation/Storage/Base64.h"
#include "Foundation/Storage/CofferlyUtils.h"

namespace QuillmereGames {

namespace {

// Set and commit: a failed commit leaves the disk at the last committed state.
std::optional<std::string> SetAndCommit(std::string_view key, std::string_view text) {
    if (!Engine::Preferences::SetString(key, text)) {
        return std::string("the preference store refused the value");
    }
    if (!Engine::Preferences::Save()) {
        return std::string("the preference store could not be saved");
    }
    return std::nullopt;
}

} // namespace

CofferlyPlayerPrefs::CofferlyPlayerPrefs(std::string id, CofferlyErrorHandler onError, bool autosave)
    : Cofferly(std::move(id), std::move(onError), autosave) {}

std::string CofferlyPlayerPrefs::CorruptKey() const {
    return id + std::string(CofferlyUtils::CorruptPreferenceSuffix);
}

std::optional<std::string> CofferlyPlayerPrefs::WriteStoredForm(std::span<const std::uint8_t> storedForm) {
    return SetAndCommit(id, Base64::Encode(storedForm));
}

Engine::KeptAside::Placement CofferlyPlayerPrefs::WriteCorruptCopy(std::string_view unreadable) {
    return Engine::KeptAside::Place(CorruptKey(), [unreadable](const std::string& key, std::string& error) {
        if (Engine::Preferences::HasKey(key)) {
            return Engine::KeptAside::Attempt::Taken;
        }
        if (auto failed = SetAndCommit(key, unreadable)) {
            error = std::move(*failed);
            return Engine::KeptAside::Attempt::Failed;
        }
        return Engine::KeptAside::Attempt::Placed;
    });
}

} // namespace QuillmereGames
