/*
 * Checks how a module configuration gets from a JSON asset to a typed object. LoadConfig builds
 * the asset path from the class's ClassName, and from_json fills the object; absent keys keep
 * their defaults, while a missing asset or a wrongly typed one gives null.
 */
#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/Modules/QZUtility.h"

#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/FreshProcess.h"

namespace LongshotTests::ConfigTypes {

// The name written in the asset path is the stated one, whatever the compiler calls the class.
class SomeConfig : public QuillmereGames::ModuleConfig {
public:
    static constexpr std::string_view ClassName = "PrivacyPolicyConfig";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    // Derived from mode, so the "Mode" key decides it: "InGamePopup" gives true, the default
    // "OpenWebpage" gives false.
    bool InternetRequired() const override { return mode == "InGamePopup"; }

    bool enabled = true;
    std::string mode = "OpenWebpage";
};

void from_json(const nlohmann::json& json, SomeConfig& config) {
    QuillmereGames::ReadModuleConfig(json, config);
    // The current value is the fallback, so a record without "Mode" leaves the default in place.
    config.mode = json.value("Mode", config.mode);
}

} // namespace LongshotTests::ConfigTypes

namespace {

using LongshotTests::ConfigTypes::SomeConfig;
using QuillmereGames::QZUtility;

class ModuleConfigTest : public LongshotTests::FreshProcess {};

TEST_F(ModuleConfigTest, LoadsByTheStatedClassName) {
    Engine::Assets::Put("Config/PrivacyPolicyConfig", {{"AutoInitialize", true}, {"Mode", "InGamePopup"}});
    const auto config = QZUtility::LoadConfig<SomeConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->AutoInitialize);
    EXPECT_TRUE(config->Enabled()); // absent: the constructor's value
    EXPECT_TRUE(config->InternetRequired());
    // A second load must give the same object, not another one parsed from the asset.
    EXPECT_EQ(QZUtility::LoadConfig<SomeConfig>(), config);
    EXPECT_EQ(QZUtility::ConfigPath("LumaraConfig"), "Config/LumaraConfig");
}

TEST_F(ModuleConfigTest, AbsentKeysKeepTheDefaults) {
    // An empty object is still a configuration, unlike a missing asset, so the load succeeds with
    // defaults only.
    Engine::Assets::Put("Config/PrivacyPolicyConfig", nlohmann::json::object());
    const auto config = QZUtility::LoadConfig<SomeConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->AutoInitialize);
    EXPECT_TRUE(config->Enabled());
}

TEST_F(ModuleConfigTest, AMissingOrUnreadableAssetIsNoConfiguration) {
    Engine::LogCapture capture;
    // The content folder ships an asset under this name; this test is about its absence.
    Engine::Assets::Remove("Config/PrivacyPolicyConfig");
    EXPECT_EQ(QZUtility::LoadConfig<SomeConfig>(), nullptr);

    // Wrong types are refused, not converted: a string or a number where a bool belongs, and an
    // array where an object belongs.
    const std::vector<nlohmann::json> unreadable = {
        {{"Enabled", "yes"}},
        {{"AutoInitialize", 1}},
        nlohmann::json::array({1, 2}),
    };
    for (const auto& record : unreadable) {
        Engine::Assets::Put("Config/PrivacyPolicyConfig", record);
        EXPECT_EQ(QZUtility::LoadConfig<SomeConfig>(), nullptr) << record.dump();
    }
    EXPECT_FALSE(capture.Messages(Engine::LogType::Error).empty());
}

} // namespace
