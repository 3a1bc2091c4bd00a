// Arbitrary bytes and text into every decoding path of the encrypted store: strict Base64, the
// stored-form decryption in both forms, and the cipher's padding removal. Besides not crashing,
// each accepted input must satisfy what callers rely on.

#include "Foundation/Storage/Base64.h"
#include "Foundation/Storage/Encryptor.h"
#include "Foundation/Storage/Rijndael256.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace QuillmereGames;

constexpr std::string_view passPhrase = "FuzzPassPhrase0123456789";

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Strict decoding accepts only canonical text, so encoding what it accepted gives the input back.
    const auto decoded = Base64::Decode(text);
    if (decoded) {
        Check(Base64::Encode(decoded.Value()) == text);
    } else {
        Check(decoded.Error() == CryptoError::InvalidBase64 && decoded.Value().empty());
    }

    // A decrypted buffer is always as long as the ciphertext.
    const auto plain = Encryptor::DecryptWith(passPhrase, bytes);
    if (plain) {
        Check(size > Encryptor::HeaderSize && plain.Value().size() == size - Encryptor::HeaderSize);
    }

    Encryptor::SetKeyPhrase(passPhrase);
    const auto plainText = Encryptor::Decrypt(text);
    if (plainText) {
        Check(plainText.Value().empty() || plainText.Value().back() != '\0');
    }

    // Padding removal under a fixed key: what comes back is shorter than the input by 1 to 32 bytes.
    static const std::array<std::uint8_t, 32> key{1, 2, 3};
    static const Rijndael256 cipher(key);
    const std::array<std::uint8_t, 32> iv{};
    const auto unpadded = cipher.DecryptCbcPkcs7(iv, bytes);
    if (unpadded) {
        Check(size % 32 == 0 && size - unpadded.Value().size() >= 1 && size - unpadded.Value().size() <= 32);
        Check(cipher.EncryptCbcPkcs7(iv, unpadded.Value()) == std::vector<std::uint8_t>(data, data + size));
    }
    return 0;
}
