#pragma once
// Rijndael with a 256-bit block and a 256-bit key (the encrypted store's cipher; AES fixes the
// block at 128 bits, so no packaged library offers this variant). Table driven: a block costs
// 14 rounds of 32 table look-ups and touches no heap. The key schedule is wiped on destruction.
// An instance is immutable after construction and may be shared between threads.

#include "Foundation/Storage/CryptoResult.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace QuillmereGames {

class Rijndael256 {
public:
    static constexpr std::size_t BlockSize = 32;
    static constexpr std::size_t KeySize = 32;
    static constexpr int Rounds = 14;

    using Key = std::span<const std::uint8_t, KeySize>;
    using Iv = std::span<const std::uint8_t, BlockSize>;

    explicit Rijndael256(Key key);
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = default;
    Rijndael256& operator=(const Rijndael256&) = default;

    /// One block, no chaining. `in` and `out` may be the same block.
    void EncryptBlock(std::span<const std::uint8_t, BlockSize> in, std::span<std::uint8_t, BlockSize> out) const;
    void DecryptBlock(std::span<const std::uint8_t, BlockSize> in, std::span<std::uint8_t, BlockSize> out) const;

    /// CBC over whole blocks, no padding. False (and `out` untouched) when `in` is not a whole
    /// number of blocks or `out` is shorter than `in`. `out` may be `in` itself (in place).
    bool EncryptCbc(Iv iv, std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const;
    bool DecryptCbc(Iv iv, std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const;

    /// CBC with PKCS7 padding to a whole number of blocks (always 1 to 32 bytes of padding).
    std::vector<std::uint8_t> EncryptCbcPkcs7(Iv iv, std::span<const std::uint8_t> plaintext) const;
    /// The exact plaintext, or InvalidLength / InvalidPadding.
    CryptoResult<std::vector<std::uint8_t>> DecryptCbcPkcs7(Iv iv, std::span<const std::uint8_t> ciphertext) const;

    /// Length of the PKCS7 padding that ends `lastBlock`, or 0 when the padding is malformed.
    static std::size_t Pkcs7PaddingLength(std::span<const std::uint8_t, BlockSize> lastBlock);

private:
    static constexpr std::size_t Columns = BlockSize / 4;
    static constexpr std::size_t ScheduleWords = Columns * (Rounds + 1);

    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

    std::array<std::uint32_t, ScheduleWords> encryptKeys_{};
    std::array<std::uint32_t, ScheduleWords> decryptKeys_{};
};

} // namespace QuillmereGames
