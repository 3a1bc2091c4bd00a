/*
 * Sends pause and focus notices through the application and checks the one Paused value that both
 * of them drive. A getter set on the manager can veto pausing, while the notices themselves are
 * remembered apart from the value. Paused is reached statically and outlives a runtime reset at
 * the same address, so the last test checks that its value and subscribers are cleared in place.
 */
#include "Foundation/Runtime/PauseStateManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Foundation/Runtime/ArgumentError.h"
#include "Support/RuntimeFixture.h"

namespace QuillmereGames {
namespace {

class PauseStateManagerTest : public RuntimeFixture {
protected:
    // The base sets up the runtime before the manager is asked for. The manager is fetched here,
    // ahead of the first notice, so that it is there to hear it.
    void SetUp() override {
        RuntimeFixture::SetUp();
        manager = PauseStateManager::Instance();
        PauseStateManager::Paused().Subscribe(
            Utilities::Delegate<void(bool, const bool&)>([this](bool init, const bool& paused) {
                // Subscribing calls the handler straight away with init true and the current
                // value. Skipping that call leaves real changes alone in the list.
                if (!init) {
                    changes.push_back(paused);
                }
            }));
    }

    PauseStateManager* manager = nullptr;
    std::vector<bool> changes;
};

TEST_F(PauseStateManagerTest, StartsUnpaused) {
    EXPECT_FALSE(PauseStateManager::Paused().Value());
}

TEST_F(PauseStateManagerTest, TheLaunchEntryAllowsPausesAgain) {
    manager->SetExternalPauseStateGetter([] { return false; });
    // The getter above answers false and would block the pause; running the entry has to put back
    // one that allows it.
    PauseStateManager::LaunchEntry();
    Engine::Application::NotifyPause(true);
    EXPECT_TRUE(PauseStateManager::Paused().Value());
    EXPECT_TRUE(Engine::Launch::IsRegistered("PauseStateManager"));
}

TEST_F(PauseStateManagerTest, PauseAndResumeChangeThePausedValue) {
    Engine::Application::NotifyPause(true);
    EXPECT_TRUE(PauseStateManager::Paused().Value());
    EXPECT_TRUE(manager->IsPauseNotified());
    Engine::Application::NotifyPause(false);
    // One entry for each notice: a value set twice or reported twice would make the list longer.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(PauseStateManagerTest, FocusLossPausesAndFocusGainResumes) {
    Engine::Application::NotifyFocus(false);
    EXPECT_TRUE(manager->HasLostFocus());
    Engine::Application::NotifyFocus(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(PauseStateManagerTest, FocusGainResumesEvenWhileAPauseIsInForce) {
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyFocus(false);
    Engine::Application::NotifyFocus(true);
    EXPECT_FALSE(PauseStateManager::Paused().Value());
    // The pause notice was never withdrawn, so its flag stays true although the focus gain has set
    // Paused to false. The two can disagree.
    EXPECT_TRUE(manager->IsPauseNotified());
    // The focus loss found Paused already true: no change to tell.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(PauseStateManagerTest, AVetoKeepsTheApplicationUnpaused) {
    manager->SetExternalPauseStateGetter([] { return false; });
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyFocus(false);
    // Neither the pause nor the focus loss gets past a getter that answers false, so there is no
    // change to record either.
    EXPECT_FALSE(PauseStateManager::Paused().Value());
    EXPECT_TRUE(changes.empty());
}

TEST_F(PauseStateManagerTest, AnEmptyVetoIsRefusedAndThePreviousOneStays) {
    manager->SetExternalPauseStateGetter([] { return false; });
    try {
        // The refusal has to come before the stored getter is replaced; otherwise the pause below
        // would meet an empty one.
        manager->SetExternalPauseStateGetter({});
        FAIL() << "an empty getter was taken";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "externalPauseStateGetter");
        EXPECT_STREQ(error.what(), "You cannot set a null external pause state getter");
    }
    Engine::Application::NotifyPause(true);
    EXPECT_FALSE(PauseStateManager::Paused().Value());
}

TEST_F(PauseStateManagerTest, AResetStartsThePausedValueAfreshInPlace) {
    // The reference is held across the reset on purpose: callers may keep it, so the reset must
    // not build a new object elsewhere.
    auto& before = PauseStateManager::Paused();
    // Kept in a variable because Unsubscribe later needs the same delegate to identify what to
    // remove.
    const Utilities::Delegate<void(bool, const bool&)> earlier([this](bool init, const bool& paused) {
        if (!init) {
            changes.push_back(paused);
        }
    });
    before.Subscribe(earlier);
    Engine::Application::NotifyPause(true);
    ASSERT_TRUE(before.Value());

    Engine::Runtime::ResetForTests();
    EXPECT_EQ(&PauseStateManager::Paused(), &before);
    EXPECT_FALSE(before.Value());
    EXPECT_EQ(before.SubscriberCount(), 0u);

    // What was subscribed before the reset can still be withdrawn, and is told nothing more.
    changes.clear();
    before.Unsubscribe(earlier);
    std::vector<bool> later;
    PauseStateManager::Paused().Subscribe(Utilities::Delegate<void(bool, const bool&)>(
        [&later](bool init, const bool& paused) { later.push_back(paused); }));
    PauseStateManager::Paused().Value(true);
    // This handler does not filter on init, so false is the call made on subscribing and true is
    // the change.
    EXPECT_EQ(later, (std::vector<bool>{false, true}));
    EXPECT_TRUE(changes.empty());
}

} // namespace
} // namespace QuillmereGames
