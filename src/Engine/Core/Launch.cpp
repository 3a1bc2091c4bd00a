#include "Engine/Core/Launch.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "Engine/Core/SafeCall.h"

namespace Engine {

namespace {

struct Entry {
    LaunchPhase phase;
    std::string name;
    std::function<void()> entry;
    int order;
    std::size_t sequence;
    bool ran;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
    std::size_t nextSequence = 1;
};

Registry& Get() {
    // Built on first use, so registrations from any static initialiser find it; never destroyed,
    // so a registration from a late static destructor cannot touch a dead registry.
    static auto* registry = new Registry();
    return *registry;
}

std::vector<const Entry*> Ordered(const Registry& registry, LaunchPhase phase) {
    std::vector<const Entry*> ordered;
    for (const auto& entry : registry.entries) {
        if (entry.phase == phase) {
            ordered.push_back(&entry);
        }
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const Entry* a, const Entry* b) {
        return a->order != b->order ? a->order < b->order : a->sequence < b->sequence;
    });
    return ordered;
}

} // namespace

bool Launch::Register(LaunchPhase phase, std::string name, std::function<void()> entry, int order) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    for (auto& existing : registry.entries) {
        if (existing.name == name) {
            existing.phase = phase;
            existing.entry = std::move(entry);
            existing.order = order;
            return true;
        }
    }
    registry.entries.push_back(Entry{phase, std::move(name), std::move(entry), order, registry.nextSequence++, false});
    return true;
}

bool Launch::Unregister(std::string_view name) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    return std::erase_if(registry.entries, [&](const Entry& entry) { return entry.name == name; }) > 0;
}

bool Launch::IsRegistered(std::string_view name) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    return std::any_of(registry.entries.begin(), registry.entries.end(),
                       [&](const Entry& entry) { return entry.name == name; });
}

bool Launch::HasRun(std::string_view name) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    return std::any_of(registry.entries.begin(), registry.entries.end(),
                       [&](const Entry& entry) { return entry.name == name && entry.ran; });
}

std::vector<std::string> Launch::Names(LaunchPhase phase) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    std::vector<std::string> names;
    for (const Entry* entry : Ordered(registry, phase)) {
        names.push_back(entry->name);
    }
    return names;
}

void Launch::Run(LaunchPhase phase) {
    auto& registry = Get();
    // Each round picks the first entry not yet run; the bound stops an entry that keeps
    // registering new ones from running forever.
    for (int round = 0; round < 100000; ++round) {
        std::function<void()> next;
        {
            std::lock_guard lock(registry.mutex);
            const Entry* found = nullptr;
            for (const Entry* entry : Ordered(registry, phase)) {
                if (!entry->ran) {
                    found = entry;
                    break;
                }
            }
            if (found == nullptr) {
                return;
            }
            auto& chosen = const_cast<Entry&>(*found);
            chosen.ran = true;
            next = chosen.entry;
        }
        if (next) {
            SafeCall(next);
        }
    }
}

void Launch::Rearm() {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    for (auto& entry : registry.entries) {
        entry.ran = false;
    }
}

std::size_t Launch::Mark() {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    return registry.nextSequence;
}

void Launch::RemoveSince(std::size_t mark) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.entries, [&](const Entry& entry) { return entry.sequence >= mark; });
}

} // namespace Engine
