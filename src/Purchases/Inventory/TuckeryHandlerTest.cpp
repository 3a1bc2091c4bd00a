#include "Purchases/Inventory/TuckeryHandlerTest.h"

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Modules/Format.h"
#include "Purchases/Inventory/Tuckery.h"

namespace QuillmereGames::TuckeryModule {

void TuckeryHandlerTest::Awake() {
    Engine::Object::DontDestroyOnLoad(GetObject());
    Tuckery::ItemAdded().Subscribe(InventoryEventDelegate(this, &TuckeryHandlerTest::OnItemAdded));
    Tuckery::ItemRemoved().Subscribe(InventoryEventDelegate(this, &TuckeryHandlerTest::OnItemRemoved));
}

void TuckeryHandlerTest::OnDestroy() {
    Tuckery::ItemAdded().Unsubscribe(InventoryEventDelegate(this, &TuckeryHandlerTest::OnItemAdded));
    Tuckery::ItemRemoved().Unsubscribe(InventoryEventDelegate(this, &TuckeryHandlerTest::OnItemRemoved));
}

void TuckeryHandlerTest::OnItemAdded(const std::string& itemId, const std::int32_t& quantity) {
    Engine::DeviceLog::Log(Utilities::Format(AddedFormat, itemId, quantity));
}

void TuckeryHandlerTest::OnItemRemoved(const std::string& itemId, const std::int32_t& quantity) {
    Engine::DeviceLog::Log(Utilities::Format(RemovedFormat, itemId, quantity));
}

} // namespace QuillmereGames::TuckeryModule
