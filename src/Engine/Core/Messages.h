#pragma once
// Calls by operation name, for calls that data names (a trigger's list of "object, operation"
// entries): a component that takes such calls implements IMessageReceiver; SendMessage offers the
// name to every live component of the object, in component order. Main thread only.

#include <string_view>

namespace Engine {

class Object;

class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    /// True when this component knows the operation (and has run it).
    virtual bool ReceiveMessage(std::string_view method) = 0;
};

/// How many components of `object` ran `method`; 0 for a null object.
int SendMessage(Object* object, std::string_view method);

} // namespace Engine
