#pragma once
// The engine object a log line is about. The device log shows its name beside the line, and the
// logging extensions name a logger after it.
//
// A type counts as an engine object once it specialises EngineObjectName, for example for every
// component type:
//     template <class T>
//     struct QuillmereGames::Logging::EngineObjectName<T, std::enable_if_t<std::is_base_of_v<Engine::Component, T>>> {
//         static std::string Get(const T& object) { return object.Name(); }
//     };

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

namespace QuillmereGames::Logging {

/// Gives the instance name (not the class name) of an engine object; empty for other types.
template <class T, class Enable = void>
struct EngineObjectName {};

template <class T>
concept EngineObject = requires(const T& object) {
    { EngineObjectName<T>::Get(object) } -> std::convertible_to<std::string>;
};

template <class T>
concept EngineObjectPointer = std::is_pointer_v<T> && EngineObject<std::remove_cv_t<std::remove_pointer_t<T>>>;

/// An engine object given by reference or by pointer.
template <class T>
concept EngineObjectRef = EngineObject<T> || EngineObjectPointer<T>;

class LogContext {
public:
    /// No context.
    LogContext() = default;
    template <EngineObject T>
    LogContext(const T& object) : name_(EngineObjectName<T>::Get(object)), present_(true) {}
    /// A null object is no context.
    template <EngineObject T>
    LogContext(const T* object) {
        if (object != nullptr) {
            name_ = EngineObjectName<T>::Get(*object);
            present_ = true;
        }
    }
    /// A context known only by its name.
    static LogContext Named(std::string name) {
        LogContext context;
        context.name_ = std::move(name);
        context.present_ = true;
        return context;
    }

    bool Present() const { return present_; }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    bool present_ = false;
};

} // namespace QuillmereGames::Logging
