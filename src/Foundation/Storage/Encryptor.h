#pragma once
// The encryption of the store's bytes. The stored form is salt (32 random bytes), IV (32 random
// bytes), then the plaintext under Rijndael-256 (256-bit block and key) in CBC mode with PKCS7
// padding; the key is PBKDF2-HMAC-SHA1 of the pass phrase over the salt, 1000 iterations. Salt
// and IV are new for every encryption, so equal plaintexts never give equal stored forms.
//
// The pass phrase is a setting (see StorePassphrase) installed once with SetKeyPhrase; until
// then every call fails with NoPassphrase. All calls are thread-safe and keep their salt, IV and
// key in buffers of their own, so stores may be decoded on several worker threads at once.
// Malformed input of any kind is a failure result; nothing here throws.

#include "Foundation/Storage/CryptoResult.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmereGames {

class Encryptor {
public:
    /// Bits: the cipher's block size and the length of the key.
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;
    static constexpr std::size_t SaltSize = Keysize / 8;
    static constexpr std::size_t IvSize = Keysize / 8;
    static constexpr std::size_t HeaderSize = SaltSize + IvSize;
    static constexpr std::size_t BlockSize = Keysize / 8;

    using Bytes = std::vector<std::uint8_t>;
    using Entropy = std::array<std::uint8_t, Keysize / 8>;
    using Nonce = std::span<const std::uint8_t, Keysize / 8>;

    /// Installs the pass phrase (KEY_PHRASE) every later call uses; an empty phrase removes it.
    /// The phrase is kept in memory only and wiped when replaced.
    static void SetKeyPhrase(std::string_view phrase);
    static bool HasKeyPhrase();

    /// Stored form of `plainBytes`.
    static CryptoResult<Bytes> Encrypt(std::span<const std::uint8_t> plainBytes);
    /// Plaintext buffer of a stored form: as long as the ciphertext, the plaintext followed by
    /// zero bytes where the padding was. Fails with TooShort (under 64 bytes), InvalidLength (no
    /// ciphertext, or not whole blocks) or InvalidPadding (also the usual sign of a wrong phrase).
    static CryptoResult<Bytes> Decrypt(std::span<const std::uint8_t> encryptedBytes);
    /// Base64 text of the stored form of the text's UTF-8 bytes.
    static CryptoResult<std::string> Encrypt(std::string_view plainText);
    /// Text of the decrypted buffer of the Base64-decoded input, trailing zero bytes removed.
    /// InvalidBase64 besides the failures of Decrypt(bytes).
    static CryptoResult<std::string> Decrypt(std::string_view encryptedText);
    /// 32 bytes from the secure random source, or RandomUnavailable.
    static CryptoResult<Entropy> Generate256BitsOfRandomEntropy();

    /// The two halves of Encrypt/Decrypt with the phrase, salt and IV given: for known-answer
    /// checks and for callers that hold a phrase of their own. Storing code uses Encrypt, so that
    /// salt and IV are never reused.
    static CryptoResult<Bytes> EncryptWith(std::string_view passPhrase, std::span<const std::uint8_t> plainBytes,
                                           Nonce salt, Nonce iv);
    static CryptoResult<Bytes> DecryptWith(std::string_view passPhrase, std::span<const std::uint8_t> encryptedBytes);
};

} // namespace QuillmereGames
