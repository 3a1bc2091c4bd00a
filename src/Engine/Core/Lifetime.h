#pragma once
// Owner tokens. Every engine object (and any plain object that holds a LifetimeSource) has a
// lifetime; a Lifetime is a cheap, copyable, weak token for it. Routines, delayed calls, tickers,
// event subscriptions and tweens keep the token of their owner and check it before they call back,
// so nothing ever calls into an owner that has gone. Checks are O(1) and main-thread only.
//
// An engine object's lifetime ends the moment Destroy is asked for (its OnDisable/OnDestroy still
// run at the end of the frame); a Handle to it keeps reading the object until then.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

class LifetimeSource;
template <class T>
class Handle;

namespace Detail {

enum class SlotState : std::uint8_t { Free, Alive, Ended };

struct LifetimeSlot {
    std::uint32_t generation;
    SlotState state;
    std::uint32_t nextFree;
    LifetimeSource* source;
};

/// The slot table behind every token. Plain data so it needs no construction order at start-up and
/// is never torn down at exit (tokens may be checked from static destructors).
struct LifetimeTable {
    LifetimeSlot* slots;
    std::uint32_t size;
    std::uint32_t capacity;
    std::uint32_t freeHead;
};

extern constinit LifetimeTable lifetimeTable;

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
inline constexpr std::uint32_t kUnboundSlot = 0xFFFFFFFEu;

inline bool SlotExists(std::uint32_t index, std::uint32_t generation) {
    return index < lifetimeTable.size && lifetimeTable.slots[index].generation == generation &&
           lifetimeTable.slots[index].state != SlotState::Free;
}

} // namespace Detail

/// Weak token of an owner's lifetime. A default token is empty (never alive); Unbound() never ends.
class Lifetime {
public:
    constexpr Lifetime() = default;

    /// A token that is always alive: for process-wide owners. Callbacks bound to it are still
    /// dropped by the runtime's reset between tests.
    static constexpr Lifetime Unbound() { return Lifetime(Detail::kUnboundSlot, 0); }

    bool IsAlive() const {
        if (index_ == Detail::kUnboundSlot) {
            return true;
        }
        return Detail::SlotExists(index_, generation_) &&
               Detail::lifetimeTable.slots[index_].state == Detail::SlotState::Alive;
    }
    bool IsUnbound() const { return index_ == Detail::kUnboundSlot; }
    bool IsEmpty() const { return index_ == Detail::kNoSlot; }
    explicit operator bool() const { return IsAlive(); }

    /// Runs `hook` once when the lifetime ends; at once when it has already ended (or the token is
    /// empty). Unbound lifetimes never end: the hook is dropped and 0 returned.
    std::uint64_t OnEnd(std::function<void()> hook) const;
    /// Removes a hook added with OnEnd; unknown ids are ignored.
    void RemoveOnEnd(std::uint64_t id) const;

    bool operator==(const Lifetime& other) const = default;

private:
    friend class LifetimeSource;
    template <class T>
    friend class Handle;

    constexpr Lifetime(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    /// True while the owner's memory is still there (also after its lifetime ended but before the
    /// object is torn down at the end of the frame).
    bool Exists() const { return Detail::SlotExists(index_, generation_); }

    std::uint32_t index_ = Detail::kNoSlot;
    std::uint32_t generation_ = 0;
};

/// The owning side: alive from construction until End() (or destruction). Not copyable or movable,
/// so a token always refers to one owner.
class LifetimeSource {
public:
    LifetimeSource();
    ~LifetimeSource();
    LifetimeSource(const LifetimeSource&) = delete;
    LifetimeSource& operator=(const LifetimeSource&) = delete;

    Lifetime Token() const { return Lifetime(index_, generation_); }
    bool IsAlive() const { return Token().IsAlive(); }

    /// Ends the lifetime: tokens read as not alive, end hooks run once (in the order added). A
    /// second call does nothing.
    void End();
    /// Ends the lifetime (if not yet) and gives the slot back: tokens and handles read empty.
    void Release();

    std::uint64_t OnEnd(std::function<void()> hook);
    void RemoveOnEnd(std::uint64_t id);

private:
    std::uint32_t index_ = Detail::kNoSlot;
    std::uint32_t generation_ = 0;
    bool released_ = false;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> hooks_;
};

} // namespace Engine
