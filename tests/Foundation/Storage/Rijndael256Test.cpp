/*
 * Checks the cipher with 32-byte blocks in layers: single blocks against known answers, then CBC
 * chaining over whole blocks, then PKCS#7 padding on top. Keys, IVs and filler come mostly from
 * Counting, whose bytes all differ, so a misplaced byte changes the result. Expected ciphertexts
 * are written as hex and go through FromHex. The refusal tests also check that a rejected call
 * leaves the output buffer untouched.
 */
#include "Foundation/Storage/Rijndael256.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace QuillmereGames {
namespace {

using Block = std::array<std::uint8_t, Rijndael256::BlockSize>;

// Takes two digits per byte, so "c622" gives 0xc6 and 0x22. A last odd digit is dropped, and a
// pair that does not start with a number makes std::stoul throw.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Counting(0x20) gives 0x20 up to 0x3f. The cast would wrap past 0xff, but the highest start used
// here is 100, which ends at 131.
Block Counting(std::uint8_t first) {
    Block block{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<std::uint8_t>(first + i);
    }
    return block;
}

// The copy has no bounds check, so bytes may hold at most one block; a shorter input leaves the
// rest zero.
Block ToBlock(const std::vector<std::uint8_t>& bytes) {
    Block block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

struct BlockVector {
    const char* name;
    Block key;
    Block plaintext;
    const char* ciphertext;
};

TEST(Rijndael256Test, SingleBlocksMatchKnownAnswers) {
    const BlockVector vectors[] = {
        {"zero key, zero block", Block{}, Block{}, "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
        {"counting key and block", Counting(0), Counting(0),
         "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.name);
        const Rijndael256 cipher(v.key);
        Block out{};
        cipher.EncryptBlock(v.plaintext, out);
        EXPECT_EQ(out, ToBlock(FromHex(v.ciphertext)));
        Block back{};
        // Decrypts the block just computed, so one vector covers both directions.
        cipher.DecryptBlock(out, back);
        EXPECT_EQ(back, v.plaintext);
    }
}

TEST(Rijndael256Test, CbcWithPkcs7MatchesKnownAnswer) {
    const Block key = Counting(0);
    const Block iv = Counting(0x20);
    const std::string hello = "hello";
    const std::vector<std::uint8_t> plaintext(hello.begin(), hello.end());
    const Rijndael256 cipher(key);

    const auto ciphertext = cipher.EncryptCbcPkcs7(iv, plaintext);
    EXPECT_EQ(ciphertext, FromHex("777f4f3760c910da9aacdfc11d590b19386a00811ac3640285a3f7e39901d236"));

    // Without padding removal the block shows "hello" and 27 bytes of 0x1b.
    Block raw{};
    ASSERT_TRUE(cipher.DecryptCbc(iv, ciphertext, raw));
    std::vector<std::uint8_t> expected = plaintext;
    // Only the 27 added bytes get the padding value; the five of "hello" stay.
    expected.resize(Rijndael256::BlockSize, 0x1b);
    EXPECT_EQ(std::vector<std::uint8_t>(raw.begin(), raw.end()), expected);

    const auto decrypted = cipher.DecryptCbcPkcs7(iv, ciphertext);
    ASSERT_TRUE(decrypted.Ok());
    EXPECT_EQ(decrypted.Value(), plaintext);
}

TEST(Rijndael256Test, CbcChainsBlocksAndWorksInPlace) {
    const Rijndael256 cipher(Counting(7));
    const Block iv = Counting(0x40);
    std::vector<std::uint8_t> plaintext(3 * Rijndael256::BlockSize, 0xab); // equal blocks
    std::vector<std::uint8_t> ciphertext(plaintext.size());
    ASSERT_TRUE(cipher.EncryptCbc(iv, plaintext, ciphertext));
    // Chaining makes equal plaintext blocks encrypt differently.
    EXPECT_FALSE(std::equal(ciphertext.begin(), ciphertext.begin() + 32, ciphertext.begin() + 32));

    std::vector<std::uint8_t> inPlace = plaintext;
    ASSERT_TRUE(cipher.EncryptCbc(iv, inPlace, inPlace));
    EXPECT_EQ(inPlace, ciphertext);
    // Decrypting in place is the delicate direction: each ciphertext block is overwritten by its
    // plaintext but is still needed to unchain the next block.
    ASSERT_TRUE(cipher.DecryptCbc(iv, inPlace, inPlace));
    EXPECT_EQ(inPlace, plaintext);
}

TEST(Rijndael256Test, CbcRefusesPartialBlocksAndShortOutput) {
    const Rijndael256 cipher(Block{});
    const Block iv{};
    // The filler shows whether a refused call wrote anything. At 64 bytes the buffer has room for
    // the 33-byte input, so only the partial block can cause that refusal.
    std::vector<std::uint8_t> out(64, 0x5a);
    const std::vector<std::uint8_t> partial(33);
    const std::vector<std::uint8_t> twoBlocks(64);
    EXPECT_FALSE(cipher.EncryptCbc(iv, partial, out));
    EXPECT_FALSE(cipher.DecryptCbc(iv, partial, out));
    EXPECT_FALSE(cipher.EncryptCbc(iv, twoBlocks, std::span<std::uint8_t>(out.data(), 32)));
    EXPECT_EQ(out, std::vector<std::uint8_t>(64, 0x5a));

    // PKCS#7 adds at least one byte, so even an empty plaintext encrypts to a whole block and an
    // empty ciphertext cannot be valid.
    EXPECT_EQ(cipher.DecryptCbcPkcs7(iv, {}).Error(), CryptoError::InvalidLength);
    EXPECT_EQ(cipher.DecryptCbcPkcs7(iv, partial).Error(), CryptoError::InvalidLength);
}

TEST(Rijndael256Test, Pkcs7PaddingIsCheckedWhole) {
    struct Case {
        const char* name;
        Block block;
        // Real padding is 1 to 32 bytes long, which leaves 0 free to mean "not valid padding".
        std::size_t expected;
    };
    // Sets the last count bytes to value. The bytes before them run upwards from 100, above any
    // valid padding length, so they cannot pass for padding.
    auto ending = [](std::size_t count, std::uint8_t value) {
        Block block = Counting(100);
        for (std::size_t i = block.size() - count; i < block.size(); ++i) {
            block[i] = value;
        }
        return block;
    };
    Block broken = ending(4, 4);
    // The last byte still announces four bytes of padding, but index 29 is among them and
    // disagrees, so the expected length is 0. Looking at the last byte alone would accept it.
    broken[29] = 3;
    Block full{};
    full.fill(32);
    const Case cases[] = {
        {"one byte", ending(1, 1), 1},
        {"four bytes", ending(4, 4), 4},
        {"a whole block", full, 32},
        {"zero is no padding", ending(1, 0), 0},
        {"longer than a block", ending(1, 33), 0},
        {"inconsistent bytes", broken, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rijndael256::Pkcs7PaddingLength(c.block), c.expected);
    }
}

} // namespace
} // namespace QuillmereGames
