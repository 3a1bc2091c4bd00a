/*
 * Opens the inventory's store with the AutoSave setting as it stands at the call; without a
 * configuration the store saves itself on every write.
 */
#include "Purchases/Inventory/DefaultDataStore.h"

#include <string>
#include <utility>

#include "Purchases/Inventory/Tuckery.h"

namespace QuillmereGames::TuckeryModule {

std::shared_ptr<Cofferly> DefaultDataStore::GetCofferly(CofferlyErrorHandler error) {
    const auto config = Tuckery::Config();
    const bool autoSave = config == nullptr || config->AutoSave;
    return Cofferly::PlayerPrefs(std::string(StoreId), std::move(error), autoSave);
}

} // namespace QuillmereGames::TuckeryModule
