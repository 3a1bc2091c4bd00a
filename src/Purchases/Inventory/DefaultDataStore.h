#pragma once
// The game's inventory store: the preference-backed encrypted store "tuckery", saving itself on
// every write exactly when the inventory's configuration says AutoSave.

#include <memory>
#include <string_view>

#include "Foundation/Modules/Singleton.h"
#include "Purchases/Inventory/ITuckeryDataStore.h"

namespace QuillmereGames::TuckeryModule {

class DefaultDataStore final : public ITuckeryDataStore, public Utilities::Singleton<DefaultDataStore> {
    friend class Utilities::Singleton<DefaultDataStore>;

public:
    static constexpr std::string_view StoreId = "tuckery";

    std::shared_ptr<Cofferly> GetCofferly(CofferlyErrorHandler error) override;

private:
    DefaultDataStore() = default;
};

} // namespace QuillmereGames::TuckeryModule
