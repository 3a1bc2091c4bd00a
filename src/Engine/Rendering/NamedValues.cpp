/*
 * Removes a value of any kind by name; a missing name changes nothing.
 */
#include "Engine/Rendering/NamedValues.h"

namespace Engine {

void NamedValues::Remove(std::string_view name) {
    const auto found = values_.find(name);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

} // namespace Engine
