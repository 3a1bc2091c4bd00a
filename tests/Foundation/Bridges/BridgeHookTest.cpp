/*
 * Checks how a BridgeHook hands one installed object to those who ask for it, before or after it
 * is installed. Callbacks are held until Set and run at once afterwards; a runtime reset drops
 * both the installed object and the held callbacks, but keeps the default factory.
 */
#include "Foundation/Bridges/BridgeHook.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Support/RuntimeFixture.h"

namespace {

struct INeighbour {
    virtual ~INeighbour() = default;
    virtual std::string Name() const = 0;
};

struct Neighbour final : INeighbour {
    explicit Neighbour(std::string text) : text(std::move(text)) {}
    std::string Name() const override { return text; }
    std::string text;
};

using Hook = QuillmereGames::BridgeHook<INeighbour>;

class BridgeHookTest : public RuntimeFixture {
protected:
    void TearDown() override {
        // The default outlives a runtime reset, so without this an object from one test would turn
        // up in the next.
        Hook::SetDefault({});
        RuntimeFixture::TearDown();
    }
};

TEST_F(BridgeHookTest, HeldCallbacksGetTheNeighbourOnceOneIsInstalledAndAResetDropsThem) {
    std::vector<std::string> heard;
    Hook::WhenAvailable([&heard](const std::shared_ptr<INeighbour>& neighbour) { heard.push_back(neighbour->Name()); });
    EXPECT_EQ(Hook::WaitingCount(), 1u);
    Hook::Set(std::make_shared<Neighbour>("first"));
    Hook::WhenAvailable([&heard](const std::shared_ptr<INeighbour>& neighbour) { heard.push_back(neighbour->Name()); });
    // One entry is from the callback held since before Set, the other from the one added after it.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));

    Engine::Runtime::ResetForTests();
    EXPECT_EQ(Hook::Current(), nullptr);
    Hook::WhenAvailable([&heard](const std::shared_ptr<INeighbour>&) { heard.emplace_back("stale"); });
    Engine::Runtime::ResetForTests();
    // If the reset had kept the waiting callback, this Set would add "stale" as a third entry.
    Hook::Set(std::make_shared<Neighbour>("second"));
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(BridgeHookTest, TheDefaultServesUntilAnotherIsInstalledAndComesBackAfterAReset) {
    Hook::SetDefault([] { return std::make_shared<Neighbour>("module"); });
    ASSERT_NE(Hook::Current(), nullptr);
    EXPECT_EQ(Hook::Current()->Name(), "module");
    Hook::Set(std::make_shared<Neighbour>("double"));
    EXPECT_EQ(Hook::Current()->Name(), "double");
    Engine::Runtime::ResetForTests();
    // The installed object is gone, so the default is served again without being set anew.
    EXPECT_EQ(Hook::Current()->Name(), "module");
}

} // namespace
