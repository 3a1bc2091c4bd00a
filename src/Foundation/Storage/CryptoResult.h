#pragma once
// The outcome of a cryptographic or encoding step: a value, or the reason it could not be made.
// Malformed input is an ordinary outcome here, never an exception, so that stored bytes of any
// shape can be handed in without a guard around the call.

#include <cstdint>
#include <string_view>
#include <utility>

namespace QuillmereGames {

enum class CryptoError : std::int32_t {
    None = 0,
    NoPassphrase,
    InvalidBase64,
    TooShort,
    InvalidLength,
    InvalidPadding,
    RandomUnavailable,
    KeyDerivationFailed,
};

/// A sentence that says what went wrong; never contains key material or input bytes.
std::string_view ToString(CryptoError error);

template <typename T>
class CryptoResult {
public:
    static CryptoResult Success(T value) { return CryptoResult(std::move(value), CryptoError::None); }
    static CryptoResult Failure(CryptoError error) { return CryptoResult(T{}, error); }

    bool Ok() const { return error_ == CryptoError::None; }
    explicit operator bool() const { return Ok(); }
    CryptoError Error() const { return error_; }
    std::string_view Message() const { return ToString(error_); }

    /// The value; an empty T after a failure, so a careless read never touches invalid memory.
    const T& Value() const& { return value_; }
    T& Value() & { return value_; }
    T&& Value() && { return std::move(value_); }

private:
    CryptoResult(T value, CryptoError error) : value_(std::move(value)), error_(error) {}

    T value_;
    CryptoError error_;
};

} // namespace QuillmereGames
