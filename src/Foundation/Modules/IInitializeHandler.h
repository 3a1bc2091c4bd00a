#pragma once
// The start-up state machine of a module, as the start-up chain and debug views see it.

#include "Foundation/Modules/InitializationResult.h"
#include "Foundation/Modules/Subject.h"

namespace QuillmereGames {

class IInitializeHandler {
public:
    virtual ~IInitializeHandler() = default;

    /// The observable state.
    virtual Utilities::Subject<InitializationResult>& State() = 0;
    /// Why the last attempt failed (Unknown when it did not).
    virtual QuillmereGames::FailureReason FailureReason() const = 0;
    /// Seconds between the start and the end of the current attempt.
    virtual double InitializationDuration() const = 0;
    /// Starts the module; the outcome arrives through State.
    virtual void Initialize() = 0;
};

} // namespace QuillmereGames
