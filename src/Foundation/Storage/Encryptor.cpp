/*
 * Encrypts and decrypts bytes or text under a pass phrase shared by the whole process and guarded
 * by one mutex. Encrypt and Decrypt copy that phrase out, then go through EncryptWith or
 * DecryptWith, which derive a key from phrase and salt, run the cipher in CBC mode and handle the
 * padding. The text overloads wrap the byte overloads in Base64. Failures travel up as CryptoError
 * values. SetKeyPhrase has to come first, as Encrypt and Decrypt fail while the phrase is empty.
 */
#include "Foundation/Storage/Encryptor.h"

#include "Engine/Core/ProcessState.h"
#include "Foundation/Storage/Base64.h"
#include "Foundation/Storage/Pbkdf2.h"
#include "Foundation/Storage/Rijndael256.h"
#include "Foundation/Storage/SecureRandom.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace QuillmereGames {

namespace {

// The header's sizes are counted in bits and the cipher's in bytes; a mismatch would break the
// stored layout, so it stops the build.
static_assert(Encryptor::BlockSize == Rijndael256::BlockSize && Encryptor::Keysize / 8 == Rijndael256::KeySize);

// Secret bytes that are wiped when they go out of scope.
class WipedBytes {
public:
    // The size is fixed here and the vector never grows, so no reallocation can leave an unwiped
    // copy of the secret on the heap.
    explicit WipedBytes(std::size_t size) : bytes_(size) {}
    ~WipedBytes() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }
    WipedBytes(const WipedBytes&) = delete;
    WipedBytes& operator=(const WipedBytes&) = delete;
    std::uint8_t* data() { return bytes_.data(); }
    std::span<std::uint8_t> span() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Text counterpart of WipedBytes whose content can be replaced. Copying is deleted so that each
// duplicate of the phrase is made knowingly, through Assign.
class WipedString {
public:
    WipedString() = default;
    ~WipedString() { Wipe(); }
    WipedString(const WipedString&) = delete;
    WipedString& operator=(const WipedString&) = delete;
    void Assign(std::string_view text) {
        // The old text is wiped first, because assigning may reallocate or leave the tail of a
        // longer phrase behind. For the same reason `text` must not view this object's own string.
        Wipe();
        text_.assign(text);
    }
    void Wipe() {
        // Has to precede clear(), which sets the size to 0 and would leave nothing to cleanse.
        OPENSSL_cleanse(text_.data(), text_.size());
        text_.clear();
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

struct KeyPhraseSetting {
    std::mutex mutex;
    WipedString phrase;
};

// Built on first use, which C++ makes thread-safe, so callers do not depend on the order in which
// static objects are initialised.
KeyPhraseSetting& Setting() {
    static KeyPhraseSetting setting;
    return setting;
}

void ClearKeyPhrase() {
    auto& setting = Setting();
    std::lock_guard lock(setting.mutex);
    setting.phrase.Wipe();
}

// Copies the phrase out under the lock, so a concurrent SetKeyPhrase never tears it.
void CopyKeyPhrase(WipedString& out) {
    auto& setting = Setting();
    std::lock_guard lock(setting.mutex);
    out.Assign(setting.phrase.Text());
}

// The length of the derived key is the size of `key`, 32 bytes for both callers here.
bool DeriveKey(std::string_view passPhrase, Encryptor::Nonce salt, WipedBytes& key) {
    return Pbkdf2::DeriveHmacSha1(passPhrase, salt, Encryptor::DerivationIterations, key.span());
}

} // namespace

void Encryptor::SetKeyPhrase(std::string_view phrase) {
    // Done before the lock is taken: ClearKeyPhrase locks the same mutex, and std::mutex cannot be
    // locked twice by one thread.
    Engine::ProcessState::Register("QuillmereGames::Encryptor", [] { ClearKeyPhrase(); });
    auto& setting = Setting();
    std::lock_guard lock(setting.mutex);
    setting.phrase.Assign(phrase);
}

bool Encryptor::HasKeyPhrase() {
    auto& setting = Setting();
    std::lock_guard lock(setting.mutex);
    return !setting.phrase.Text().empty();
}

CryptoResult<Encryptor::Bytes> Encryptor::EncryptWith(std::string_view passPhrase,
                                                      std::span<const std::uint8_t> plainBytes, Nonce salt, Nonce iv) {
    using Result = CryptoResult<Bytes>;
    if (passPhrase.empty()) {
        return Result::Failure(CryptoError::NoPassphrase);
    }
    WipedBytes key(Rijndael256::KeySize);
    if (!DeriveKey(passPhrase, salt, key)) {
        return Result::Failure(CryptoError::KeyDerivationFailed);
    }
    const Rijndael256 cipher(Rijndael256::Key(key.data(), Rijndael256::KeySize));

    // PKCS7 always pads, 1 to 32 bytes, so the plaintext's own last block is never ambiguous.
    const std::size_t padding = BlockSize - plainBytes.size() % BlockSize;
    // Every byte starts as the padding value; header and plaintext then overwrite the front, so
    // only the tail keeps it. Five bytes of plaintext give padding 27 and 64 + 5 + 27 = 96 bytes;
    // 32 bytes give a full extra block and 128.
    Bytes stored(HeaderSize + plainBytes.size() + padding, static_cast<std::uint8_t>(padding));
    std::copy(salt.begin(), salt.end(), stored.begin());
    std::copy(iv.begin(), iv.end(), stored.begin() + SaltSize);
    std::copy(plainBytes.begin(), plainBytes.end(), stored.begin() + HeaderSize);
    const std::span<std::uint8_t> body(stored.data() + HeaderSize, stored.size() - HeaderSize);
    // Encrypts in place. The result needs no check, since the padding has made `body` a whole
    // number of blocks.
    cipher.EncryptCbc(iv, body, body);
    return Result::Success(std::move(stored));
}

CryptoResult<Encryptor::Bytes> Encryptor::DecryptWith(std::string_view passPhrase,
                                                      std::span<const std::uint8_t> encryptedBytes) {
    using Result = CryptoResult<Bytes>;
    if (passPhrase.empty()) {
        return Result::Failure(CryptoError::NoPassphrase);
    }
    // Must come before the subtraction below, which is unsigned and would wrap to a huge length.
    if (encryptedBytes.size() < HeaderSize) {
        return Result::Failure(CryptoError::TooShort);
    }
    const std::size_t cipherLength = encryptedBytes.size() - HeaderSize;
    // An input of 96 bytes leaves one block of 32 and passes; 64 leaves nothing and 100 leaves 36,
    // so both fail. At least one block is needed for the padding read further down.
    if (cipherLength == 0 || cipherLength % BlockSize != 0) {
        return Result::Failure(CryptoError::InvalidLength);
    }
    // Salt and IV are copied into this call's own buffers before anything else reads them.
    Entropy salt{};
    Entropy iv{};
    std::memcpy(salt.data(), encryptedBytes.data(), SaltSize);
    std::memcpy(iv.data(), encryptedBytes.data() + SaltSize, IvSize);

    WipedBytes key(Rijndael256::KeySize);
    if (!DeriveKey(passPhrase, salt, key)) {
        return Result::Failure(CryptoError::KeyDerivationFailed);
    }
    const Rijndael256 cipher(Rijndael256::Key(key.data(), Rijndael256::KeySize));

    Bytes plain(cipherLength);
    cipher.DecryptCbc(iv, encryptedBytes.subspan(HeaderSize), plain);
    const std::size_t padding = Rijndael256::Pkcs7PaddingLength(
        std::span<const std::uint8_t, BlockSize>(plain.data() + cipherLength - BlockSize, BlockSize));
    // Zero means malformed padding, as valid padding is at least 1. The decrypted bytes are wiped
    // before the buffer is freed.
    if (padding == 0) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return Result::Failure(CryptoError::InvalidPadding);
    }
    // The buffer keeps the ciphertext's length; where the padding stood it reads as zeros.
    std::fill(plain.end() - static_cast<std::ptrdiff_t>(padding), plain.end(), std::uint8_t{0});
    return Result::Success(std::move(plain));
}

CryptoResult<Encryptor::Bytes> Encryptor::Encrypt(std::span<const std::uint8_t> plainBytes) {
    using Result = CryptoResult<Bytes>;
    WipedString phrase;
    CopyKeyPhrase(phrase);
    // Checked before any random bytes are drawn, so a missing phrase is reported as such even when
    // the random source fails too.
    if (phrase.Text().empty()) {
        return Result::Failure(CryptoError::NoPassphrase);
    }
    const auto salt = Generate256BitsOfRandomEntropy();
    const auto iv = Generate256BitsOfRandomEntropy();
    if (!salt || !iv) {
        return Result::Failure(CryptoError::RandomUnavailable);
    }
    return EncryptWith(phrase.Text(), plainBytes, salt.Value(), iv.Value());
}

CryptoResult<Encryptor::Bytes> Encryptor::Decrypt(std::span<const std::uint8_t> encryptedBytes) {
    WipedString phrase;
    CopyKeyPhrase(phrase);
    // An empty phrase needs no check here; DecryptWith turns it into NoPassphrase.
    return DecryptWith(phrase.Text(), encryptedBytes);
}

CryptoResult<std::string> Encryptor::Encrypt(std::string_view plainText) {
    using Result = CryptoResult<std::string>;
    const auto* first = reinterpret_cast<const std::uint8_t*>(plainText.data());
    auto stored = Encrypt(std::span<const std::uint8_t>(first, plainText.size()));
    if (!stored) {
        return Result::Failure(stored.Error());
    }
    return Result::Success(Base64::Encode(stored.Value()));
}

CryptoResult<std::string> Encryptor::Decrypt(std::string_view encryptedText) {
    using Result = CryptoResult<std::string>;
    const auto stored = Base64::Decode(encryptedText);
    if (!stored) {
        return Result::Failure(stored.Error());
    }
    auto plain = Decrypt(std::span<const std::uint8_t>(stored.Value()));
    if (!plain) {
        return Result::Failure(plain.Error());
    }
    const auto& bytes = plain.Value();
    // The search runs backwards, and base() points just past the last non-zero byte: "hi" followed
    // by 30 zeros yields "hi". A buffer of zeros alone gives begin() and so an empty string. Zero
    // bytes that ended the original text are dropped as well.
    const auto end = std::find_if(bytes.rbegin(), bytes.rend(), [](std::uint8_t b) { return b != 0; }).base();
    return Result::Success(std::string(bytes.begin(), end));
}

CryptoResult<Encryptor::Entropy> Encryptor::Generate256BitsOfRandomEntropy() {
    using Result = CryptoResult<Entropy>;
    Entropy bytes{};
    if (!SecureRandom::Fill(bytes)) {
        return Result::Failure(CryptoError::RandomUnavailable);
    }
    return Result::Success(bytes);
}

} // namespace QuillmereGames
