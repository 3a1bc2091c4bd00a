#include "Ads/LumaraDebugger.h"

#include "Ads/Lumara.h"

namespace QuillmereGames::LumaraModule {

void LumaraDebugger::InitializeOptionalParameters() {
    // The module has no entries of its own yet.
}

} // namespace QuillmereGames::LumaraModule
