// The autoplayer through all 110 levels from a fresh data folder, in this process as `longshot
// --data-dir <fresh> --seed 1 play --levels 110` runs it, its event lines kept in a temporary file.
// Reported: game seconds and real (driven-clock) seconds played per wall second, the boot included.

#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "AppOptions.h"
#include "BootCommand.h"
#include "Engine/Core/Runtime.h"

#include "BenchFolder.h"

namespace {

constexpr int AllLevels = 110;

std::string Written(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[65536];
    for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, read);
    }
    return text;
}

struct PlayRecord {
    /// The driven clock's stamp of the last event line: game and real seconds since the first level began.
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    std::optional<int> levelsWon;
    std::optional<int> levelsLost;
};

/// The stamps of the event lines ("[  5.40 g   5.40 r] ...") and the summary line.
PlayRecord Read(const std::string& out) {
    PlayRecord record;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) {
        double game = 0.0;
        double real = 0.0;
        int won = 0;
        int lost = 0;
        if (std::sscanf(line.c_str(), "[ %lf g %lf r]", &game, &real) == 2) {
            record.gameSeconds = game;
            record.realSeconds = real;
        } else if (std::sscanf(line.c_str(), "summary: levels won %d, lost %d", &won, &lost) == 2) {
            record.levelsWon = won;
            record.levelsLost = lost;
        }
    }
    return record;
}

void AutoplayOfAllLevels(benchmark::State& state) {
    for (auto _ : state) {
        const Bench::TempFolder data;
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        if (!data.Ok() || out == nullptr || err == nullptr) {
            state.SkipWithError("no temporary folder or file");
            break;
        }
        Engine::Runtime::ResetForTests();
        Longshot::App::AppOptions options;
        options.dataDir = data.Path();
        options.seed = 1;
        options.play = Longshot::App::AppOptions::Play{};
        options.play->levels = AllLevels;

        const auto start = std::chrono::steady_clock::now();
        const int status = Longshot::App::Boot(options, out, err).exitStatus;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const PlayRecord record = Read(Written(out));
        const std::string faults = Written(err);
        std::fclose(out);
        std::fclose(err);
        Engine::Runtime::ResetForTests();

        if (status != 0 || record.levelsWon != AllLevels) {
            const std::string why =
                fmt::format("the play ended with status {} and {} levels won: {}", status,
                            record.levelsWon ? std::to_string(*record.levelsWon) : "no summary", faults.substr(0, 300));
            state.SkipWithError(why.c_str());
            break;
        }
        state.SetIterationTime(wall);
        state.counters["game_s_per_wall_s"] = record.gameSeconds / wall;
        state.counters["real_s_per_wall_s"] = record.realSeconds / wall;
        state.counters["game_s"] = record.gameSeconds;
        state.counters["wall_s"] = wall;
        state.counters["levels_won"] = *record.levelsWon;
        state.counters["levels_lost"] = record.levelsLost.value_or(0);
    }
}
BENCHMARK(AutoplayOfAllLevels)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
