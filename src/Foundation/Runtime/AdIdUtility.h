#pragma once
// The device's advertising id, fetched from the platform once per process and then answered at
// once. The platform's service answers on a worker thread; the answer is brought to the main thread
// before it is stored or handed on, so callers are always called back on the main thread, except
// when the id is already known: then the callback runs at once on the caller's thread.

#include <memory>
#include <string>

#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Delegate.h"

namespace QuillmereGames {

class AdIdUtility {
public:
    using Callback = Utilities::Delegate<void(const std::string&)>;

    /// The logger "AdIdUtility".
    static std::shared_ptr<Logging::ILog> Logger();

    /// Calls back with the advertising id: at once when it is known; otherwise after a fetch that
    /// starts on the main thread in a later frame. A failed fetch logs "Error while fetching Ad ID"
    /// with the platform's error, calls back with an empty id, and is tried again by the next call.
    /// A device whose service never answers never calls back. Any thread.
    static void FetchAndDo(Callback callback);

    /// The id once a fetch succeeded; empty before.
    static std::string Value();
};

} // namespace QuillmereGames
