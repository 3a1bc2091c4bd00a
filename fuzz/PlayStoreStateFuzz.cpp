// Arbitrary bytes as the simulated Google Play store's state file. Beyond "no crash, no leak, no
// undefined behaviour": what is accepted keeps to the bounds, and written again reads back equal.

#include "Platform/Store/PlayStoreState.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Platform::Store::PlayStoreState;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto state = PlayStoreState::Parse(text)) {
        if (state->purchases.size() > PlayStoreState::MaxEntries ||
            state->subscriptions.size() > PlayStoreState::MaxEntries ||
            state->deferred.size() > PlayStoreState::MaxEntries) {
            __builtin_trap();
        }
        const auto again = PlayStoreState::Parse(state->Write());
        if (!again || *again != *state) {
            __builtin_trap();
        }
    }
    return 0;
}
