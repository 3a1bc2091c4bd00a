#pragma once
// The platform's advertising-id service as the system calls it. The real call blocks inside the
// OS, so it never runs on the main thread: the answer arrives on a worker thread, and callers hand
// it to the main thread themselves before it touches game state.

#include <functional>
#include <string>

namespace Engine {

/// One answer of the platform: the id, or the reason there is none.
struct AdvertisingIdInfo {
    bool ok = false;
    std::string id;
    /// The user asked apps to limit ad tracking; the id may then be all zeros.
    bool isLimitAdTrackingEnabled = false;
    /// Why there is no id, when `ok` is false.
    std::string error;
};

class IAdvertisingIdProvider {
public:
    using Callback = std::function<void(const AdvertisingIdInfo&)>;

    virtual ~IAdvertisingIdProvider() = default;

    /// Asks for the advertising id. `callback` is called at most once, on a worker thread and never
    /// on the calling thread; a platform that does not answer never calls it. The callback may
    /// outlive its caller, so it must hold what it touches by value or by weak reference.
    virtual void FetchAdvertisingId(Callback callback) = 0;
};

} // namespace Engine
