/*
 * Implements the Rijndael cipher with a 256-bit block and key, plus CBC chaining and PKCS7
 * padding. Lookup tables built by the compiler merge byte substitution and column mixing into one
 * lookup per byte. The constructor expands the key into one schedule per direction, which the
 * block methods only read, so a built object can serve several calls. The CBC methods chain block
 * calls and refuse partial blocks; the Pkcs7 methods add or strip padding around them.
 */
#include "Foundation/Storage/Rijndael256.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>

namespace QuillmereGames {

namespace {

// The S-box and the round tables are computed at compile time from the field arithmetic, so
// they cannot carry a typing error and cost nothing at start-up.

constexpr std::uint8_t XTime(std::uint8_t x) {
    // Multiplies by x in GF(2^8): when the top bit is shifted out, 0x1b reduces the result modulo
    // the cipher's polynomial. So 0x57 gives 0xae, and 0x80 gives 0x1b.
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1b : 0x00));
}

// Adds, by XOR, the doublings of `a` that the set bits of `b` select. For 0x57 times 0x13 these
// are 0x57, 0xae and 0x07, which make 0xfe.
constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((b & 1) != 0) {
            product ^= a;
        }
        a = XTime(a);
        b = static_cast<std::uint8_t>(b >> 1);
    }
    return product;
}

constexpr std::uint8_t Inverse(std::uint8_t x) {
    // x^254 is the multiplicative inverse in GF(2^8); 0 maps to 0.
    std::uint8_t result = 1;
    std::uint8_t power = x;
    // Square and multiply: `power` runs through x, x^2, x^4 and so on, and the set bits of 254
    // choose the factors. Inverse(2) is 0x8d, since doubling 0x8d gives 1.
    for (int exponent = 254; exponent > 0; exponent >>= 1) {
        if ((exponent & 1) != 0) {
            result = Multiply(result, power);
        }
        power = Multiply(power, power);
    }
    return x == 0 ? 0 : result;
}

constexpr std::uint8_t RotateLeft8(std::uint8_t x, int n) {
    return static_cast<std::uint8_t>((x << n) | (x >> (8 - n)));
}

// `n` must be 1 to 31; with 0 the left shift would be by 32, which is undefined for a 32-bit word.
constexpr std::uint32_t RotateRight(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

struct Tables {
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> inverseSbox{};
    std::array<std::array<std::uint32_t, 256>, 4> encrypt{};
    std::array<std::array<std::uint32_t, 256>, 4> decrypt{};
};

constexpr std::uint32_t Word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return (std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) | (std::uint32_t{b2} << 8) | std::uint32_t{b3};
}

constexpr Tables MakeTables() {
    Tables t;
    for (int i = 0; i < 256; ++i) {
        const auto x = static_cast<std::uint8_t>(i);
        const std::uint8_t inv = Inverse(x);
        // The affine step of the S-box. For x = 0 the inverse is 0, so the entry is 0x63 and
        // inverseSbox[0x63] becomes 0.
        const auto s = static_cast<std::uint8_t>(inv ^ RotateLeft8(inv, 1) ^ RotateLeft8(inv, 2) ^ RotateLeft8(inv, 3) ^
                                                 RotateLeft8(inv, 4) ^ 0x63);
        t.sbox[i] = s;
        t.inverseSbox[s] = x;
    }
    // A second loop is needed because the first fills inverseSbox in scattered order; it is
    // complete only once all 256 values have been visited.
    for (int i = 0; i < 256; ++i) {
        // A state column is one word with row 0 in the high byte. Table r holds what the byte of
        // row r contributes to its column through (Inv)MixColumns.
        const std::uint8_t s = t.sbox[i];
        // The bytes are the factors 2, 1, 1, 3 of the MixColumns column for row 0. Entry 0 has s =
        // 0x63 and becomes 0xc66363a5.
        const std::uint32_t e = Word(Multiply(s, 2), s, s, Multiply(s, 3));
        const std::uint8_t v = t.inverseSbox[i];
        const std::uint32_t d = Word(Multiply(v, 14), Multiply(v, 9), Multiply(v, 13), Multiply(v, 11));
        for (int r = 0; r < 4; ++r) {
            // Each further row uses the same column moved down by one byte, hence the rotation by
            // 8 * r. Row 0 bypasses RotateRight, which cannot take 0.
            t.encrypt[r][i] = r == 0 ? e : RotateRight(e, 8 * r);
            t.decrypt[r][i] = r == 0 ? d : RotateRight(d, 8 * r);
        }
    }
    return t;
}

