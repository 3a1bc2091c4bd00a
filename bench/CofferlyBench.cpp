// Saving and opening a store of about 50 KB (the size of a well-played player-data store), for
// both kinds. A save serialises, derives a fresh key and encrypts the whole map, then replaces the
// file or commits the preference; an opening reads, derives the key, decrypts and reads the map.

#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Storage/Cofferly.h"
#include "Foundation/Storage/CofferlyUtils.h"
#include "Foundation/Storage/Encryptor.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchFolder.h"

namespace {

using namespace QuillmereGames;

constexpr std::string_view benchPhrase =
    "BenchStorePhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijk";

// A temporary data folder with the phrase installed, for the life of one benchmark.
class BenchFolder : public Bench::TempDataFolder {
public:
    BenchFolder() {
        if (!Ok()) {
            std::abort();
        }
        Encryptor::SetKeyPhrase(benchPhrase);
    }
};

// About 50 KB of serialised map: mission progress as numbers and texts, and owned items as lists.
void Fill(Cofferly& store) {
    for (int i = 0; i < 400; ++i) {
        store.Set(fmt::format("mission_{:03}_progress", i), static_cast<std::int32_t>(i * 7));
        store.Set(fmt::format("mission_{:03}_state", i), fmt::format("state {} of the mission, with some text", i));
    }
    for (int i = 0; i < 40; ++i) {
        std::vector<std::string> items;
        for (int j = 0; j < 10; ++j) {
            items.push_back(fmt::format("item_{}_{}", i, j));
        }
        store.Set(fmt::format("owned_{}", i), items);
    }
    store.Set("Level", std::uint64_t{87});
}

std::shared_ptr<Cofferly> Open(bool prefs, const std::string& id) {
    return prefs ? Cofferly::PlayerPrefs(id, {}, false) : Cofferly::PersistentPath(id, {}, false);
}

void BM_CofferlySave(benchmark::State& state) {
    const bool prefs = state.range(0) == 1;
    BenchFolder folder;
    auto store = Open(prefs, "bench");
    Fill(*store);
    const auto size = CofferlyUtils::Serialize(store->storedValues).size();
    for (auto _ : state) {
        const bool saved = store->Save();
        benchmark::DoNotOptimize(saved);
    }
    state.counters["messageBytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
    state.SetLabel(prefs ? "preference" : "file");
}

void BM_CofferlyOpen(benchmark::State& state) {
    const bool prefs = state.range(0) == 1;
    BenchFolder folder;
    auto store = Open(prefs, "bench");
    Fill(*store);
    if (!store->Save()) {
        state.SkipWithError("the store could not be saved");
        return;
    }
    const auto size = CofferlyUtils::Serialize(store->storedValues).size();
    for (auto _ : state) {
        auto opened = Open(prefs, "bench");
        benchmark::DoNotOptimize(opened->storedValues.size());
    }
    state.counters["messageBytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
    state.SetLabel(prefs ? "preference" : "file");
}

BENCHMARK(BM_CofferlySave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CofferlyOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
