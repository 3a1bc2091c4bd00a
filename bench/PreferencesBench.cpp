// Cost of the preference store as the game uses it: a burst of writes persisted by one Save, and
// the reads that game code makes on every access.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Preferences.h"

#include "BenchFolder.h"

namespace {

// Times writes and reads of the preference store over the same hundred generated keys. Each
// benchmark first makes a temporary data folder, which stays in scope until the function ends, and
// skips itself if that fails. The write benchmark includes the save in its timing, while the read
// benchmark fills and saves the store beforehand.
std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("rareAnimal_level_" + std::to_string(i));
    }
    return keys;
}

void BM_PreferencesSetIntAndSave100Keys(benchmark::State& state) {
    Bench::TempDataFolder folder;
    if (!folder.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    auto keys = Keys(100);
    std::int32_t value = 0;
    for (auto _ : state) {
        for (const auto& key : keys) {
            // The counter runs on across iterations (1 to 100, then 101 to 200), so each write
            // changes the stored value and no save follows a burst of unchanged ones.
            Engine::Preferences::SetInt(key, ++value);
        }
        if (!Engine::Preferences::Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_PreferencesSetIntAndSave100Keys)->Unit(benchmark::kMillisecond);

void BM_PreferencesGetInt(benchmark::State& state) {
    Bench::TempDataFolder folder;
    if (!folder.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    auto keys = Keys(100);
    for (const auto& key : keys) {
        Engine::Preferences::SetInt(key, 1);
    }
    Engine::Preferences::Save();
    std::size_t i = 0;
    for (auto _ : state) {
        // Goes round the 100 keys, all of them stored above, so the lookups are hits and the
        // default 0 is not what comes back.
        benchmark::DoNotOptimize(Engine::Preferences::GetInt(keys[i++ % keys.size()], 0));
    }
}
BENCHMARK(BM_PreferencesGetInt);

} // namespace
