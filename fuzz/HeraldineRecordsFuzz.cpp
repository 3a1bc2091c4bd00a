// Arbitrary text into the three cross-promotion readers: the catalogue (remote "crossPromoData"),
// the download map (preference "persistentData") and the packaged cache (heraldine-cache.json).
// Besides not crashing, whatever a reader accepts must read back the same from its own JSON.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engagement/Heraldine/CrossPromo.h"

namespace {

using namespace QuillmereGames::HeraldineModule;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <class T, class Parse>
void RoundTrip(std::string_view text, Parse parse) {
    T value;
    try {
        value = parse(text);
    } catch (const std::exception&) {
        return;
    }
    const T again = parse(nlohmann::json(value).dump());
    Check(nlohmann::json(again) == nlohmann::json(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<CrossPromoData>(text, ParseCrossPromoData);
    RoundTrip<ModuleData>(text, ParseModuleData);
    RoundTrip<LocalCache>(text, ParseLocalCache);
    return 0;
}
