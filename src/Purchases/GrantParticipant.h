#pragma once
// Game code that grants something of its own for a purchase (coins of a coin pack, passes of a
// subscription) takes part in the purchase's grant instead of listening to Purchased: it runs
// inside the grant, after the module's own inventory changes and before the grant's one save, so
// that its changes are stored in that save or not at all. A participant that fails makes the whole
// grant fail: the inventory changes are taken back by the module, and every participant that ran is
// asked to take back its own (Revert, in reverse order), before the store is answered "pending".
//
// Participants run for every delivery the module grants: not for renewals and not for a consumable
// delivery whose transaction was granted before. Each compares the purchased product with its own.

#include "Foundation/Modules/Delegate.h"
#include "Purchases/PurchaseInfo.h"

namespace QuillmereGames::TradwellModule {

struct GrantParticipant {
    /// Grants for the purchase (notifyUser as in Purchased); false, or an exception, fails the grant.
    using Grant = Utilities::Delegate<bool(const PurchaseInfo& info, bool notifyUser)>;
    /// Takes back what Grant did when the grant as a whole does not hold. Changes made through the
    /// inventory need no revert: the module takes them back itself. May be empty.
    using Revert = Utilities::Delegate<void(const PurchaseInfo& info)>;

    Grant grant;
    Revert revert;
};

} // namespace QuillmereGames::TradwellModule
