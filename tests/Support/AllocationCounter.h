#pragma once
// Counts the heap allocations the calling thread makes while the counter lives (the test
// executables replace the global allocation functions for it). Counters may nest.

namespace Testing {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    /// Allocations made by this thread since the counter was made.
    long Count() const;

private:
    long start_ = 0;
};

} // namespace Testing
