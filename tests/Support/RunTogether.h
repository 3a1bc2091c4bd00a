#pragma once
// Runs `body(i)` for i in [0, count) on threads of their own that start together (each waits until
// all are running), for tests of writers racing for one thing; returns once every thread is done.

#include <atomic>
#include <thread>
#include <vector>

namespace Testing {

template <class Body>
void RunTogether(int count, Body&& body) {
    std::atomic<int> waiting{count};
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) {
                std::this_thread::yield();
            }
            body(i);
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
}

} // namespace Testing
