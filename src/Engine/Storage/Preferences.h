#pragma once
// The engine's preference store: the process-wide PreferenceStore of the current data folder
// (file "preferences.sqlite"), opened on first use and reopened when the data folder changes.
// Callers write with Set* and persist with Save(); see PreferenceStore for the guarantees.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Preferences {
public:
    static constexpr std::string_view FileName = "preferences.sqlite";

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetInt(std::string_view key, std::int32_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static bool Save();

    /// Closes the store without saving, dropping unsaved changes as a crash would (the reset
    /// between tests; also what a test uses to simulate a crash). The next call reopens it.
    static void Close();
};

} // namespace Engine
