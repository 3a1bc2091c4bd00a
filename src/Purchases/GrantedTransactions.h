#pragma once
// The store transactions of consumable purchases already granted, so that a delivery the store
// repeats (its answer to our earlier delivery was lost) is not granted twice. Kept in the preference
// store under "tradwellGrantedTransactions" as a JSON array of the last Capacity transaction ids,
// oldest first. Add writes the record into the preference store without committing it: the grant's
// save commits it together with the inventory, so that storage holds both or neither. Main thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmereGames::TradwellModule {

class GrantedTransactions {
public:
    static constexpr std::string_view Key = "tradwellGrantedTransactions";
    static constexpr std::size_t Capacity = 256;
    /// Longer ids are not recorded (no store gives such ids).
    static constexpr std::size_t MaxIdLength = 256;
    /// A stored text longer than this is not read.
    static constexpr std::size_t MaxStoredLength = 128u * 1024u;
    static constexpr std::string_view UnreadableLine =
        "The stored tradwellGrantedTransactions could not be read; it starts empty.";

    /// What Add replaced, for Restore.
    struct Before {
        std::vector<std::string> ids;
        /// The stored text; none when the key was absent.
        std::optional<std::string> storedText;
    };

    GrantedTransactions() = delete;

    static bool Contains(std::string_view transactionId);
    /// Records the id (the oldest beyond Capacity is dropped) and writes the record, uncommitted.
    static Before Add(const std::string& transactionId);
    /// Puts the record back as it was before an Add, in memory and in the preference store.
    static void Restore(const Before& before);
    /// The recorded ids, oldest first.
    static std::vector<std::string> Ids();

    /// The ids a stored text holds (the last Capacity of them); none when it is not a JSON array of
    /// ids of at most MaxIdLength bytes, or is too long.
    static std::optional<std::vector<std::string>> Parse(std::string_view text);
    static std::string Write(const std::vector<std::string>& ids);
};

} // namespace QuillmereGames::TradwellModule
