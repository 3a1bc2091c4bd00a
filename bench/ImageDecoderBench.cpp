// Decoding one promotion image, as a card does when it shows a downloaded picture: 1200 x 628
// pixels (a common size for promotion banners), PNG and JPEG. The fixture is made here with the
// encoders, a picture of soft gradients and fine noise so that neither format gets an easy ride.

#include "Engine/Rendering/ImageDecoder.h"
#include "Engine/Rendering/ImageEncoder.h"
#include "Engine/Rendering/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int Width = 1200;
constexpr int Height = 628;

const Engine::Texture2D& Picture() {
    static const std::unique_ptr<Engine::Texture2D> texture = [] {
        auto made = std::make_unique<Engine::Texture2D>(Width, Height);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Width) * Height * 4);
        std::uint32_t noise = 2463534242u;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                auto* pixel = &rgba[(static_cast<std::size_t>(y) * Width + x) * 4];
                pixel[0] = static_cast<std::uint8_t>(x * 255 / Width + (noise & 15));
                pixel[1] = static_cast<std::uint8_t>(y * 255 / Height + ((noise >> 4) & 15));
                pixel[2] = static_cast<std::uint8_t>((x + y) % 256);
                pixel[3] = 255;
            }
        }
        if (!made->Reinitialize(Width, Height, std::move(rgba))) {
            std::abort();
        }
        return made;
    }();
    return *texture;
}

void Decode(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        state.SkipWithError("the fixture did not encode");
        return;
    }
    for (auto _ : state) {
        Engine::Texture2D texture(2, 2);
        if (!Engine::ImageDecoder::LoadImage(texture, bytes)) {
            state.SkipWithError("the fixture did not decode");
            return;
        }
        benchmark::DoNotOptimize(texture.Pixels().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_DecodePromotionPng(benchmark::State& state) {
    static const std::vector<std::uint8_t> png = Engine::ImageEncoder::EncodeToPNG(Picture());
    Decode(state, png);
}
BENCHMARK(BM_DecodePromotionPng)->Unit(benchmark::kMillisecond);

void BM_DecodePromotionJpeg(benchmark::State& state) {
    static const std::vector<std::uint8_t> jpeg = Engine::ImageEncoder::EncodeToJPG(Picture(), 85);
    Decode(state, jpeg);
}
BENCHMARK(BM_DecodePromotionJpeg)->Unit(benchmark::kMillisecond);

} // namespace
