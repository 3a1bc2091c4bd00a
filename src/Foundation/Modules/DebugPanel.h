#pragma once
// What the modules' debuggers register for an in-game diagnostics panel. This build draws no
// panel: the registry only keeps the entries, per module section and in registration order, so
// that tests and tools can read what a panel would show.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace QuillmereGames {

/// A value a debug view shows: a boolean, a 32-bit integer, a float, a double or a text.
using DebugValue = std::variant<bool, std::int32_t, float, double, std::string>;

struct DebugEntry {
    enum class Kind { View, Button };

    Kind kind = Kind::View;
    /// Required entries are always shown; optional ones in the section's expandable part.
    bool required = true;
    std::string name;
    /// Lower first.
    std::int32_t sortPriority = 0;
    /// Views: reads the value.
    std::function<DebugValue()> getter;
    /// Views: writes a value; empty for a read-only view.
    std::function<void(const DebugValue&)> setter;
    /// Buttons: what a tap does.
    std::function<void()> callback;

    /// The view's value as text ("True", "0.5", "Initialized"); empty for a button.
    std::string ValueText() const;
};

class DebugPanel {
public:
    /// The lowest sort priority; the shared entries count up from it.
    static constexpr std::int32_t LowestPriority = std::numeric_limits<std::int32_t>::min();

    static void Add(std::string_view section, DebugEntry entry);
    /// Forgets a section's entries (before it registers them again).
    static void ClearSection(std::string_view section);
    static std::vector<DebugEntry> Entries(std::string_view section);
    /// The first entry of that name in the section, or none.
    static std::optional<DebugEntry> Find(std::string_view section, std::string_view name);
    static std::vector<std::string> Sections();

    static void ExpandOptions(std::string_view section);
    static void CollapseOptions(std::string_view section);
    static bool IsExpanded(std::string_view section);
    static void RefreshOptionalContainer(std::string_view section);
    /// How often the optional part was asked to refresh.
    static std::size_t RefreshCount(std::string_view section);

    /// Forgets everything (the reset between tests).
    static void Reset();
};

} // namespace QuillmereGames
