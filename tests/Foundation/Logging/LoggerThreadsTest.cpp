// Worker threads obtain loggers and write through them while the main thread does the same.

#include "Foundation/Logging/Extensions.h"
#include "Foundation/Logging/LogManager.h"

#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Device/DeviceLog.h"
#include "Foundation/FreshProcess.h"

namespace {

using namespace QuillmereGames::Logging;

// An empty type with no logger of its own, used to log through Extensions::Warn.
struct StoreDecoder {};

class LoggerThreadsTest : public LongshotTests::FreshProcess {};

TEST_F(LoggerThreadsTest, LoggingFromWorkerThreadsLosesNothingAndSharesLoggers) {
    constexpr int Workers = 8;
    constexpr int Lines = 200;
    Engine::LogCapture capture;
    // Sized before the threads start, so each worker writes its own element and the vector never
    // reallocates under them.
    std::vector<std::shared_ptr<Logger>> shared(Workers);
    std::vector<std::thread> threads;
    for (int t = 0; t < Workers; ++t) {
        // The index is captured by value because the loop changes it. Everything else is captured
        // by reference, so the threads must be joined before these locals go away.
        threads.emplace_back([&, t] {
            StoreDecoder decoder;
            for (int i = 0; i < Lines; ++i) {
                auto logger = LogManager::GetLogger("Cofferly");
                shared[static_cast<std::size_t>(t)] = logger;
                // Each worker asks for a name of its own while others look up shared ones, so
                // lookups and additions overlap.
                LogManager::GetLogger("Worker " + std::to_string(t))->InfoFormat("line {0}", i);
                logger->Debug("decoded");
                Extensions::Warn(decoder, "slow");
            }
        });
    }
    // Runs before the joins, so the main thread logs alongside the workers.
    for (int i = 0; i < Lines; ++i) {
        LogManager::GetLogger("Main")->Info("frame");
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(capture.Count("decoded\n[com.fernhollow.longshot]"), static_cast<std::size_t>(Workers * Lines));
    EXPECT_EQ(capture.Count("slow\n[com.fernhollow.longshot]"), static_cast<std::size_t>(Workers * Lines));
    EXPECT_EQ(capture.Count("frame\n[com.fernhollow.longshot]"), static_cast<std::size_t>(Lines));
    // Three lines per worker step plus the main thread's own: 3 * 8 * 200 + 200 = 5000.
    EXPECT_EQ(capture.Entries().size(), static_cast<std::size_t>(3 * Workers * Lines + Lines));
    std::set<Logger*> distinct;
    for (auto& logger : shared) {
        distinct.insert(logger.get());
    }
    // One distinct pointer means that every worker was given the same "Cofferly" logger.
    EXPECT_EQ(distinct.size(), 1u);
}

} // namespace
