#pragma once
// The one naming rule for copies of stored data that could not be read. A copy kept aside is never
// replaced: the first takes the base name ("preferences.sqlite.corrupt", "<id>_corrupt"), each
// later one the next free name, "<base>.2", "<base>.3", and so on. The search is bounded: once
// MaxCopies names are taken nothing more is kept aside, and callers then leave the damaged data
// where it is rather than lose it.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class KeptAside {
public:
    static constexpr int MaxCopies = 100;

    /// The n-th aside name of `base`, counting from 1: `base` itself, then `base` + "." + n.
    static std::string Name(std::string_view base, int n);

    /// What one attempt at a name gave: the copy is there, the name was taken (the next one is
    /// tried), or the copy could not be made (the search stops).
    enum class Attempt { Placed, Taken, Failed };
    /// Puts the copy under `name`; on Failed, sets `error` to the reason.
    using Placer = std::function<Attempt(const std::string& name, std::string& error)>;

    struct Placement {
        /// The name the copy got; empty when it was not placed.
        std::string name;
        /// Why it was not placed; empty when it was.
        std::string error;
        explicit operator bool() const { return error.empty(); }
    };

    /// Offers the names of `base` to `place` in order until one is placed or an attempt fails.
    static Placement Place(std::string_view base, const Placer& place);
    /// Place for a preference: `text` goes under the first free key of `base` and is committed
    /// (Preferences::Save) before this returns, so that it is safe before the original is rewritten.
    static Placement PlacePreference(std::string_view base, std::string_view text);
};

} // namespace Engine
