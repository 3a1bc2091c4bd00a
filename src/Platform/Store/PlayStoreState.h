#pragma once
// What the simulated Google Play store keeps between runs, in one file of the data folder: the
// purchases it holds (owned and not yet consumed), which of them the game has not confirmed (they
// are delivered again at every start), the subscriptions with the device-clock time they are
// active until, and the purchases waiting for approval outside the app. The reader is strict and
// bounded: a text it does not accept whole is no state.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Store {

/// One purchase, as its signed purchase data names it.
struct PlayPurchase {
    /// Google's order id; also the transaction id.
    std::string orderId;
    /// The store catalogue's id.
    std::string productId;
    /// Milliseconds since 1970 on the device clock.
    std::int64_t purchaseTime = 0;
    std::string purchaseToken;
    /// The game has not answered the delivery Complete yet.
    bool unconfirmed = true;

    bool operator==(const PlayPurchase&) const = default;
};

struct PlaySubscription {
    std::string productId;
    bool freeTrial = false;
    /// Milliseconds since 1970 on the device clock.
    std::int64_t activeUntil = 0;

    bool operator==(const PlaySubscription&) const = default;
};

struct PlayDeferredPurchase {
    PlayPurchase purchase;
    /// Approved (paid at the next start) or declined (dropped then).
    bool approve = true;

    bool operator==(const PlayDeferredPurchase&) const = default;
};

struct PlayStoreState {
    static constexpr std::size_t MaxBytes = std::size_t{1} << 20;
    static constexpr std::size_t MaxEntries = 1000;
    static constexpr std::size_t MaxTextLength = 256;

    std::vector<PlayPurchase> purchases;
    std::vector<PlaySubscription> subscriptions;
    std::vector<PlayDeferredPurchase> deferred;
    /// The number of the next order id.
    std::int64_t nextOrder = 1;

    bool operator==(const PlayStoreState&) const = default;

    /// The state of `text`; none for anything but a whole, well-formed state within the bounds.
    static std::optional<PlayStoreState> Parse(std::string_view text);
    std::string Write() const;
};

} // namespace Platform::Store
