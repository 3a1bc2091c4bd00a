// Writing and reading a store map of about 50 KB: the shape of a busy player's stores
// together (scheduled notifications, an inventory, counters and cached remote settings).

#include "Foundation/Storage/BinaryRecordReader.h"
#include "Foundation/Storage/BinaryRecordWriter.h"

#include "../tests/Foundation/Storage/RecordFixtures.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace QuillmereGames;
using namespace StorageFixtures;

// Builds the same map on every call, so runs can be compared. It has 303 entries: the
// notifications, the inventory, the version and 300 settings.
StoredMap FiftyKilobyteMap() {
    RegisterAll();
    std::vector<Notification> notifications;
    for (int i = 0; i < 160; ++i) {
        notifications.push_back(Notification{
            i, "Daily reward " + std::to_string(i), "", "Your lootbox is waiting", "icon_small", "", i % 2 == 0,
            StoredDateTime{638'400'000'000'000'000 + i, StoredDateTimeKind::Local}, StoredTimeSpan{864'000'000'000},
            std::nullopt, R"({"Name":"notification_open","Parameters":{"day":)" + std::to_string(i) + "}}"});
    }
    InventoryPayload inventory;
    for (int i = 0; i < 260; ++i) {
        inventory.items.push_back({"item_" + std::to_string(i), i});
    }
    StoredMap map{{"ScheduledNotifications", ToStoredValue(notifications)},
                  {"inventory", ToStoredValue(inventory)},
                  {"___version___", "1.0.0"}};
    for (int i = 0; i < 300; ++i) {
        // Cycles through three value kinds, 100 of each: 3 is stored as an integer, 4 as the
        // floating-point 2.0 and 5 as the text "value 5".
        map.emplace("remoteSetting_" + std::to_string(i), i % 3 == 0   ? StoredValue(i)
                                                          : i % 3 == 1 ? StoredValue(i * 0.5)
                                                                       : StoredValue("value " + std::to_string(i)));
    }
    return map;
}

void BM_WriteStoreMap(benchmark::State& state) {
    // Built outside the loop, so only the writing is timed.
    const StoredMap map = FiftyKilobyteMap();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto written = BinaryRecordWriter::Write(map);
        // The map does not change between passes, so the size from the last pass can stand for all
        // of them in the totals below.
        bytes = written.Value().size();
        benchmark::DoNotOptimize(written);
    }
    state.counters["messageBytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteStoreMap);

void BM_ReadStoreMap(benchmark::State& state) {
    // Written once before timing starts; the loop then reads the same bytes each time.
    const std::vector<std::uint8_t> message = BinaryRecordWriter::Write(FiftyKilobyteMap()).Value();
    for (auto _ : state) {
        auto read = BinaryRecordReader::Read(message);
        if (!read.Ok()) {
            // SkipWithError marks the run as failed but does not leave the loop, hence the break.
            state.SkipWithError("the message did not read back");
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["messageBytes"] = static_cast<double>(message.size());
    // Bytes are counted as passes times message size: 10 passes over 50,000 bytes count as
    // 500,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message.size()));
}
BENCHMARK(BM_ReadStoreMap);

} // namespace
