#pragma once
// The parameters of one analytics event: names with typed values, in the order the caller added
// them (back-ends send them in that order). A name is there at most once; setting it again
// replaces its value in place. An event sent without parameters passes no map at all
// (OptionalEventParameters empty), which some vendors tell apart from an empty map.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Analytics/EventValue.h"

namespace QuillmereGames::PellworthModule {

class EventParameters {
public:
    using Entry = std::pair<std::string, EventValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    EventParameters() = default;
    /// The entries in order; a repeated name keeps its first place and its last value.
    EventParameters(std::initializer_list<Entry> entries);

    /// Adds the name at the end, or replaces its value where it stands.
    void Set(std::string name, EventValue value);
    /// Removes the name; false when it was not there.
    bool Remove(std::string_view name);
    /// The name's value, or null.
    const EventValue* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    friend bool operator==(const EventParameters&, const EventParameters&) = default;

private:
    std::vector<Entry> entries_;
};

/// Parameters that may be absent.
using OptionalEventParameters = std::optional<EventParameters>;

} // namespace QuillmereGames::PellworthModule
