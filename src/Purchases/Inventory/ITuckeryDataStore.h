#pragma once
// Where the inventory keeps its quantities: the data store opens the encrypted store the inventory
// reads at start and writes on every save. DefaultDataStore is the game's; tests and tools hand
// the module another through Tuckery::Initialize(dataStore).

#include <memory>

#include "Foundation/Storage/Cofferly.h"

namespace QuillmereGames::TuckeryModule {

class ITuckeryDataStore {
public:
    virtual ~ITuckeryDataStore() = default;

    /// The store to use, read now; `error` hears of a stored form that cannot be read (the store
    /// then opens empty) and of failed saves later on.
    virtual std::shared_ptr<Cofferly> GetCofferly(CofferlyErrorHandler error) = 0;
};

} // namespace QuillmereGames::TuckeryModule
