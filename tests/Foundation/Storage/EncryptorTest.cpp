/*
 * Pins down the stored form (32 bytes of salt, 32 of IV, then ciphertext) and the error reported
 * for each kind of bad input. Encrypt draws a new salt and IV and uses the configured phrase,
 * while EncryptWith takes all three as arguments so that a test can repeat its bytes. Decrypt
 * reads salt and IV from the header, derives the key again and returns a buffer as long as the
 * ciphertext, with zeros in place of the padding. The text overloads add Base64 and drop trailing
 * zeros. The phrase is process state, so the fixture sets it before each test and resets it
 * afterwards.
 */
#include "Foundation/Storage/Encryptor.h"

#include "Engine/Core/ProcessState.h"
#include "Foundation/Storage/Base64.h"
#include "Foundation/Storage/Pbkdf2.h"
#include "Foundation/Storage/Rijndael256.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

namespace QuillmereGames {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* testPhrase =
    "TestPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnop";

// Fills a buffer with repeatable bytes. Since 31 is odd, 256 successive bytes are all different,
// and the shifted term moves each further run on by one: with seed 3, byte 0 is 3, byte 1 is 34
// and byte 256 is 4.
Bytes Pattern(std::size_t length, std::uint8_t seed) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + 31 * i + (i >> 8));
    }
    return bytes;
}

// Gives a fixed salt or IV, so that results repeat from run to run. Two different seeds differ in
// every byte; seed 1 starts 1, 6, 15.
std::array<std::uint8_t, 32> Nonce(std::uint8_t seed) {
    std::array<std::uint8_t, 32> nonce{};
    for (std::size_t i = 0; i < nonce.size(); ++i) {
        nonce[i] = static_cast<std::uint8_t>(seed ^ (i * 7));
    }
    return nonce;
}

// PKCS#7 adds 1 to 32 bytes, so a message that already fills its blocks gains a whole one: 0 and
// 31 give 32, 32 gives 64, and 1000 gives 1024.
std::size_t PaddedLength(std::size_t length) {
    return (length / 32 + 1) * 32;
}

class EncryptorTest : public ::testing::Test {
protected:
    void SetUp() override { Encryptor::SetKeyPhrase(testPhrase); }
    void TearDown() override { Engine::ProcessState::ResetAll(); }
};

TEST_F(EncryptorTest, StoredFormIsSaltThenIvThenCiphertextUnderTheDerivedKey) {
    const auto salt = Nonce(1);
    const auto iv = Nonce(2);
    const Bytes plain = Pattern(45, 3);
    const auto stored = Encryptor::EncryptWith(testPhrase, plain, salt, iv);
    ASSERT_TRUE(stored.Ok());
    // The 45 bytes are padded to 64 and follow a 64-byte header.
    ASSERT_EQ(stored.Value().size(), 64u + 64u);
    EXPECT_TRUE(std::equal(salt.begin(), salt.end(), stored.Value().begin()));
    EXPECT_TRUE(std::equal(iv.begin(), iv.end(), stored.Value().begin() + 32));

    // The key is PBKDF2-HMAC-SHA1 of the phrase over the salt with 1000 iterations.
    const auto key = Pbkdf2::DeriveHmacSha1(testPhrase, salt, 1000, 32);
    ASSERT_TRUE(key.Ok());
    // The cipher takes a span of exactly 32 bytes, which is why the key above is derived with that
    // length.
    const Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.Value().data(), 32));
    EXPECT_EQ(Bytes(stored.Value().begin() + 64, stored.Value().end()), cipher.EncryptCbcPkcs7(iv, plain));
}