constexpr Tables tables = MakeTables();

// Row r of the 8-column state shifts left by 0, 1, 3 and 4 columns.
constexpr std::size_t Shift1 = 1;
// The shifts of rows 2 and 3 depend on the block size; AES, with its 128-bit block, uses 2 and 3
// here, so its code cannot stand in for this cipher.
constexpr std::size_t Shift2 = 3;
constexpr std::size_t Shift3 = 4;

inline std::uint32_t LoadBigEndian(const std::uint8_t* p) {
    return Word(p[0], p[1], p[2], p[3]);
}

inline void StoreBigEndian(std::uint32_t w, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(w >> 24);
    p[1] = static_cast<std::uint8_t>(w >> 16);
    p[2] = static_cast<std::uint8_t>(w >> 8);
    p[3] = static_cast<std::uint8_t>(w);
}

// Row 0 is the high byte, shifted down by 24; row 3 is the low byte, shifted by 0.
inline std::uint8_t Byte(std::uint32_t w, int row) {
    return static_cast<std::uint8_t>(w >> (24 - 8 * row));
}

std::uint32_t SubWord(std::uint32_t w) {
    return Word(tables.sbox[Byte(w, 0)], tables.sbox[Byte(w, 1)], tables.sbox[Byte(w, 2)], tables.sbox[Byte(w, 3)]);
}

std::uint32_t InverseMixColumn(std::uint32_t w) {
    // The decrypt tables fold the inverse S-box in; feeding them S-box outputs cancels it.
    return tables.decrypt[0][tables.sbox[Byte(w, 0)]] ^ tables.decrypt[1][tables.sbox[Byte(w, 1)]] ^
           tables.decrypt[2][tables.sbox[Byte(w, 2)]] ^ tables.decrypt[3][tables.sbox[Byte(w, 3)]];
}

inline void XorBlock(std::uint8_t* target, const std::uint8_t* source) {
    for (std::size_t i = 0; i < Rijndael256::BlockSize; ++i) {
        target[i] ^= source[i];
    }
}

} // namespace

Rijndael256::Rijndael256(Key key) {
    constexpr std::size_t keyWords = KeySize / 4;
    for (std::size_t i = 0; i < keyWords; ++i) {
        encryptKeys_[i] = LoadBigEndian(key.data() + 4 * i);
    }
    std::uint8_t roundConstant = 1;
    for (std::size_t i = keyWords; i < ScheduleWords; ++i) {
        std::uint32_t temp = encryptKeys_[i - 1];
        if (i % keyWords == 0) {
            // Each eighth word is rotated left by one byte, substituted and combined with the
            // round constant, which doubles each time: 1, 2, 4 up to 0x80, then 0x1b.
            temp = SubWord((temp << 8) | (temp >> 24)) ^ (std::uint32_t{roundConstant} << 24);
            roundConstant = XTime(roundConstant);
        } else if (i % keyWords == 4) {
            // A 256-bit key takes this extra substitution halfway through each group of eight
            // words, without rotation or constant.
            temp = SubWord(temp);
        }
        encryptKeys_[i] = encryptKeys_[i - keyWords] ^ temp;
    }
    // Equivalent inverse cipher: round keys in reverse order, the inner ones through
    // InvMixColumns, so decryption runs the same table-driven round shape as encryption.
    for (int round = 0; round <= Rounds; ++round) {
        for (std::size_t c = 0; c < Columns; ++c) {
            // Needs the finished encryption schedule, as decryption round 0 takes the last round
            // key. The first and last keys stay unmixed because the final encryption round has no
            // MixColumns.
            const std::uint32_t w = encryptKeys_[static_cast<std::size_t>(Rounds - round) * Columns + c];
            const bool inner = round != 0 && round != Rounds;
            decryptKeys_[static_cast<std::size_t>(round) * Columns + c] = inner ? InverseMixColumn(w) : w;
        }
    }
}

// Either schedule is enough to decrypt data, so both are wiped.
Rijndael256::~Rijndael256() {
    OPENSSL_cleanse(encryptKeys_.data(), sizeof(encryptKeys_));
    OPENSSL_cleanse(decryptKeys_.data(), sizeof(decryptKeys_));
}

