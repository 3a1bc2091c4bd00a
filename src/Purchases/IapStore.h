#pragma once
// The platform stores a purchasing service can sell through. The numbers are stored in
// configuration assets (per-store product ids, the simulated service's store) and never change.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::TradwellModule {

enum class IapStore : std::int32_t {
    GooglePlay = 0,
    AppleAppStore = 1,
    MacAppStore = 2,
    AmazonAppStore = 3,
    UDP = 4,
    WinRT = 5,
    Mock = 6,
};

constexpr auto EnumNameTable(IapStore) {
    return std::to_array<Utilities::EnumEntry<IapStore>>({{IapStore::GooglePlay, "GooglePlay"},
                                                          {IapStore::AppleAppStore, "AppleAppStore"},
                                                          {IapStore::MacAppStore, "MacAppStore"},
                                                          {IapStore::AmazonAppStore, "AmazonAppStore"},
                                                          {IapStore::UDP, "UDP"},
                                                          {IapStore::WinRT, "WinRT"},
                                                          {IapStore::Mock, "Mock"}});
}

/// Every store, in enumeration order.
inline constexpr std::array<IapStore, 7> AllIapStores{
    IapStore::GooglePlay, IapStore::AppleAppStore, IapStore::MacAppStore, IapStore::AmazonAppStore,
    IapStore::UDP,        IapStore::WinRT,         IapStore::Mock};

} // namespace QuillmereGames::TradwellModule