TEST_F(EncryptorTest, BytesRoundTripToACiphertextLongBufferEndingInZeros) {
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 1000u}) {
        SCOPED_TRACE(length);
        const Bytes plain = Pattern(length, 9);
        const auto stored = Encryptor::Encrypt(plain);
        ASSERT_TRUE(stored.Ok());
        ASSERT_EQ(stored.Value().size(), Encryptor::HeaderSize + PaddedLength(length));

        const auto decrypted = Encryptor::Decrypt(stored.Value());
        ASSERT_TRUE(decrypted.Ok()) << decrypted.Message();
        const Bytes& buffer = decrypted.Value();
        ASSERT_EQ(buffer.size(), PaddedLength(length));
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), buffer.begin()));
        // The buffer does not tell where the message ended: 33 bytes come back as 64, the last 31
        // of them zero. A reader of the bytes has to find the end by itself.
        EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(length), buffer.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
}

TEST_F(EncryptorTest, TextRoundTripsThroughBase64) {
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 1000u}) {
        SCOPED_TRACE(length);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(static_cast<char>('a' + i % 26));
        }
        // Three letters give way to three bytes, a two-byte character and a "z", so the length and
        // the expected padded size stay the same.
        if (length >= 4) {
            text.replace(0, 3, "\xc3\xa9z"); // UTF-8 bytes pass through unchanged
        }
        const auto encrypted = Encryptor::Encrypt(text);
        ASSERT_TRUE(encrypted.Ok());
        const auto stored = Base64::Decode(encrypted.Value());
        ASSERT_TRUE(stored.Ok());
        EXPECT_EQ(stored.Value().size(), Encryptor::HeaderSize + PaddedLength(length));

        const auto decrypted = Encryptor::Decrypt(encrypted.Value());
        ASSERT_TRUE(decrypted.Ok()) << decrypted.Message();
        EXPECT_EQ(decrypted.Value(), text);
    }
}

TEST_F(EncryptorTest, TextDecryptionDropsTheZerosAWriterLeftAfterItsMessage) {
    // The six zeros belong to the message here, not to the padding, and are dropped all the same.
    // A text that ends in null characters therefore comes back shorter.
    const Bytes plain = {'a', 'b', 'c', 0, 0, 0, 0, 0, 0};
    const auto stored = Encryptor::Encrypt(plain);
    ASSERT_TRUE(stored.Ok());
    const auto text = Encryptor::Decrypt(Base64::Encode(stored.Value()));
    ASSERT_TRUE(text.Ok());
    EXPECT_EQ(text.Value(), "abc");
}

TEST_F(EncryptorTest, EncryptingTwiceGivesDifferentStoredFormsThatBothDecrypt) {
    // Phrase and plaintext are the same both times, so any difference must come from the salt and
    // IV drawn for each call.
    const Bytes plain = Pattern(100, 4);
    const auto first = Encryptor::Encrypt(plain);
    const auto second = Encryptor::Encrypt(plain);
    ASSERT_TRUE(first.Ok() && second.Ok());
    const Bytes& a = first.Value();
    const Bytes& b = second.Value();
    EXPECT_FALSE(std::equal(a.begin(), a.begin() + 32, b.begin())) << "salt reused";
    EXPECT_FALSE(std::equal(a.begin() + 32, a.begin() + 64, b.begin() + 32)) << "IV reused";
    EXPECT_FALSE(std::equal(a.begin() + 64, a.end(), b.begin() + 64)) << "ciphertext repeated";
    for (const Bytes* stored : {&a, &b}) {
        const auto decrypted = Encryptor::Decrypt(*stored);
        ASSERT_TRUE(decrypted.Ok());
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), decrypted.Value().begin()));
    }
}

TEST_F(EncryptorTest, AnotherPassPhraseFailsCleanly) {
    // A wrong key yields arbitrary bytes, and about once in 256 such a block happens to end in
    // valid padding. The fixed phrase, pattern and nonces make the outcome repeatable; changing
    // one of them can turn this failure into a success.
    const auto stored = Encryptor::EncryptWith(testPhrase, Pattern(80, 5), Nonce(6), Nonce(7));
    ASSERT_TRUE(stored.Ok());
    const auto wrong = Encryptor::DecryptWith("AnotherPhrase", stored.Value());
    EXPECT_EQ(wrong.Error(), CryptoError::InvalidPadding);
    // Value() may still be called after a failure and gives an empty buffer, not partly decrypted
    // bytes.
    EXPECT_TRUE(wrong.Value().empty());

    // The same through the configured phrase and the text form.
    Encryptor::SetKeyPhrase("AnotherPhrase");
    const auto text = Encryptor::Decrypt(Base64::Encode(stored.Value()));
    EXPECT_EQ(text.Error(), CryptoError::InvalidPadding);
    EXPECT_EQ(text.Message(), "Padding is invalid and cannot be removed.");
}

