#pragma once
// The one-time migration of the download map: earlier builds stored "persistentData" as a plain
// address-to-path map ({"m_keys": [...], "m_values": [...]}); this one stores {"images": M,
// "videos": M}. Runs once per device: "heraldine_toPersistentData" above 0 marks it done. Main thread.

#include <string_view>

namespace QuillmereGames::HeraldineModule {

class MigrateToPersistentData {
public:
    static constexpr std::string_view DoneKey = "heraldine_toPersistentData";

    static void Migrate();
};

class Migrations {
public:
    static void Apply() { MigrateToPersistentData::Migrate(); }
};

} // namespace QuillmereGames::HeraldineModule
