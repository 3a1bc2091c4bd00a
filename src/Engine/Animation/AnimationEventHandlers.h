#pragma once
// The receivers of clip events on one animation component (animator or clip player): handlers
// registered under an event's function name, each bound to an owner's lifetime. An event that
// nobody receives is warned about once per function name. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/NamedHandlers.h"

namespace Engine {

struct AnimationEvent;

class AnimationEventHandlers {
public:
    using Handler = NamedHandlers<const AnimationEvent&>::Handler;

    /// Calls `handler` for events named `functionName` while `owner` lives. Returns an id (0 when
    /// the handler is empty or the owner has gone).
    std::uint64_t Add(std::string functionName, Handler handler, Lifetime owner) {
        return handlers_.Add(std::move(functionName), std::move(handler), owner);
    }
    void Remove(std::uint64_t id) { handlers_.Remove(id); }
    void Clear() { handlers_.Clear(); }

    /// Calls the live handlers of `event`; after each call `stillUsable` is asked, and when it says
    /// no the dispatch ends and false is returned (the component changed or went under the call).
    /// `componentName` names the object in the warning about an event without receiver.
    bool Dispatch(const AnimationEvent& event, std::string_view componentName,
                  const std::function<bool()>& stillUsable);

private:
    NamedHandlers<const AnimationEvent&> handlers_;
    std::vector<std::string> warned_;
};

} // namespace Engine
