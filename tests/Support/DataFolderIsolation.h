#pragma once
// Every test of every suite runs in a data folder of its own: a fresh temporary folder is bound as
// the engine's data folder when a test starts, stays bound across the test's process resets, and
// is removed with everything in it when the test ends. The user's default data folder is refused
// for the whole run: a test that binds it (or a folder inside it) fails, and what it would have
// written there goes to its own folder.

#include <filesystem>

namespace Testing {

/// The temporary data folder of the running test (between tests, one of the whole run).
std::filesystem::path IsolatedDataFolder();

/// Installs the refusal of the default folder as the support does at each test's start (for tests
/// that replace it to look at the refusal itself).
void RefuseDefaultDataFolder();

} // namespace Testing
