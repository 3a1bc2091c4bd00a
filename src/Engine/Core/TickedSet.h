#pragma once
// The enabled members of one kind of engine part (animators, clip players, particle systems, ...)
// that the frame loop moves once per frame at one phase. The ticker is added on the first Add and,
// like the members, dropped by the test reset. Members may be added or removed while the set is
// being ticked: one added then is first ticked in the next frame, one removed is not ticked again.
// Keep one set per kind as a function-local static in the part's source file. Main thread only.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

template <class T>
class TickedSet {
public:
    using Tick = void (*)(T&);

    TickedSet(TickPhase phase, std::string name, Tick tick) : phase_(phase), name_(std::move(name)), tick_(tick) {
        ProcessState::Register("Engine::TickedSet " + name_, [this] {
            members_.clear();
            holes_ = 0;
            tickerAdded_ = false;
        });
    }
    TickedSet(const TickedSet&) = delete;
    TickedSet& operator=(const TickedSet&) = delete;

    void Add(T* member) {
        if (!tickerAdded_) {
            tickerAdded_ = true;
            Runtime::AddTicker(phase_, name_, [this] { Run(); });
        }
        members_.push_back(member);
    }

    void Remove(T* member) {
        for (auto& entry : members_) {
            if (entry == member) {
                entry = nullptr;
                ++holes_;
            }
        }
        Compact();
    }

    /// The members, in the order they were added (null entries are removed ones).
    template <class F>
    void ForEach(F&& visit) const {
        for (T* member : members_) {
            if (member != nullptr) {
                visit(*member);
            }
        }
    }

private:
    void Run() {
        ++iterating_;
        const std::size_t count = members_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* member = members_[i]) {
                tick_(*member);
            }
        }
        --iterating_;
        Compact();
    }

    void Compact() {
        if (holes_ > 0 && iterating_ == 0) {
            std::erase(members_, nullptr);
            holes_ = 0;
        }
    }

    TickPhase phase_;
    std::string name_;
    Tick tick_;
    std::vector<T*> members_;
    std::size_t holes_ = 0;
    int iterating_ = 0;
    bool tickerAdded_ = false;
};

} // namespace Engine
