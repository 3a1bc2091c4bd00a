#pragma once
// Logging from anywhere without keeping a logger. Each call finds (or creates) its logger by name
// and asks the severity's check first, so a disabled severity costs one lookup and one level test
// and builds no text.
//
//   Extensions::Info(*this, "Loaded");                  logger named after the class ("LevelUtility")
//   Extensions::Warn(animal, "Escaped");                 engine object: logger named after the object
//   Extensions::InfoFormat(animal, "Hit {0}", organ);    (its instance name); the object is the context
//   Extensions::Debug(animal, other, "Seen");            engine object with another object as context
//   Extensions::Info(*this, animal, "Spawned");          class-named logger with an object as context
//   Extensions::Warn(logger, animal, "Late");            a given logger (null writes nothing)
//   Extensions::Log(error, "Save failed");               Fatal with the exception, logger named after
//                                                        the exception's source
//   Extensions::Log(error, "Save failed", animal);       Fatal, logger named after the context
//
// The class name is the object's own class without namespaces (for a polymorphic object its most
// derived class). An exception's source is its Source() when it has one, else its class name.
// A null engine-object pointer as the receiver writes nothing.

#include <array>
#include <concepts>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "Foundation/Logging/LogContext.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames::Logging::Extensions {

namespace Detail {

template <class T>
struct IsSharedLog : std::false_type {};
template <class T>
struct IsSharedLog<std::shared_ptr<T>> : std::bool_constant<std::derived_from<T, ILog>> {};

template <class T>
concept LogPointer = std::is_pointer_v<T> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, ILog>;

/// A logger given as a pointer, a shared pointer or a reference.
template <class T>
concept LogHandle = IsSharedLog<T>::value || std::derived_from<T, ILog> || LogPointer<T>;

template <class T>
ILog* AsLog(const T& handle) {
    if constexpr (IsSharedLog<T>::value) {
        return handle.get();
    } else if constexpr (std::is_pointer_v<T>) {
        return const_cast<ILog*>(static_cast<const ILog*>(handle));
    } else {
        return const_cast<ILog*>(static_cast<const ILog*>(&handle));
    }
}

/// Any other object (or pointer to one): its logger is named after its class.
template <class T>
concept PlainSource = !LogHandle<T> && !EngineObjectRef<T>;

template <class T>
std::string ClassName(const T& source) {
    if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_class_v<Pointee>) {
            return source != nullptr ? Utilities::TypeNameOf(*source) : Utilities::TypeName<Pointee>();
        } else {
            return Utilities::TypeName<Pointee>();
        }
    } else {
        return Utilities::TypeNameOf(source);
    }
}

/// The instance name of an engine object; false for a null pointer.
template <class T>
bool ObjectName(const T& object, std::string& name) {
    if constexpr (std::is_pointer_v<T>) {
        if (object == nullptr) {
            return false;
        }
        name = EngineObjectName<std::remove_cv_t<std::remove_pointer_t<T>>>::Get(*object);
    } else {
        name = EngineObjectName<T>::Get(object);
    }
    return true;
}

template <class E>
concept HasSource = requires(const E& error) {
    { error.Source() } -> std::convertible_to<std::string>;
};

template <class E>
std::string SourceOf(const E& error) {
    if constexpr (HasSource<E>) {
        return std::string(error.Source());
    } else {
        return Utilities::TypeNameOf(error);
    }
}

inline void Message(ILog* log, LogLevel severity, const LogContext* context, const FormatArg& message) {
    if (auto method = LogManager::Method(log, severity)) {
        if (context != nullptr) {
            method->Call(*context, message);
        } else {
            method->Call(message);
        }
    }
}

inline void Formatted(ILog* log, LogLevel severity, const LogContext* context, std::string_view format,
                      std::span<const FormatArg> args) {
    if (auto method = LogManager::Method(log, severity)) {
        if (context != nullptr) {
            method->CallFormat(*context, format, args);
        } else {
            method->CallFormat(format, args);
        }
    }
}

template <class T>
void FromObject(const T& object, LogLevel severity, const FormatArg& message) {
    std::string name;
    if (ObjectName(object, name)) {
        const LogContext context(object);
        Message(LogManager::GetLogger(name).get(), severity, &context, message);
    }
}

template <class T>
void FromObject(const T& object, LogLevel severity, const LogContext& context, const FormatArg& message) {
    std::string name;
    if (ObjectName(object, name)) {
        Message(LogManager::GetLogger(name).get(), severity, &context, message);
    }
}

template <class T>
void FormattedFromObject(const T& object, LogLevel severity, const LogContext* context, std::string_view format,
                         std::span<const FormatArg> args) {
    std::string name;
    if (ObjectName(object, name)) {
        const LogContext own(object);
        Formatted(LogManager::GetLogger(name).get(), severity, context != nullptr ? context : &own, format, args);
    }
}

} // namespace Detail

