/*
 * Checks the listener component that writes inventory changes to the device log. It is added to an
 * object, has to survive a scene load, and must unsubscribe when that object is destroyed.
 */
#include "Purchases/Inventory/TuckeryHandlerTest.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"
#include "TuckeryTestSupport.h"

namespace LongshotTests::Inventory {
namespace {

using QuillmereGames::TuckeryModule::TuckeryHandlerTest;

class TuckeryHandlerTestTest : public TuckeryFixture {
protected:
    /// Lines written straight to the device log, not through a named logger.
    std::vector<std::string> PlainLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.tag.empty() && entry.type == Engine::LogType::Log) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }
};

TEST_F(TuckeryHandlerTestTest, WritesEveryChangeUntilDestroyedAndOutlivesSceneLoads) {
    Start();
    // The new scene creates nothing, so a listener found after the load is the one made before it.
    Engine::SceneManager::Register(1, "Next", [] {});
    auto* object = Engine::Object::Create("Tuckery Listener");
    object->AddComponent<TuckeryHandlerTest>();

    Engine::SceneManager::LoadScene(1);
    Frames(4);
    ASSERT_EQ(Engine::Object::FindFirstObjectOfType<TuckeryHandlerTest>(), object->GetComponent<TuckeryHandlerTest>());

    log.Clear();
    Tuckery::AddItem("capped", 5);
    Tuckery::RemoveItem("capped", 1);
    // The amounts are changes, not stocks: of the 5 asked for, capped takes its maximum of 3, and
    // removing 1 reports 1 although 2 remain.
    EXPECT_EQ(PlainLines(),
              (std::vector<std::string>{"[Tuckery2] Added: capped ** Q: 3", "[Tuckery2] Removed: capped ** Q: 1"}));

    Engine::Object::Destroy(object);
    // Runs a frame so that the destruction has taken effect before the next change.
    Step();
    log.Clear();
    Tuckery::AddItem("open", 1);
    EXPECT_TRUE(PlainLines().empty());
    EXPECT_EQ(Tuckery::ItemAdded().SubscriberCount(), 0u);
}

} // namespace
} // namespace LongshotTests::Inventory
