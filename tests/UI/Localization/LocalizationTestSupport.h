#pragma once
// A fresh launch of the localization module for each test: a temporary content folder with a
// language configuration and shipped language files, a temporary data folder, and the device log
// captured. Relaunch() ends the process (saving preferences, as the app does when it quits) and
// starts a new one on the same folders.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"
#include "UI/Localization/DataUtility.h"

namespace LocalizationTesting {

/// True when the log has a line whose message is `text` (a named logger adds its identifier line).
inline bool Logged(const Engine::LogCapture& capture, std::string_view text,
                   Engine::LogType type = Engine::LogType::Error) {
    for (const auto& entry : capture.Entries()) {
        if (entry.type != type) {
            continue;
        }
        const std::string_view message = entry.message;
        if (message == text || (message.starts_with(text) && message.substr(text.size()).starts_with("\n["))) {
            return true;
        }
    }
    return false;
}

/// English, Turkish and German (inactive); English is the default.
inline nlohmann::json TestConfig() {
    return {
        {"locales",
         {{{"code", "en"}, {"englishName", "English"}, {"nativeName", "English"}},
          {{"code", "tr"}, {"englishName", "Turkish"}, {"nativeName", "Türkçe"}},
          {{"code", "de"}, {"englishName", "German"}, {"nativeName", "Deutsch"}}}},
        {"ActiveLocaleSettings", {{"English", true}, {"Turkish", true}, {"German", false}}},
        {"SpecialFonts", {{"Turkish", "Fonts/Turkish SDF"}, {"German", "Fonts/German SDF"}}},
        {"Md5Hashes", nlohmann::json::object()},
        {"DefaultFont", "Fonts/Default SDF"},
        {"DefaultLanguage", "English"},
        {"DefaultLanguageCode", "en"},
    };
}

inline const std::map<std::string, std::string>& TestFiles() {
    static const std::map<std::string, std::string> files{
        {"en", "Test texts\nInGame_Level = Level %x%\nGreeting = Hello\n"},
        {"tr", "Test texts\nInGame_Level = Seviye %x%\nGreeting = Merhaba\n"},
    };
    return files;
}

class LocalizationFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        content_ = std::make_unique<Testing::TempFolder>();
        data_ = std::make_unique<Testing::TempFolder>();
        config_ = TestConfig();
        for (const auto& [code, text] : TestFiles()) {
            Ship(code, text);
        }
        BindFolders();
        capture_ = std::make_unique<Engine::LogCapture>();
    }

    void TearDown() override {
        capture_.reset();
        RuntimeFixture::TearDown();
        Engine::Preferences::Close();
        Engine::DataFolder::Reset();
        data_.reset();
        content_.reset();
    }

    /// Writes the shipped file of `code` and, with `withDigest`, its digest into the configuration.
    void Ship(const std::string& code, std::string_view text, bool withDigest = true) {
        auto file = ShippedPath(code);
        ASSERT_TRUE(Engine::Files::WriteAtomic(file, text));
        if (withDigest) {
            config_["Md5Hashes"][code] = QuillmereGames::Localization::DataUtility::Md5OfBytes(text);
        }
        WriteConfig();
    }

    void WriteConfig() {
        ASSERT_TRUE(Engine::Files::WriteAtomic(content_->Path() / "Config" / "LanguageConfig.json", config_.dump(2)));
    }

    std::filesystem::path ShippedPath(const std::string& code) const {
        return content_->Path() / "StreamingAssets" / "Languages" / (code + ".txt");
    }
    std::filesystem::path WorkingPath(const std::string& code) const {
        return data_->Path() / "Languages" / (code + ".txt");
    }
    std::string WorkingCopy(const std::string& code) const {
        return Engine::Files::ReadAll(WorkingPath(code)).value_or("<none>");
    }
    const std::filesystem::path& DataPath() const { return data_->Path(); }
    const std::filesystem::path& ContentPath() const { return content_->Path(); }

    /// Quits (preferences saved, as the app does) and starts a fresh process on the same folders.
    void Relaunch() {
        Engine::Preferences::Save();
        capture_.reset();
        Engine::Runtime::ResetForTests();
        Engine::Preferences::Close();
        BindFolders();
        capture_ = std::make_unique<Engine::LogCapture>();
    }

    Engine::LogCapture& Log() { return *capture_; }
    nlohmann::json& Config() { return config_; }

private:
    void BindFolders() {
        Engine::Assets::SetContentRoot(content_->Path());
        Engine::DataFolder::SetPath(data_->Path());
    }

    std::unique_ptr<Testing::TempFolder> content_;
    std::unique_ptr<Testing::TempFolder> data_;
    std::unique_ptr<Engine::LogCapture> capture_;
    nlohmann::json config_;
};

} // namespace LocalizationTesting
