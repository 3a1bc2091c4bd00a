/*
 * Replaces the global allocation operators with wrappers around malloc, aligned_alloc and free,
 * which add to a per-thread tally while the thread has a live AllocationCounter. A counter
 * remembers the tally at its construction, and Count returns the growth since then.
 */
#include "Support/AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// Counts heap allocations made by a thread while a counter is alive on it, to show that steady
// frames allocate nothing.
namespace {
// A depth rather than a flag, so the end of an inner counter does not stop an outer one.
thread_local int countingDepth = 0;
// Never reset, which lets nested counters each work from their own start value.
thread_local long threadAllocations = 0;
} // namespace

// Every form of the global allocation functions is replaced, so that allocation and release always
// pair up (the sanitizer build checks that they do).
namespace {
// Returns null on failure, which the nothrow forms pass on. The tally rises before the attempt, so
// failed requests count too.
void* Allocate(std::size_t size, std::size_t alignment) {
    if (countingDepth > 0) {
        ++threadAllocations;
    }
    // malloc(0) may return null, which would be taken for a failure.
    if (size == 0) {
        size = 1;
    }
    // The plain operators pass 0 and so end up here.
    if (alignment <= alignof(std::max_align_t)) {
        return std::malloc(size);
    }
    // Rounds the size up to a multiple of the alignment: 100 bytes at 64 become 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* memory = Allocate(size, alignment)) {
        return memory;
    }
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
// free releases memory from both malloc and aligned_alloc and ignores null, so the size and
// alignment arguments below can go unused.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace Testing {

// Create, read and destroy a counter on one thread, since both variables are per thread.
AllocationCounter::AllocationCounter() : start_(threadAllocations) {
    ++countingDepth;
}

AllocationCounter::~AllocationCounter() {
    --countingDepth;
}

// With a tally of 7 at construction and 10 now, the result is 3; releases do not lower it.
long AllocationCounter::Count() const {
    return threadAllocations - start_;
}

} // namespace Testing
