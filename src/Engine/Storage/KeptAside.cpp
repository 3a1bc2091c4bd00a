/*
 * Offers numbered names one by one to a placing function, which both tests the name and makes the
 * copy, and turns its first final answer into a Placement; the preference variant passes in a
 * function that writes and commits a key.
 */
#include "Engine/Storage/KeptAside.h"

#include <fmt/format.h>

#include "Engine/Storage/Preferences.h"

namespace Engine {

std::string KeptAside::Name(std::string_view base, int n) {
    // For the base "a", 1 gives "a" and 2 gives "a.2"; the name "a.1" is not produced.
    return n <= 1 ? std::string(base) : fmt::format("{}.{}", base, n);
}

KeptAside::Placement KeptAside::Place(std::string_view base, const Placer& place) {
    for (int n = 1; n <= MaxCopies; ++n) {
        std::string name = Name(base, n);
        std::string error;
        switch (place(name, error)) {
        case Attempt::Placed:
            return {std::move(name), {}};
        case Attempt::Failed:
            return {{}, error.empty() ? fmt::format("{} could not be written", name) : std::move(error)};
        case Attempt::Taken:
            break;
        }
    }
    return {{}, fmt::format("every aside name from {} to {} is taken", base, Name(base, MaxCopies))};
}

KeptAside::Placement KeptAside::PlacePreference(std::string_view base, std::string_view text) {
    return Place(base, [text](const std::string& key, std::string& error) {
        if (Preferences::HasKey(key)) {
            return Attempt::Taken;
        }
        // Save commits every change pending in the store, not just this copy.
        if (!Preferences::SetString(key, text) || !Preferences::Save()) {
            error = "the preferences cannot be written";
            return Attempt::Failed;
        }
        return Attempt::Placed;
    });
}

} // namespace Engine
