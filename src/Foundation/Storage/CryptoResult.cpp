/*
 * Maps an error code to a fixed English sentence, which CryptoResult::Message() passes on. The
 * sentences are string literals, so the returned views stay valid for the whole run.
 */
#include "Foundation/Storage/CryptoResult.h"

namespace QuillmereGames {

std::string_view ToString(CryptoError error) {
    switch (error) {
    case CryptoError::None:
        return "No error.";
    case CryptoError::NoPassphrase:
        return "No pass phrase is configured for the encrypted store.";
    case CryptoError::InvalidBase64:
        return "The input is not a valid Base64 string.";
    case CryptoError::TooShort:
        return "The encrypted data is shorter than its salt and initialisation vector.";
    case CryptoError::InvalidLength:
        return "The length of the data to decrypt is not a whole number of cipher blocks.";
    case CryptoError::InvalidPadding:
        return "Padding is invalid and cannot be removed.";
    case CryptoError::RandomUnavailable:
        return "The secure random source failed to produce bytes.";
    case CryptoError::KeyDerivationFailed:
        return "The key could not be derived from the pass phrase.";
    }
    // Reached only by a number outside the enumerators, such as one cast from an integer. Without
    // a default label, compilers can warn about an enumerator that has no case.
    return "Unknown cryptographic error.";
}

} // namespace QuillmereGames
