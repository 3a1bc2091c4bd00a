// Arbitrary bytes as authored content, read as the game and the content checker read it: as an
// object-tree record and as game records. Beyond "no crash, no leak, no undefined behaviour": a tree
// or record that is accepted writes a canonical text that reads back to the same canonical text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Json/CanonicalJson.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Json/RecordFields.h"
#include "Engine/Prototypes/ObjectTree.h"
#include "Game/Animals/AnimalDataSO.h"
#include "Game/Levels/JumpData.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Game/Shot/PlayerSuccessRateClass.h"
#include "Game/Startup/GameLayers.h"

namespace {

template <class T>
void RoundTrip(const nlohmann::json& json) {
    T record;
    try {
        from_json(json, record);
    } catch (const Engine::RecordError&) {
        return;
    }
    nlohmann::json written;
    to_json(written, record);
    const std::string text = Engine::CanonicalJson::Write(written);
    T again;
    from_json(Engine::JsonReader::Parse(text), again);
    nlohmann::json rewritten;
    to_json(rewritten, again);
    if (!(again == record) || Engine::CanonicalJson::Write(rewritten) != text) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool layers = [] {
        Kestrine::GameLayers::Register();
        return true;
    }();
    (void)layers;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<nlohmann::json> json = Engine::JsonReader::TryParse(text);
    if (!json) {
        return 0;
    }
    try {
        const auto tree = Engine::ObjectTree::Read(*json, "Fuzz");
        const std::string written = Engine::CanonicalJson::Write(tree.ToJson());
        const auto again = Engine::ObjectTree::Read(Engine::JsonReader::Parse(written), "Fuzz");
        if (Engine::CanonicalJson::Write(again.ToJson()) != written) {
            __builtin_trap();
        }
    } catch (const Engine::TreeError&) {
    } catch (const std::invalid_argument&) {
        // Text that is not UTF-8 has no canonical form.
    }
    try {
        RoundTrip<Kestrine::SafariLevelDataSO>(*json);
        RoundTrip<Kestrine::AnimalDataSO>(*json);
        RoundTrip<Kestrine::PlayerSuccessRateClass>(*json);
        RoundTrip<Kestrine::JumpData>(*json);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