TEST_F(EncryptorTest, TruncatedOrMalformedInputFailsWithItsReason) {
    const auto stored = Encryptor::EncryptWith(testPhrase, Pattern(40, 8), Nonce(9), Nonce(10));
    ASSERT_TRUE(stored.Ok());
    const Bytes& whole = stored.Value(); // 64 + 64 bytes
    struct Case {
        const char* name;
        std::size_t keep;
        CryptoError expected;
    };
    // Fewer than 64 bytes is TooShort; a header with no ciphertext or with part of a block is
    // InvalidLength. Cutting the last block leaves a valid length, so only the padding check can
    // object: plaintext byte 31 is 8 + 31 * 31 = 969, or 201 as a byte, far above the largest
    // padding count of 32.
    const Case cases[] = {
        {"empty", 0, CryptoError::TooShort},
        {"one byte", 1, CryptoError::TooShort},
        {"salt and part of the IV", 63, CryptoError::TooShort},
        {"header only", 64, CryptoError::InvalidLength},
        {"part of a block", 64 + 31, CryptoError::InvalidLength},
        {"one byte missing", whole.size() - 1, CryptoError::InvalidLength},
        {"last block missing", whole.size() - 32, CryptoError::InvalidPadding},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep));
        EXPECT_EQ(Encryptor::Decrypt(cut).Error(), c.expected);
        EXPECT_EQ(Encryptor::Decrypt(Base64::Encode(cut)).Error(), c.expected);
    }
    EXPECT_EQ(Encryptor::Decrypt(std::string_view("not base64!")).Error(), CryptoError::InvalidBase64);
    // Empty text is valid Base64 for no bytes, so it fails on length and not as bad Base64.
    EXPECT_EQ(Encryptor::Decrypt(std::string_view("")).Error(), CryptoError::TooShort);
}

TEST_F(EncryptorTest, TamperingIsRefusedWhereThePaddingShowsItAndNeverBreaksTheCall) {
    // Twenty bytes leave 12 of padding, each with the value 12. Offset 60 is IV byte 28, which CBC
    // combines into plaintext byte 28, so the flip below turns that 12 into 13. Every padding byte
    // has to be checked, not just the last.
    const Bytes plain = Pattern(20, 11);
    const auto stored = Encryptor::EncryptWith(testPhrase, plain, Nonce(12), Nonce(13));
    ASSERT_TRUE(stored.Ok());

    struct Case {
        const char* name;
        std::size_t offset;
    };
    // A new salt gives another key; the IV and the last block both reach the padding of a
    // one-block plaintext.
    const Case detected[] = {{"salt", 5}, {"IV", 60}, {"last ciphertext byte", 64 + 31}};
    for (const auto& c : detected) {
        SCOPED_TRACE(c.name);
        Bytes tampered = stored.Value();
        tampered[c.offset] ^= 0x01;
        EXPECT_EQ(Encryptor::Decrypt(tampered).Error(), CryptoError::InvalidPadding);
    }

    // CBC carries no integrity check, so some flips decrypt to other bytes; every one must end
    // either in a failure or in a buffer of the ciphertext's length.
    for (std::size_t offset = 0; offset < stored.Value().size(); ++offset) {
        Bytes tampered = stored.Value();
        tampered[offset] ^= 0x80;
        const auto result = Encryptor::Decrypt(tampered);
        // Flips at offsets 32 to 51 change IV bytes 0 to 19, hence only the message, and decrypt;
        // those at 52 to 63 change the padding and fail.
        if (result.Ok()) {
            EXPECT_EQ(result.Value().size(), 32u) << offset;
        } else {
            EXPECT_EQ(result.Error(), CryptoError::InvalidPadding) << offset;
        }
    }
}

