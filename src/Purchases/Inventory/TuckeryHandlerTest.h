#pragma once
// A listener for trying the inventory out: once created it stays across scene loads and writes
// every added and removed item to the device log ("[Tuckery2] Added: <id> ** Q: <quantity>",
// "[Tuckery2] Removed: ..."), until it is destroyed.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"

namespace QuillmereGames::TuckeryModule {

class TuckeryHandlerTest : public Engine::Component {
public:
    static constexpr std::string_view AddedFormat = "[Tuckery2] Added: {0} ** Q: {1}";
    static constexpr std::string_view RemovedFormat = "[Tuckery2] Removed: {0} ** Q: {1}";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnItemAdded(const std::string& itemId, const std::int32_t& quantity);
    void OnItemRemoved(const std::string& itemId, const std::int32_t& quantity);
};

} // namespace QuillmereGames::TuckeryModule
