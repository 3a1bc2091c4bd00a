// Privacy and terms texts are downloaded: any bytes must render in bounded time, and the rendering
// must never let the source's own markup through as links.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Engine/UI/MarkdownLabel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const std::string rendered = Engine::MarkdownLabel::Render(source);
    // Every link tag the renderer writes is one it made from [text](address) or <address>, with an
    // address that holds no quote; so no link id may contain one.
    for (std::size_t at = rendered.find("<link=\""); at != std::string::npos; at = rendered.find("<link=\"", at + 1)) {
        const std::size_t end = rendered.find('"', at + 7);
        if (end == std::string::npos || rendered.find_first_of("<>", at + 7) < end) {
            std::abort();
        }
    }
    return 0;
}