TEST_F(EncryptorTest, WithoutAPassPhraseNothingIsEncryptedOrDecrypted) {
    // Encrypted while the phrase is still set, so that the later failure to decrypt can only come
    // from its absence.
    const auto stored = Encryptor::Encrypt(Pattern(10, 1));
    ASSERT_TRUE(stored.Ok());
    Engine::ProcessState::ResetAll();
    EXPECT_FALSE(Encryptor::HasKeyPhrase());
    EXPECT_EQ(Encryptor::Encrypt(Pattern(10, 1)).Error(), CryptoError::NoPassphrase);
    EXPECT_EQ(Encryptor::Encrypt(std::string_view("text")).Error(), CryptoError::NoPassphrase);
    EXPECT_EQ(Encryptor::Decrypt(stored.Value()).Error(), CryptoError::NoPassphrase);
    EXPECT_EQ(Encryptor::EncryptWith("", Pattern(1, 1), Nonce(1), Nonce(2)).Error(), CryptoError::NoPassphrase);

    Encryptor::SetKeyPhrase(testPhrase);
    // The header carries the salt, so setting the same phrase again is enough to derive the same
    // key.
    EXPECT_TRUE(Encryptor::Decrypt(stored.Value()).Ok());
    Encryptor::SetKeyPhrase("");
    EXPECT_FALSE(Encryptor::HasKeyPhrase());
}

TEST_F(EncryptorTest, RandomEntropyIsFreshEachTime) {
    const auto a = Encryptor::Generate256BitsOfRandomEntropy();
    const auto b = Encryptor::Generate256BitsOfRandomEntropy();
    ASSERT_TRUE(a.Ok() && b.Ok());
    EXPECT_EQ(a.Value().size(), 32u);
    EXPECT_NE(a.Value(), b.Value());
}

TEST_F(EncryptorTest, StoresDecryptOnSeveralThreadsAtOnce) {
    constexpr int workers = 6;
    std::vector<Bytes> plains;
    std::vector<Bytes> stored;
    // All inputs are built before a worker starts. The workers only read these vectors, so they
    // need no lock; adding elements while they run could move the storage under them.
    for (int i = 0; i < workers; ++i) {
        plains.push_back(Pattern(200 + 37 * static_cast<std::size_t>(i), static_cast<std::uint8_t>(i)));
        auto encrypted = Encryptor::Encrypt(plains.back());
        ASSERT_TRUE(encrypted.Ok());
        stored.push_back(std::move(encrypted).Value());
    }
    // Declared after the vectors so that it is destroyed first: a future from std::async waits for
    // its thread in its destructor, which keeps the captured references valid even when an
    // assertion leaves the test early.
    std::vector<std::future<bool>> results;
    for (int i = 0; i < workers; ++i) {
        // The index is captured by value because the loop goes on changing it. The async policy
        // forces real threads; a deferred task would not be ready in the wait below.
        results.push_back(std::async(std::launch::async, [&, i] {
            bool same = true;
            for (int round = 0; round < 5; ++round) {
                const auto decrypted = Encryptor::Decrypt(stored[static_cast<std::size_t>(i)]);
                const auto& plain = plains[static_cast<std::size_t>(i)];
                // Ok() is tested before the comparison because a failed result holds an empty
                // buffer, which std::equal would read past.
                same = same && decrypted.Ok() && std::equal(plain.begin(), plain.end(), decrypted.Value().begin());
            }
            return same;
        }));
    }
    for (int i = 0; i < workers; ++i) {
        ASSERT_EQ(results[static_cast<std::size_t>(i)].wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_TRUE(results[static_cast<std::size_t>(i)].get()) << i;
    }
}

} // namespace
} // namespace QuillmereGames