// Each block below offers one receiver kind for the five severities.
#define LONGSHOT_LOG_EXTENSIONS(Severity)                                                                              \
    /* Any object: logger named after its class. */                                                                    \
    template <Detail::PlainSource T>                                                                                   \
    void Severity(const T& source, const FormatArg& message) {                                                         \
        Detail::Message(LogManager::GetLogger(Detail::ClassName(source)).get(), LogLevel::Severity, nullptr, message); \
    }                                                                                                                  \
    /* A given logger with a context. */                                                                               \
    template <Detail::LogHandle L>                                                                                     \
    void Severity(const L& log, const LogContext& context, const FormatArg& message) {                                 \
        Detail::Message(Detail::AsLog(log), LogLevel::Severity, &context, message);                                    \
    }                                                                                                                  \
    template <Detail::LogHandle L, class... A>                                                                         \
    void Severity##Format(const L& log, const LogContext& context, std::string_view format, const A&... args) {        \
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};                                            \
        Detail::Formatted(Detail::AsLog(log), LogLevel::Severity, &context, format, list);                             \
    }                                                                                                                  \
    /* An engine object: logger named after the object, which is the context. */                                       \
    template <EngineObjectRef T>                                                                                       \
    void Severity(const T& object, const FormatArg& message) {                                                         \
        Detail::FromObject(object, LogLevel::Severity, message);                                                       \
    }                                                                                                                  \
    template <EngineObjectRef T, class... A>                                                                           \
    void Severity##Format(const T& object, std::string_view format, const A&... args) {                                \
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};                                            \
        Detail::FormattedFromObject(object, LogLevel::Severity, nullptr, format, list);                                \
    }                                                                                                                  \
    /* An engine object with another context. */                                                                       \
    template <EngineObjectRef T>                                                                                       \
    void Severity(const T& object, const LogContext& context, const FormatArg& message) {                              \
        Detail::FromObject(object, LogLevel::Severity, context, message);                                              \
    }                                                                                                                  \
    template <EngineObjectRef T, class... A>                                                                           \
    void Severity##Format(const T& object, const LogContext& context, std::string_view format, const A&... args) {     \
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};                                            \
        Detail::FormattedFromObject(object, LogLevel::Severity, &context, format, list);                               \
    }

LONGSHOT_LOG_EXTENSIONS(Debug)
LONGSHOT_LOG_EXTENSIONS(Info)
LONGSHOT_LOG_EXTENSIONS(Warn)
LONGSHOT_LOG_EXTENSIONS(Error)
LONGSHOT_LOG_EXTENSIONS(Fatal)
#undef LONGSHOT_LOG_EXTENSIONS

// Any object with a context: logger named after its class; Debug, Info and Warn plain and
// formatted, Error plain.
#define LONGSHOT_LOG_CONTEXT_EXTENSION(Severity)                                                                       \
    template <Detail::PlainSource T>                                                                                   \
    void Severity(const T& source, const LogContext& context, const FormatArg& message) {                              \
        Detail::Message(LogManager::GetLogger(Detail::ClassName(source)).get(), LogLevel::Severity, &context,          \
                        message);                                                                                      \
    }
#define LONGSHOT_LOG_CONTEXT_FORMAT_EXTENSION(Severity)                                                                \
    template <Detail::PlainSource T, class... A>                                                                       \
    void Severity##Format(const T& source, const LogContext& context, std::string_view format, const A&... args) {     \
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};                                            \
        Detail::Formatted(LogManager::GetLogger(Detail::ClassName(source)).get(), LogLevel::Severity, &context,        \
                          format, list);                                                                               \
    }

LONGSHOT_LOG_CONTEXT_EXTENSION(Debug)
LONGSHOT_LOG_CONTEXT_EXTENSION(Info)
LONGSHOT_LOG_CONTEXT_EXTENSION(Warn)
LONGSHOT_LOG_CONTEXT_EXTENSION(Error)
LONGSHOT_LOG_CONTEXT_FORMAT_EXTENSION(Debug)
LONGSHOT_LOG_CONTEXT_FORMAT_EXTENSION(Info)
LONGSHOT_LOG_CONTEXT_FORMAT_EXTENSION(Warn)
#undef LONGSHOT_LOG_CONTEXT_EXTENSION
#undef LONGSHOT_LOG_CONTEXT_FORMAT_EXTENSION

/// Fatal with the exception, through the logger named after the exception's source.
template <std::derived_from<std::exception> E>
void Log(const E& error, const FormatArg& message) {
    auto logger = LogManager::GetLogger(Detail::SourceOf(error));
    if (auto method = LogManager::Fatal(*logger)) {
        method->Call(message, error);
    }
}

/// Fatal with the exception and the context, through the logger named after the context.
template <std::derived_from<std::exception> E>
void Log(const E& error, const FormatArg& message, const LogContext& context) {
    auto logger = LogManager::GetLogger(context.Name());
    if (auto method = LogManager::Fatal(*logger)) {
        method->Call(context, message, error);
    }
}

} // namespace QuillmereGames::Logging::Extensions