void Rijndael256::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    const auto& te = tables.encrypt;
    const std::uint32_t* rk = encryptKeys_.data();
    std::uint32_t s[Columns];
    std::uint32_t t[Columns];
#pragma GCC unroll 8
    for (std::size_t c = 0; c < Columns; ++c) {
        // The whole input is loaded before any output is written, so `in` and `out` may be the
        // same block, as EncryptCbc requires.
        s[c] = LoadBigEndian(in + 4 * c) ^ rk[c];
    }
    for (int round = 1; round < Rounds; ++round) {
        rk += Columns;
#pragma GCC unroll 8
        for (std::size_t c = 0; c < Columns; ++c) {
            // Column 0 takes row 0 from column 0, row 1 from column 1, row 2 from column 3 and row
            // 3 from column 4; column 6 wraps and takes row 2 from column 1. New columns go to
            // `t`, since later ones still read the old state.
            t[c] = te[0][s[c] >> 24] ^ te[1][(s[(c + Shift1) % Columns] >> 16) & 0xff] ^
                   te[2][(s[(c + Shift2) % Columns] >> 8) & 0xff] ^ te[3][s[(c + Shift3) % Columns] & 0xff] ^ rk[c];
        }
        std::memcpy(s, t, sizeof(s));
    }
    rk += Columns;
    const auto& sb = tables.sbox;
#pragma GCC unroll 8
    for (std::size_t c = 0; c < Columns; ++c) {
        // The last round substitutes and shifts without mixing columns, so it uses the plain S-box
        // instead of the round tables.
        const std::uint32_t w = Word(sb[s[c] >> 24], sb[(s[(c + Shift1) % Columns] >> 16) & 0xff],
                                     sb[(s[(c + Shift2) % Columns] >> 8) & 0xff], sb[s[(c + Shift3) % Columns] & 0xff]);
        StoreBigEndian(w ^ rk[c], out + 4 * c);
    }
}

void Rijndael256::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    const auto& td = tables.decrypt;
    const std::uint32_t* rk = decryptKeys_.data();
    // Inverse shifts move each row right, so row r reads column c - shift (mod 8).
    constexpr std::size_t back1 = Columns - Shift1;
    // Adding Columns - shift keeps the index from going below zero: with 8 columns the offsets are
    // 7, 5 and 4, so column 0 reads row 2 from column 5.
    constexpr std::size_t back2 = Columns - Shift2;
    constexpr std::size_t back3 = Columns - Shift3;
    std::uint32_t s[Columns];
    std::uint32_t t[Columns];
#pragma GCC unroll 8
    for (std::size_t c = 0; c < Columns; ++c) {
        s[c] = LoadBigEndian(in + 4 * c) ^ rk[c];
    }
    for (int round = 1; round < Rounds; ++round) {
        rk += Columns;
#pragma GCC unroll 8
        for (std::size_t c = 0; c < Columns; ++c) {
            t[c] = td[0][s[c] >> 24] ^ td[1][(s[(c + back1) % Columns] >> 16) & 0xff] ^
                   td[2][(s[(c + back2) % Columns] >> 8) & 0xff] ^ td[3][s[(c + back3) % Columns] & 0xff] ^ rk[c];
        }
        std::memcpy(s, t, sizeof(s));
    }
    rk += Columns;
    const auto& isb = tables.inverseSbox;
#pragma GCC unroll 8
    for (std::size_t c = 0; c < Columns; ++c) {
        // Mirrors the last encryption round: the inverse S-box alone, with no column mixing.
        const std::uint32_t w = Word(isb[s[c] >> 24], isb[(s[(c + back1) % Columns] >> 16) & 0xff],
                                     isb[(s[(c + back2) % Columns] >> 8) & 0xff], isb[s[(c + back3) % Columns] & 0xff]);
        StoreBigEndian(w ^ rk[c], out + 4 * c);
    }
}

void Rijndael256::EncryptBlock(std::span<const std::uint8_t, BlockSize> in,
                               std::span<std::uint8_t, BlockSize> out) const {
    EncryptBlock(in.data(), out.data());
}

void Rijndael256::DecryptBlock(std::span<const std::uint8_t, BlockSize> in,
                               std::span<std::uint8_t, BlockSize> out) const {
    DecryptBlock(in.data(), out.data());
}

