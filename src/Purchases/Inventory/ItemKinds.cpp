#include "Purchases/Inventory/ItemKinds.h"

#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

namespace QuillmereGames::TuckeryModule {

namespace {

struct Kind {
    std::string name;
    ItemKinds::Reader reader;
};

struct KindTable {
    std::mutex mutex;
    std::vector<Kind> kinds;
};

KindTable& Table() {
    // Built on first use, so that kinds may register from static initialisers of other files.
    static KindTable& table = *[] {
        auto* fresh = new KindTable;
        fresh->kinds.push_back({std::string(Item::KindName), [](const nlohmann::json& record) -> std::shared_ptr<Item> {
                                    auto item = std::make_shared<Item>();
                                    from_json(record, *item);
                                    return item;
                                }});
        return fresh;
    }();
    return table;
}

} // namespace

bool ItemKinds::Register(std::string name, Reader reader) {
    if (name.empty() || !reader) {
        return false;
    }
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    for (const Kind& kind : table.kinds) {
        if (kind.name == name) {
            return false;
        }
    }
    table.kinds.push_back({std::move(name), std::move(reader)});
    return true;
}

std::shared_ptr<Item> ItemKinds::Read(const nlohmann::json& record) {
    if (!record.is_object()) {
        throw nlohmann::json::type_error::create(302, "an item record must be an object", &record);
    }
    std::string name(Item::KindName);
    if (auto it = record.find(TypeKey); it != record.end()) {
        name = it->get<std::string>();
    }
    Reader reader;
    {
        auto& table = Table();
        std::lock_guard lock(table.mutex);
        for (const Kind& kind : table.kinds) {
            if (kind.name == name) {
                reader = kind.reader;
                break;
            }
        }
    }
    if (!reader) {
        throw nlohmann::json::other_error::create(501, "unknown item kind \"" + name + "\"", &record);
    }
    return reader(record);
}

std::vector<std::string> ItemKinds::Names() {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    std::vector<std::string> names;
    names.reserve(table.kinds.size());
    for (const Kind& kind : table.kinds) {
        names.push_back(kind.name);
    }
    return names;
}

} // namespace QuillmereGames::TuckeryModule
