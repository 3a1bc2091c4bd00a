#include "Engine/Core/Messages.h"

#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"

namespace Engine {

int SendMessage(Object* object, std::string_view method) {
    const ObjectHandle held(object);
    int received = 0;
    // A receiver may destroy the object or add components; the handle and the bound keep this safe.
    for (std::size_t i = 0; held && i < held->ComponentCount(); ++i) {
        Component* component = held->GetComponentAt(i);
        auto* receiver = dynamic_cast<IMessageReceiver*>(component);
        if (receiver != nullptr && component->IsActiveAndEnabled() && receiver->ReceiveMessage(method)) {
            ++received;
        }
    }
    return received;
}

} // namespace Engine
