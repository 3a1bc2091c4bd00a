#include "Engine/Core/Lifetime.h"

#include <cstdlib>
#include <new>

#include "Engine/Core/SafeCall.h"

namespace Engine {

namespace Detail {

constinit LifetimeTable lifetimeTable{nullptr, 0, 0, kNoSlot};

namespace {

std::uint64_t nextHookId = 1;

std::uint32_t AllocateSlot(LifetimeSource* source, std::uint32_t& generation) {
    auto& table = lifetimeTable;
    std::uint32_t index;
    if (table.freeHead != kNoSlot) {
        index = table.freeHead;
        table.freeHead = table.slots[index].nextFree;
    } else {
        if (table.size == table.capacity) {
            const std::uint32_t capacity = table.capacity == 0 ? 1024 : table.capacity * 2;
            // realloc keeps the table plain data: it is deliberately never freed.
            auto* grown = static_cast<LifetimeSlot*>(std::realloc(table.slots, sizeof(LifetimeSlot) * capacity));
            if (grown == nullptr) {
                throw std::bad_alloc();
            }
            table.slots = grown;
            table.capacity = capacity;
        }
        index = table.size++;
        table.slots[index].generation = 1;
    }
    auto& slot = table.slots[index];
    slot.state = SlotState::Alive;
    slot.nextFree = kNoSlot;
    slot.source = source;
    generation = slot.generation;
    return index;
}

void FreeSlot(std::uint32_t index) {
    auto& slot = lifetimeTable.slots[index];
    slot.state = SlotState::Free;
    slot.source = nullptr;
    ++slot.generation;
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    slot.nextFree = lifetimeTable.freeHead;
    lifetimeTable.freeHead = index;
}

} // namespace

} // namespace Detail

std::uint64_t Lifetime::OnEnd(std::function<void()> hook) const {
    if (!hook || IsUnbound()) {
        return 0;
    }
    if (!IsAlive()) {
        SafeCall(hook);
        return 0;
    }
    return Detail::lifetimeTable.slots[index_].source->OnEnd(std::move(hook));
}

void Lifetime::RemoveOnEnd(std::uint64_t id) const {
    if (id == 0 || !IsAlive() || IsUnbound()) {
        return;
    }
    Detail::lifetimeTable.slots[index_].source->RemoveOnEnd(id);
}

LifetimeSource::LifetimeSource() {
    index_ = Detail::AllocateSlot(this, generation_);
}

LifetimeSource::~LifetimeSource() {
    Release();
}

void LifetimeSource::End() {
    if (released_) {
        return;
    }
    auto& slot = Detail::lifetimeTable.slots[index_];
    if (slot.state != Detail::SlotState::Alive) {
        return;
    }
    slot.state = Detail::SlotState::Ended;
    auto hooks = std::move(hooks_);
    hooks_.clear();
    for (auto& [id, hook] : hooks) {
        SafeCall(hook);
    }
}

void LifetimeSource::Release() {
    if (released_) {
        return;
    }
    End();
    released_ = true;
    hooks_.clear();
    Detail::FreeSlot(index_);
}

std::uint64_t LifetimeSource::OnEnd(std::function<void()> hook) {
    if (!hook) {
        return 0;
    }
    if (!IsAlive()) {
        SafeCall(hook);
        return 0;
    }
    const auto id = Detail::nextHookId++;
    hooks_.emplace_back(id, std::move(hook));
    return id;
}

void LifetimeSource::RemoveOnEnd(std::uint64_t id) {
    for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
        if (it->first == id) {
            hooks_.erase(it);
            return;
        }
    }
}

} // namespace Engine
