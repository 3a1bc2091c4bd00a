/*
 * Passes a clip event to the handlers of its function name and reports whether the caller may go
 * on.
 */
#include "Engine/Animation/AnimationEventHandlers.h"

#include <algorithm>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

bool AnimationEventHandlers::Dispatch(const AnimationEvent& event, std::string_view componentName,
                                      const std::function<bool()>& stillUsable) {
    const int called = handlers_.Raise(event.functionName, stillUsable, event);
    if (called < 0) {
        return false;
    }
    // Zero calls is no failure, so playback continues. Remembering the name in warned_ keeps a
    // looping clip from repeating the warning each pass.
    if (called == 0 && std::find(warned_.begin(), warned_.end(), event.functionName) == warned_.end()) {
        warned_.push_back(event.functionName);
        DeviceLog::Warning("AnimationEvent \"" + event.functionName + "\" on \"" + std::string(componentName) +
                           "\" has no receiver");
    }
    return true;
}

} // namespace Engine
