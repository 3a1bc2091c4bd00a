#include "Analytics/PellworthDebugger.h"

#include "Analytics/Pellworth.h"

namespace QuillmereGames::PellworthModule {

void PellworthDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    const auto& services = Pellworth::Services();
    for (std::size_t index = 0; index < services.size(); ++index) {
        // Read through the registry at each look, so that a view never reaches a back-end the
        // registry no longer holds.
        AddRequiredView(
            Pellworth::ServiceName(*services[index]),
            [index] {
                const auto& current = Pellworth::Services();
                return index < current.size() && current[index]->Ready();
            },
            {}, ServiceViewPriority);
    }
}

} // namespace QuillmereGames::PellworthModule
