/*
 * Keeps the recorded ids in a process-wide cache in front of the preference store. Load fills the
 * cache on first use, and Contains, Add, Restore and Ids go through it. Add changes the cache and
 * the stored text together and returns the state before, which the caller must keep until the
 * grant has held, since Restore needs it.
 */
#include "Purchases/GrantedTransactions.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Core/ProcessState.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogManager.h"

namespace QuillmereGames::TradwellModule {

namespace {

// None means not read yet; an empty list means read, with nothing recorded.
struct Cache {
    std::optional<std::vector<std::string>> ids;
};

// The cache is never destroyed, so it stays usable while other statics are torn down. The callback
// is registered once and only drops the ids, which makes the next Load read the preference store
// again.
Cache& Shared() {
    static Cache& cache = *new Cache;
    static const bool registered = [] {
        Engine::ProcessState::Register("Tradwell.GrantedTransactions", [] { Shared().ids.reset(); });
        return true;
    }();
    (void)registered;
    return cache;
}

std::vector<std::string>& Load() {
    auto& cache = Shared();
    if (cache.ids) {
        return *cache.ids;
    }
    std::vector<std::string> ids;
    if (Engine::Preferences::HasKey(GrantedTransactions::Key)) {
        auto read = GrantedTransactions::Parse(Engine::Preferences::GetString(GrantedTransactions::Key));
        if (read) {
            ids = std::move(*read);
        } else {
            Logging::LogManager::GetLogger("Tradwell")->Error(GrantedTransactions::UnreadableLine);
        }
    }
    cache.ids = std::move(ids);
    return *cache.ids;
}

} // namespace

bool GrantedTransactions::Contains(std::string_view transactionId) {
    const auto& ids = Load();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

GrantedTransactions::Before GrantedTransactions::Add(const std::string& transactionId) {
    auto& ids = Load();
    // Taken before any change and returned even when nothing is recorded, so Restore is valid
    // after every Add.
    Before before{ids, std::nullopt};
    if (Engine::Preferences::HasKey(Key)) {
        before.storedText = Engine::Preferences::GetString(Key);
    }
    if (transactionId.size() > MaxIdLength || std::find(ids.begin(), ids.end(), transactionId) != ids.end()) {
        return before;
    }
    ids.push_back(transactionId);
    // The newest id sits at the end, so the surplus goes from the front: 257 ids lose the first
    // one.
    if (ids.size() > Capacity) {
        ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(ids.size() - Capacity));
    }
    Engine::Preferences::SetString(Key, Write(ids));
    return before;
}

void GrantedTransactions::Restore(const Before& before) {
    Load() = before.ids;
    // The old text goes back verbatim, even one Parse rejects; a key that was absent is deleted
    // again.
    if (before.storedText) {
        Engine::Preferences::SetString(Key, *before.storedText);
    } else {
        Engine::Preferences::DeleteKey(Key);
    }
}

std::vector<std::string> GrantedTransactions::Ids() {
    return Load();
}

std::optional<std::vector<std::string>> GrantedTransactions::Parse(std::string_view text) {
    const auto read = Engine::JsonReader::TryParse(text, nullptr, MaxStoredLength);
    if (!read || !read->is_array()) {
        return std::nullopt;
    }
    const auto& json = *read;
    std::vector<std::string> ids;
    for (const auto& id : json) {
        // One bad entry rejects the whole text, not just that entry.
        if (!id.is_string() || id.get_ref<const std::string&>().size() > MaxIdLength) {
            return std::nullopt;
        }
        ids.push_back(id.get<std::string>());
    }
    if (ids.size() > Capacity) {
        ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(ids.size() - Capacity));
    }
    return ids;
}

std::string GrantedTransactions::Write(const std::vector<std::string>& ids) {
    // With the default handler dump throws on an id that is not valid UTF-8; replace substitutes
    // the bad bytes instead.
    return nlohmann::json(ids).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace QuillmereGames::TradwellModule
