#pragma once
// What the SDK bridges share: callbacks that die with the bridge (a process reset destroys the
// bridge instances while outside answers may still be on their way), and the exception line of
// an error an outside SDK raised.

#include <exception>
#include <memory>
#include <string_view>
#include <utility>

namespace QuillmereGames::BridgeSupport {

/// The owner token of a bridge's callbacks; the callbacks it binds do nothing once it is gone.
/// Bound callbacks are called, and the token destroyed, on the main thread.
class CallbackOwner {
public:
    template <class F>
    auto Bind(F callback) const {
        return [alive = std::weak_ptr<const char>(alive_), callback = std::move(callback)](auto&&... args) mutable {
            if (alive.expired()) {
                return;
            }
            callback(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const char> alive_ = std::make_shared<const char>();
};

/// Writes the exception line (Fatal, with the exception) of `error` with `message`; an error that
/// is no std::exception is written as one. Never throws.
void WriteException(const std::exception_ptr& error, std::string_view message) noexcept;

} // namespace QuillmereGames::BridgeSupport
