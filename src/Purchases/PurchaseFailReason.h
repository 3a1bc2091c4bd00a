#pragma once
// Why a purchase failed. The members and their order are those of the platform's in-app-purchase
// package, which converts to this list by number; the member names also build the failure events'
// names.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::TradwellModule {

enum class PurchaseFailReason : std::int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

constexpr auto EnumNameTable(PurchaseFailReason) {
    using R = PurchaseFailReason;
    return std::to_array<Utilities::EnumEntry<R>>({{R::PurchasingUnavailable, "PurchasingUnavailable"},
                                                   {R::ExistingPurchasePending, "ExistingPurchasePending"},
                                                   {R::ProductUnavailable, "ProductUnavailable"},
                                                   {R::SignatureInvalid, "SignatureInvalid"},
                                                   {R::UserCancelled, "UserCancelled"},
                                                   {R::PaymentDeclined, "PaymentDeclined"},
                                                   {R::DuplicateTransaction, "DuplicateTransaction"},
                                                   {R::Unknown, "Unknown"}});
}

} // namespace QuillmereGames::TradwellModule
