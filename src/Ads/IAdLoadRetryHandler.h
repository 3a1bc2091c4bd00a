#pragma once
// The load retries of the module's format objects.

#include <cstdint>

namespace QuillmereGames::LumaraModule {

class IAdLoadRetryHandler {
public:
    virtual ~IAdLoadRetryHandler() = default;

    /// Consecutive failed loads.
    virtual std::int32_t RetryAttempt() const = 0;
    virtual void RetryAttempt(std::int32_t value) = 0;
};

} // namespace QuillmereGames::LumaraModule
