// Arbitrary remote text as remote configuration meets it: read by Firebase's value readings, and as
// the JSON text of a JSON field (GameConfig's test-device list). A reading either gives a value or
// refuses the text with std::invalid_argument; a field either takes a list of strings or keeps its
// value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Json/JsonReader.h"
#include "Foundation/RemoteConfig/RemoteConfigBinding.h"
#include "Foundation/RemoteConfig/ZephyrineUtility.h"
#include "Foundation/Startup/GameConfig.h"
#include "Platform/Firebase/IFirebaseRemoteConfig.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <class F>
void Reading(F read) {
    try {
        read();
    } catch (const std::invalid_argument&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Platform::Firebase::ConfigValue value(text, Platform::Firebase::ValueSource::RemoteValue);
    Reading([&value] { (void)value.BooleanValue(); });
    Reading([&value] { (void)value.LongValue(); });
    Reading([&value] { (void)value.DoubleValue(); });

    const auto config = std::make_shared<QuillmereGames::GameConfig>();
    const auto binding = QuillmereGames::RemoteConfigBinding::Of(config);
    for (const auto& field : binding.Fields()) {
        if (field.fieldName != "TestDeviceIds") {
            continue;
        }
        const auto read = Engine::JsonReader::TryParse(text);
        if (!read) {
            continue;
        }
        const nlohmann::json& parsed = *read;
        const bool taken = field.write(parsed);
        Check(taken == (parsed.is_null() || (parsed.is_array() && [&parsed] {
                            for (const auto& item : parsed) {
                                if (!item.is_string()) {
                                    return false;
                                }
                            }
                            return true;
                        }())));
        // What the field holds always travels back as JSON text of a list.
        const auto stored =
            QuillmereGames::RemoteConfig::ZephyrineUtility::ExtractValue(field, QuillmereGames::Parser::JSON);
        Check(stored.TryGet<std::string>() != nullptr &&
              Engine::JsonReader::Parse(*stored.TryGet<std::string>()).is_array());
    }
    return 0;
}
