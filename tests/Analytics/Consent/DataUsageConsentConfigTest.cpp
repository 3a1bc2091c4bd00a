/*
 * Checks how the consent configuration is read from its asset and how its host fields become the
 * https address of the geo lookup. The loading tests use the shipped content or first put their
 * own JSON under "Config/DataUsageConsentConfig", and a wrongly typed field makes LoadConfig
 * return null. The last two tests carry the address on into a real WebRequest: one ends in a name
 * resolution error, the other reaches a loopback server whose body ReadGeoLocationAnswer turns
 * into an Area.
 */
#include "Analytics/Consent/DataUsageConsentConfig.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Analytics/Consent/GeoLocationAnswer.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Web/WebRequest.h"
#include "Foundation/Modules/QZUtility.h"
#include "Support/LoopbackServer.h"
#include "Support/RuntimeFixture.h"

using namespace QuillmereGames;
using namespace QuillmereGames::DataUsageConsentModule;

namespace {

class DataUsageConsentConfigTest : public RuntimeFixture {};

TEST_F(DataUsageConsentConfigTest, TheShippedAssetNamesNoOutsideHost) {
    const auto config = QZUtility::LoadConfig<DataUsageConsentConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->Enabled());
    EXPECT_FALSE(config->InternetRequired());
    EXPECT_FALSE(config->AutoInitialize);
    EXPECT_EQ(config->GeoLocationDetectionMethod, GeoLocationDetectionURL::Google);
    EXPECT_EQ(config->AgeRestriction, 16);
    EXPECT_EQ(config->UsageDescription, DataUsageConsentConfig::DefaultUsageDescription);
    // Both methods are checked, not only the selected one, because a change of
    // GeoLocationDetectionMethod alone would bring the other host into use.
    for (const auto method : {GeoLocationDetectionURL::Google, GeoLocationDetectionURL::Unity}) {
        const std::string address = config->GeoLocationDetectionAddress(method);
        SCOPED_TRACE(address);
        EXPECT_TRUE(Engine::WebRequest::CheckAddress(address).empty());
        const auto host = address.substr(8, address.find('/', 8) - 8);
        EXPECT_TRUE(host.ends_with(".invalid")) << "the shipped content reaches no outside host";
    }
    EXPECT_EQ(config->GeoLocationDetectionAddress(GeoLocationDetectionURL::Google),
              "https://adservice.fernhollow.invalid/getconfig/pubvendors");
    EXPECT_EQ(config->GeoLocationDetectionAddress(GeoLocationDetectionURL::Unity),
              "https://privacy.fernhollow.invalid/api/v1/user-lookup");
}

TEST_F(DataUsageConsentConfigTest, AFreshAssetHasTheDefaultsAndNoEndpoint) {
    // An empty object replaces the shipped content, so the values below come from the defaults of
    // the class and not from the asset.
    Engine::Assets::Put("Config/DataUsageConsentConfig", nlohmann::json::object());
    const auto config = QZUtility::LoadConfig<DataUsageConsentConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->Enabled());
    EXPECT_EQ(config->GeoLocationDetectionMethod, GeoLocationDetectionURL::Google);
    EXPECT_TRUE(config->DefaultPopupPrefab.empty());
    EXPECT_EQ(config->AgeRestriction, 16);
    EXPECT_TRUE(config->UseNativeTexts);
    EXPECT_TRUE(config->PreATTPopupEnabled);
    EXPECT_EQ(config->UsageDescription, "Your data will only be used to deliver personalized ads and content to you");
    // With no host configured the address is an empty string, not an https address that lacks its
    // host.
    EXPECT_EQ(config->GeoLocationDetectionAddress(), "");
}

