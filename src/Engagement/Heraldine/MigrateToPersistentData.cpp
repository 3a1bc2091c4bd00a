/*
 * Moves a stored flat download map into the layout with separate images and videos, putting the
 * old entries under images. The step is marked done whether or not there was anything to convert.
 */
#include "Engagement/Heraldine/MigrateToPersistentData.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "Engagement/Heraldine/CrossPromo.h"
#include "Engagement/Heraldine/Heraldine.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/Preferences.h"

namespace QuillmereGames::HeraldineModule {

void MigrateToPersistentData::Migrate() {
    if (Engine::Preferences::GetInt(DoneKey, 0) > 0) {
        return;
    }
    const std::string text = Engine::Preferences::GetString(Heraldine::PersistentDataKey, "{}");
    AddressMap earlier;
    try {
        earlier = Engine::JsonReader::Parse(text, Heraldine::MaxPersistentDataBytes).get<AddressMap>();
    } catch (const std::exception&) {
        // Not the earlier layout: the start reads it as it is (and keeps it aside when unreadable).
    }
    // An absent key, text that does not parse and an empty old map all leave the map empty, and
    // the stored text is then not rewritten.
    if (!earlier.Empty()) {
        ModuleData data;
        data.images = std::move(earlier);
        Engine::Preferences::SetString(Heraldine::PersistentDataKey, nlohmann::json(data).dump());
    }
    Engine::Preferences::SetInt(DoneKey, 1);
    Engine::Preferences::Save();
}

} // namespace QuillmereGames::HeraldineModule
