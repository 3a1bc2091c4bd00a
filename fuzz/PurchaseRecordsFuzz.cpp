// Arbitrary bytes as the two stored purchase records, read as the purchase module reads them: the
// active-subscription payload ("tradwellSubscriptions") and the granted-transaction record
// ("tradwellGrantedTransactions"). Beyond "no crash, no leak, no undefined behaviour": what is
// accepted, written again, reads back equal, and the record never holds more than its capacity.

#include "Purchases/GrantedTransactions.h"
#include "Purchases/SubscriptionsContainer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace QuillmereGames::TradwellModule;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto payload = SubscriptionsContainer::Parse(text)) {
        const auto again = SubscriptionsContainer::Parse(SubscriptionsContainer::Write(*payload));
        if (!again || *again != *payload) {
            __builtin_trap();
        }
    }
    if (const auto ids = GrantedTransactions::Parse(text)) {
        if (ids->size() > GrantedTransactions::Capacity) {
            __builtin_trap();
        }
        const auto again = GrantedTransactions::Parse(GrantedTransactions::Write(*ids));
        if (!again || *again != *ids) {
            __builtin_trap();
        }
    }
    return 0;
}
