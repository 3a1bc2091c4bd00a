// Throughput of the store's cipher (Rijndael-256, CBC) beside libcrypto's AES-256-CBC on the same
// 64 KiB buffers, and the cost of one whole store encryption (dominated by the key derivation).

#include "Foundation/Storage/Encryptor.h"
#include "Foundation/Storage/Rijndael256.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using QuillmereGames::Encryptor;
using QuillmereGames::Rijndael256;

// Prepares keys, IVs and inputs with one deterministic filler before timing starts, so that
// repeated runs see the same bytes and the loops hold little but cipher calls. The Rijndael
// benchmarks build one cipher object and reuse it for each buffer, while the two EVP benchmarks
// share a runner that sets its context up again inside the loop, so key setup counts there. The
// store benchmark works through Encryptor's static key phrase, which has to be set before the loop
// and is replaced after it. Rates are all based on the input size, which keeps them comparable.
constexpr std::size_t bufferSize = 64 * 1024;

std::vector<std::uint8_t> Filled(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The cast keeps the low byte: with seed 1, index 20 gives 1 + 260 = 261, stored as 5. As
        // 13 is odd, the pattern repeats only after 256 bytes.
        bytes[i] = static_cast<std::uint8_t>(seed + i * 13);
    }
    return bytes;
}

void BM_Rijndael256CbcEncrypt(benchmark::State& state) {
    const auto key = Filled(32, 1);
    const auto iv = Filled(32, 2);
    const auto input = Filled(bufferSize, 3);
    std::vector<std::uint8_t> output(bufferSize);
    // A span of fixed extent must be given exactly that many elements, so the 32 here has to match
    // the size asked of Filled.
    const Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32));
    for (auto _ : state) {
        const bool ok = cipher.EncryptCbc(std::span<const std::uint8_t, 32>(iv.data(), 32), input, output);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bufferSize));
}
BENCHMARK(BM_Rijndael256CbcEncrypt);

void BM_Rijndael256CbcDecrypt(benchmark::State& state) {
    const auto key = Filled(32, 1);
    const auto iv = Filled(32, 2);
    const auto input = Filled(bufferSize, 3);
    std::vector<std::uint8_t> output(bufferSize);
    const Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32));
    for (auto _ : state) {
        const bool ok = cipher.DecryptCbc(std::span<const std::uint8_t, 32>(iv.data(), 32), input, output);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bufferSize));
}
BENCHMARK(BM_Rijndael256CbcDecrypt);

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

void RunEvpAes256Cbc(benchmark::State& state, bool encrypt) {
    const auto key = Filled(32, 1);
    const auto iv = Filled(16, 2);
    const auto input = Filled(bufferSize, 3);
    std::vector<std::uint8_t> output(bufferSize);
    // The deleter frees the context on each way out, the early returns included; a null pointer is
    // not passed to it.
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context) {
        state.SkipWithError("EVP_CIPHER_CTX_new failed");
        return;
    }
    for (auto _ : state) {
        // A fresh IV per buffer, as a store encryption would start one.
        int length = 0;
        // The && chain stops at the first call that fails. With padding left on, a decrypting
        // update would hold back the last 16-byte block and report 65520 bytes; with it off, all
        // 65536 come out of the update and no final call is needed.
        const bool ok =
            EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1 &&
            EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
            EVP_CipherUpdate(context.get(), output.data(), &length, input.data(), static_cast<int>(input.size())) == 1;
        if (!ok || length != static_cast<int>(bufferSize)) {
            state.SkipWithError("EVP AES-256-CBC failed");
            return;
        }
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bufferSize));
}

void BM_EvpAes256CbcEncrypt(benchmark::State& state) {
    RunEvpAes256Cbc(state, true);
}
BENCHMARK(BM_EvpAes256CbcEncrypt);

void BM_EvpAes256CbcDecrypt(benchmark::State& state) {
    RunEvpAes256Cbc(state, false);
}
BENCHMARK(BM_EvpAes256CbcDecrypt);

void BM_EncryptorEncrypt64KiB(benchmark::State& state) {
    Encryptor::SetKeyPhrase("BenchmarkPassPhrase");
    const auto input = Filled(bufferSize, 5);
    for (auto _ : state) {
        auto stored = Encryptor::Encrypt(input);
        if (!stored) {
            state.SkipWithError("Encryptor::Encrypt failed");
            // Leaves the loop rather than the function, so that the key phrase is still replaced
            // below.
            break;
        }
        benchmark::DoNotOptimize(stored.Value().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bufferSize));
    Encryptor::SetKeyPhrase("");
}
BENCHMARK(BM_EncryptorEncrypt64KiB);

} // namespace
