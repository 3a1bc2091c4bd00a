/*
 * Keeps event parameters in a vector searched linearly by name, so insertion order survives and no
 * second index has to be kept in step. The constructor goes through Set, which is what keeps names
 * unique.
 */
#include "Analytics/EventParameters.h"

#include <algorithm>

namespace QuillmereGames::PellworthModule {

EventParameters::EventParameters(std::initializer_list<Entry> entries) {
    entries_.reserve(entries.size());
    for (const auto& entry : entries) {
        // {a, 1}, {b, 2}, {a, 3} ends as a = 3, b = 2.
        Set(entry.first, entry.second);
    }
}

void EventParameters::Set(std::string name, EventValue value) {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&name](const Entry& entry) { return entry.first == name; });
    if (found != entries_.end()) {
        found->second = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(name), std::move(value));
}

bool EventParameters::Remove(std::string_view name) {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [name](const Entry& entry) { return entry.first == name; });
    if (found == entries_.end()) {
        return false;
    }
    entries_.erase(found);
    return true;
}

// The pointer aims into the vector, so adding or removing an entry can invalidate it.
const EventValue* EventParameters::Find(std::string_view name) const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [name](const Entry& entry) { return entry.first == name; });
    return found != entries_.end() ? &found->second : nullptr;
}

} // namespace QuillmereGames::PellworthModule
