/*
 * Turns the store's saved state into JSON text and back. Parse is strict: it checks the root's
 * keys and the version, then hands each list to ReadList with a reader for one entry, and any
 * mismatch gives none instead of a partly filled state. The readers rest on HasOnly, Text and
 * Whole. Write names the same keys by hand, so a field must be added to or removed from both
 * directions together.
 */
#include "Platform/Store/PlayStoreState.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "Engine/Json/JsonReader.h"

namespace Platform::Store {

namespace {

using nlohmann::json;

// Parse accepts this number alone, so raising it makes texts saved earlier unreadable unless Parse
// also learns to take them.
constexpr int Version = 1;

// Keys of an object are unique, so an equal count with every listed key present means exactly
// these keys. Callers must run it before they index the value, because reading a missing key of a
// const json is undefined.
bool HasOnly(const json& value, std::initializer_list<const char*> keys) {
    if (!value.is_object() || value.size() != keys.size()) {
        return false;
    }
    for (const char* key : keys) {
        if (!value.contains(key)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> Text(const json& value) {
    // The reference lets the length be checked without copying the text first. The length counts
    // bytes, not characters, and an empty text passes.
    if (!value.is_string() || value.get_ref<const std::string&>().size() > PlayStoreState::MaxTextLength) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

std::optional<std::int64_t> Whole(const json& value) {
    // Tested first because is_number_integer is also true for unsigned values. The parser stores
    // numbers without a minus sign as unsigned.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // 9223372036854775808 is one past the largest signed value and would turn negative in the
        // cast.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    // Reached by fractions and by whole values written as floating point, such as 1.0, as well as
    // by anything that is no number.
    return std::nullopt;
}

std::optional<PlayPurchase> ReadPurchase(const json& value) {
    if (!HasOnly(value, {"orderId", "productId", "purchaseTime", "purchaseToken", "unconfirmed"}) ||
        !value["unconfirmed"].is_boolean()) {
        return std::nullopt;
    }
    PlayPurchase purchase;
    auto orderId = Text(value["orderId"]);
    auto productId = Text(value["productId"]);
    auto token = Text(value["purchaseToken"]);
    auto time = Whole(value["purchaseTime"]);
    if (!orderId || !productId || !token || !time) {
        return std::nullopt;
    }
    purchase.orderId = std::move(*orderId);
    purchase.productId = std::move(*productId);
    purchase.purchaseToken = std::move(*token);
    purchase.purchaseTime = *time;
    purchase.unconfirmed = value["unconfirmed"].get<bool>();
    return purchase;
}

json WritePurchase(const PlayPurchase& purchase) {
    // Each inner pair starts with a string, which makes nlohmann::json build an object and not an
    // array of arrays.
    return {{"orderId", purchase.orderId},
            {"productId", purchase.productId},
            {"purchaseTime", purchase.purchaseTime},
            {"purchaseToken", purchase.purchaseToken},
            {"unconfirmed", purchase.unconfirmed}};
}

// Entries read before a bad one stay in `into`, so the caller must throw the list away when this
// returns false.
template <class T, class Read>
bool ReadList(const json& value, std::vector<T>& into, Read read) {
    if (!value.is_array() || value.size() > PlayStoreState::MaxEntries) {
        return false;
    }
    for (const auto& entry : value) {
        auto item = read(entry);
        if (!item) {
            return false;
        }
        into.push_back(std::move(*item));
    }
    return true;
}

} // namespace

std::optional<PlayStoreState> PlayStoreState::Parse(std::string_view text) {
    const auto root = Engine::JsonReader::TryParse(text, nullptr, MaxBytes);
    if (!root || !HasOnly(*root, {"version", "nextOrder", "purchases", "subscriptions", "deferred"})) {
        return std::nullopt;
    }
    const auto version = Whole((*root)["version"]);
    const auto nextOrder = Whole((*root)["nextOrder"]);
    // Both optionals are tested before they are read, and an order counter below 1 is refused.
    if (!version || *version != Version || !nextOrder || *nextOrder < 1) {
        return std::nullopt;
    }
    PlayStoreState state;
    state.nextOrder = *nextOrder;
    // The lists are read in turn, and the first one that fails keeps the later ones from being
    // read.
    const bool read =
        ReadList((*root)["purchases"], state.purchases, ReadPurchase) &&
        ReadList(
            (*root)["subscriptions"], state.subscriptions,
            [](const json& value) -> std::optional<PlaySubscription> {
                if (!HasOnly(value, {"productId", "freeTrial", "activeUntil"}) || !value["freeTrial"].is_boolean()) {
                    return std::nullopt;
                }
                auto productId = Text(value["productId"]);
                auto until = Whole(value["activeUntil"]);
                if (!productId || !until) {
                    return std::nullopt;
                }
                return PlaySubscription{std::move(*productId), value["freeTrial"].get<bool>(), *until};
            }) &&
        ReadList((*root)["deferred"], state.deferred, [](const json& value) -> std::optional<PlayDeferredPurchase> {
            if (!HasOnly(value, {"purchase", "approve"}) || !value["approve"].is_boolean()) {
                return std::nullopt;
            }
            // The nested purchase must meet the same rules as one in the main list, with its five
            // keys and no others.
            auto purchase = ReadPurchase(value["purchase"]);
            if (!purchase) {
                return std::nullopt;
            }
            return PlayDeferredPurchase{std::move(*purchase), value["approve"].get<bool>()};
        });
    if (!read) {
        return std::nullopt;
    }
    return state;
}

std::string PlayStoreState::Write() const {
    // Started as an array because a default json is null: an empty list must be written as [],
    // which ReadList accepts, and not as null, which it refuses.
    json purchaseList = json::array();
    for (const auto& purchase : purchases) {
        purchaseList.push_back(WritePurchase(purchase));
    }
    json subscriptionList = json::array();
    for (const auto& subscription : subscriptions) {
        subscriptionList.push_back({{"productId", subscription.productId},
                                    {"freeTrial", subscription.freeTrial},
                                    {"activeUntil", subscription.activeUntil}});
    }
    json deferredList = json::array();
    for (const auto& entry : deferred) {
        deferredList.push_back({{"purchase", WritePurchase(entry.purchase)}, {"approve", entry.approve}});
    }
    // An indent of -1 writes everything on one line. With the replace handler, bytes that are not
    // valid UTF-8 become the replacement character where dump would otherwise throw, so such a
    // text reads back changed.
    return json{{"version", Version},
                {"nextOrder", nextOrder},
                {"purchases", std::move(purchaseList)},
                {"subscriptions", std::move(subscriptionList)},
                {"deferred", std::move(deferredList)}}
        .dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace Platform::Store