TEST_F(DataUsageConsentConfigTest, FieldsReadByNameAndWrongTypesMakeTheAssetMissing) {
    // The detection method is stored as a number, and 1 selects Unity. Calling
    // GeoLocationDetectionAddress without an argument follows that field, so only the Unity host
    // matters for the address expected below.
    Engine::Assets::Put("Config/DataUsageConsentConfig", {{"Enabled", false},
                                                          {"GeoLocationDetectionMethod", 1},
                                                          {"AgeRestriction", 13},
                                                          {"UseNativeTexts", false},
                                                          {"UnityGeoLocationHost", "127.0.0.1:8443"}});
    const auto config = QZUtility::LoadConfig<DataUsageConsentConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->Enabled());
    EXPECT_EQ(config->GeoLocationDetectionMethod, GeoLocationDetectionURL::Unity);
    EXPECT_EQ(config->AgeRestriction, 13);
    EXPECT_FALSE(config->UseNativeTexts);
    EXPECT_EQ(config->GeoLocationDetectionAddress(), "https://127.0.0.1:8443/api/v1/user-lookup");

    // One wrong field rejects the whole asset instead of falling back to that field's default.
    // There is no conversion either: the string "16" is not an age, the number 1 is not a bool,
    // and an enum is not read from a name. 1e12 is a number, but a floating-point one far above
    // the 32-bit range.
    for (const auto& bad : std::vector<nlohmann::json>{{{"AgeRestriction", "16"}},
                                                       {{"AgeRestriction", 1e12}},
                                                       {{"GeoLocationDetectionMethod", "Bing"}},
                                                       {{"UseNativeTexts", 1}},
                                                       {{"GoogleGeoLocationHost", 5}}}) {
        SCOPED_TRACE(bad.dump());
        Engine::Assets::Put("Config/DataUsageConsentConfig", bad);
        EXPECT_EQ(QZUtility::LoadConfig<DataUsageConsentConfig>(), nullptr);
    }
}

TEST(DataUsageConsentHostTest, OnlyHostNamesBecomeAddresses) {
    DataUsageConsentConfig config;
    // Only a bare host with an optional port gives an address. A scheme, path, user part, space,
    // leading dot or empty port gives an empty string, and so does 123456, which is above the
    // highest port, 65535.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"geo.example.org", "https://geo.example.org/getconfig/pubvendors"},
        {"geo.example.org:8443", "https://geo.example.org:8443/getconfig/pubvendors"},
        {"", ""},
        {"http://geo.example.org", ""},
        {"geo.example.org/evil?x=", ""},
        {"user@geo.example.org", ""},
        {"geo.example.org:", ""},
        {"geo.example.org:123456", ""},
        {".geo", ""},
        {"geo example", ""},
    };
    for (const auto& [host, address] : cases) {
        // The same config object serves all cases, so the address has to be built from the current
        // field at each call; a remembered one would fail from the second case on.
        config.GoogleGeoLocationHost = host;
        EXPECT_EQ(config.GeoLocationDetectionAddress(GeoLocationDetectionURL::Google), address) << host;
    }
}

TEST_F(DataUsageConsentConfigTest, TheShippedLookupFailsAtOnceOnThisMachine) {
    const auto config = QZUtility::LoadConfig<DataUsageConsentConfig>();
    ASSERT_NE(config, nullptr);
    // The .invalid domain is reserved and does not resolve, so the request ends in a connection
    // error without any host being contacted.
    auto request = Engine::WebRequest::Get(config->GeoLocationDetectionAddress());
    ASSERT_TRUE(Testing::StepUntil([&] { return request->IsDone(); }, 0.0, 3));
    EXPECT_EQ(request->Response().result, Engine::WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Response().error, "Could not resolve host: adservice.fernhollow.invalid");
}

TEST_F(DataUsageConsentConfigTest, ALookupAtAConfiguredHostReadsTheArea) {
    Testing::LoopbackServer server{std::vector<std::string>{"localhost"}};
    server.Http().Get("/api/v1/user-lookup", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"identifier":"ccpa","country":"US","region":"CA","ageGateLimit":13})", "application/json");
    });
    // The server starts before its port is read, since the configured host below needs the real
    // port number.
    server.Start();
    // The address is always built with https, so the client has to accept the loopback server's
    // certificate before the request goes out.
    Engine::WebRequest::SetTrustedCertificates(server.CertificateFile());
    DataUsageConsentConfig config;
    config.GeoLocationDetectionMethod = GeoLocationDetectionURL::Unity;
    config.UnityGeoLocationHost = "127.0.0.1:" + std::to_string(server.Port());
    auto request = Engine::WebRequest::Get(config.GeoLocationDetectionAddress());
    ASSERT_TRUE(Testing::StepUntil([&] { return request->IsDone(); }));
    ASSERT_TRUE(request->Response().Succeeded()) << request->Response().error;
    // The body is read with the same method that chose the address, because the Google and Unity
    // answers have different shapes. The identifier is lower case here, while the manager tests
    // send "CCPA"; both mean California.
    const auto answer = ReadGeoLocationAnswer(config.GeoLocationDetectionMethod, request->Response().body);
    EXPECT_EQ(answer.area, Area::California);
}

} // namespace