bool Rijndael256::EncryptCbc(Iv iv, std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const {
    // Refused before anything is written, so `out` is untouched on failure. Empty input passes and
    // writes nothing.
    if (in.size() % BlockSize != 0 || out.size() < in.size()) {
        return false;
    }
    std::uint8_t chain[BlockSize];
    std::memcpy(chain, iv.data(), BlockSize);
    for (std::size_t offset = 0; offset < in.size(); offset += BlockSize) {
        // `chain` holds the IV at first and the previous ciphertext block afterwards, so equal
        // plaintext blocks normally encrypt differently. Working in this buffer also lets `in` and
        // `out` be the same.
        XorBlock(chain, in.data() + offset);
        EncryptBlock(chain, chain);
        std::memcpy(out.data() + offset, chain, BlockSize);
    }
    return true;
}

bool Rijndael256::DecryptCbc(Iv iv, std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const {
    if (in.size() % BlockSize != 0 || out.size() < in.size()) {
        return false;
    }
    // The previous ciphertext block is kept aside before `out` overwrites it (in-place use).
    std::uint8_t previous[BlockSize];
    std::uint8_t current[BlockSize];
    std::memcpy(previous, iv.data(), BlockSize);
    for (std::size_t offset = 0; offset < in.size(); offset += BlockSize) {
        std::memcpy(current, in.data() + offset, BlockSize);
        DecryptBlock(current, out.data() + offset);
        // The XOR follows decryption, undoing in reverse order what EncryptCbc did. `previous` may
        // advance only after it, or the block would be combined with its own ciphertext.
        XorBlock(out.data() + offset, previous);
        std::memcpy(previous, current, BlockSize);
    }
    return true;
}

std::vector<std::uint8_t> Rijndael256::EncryptCbcPkcs7(Iv iv, std::span<const std::uint8_t> plaintext) const {
    const std::size_t padding = BlockSize - plaintext.size() % BlockSize;
    // Filled with the padding value, then overwritten from the front: 40 bytes get 24 bytes of
    // value 24, making 64. The length is thus a whole number of blocks and EncryptCbc cannot
    // refuse it.
    std::vector<std::uint8_t> buffer(plaintext.size() + padding, static_cast<std::uint8_t>(padding));
    std::copy(plaintext.begin(), plaintext.end(), buffer.begin());
    EncryptCbc(iv, buffer, buffer);
    return buffer;
}

CryptoResult<std::vector<std::uint8_t>> Rijndael256::DecryptCbcPkcs7(Iv iv,
                                                                     std::span<const std::uint8_t> ciphertext) const {
    using Result = CryptoResult<std::vector<std::uint8_t>>;
    // Empty input is refused as well, because the padding check reads the last 32 bytes of the
    // buffer.
    if (ciphertext.empty() || ciphertext.size() % BlockSize != 0) {
        return Result::Failure(CryptoError::InvalidLength);
    }
    std::vector<std::uint8_t> buffer(ciphertext.size());
    DecryptCbc(iv, ciphertext, buffer);
    const std::size_t padding = Pkcs7PaddingLength(
        std::span<const std::uint8_t, BlockSize>(buffer.data() + buffer.size() - BlockSize, BlockSize));
    if (padding == 0) {
        OPENSSL_cleanse(buffer.data(), buffer.size());
        return Result::Failure(CryptoError::InvalidPadding);
    }
    // Cuts the padding off, so the result has the exact plaintext length, unlike
    // Encryptor::DecryptWith, which keeps the length and zeroes those bytes.
    buffer.resize(buffer.size() - padding);
    return Result::Success(std::move(buffer));
}

std::size_t Rijndael256::Pkcs7PaddingLength(std::span<const std::uint8_t, BlockSize> lastBlock) {
    const std::size_t padding = lastBlock[BlockSize - 1];
    // The last byte states the count, 1 to 32. Returning 0 can therefore mean invalid without
    // clashing with a real length.
    if (padding == 0 || padding > BlockSize) {
        return 0;
    }
    // Each padding byte must repeat the count: a final 3 requires bytes 29, 30 and 31 to be 3, and
    // a final 32 requires the whole block to be 32.
    for (std::size_t i = BlockSize - padding; i < BlockSize; ++i) {
        if (lastBlock[i] != padding) {
            return 0;
        }
    }
    return padding;
}

} // namespace QuillmereGames
