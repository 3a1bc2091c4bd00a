#pragma once
// The subscriptions currently granted, by product id, kept in the preference store under
// "tradwellSubscriptions" as the JSON text of SubscriptionsPayload ({"activeSubscriptions":[...]},
// ids in the order they were added, no whitespace). The purchasing service adds a subscription at
// every subscription purchase (false: it was active already, a renewal) and removes a product's id
// at every expiry.
//
// The stored text is read on first use and cached; from then on the cache is the truth and every
// change rewrites the key and commits it. A missing key reads as "{}", a payload without a list as
// an empty list. A stored text that cannot be read is kept aside as "tradwellSubscriptions_corrupt"
// (committed with the next rewrite of the key), reported as an Error on the "Tradwell" logger and
// read as empty. Main thread only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmereGames::TradwellModule {

struct SubscriptionsPayload {
    std::vector<std::string> activeSubscriptions;

    friend bool operator==(const SubscriptionsPayload&, const SubscriptionsPayload&) = default;
};

class SubscriptionsContainer {
public:
    static constexpr std::string_view Key = "tradwellSubscriptions";
    static constexpr std::string_view CorruptKey = "tradwellSubscriptions_corrupt";
    /// A stored text longer than this is not read.
    static constexpr std::size_t MaxStoredLength = 64u * 1024u;
    /// {0}: the name the unreadable text was kept under (CorruptKey, then "<CorruptKey>.2", ...).
    static constexpr std::string_view UnreadableLine =
        "The stored tradwellSubscriptions could not be read; it is kept aside as {0} and the active subscriptions "
        "start empty.";
    /// {0}: why no copy could be kept; the stored text then stays as it is.
    static constexpr std::string_view UnkeptLine =
        "The stored tradwellSubscriptions could not be read and cannot be kept aside ({0}); it is left as it is and "
        "the active subscriptions start empty.";

    SubscriptionsContainer() = delete;

    /// Appends the id and saves when it is not in the list (true); false, writing nothing, when it is.
    static bool AddSubscription(const std::string& subscriptionId);
    /// Removes the id's first occurrence and saves, also when it was not there; true when it was.
    static bool RemoveSubscription(const std::string& subscriptionId);
    /// The ids from the most recently added to the first added, read at the call.
    static std::vector<std::string> ActiveSubscriptions();

    /// The payload a stored text holds; none when it is no such JSON object or is too long.
    static std::optional<SubscriptionsPayload> Parse(std::string_view text);
    /// The stored text of a payload.
    static std::string Write(const SubscriptionsPayload& payload);
};

} // namespace QuillmereGames::TradwellModule
