#pragma once
// The outcome of writing or reading a binary record message: the value, or why there is none.
// Malformed bytes are an ordinary outcome, never an exception, so stored bytes of any shape can
// be handed to the reader without a guard around the call.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace QuillmereGames {

enum class BinaryRecordError : std::int32_t {
    None = 0,
    Truncated,           ///< the bytes end before the message end record
    InvalidHeader,       ///< no serialization header first, or another version of the format
    UnknownRecordType,   ///< a record type outside the list this store uses
    UnexpectedRecord,    ///< a known record where it cannot stand
    UnknownClass,        ///< a class that is not registered
    ClassLayoutMismatch, ///< a registered class described with other members
    UnsupportedType,     ///< a primitive type or array shape outside the closed list
    DuplicateObjectId,
    DuplicateLibraryId,
    DanglingReference, ///< an object, class description or library id that names nothing
    TypeMismatch,      ///< a value of another type than its place declares
    LengthOutOfRange,  ///< a length or count that is negative or beyond the remaining bytes
    MalformedLength,   ///< a 7-bit encoded length that is too long or not minimal
    InvalidUtf8,
    InvalidValue, ///< a primitive or count with an impossible value
    NestingTooDeep,
    CyclicReference,
    UnreferencedObject, ///< an object the root map does not reach
    DuplicateKey,
    InvalidMap,        ///< a null key, or keys and values of different lengths
    TooManyValues,     ///< beyond MaxValues or MaxTextBytes
    UnregisteredClass, ///< writing a record whose class is not registered
    InvalidRecord,     ///< writing a record whose members do not fit its class
    ResourceExhausted, ///< memory ran out
};

/// A short sentence naming the failure; never contains stored bytes.
std::string_view ToString(BinaryRecordError error);

template <typename T>
class BinaryRecordResult {
public:
    static BinaryRecordResult Success(T value) {
        return BinaryRecordResult(std::move(value), BinaryRecordError::None, {});
    }
    /// `offset`: where in the input the reader stopped; none for the writer.
    static BinaryRecordResult Failure(BinaryRecordError error, std::optional<std::size_t> offset = std::nullopt) {
        return BinaryRecordResult(T{}, error, offset);
    }

    bool Ok() const { return error_ == BinaryRecordError::None; }
    explicit operator bool() const { return Ok(); }
    BinaryRecordError Error() const { return error_; }
    std::optional<std::size_t> Offset() const { return offset_; }
    /// The failure for a log line, for example "a class that is not registered (at byte 61)".
    std::string Message() const {
        std::string text(ToString(error_));
        if (offset_.has_value()) {
            text += " (at byte " + std::to_string(*offset_) + ")";
        }
        return text;
    }

    /// The value; an empty T after a failure.
    const T& Value() const& { return value_; }
    T& Value() & { return value_; }
    T&& Value() && { return std::move(value_); }

private:
    BinaryRecordResult(T value, BinaryRecordError error, std::optional<std::size_t> offset)
        : value_(std::move(value)), error_(error), offset_(offset) {}

    T value_;
    BinaryRecordError error_;
    std::optional<std::size_t> offset_;
};

} // namespace QuillmereGames
