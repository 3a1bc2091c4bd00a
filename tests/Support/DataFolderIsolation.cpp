/*
 * Ties the engine's data folder to GoogleTest's test events: a static initializer appends a
 * listener, each test start swaps in a new temporary folder, and each test end closes the
 * preferences before that folder is deleted. Both folders sit in one mutex-guarded state. The
 * refusal given to the engine carries the folder that was current when it was installed, so it is
 * installed again after each swap.
 */
#include "Support/DataFolderIsolation.h"

#include <memory>
#include <mutex>

#include <gtest/gtest.h>

#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Preferences.h"
#include "Support/TempFolder.h"

namespace Testing {

namespace {

struct Isolation {
    std::mutex mutex;
    // Takes what is written while no test runs (environments, the end of the run).
    std::unique_ptr<TempFolder> between;
    std::unique_ptr<TempFolder> current;
};

Isolation& State() {
    // Built on first use, so it also works when called during static initialization.
    static Isolation state;
    return state;
}

std::filesystem::path CurrentFolder() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.current) {
        return state.current->Path();
    }
    if (!state.between) {
        state.between = std::make_unique<TempFolder>();
    }
    return state.between->Path();
}

class DataFolderIsolation : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override { RefuseDefaultDataFolder(); }

    void OnTestStart(const ::testing::TestInfo&) override {
        auto& state = State();
        {
            // The lock ends with this block because RefuseDefaultDataFolder takes the same
            // non-recursive mutex through CurrentFolder.
            std::lock_guard lock(state.mutex);
            state.current = std::make_unique<TempFolder>();
        }
        Engine::Preferences::Close();
        RefuseDefaultDataFolder();
        Engine::DataFolder::Reset();
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        // Keeps the folder alive past the resets below; its files go when this method returns.
        std::unique_ptr<TempFolder> ended;
        {
            auto& state = State();
            std::lock_guard lock(state.mutex);
            ended = std::move(state.current);
        }
        // The database is closed before its folder goes.
        Engine::Preferences::Close();
        // `current` is null by now, so this refusal carries the `between` folder.
        RefuseDefaultDataFolder();
        Engine::DataFolder::Reset();
    }

    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        Engine::Preferences::Close();
        Engine::DataFolder::Reset();
        auto& state = State();
        std::lock_guard lock(state.mutex);
        state.between.reset();
    }
};

// The listener list owns the appended object and deletes it.
[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DataFolderIsolation);
    return true;
}();

} // namespace

std::filesystem::path IsolatedDataFolder() {
    return CurrentFolder();
}

void RefuseDefaultDataFolder() {
    Engine::DataFolder::RefuseDefault(CurrentFolder(), [](const std::filesystem::path& withheld) {
        ADD_FAILURE() << "the test reached the default data folder " << withheld.string()
                      << "; every test runs in its own data folder";
    });
}

} // namespace Testing
