#pragma once
// Something that starts asynchronously and reports its outcome once.

#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/InitializationResult.h"

namespace QuillmereGames {

class IAsyncInitialize {
public:
    using ReadyCallback = Utilities::Delegate<void(InitializationResult)>;

    virtual ~IAsyncInitialize() = default;

    /// Calls back once with the outcome (Initialized or FailedToInitialize): at once when start-up
    /// has already ended, otherwise at the first outcome from now on.
    virtual void WhenReady(ReadyCallback callback) = 0;
};

} // namespace QuillmereGames
