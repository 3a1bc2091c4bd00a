// The Adjust back-end keeps the SDK's measurement consent and data sharing in line with the
// consent module: the measurement consent, Google's DMA record and the partner table, at the start
// and at every consent update.

#include <string>
#include <vector>

#include "Analytics/Consent/ConsentTestSupport.h"
#include "Analytics/Services/Adjust/AdjustTestSupport.h"

namespace AdjustTesting {
namespace {

using ConsentTesting::FakeConsentService;
using Platform::Adjust::AdjustThirdPartySharing;
using QuillmereGames::DataUsageConsentModule::Area;
using QuillmereGames::DataUsageConsentModule::DataUsageConsentManager;
using Option = AdjustThirdPartySharing::GranularOption;
using Setting = AdjustThirdPartySharing::PartnerSharingSetting;

// Checks what the Adjust back-end sends to the simulated SDK for a given consent state. Each test
// fills in the fake consent service, registers it and only then calls Initialize, because the
// first round of consent is sent during that call. The assertions read the SDK's recorded calls,
// which pile up in sending order, and the log lines. No waiting step is needed between the trigger
// and the checks.
class AdjustConsentTest : public AdjustFixture {
protected:
    /// The consent module answers through `service`: started, consent required, with `map`.
    void UseConsentMap(FakeConsentService::ConsentMapType map, Area area) {
        // With consent required, a partner missing from the map counts as unanswered and gets no
        // record, so a test lists just the answers it wants sent.
        service.ready = true;
        service.consentRequired = true;
        service.area = area;
        service.consentMap = std::move(map);
        // The manager gets the address of the fixture's member, so a test can change the map later
        // and have it seen without registering again.
        DataUsageConsentManager::RegisterService(&service);
    }

    // Expands one answer into the three settings expected per partner. The vectors are compared
    // element by element, so install, events, sessions must stay in this order: Partner("adwords",
    // false) is three adwords entries, all false.
    static std::vector<Setting> Partner(const std::string& name, bool consent) {
        return {{name, "install", consent}, {name, "events", consent}, {name, "sessions", consent}};
    }

    FakeConsentService service;
};

TEST_F(AdjustConsentTest, WithEveryAnswerYesInTheEeaEverythingIsShared) {
    service.ready = true;
    service.area = Area::EuropeEconomicArea;
    DataUsageConsentManager::RegisterService(&service);
    Service().Initialize();

    EXPECT_EQ(sdk->MeasurementConsents(), std::vector<bool>{true});
    EXPECT_TRUE(Wrote("Track Measurement Consent: Yes"));
    const auto sharings = sdk->ThirdPartySharings();
    // Google's record comes first at index 0, so the partners take indexes 1 to 10, with apple_ads
    // first and yahoo_japan_search last.
    ASSERT_EQ(sharings.size(), 11u) << "Google and the ten partners";
    EXPECT_FALSE(sharings[0].isEnabled.has_value());
    EXPECT_EQ(sharings[0].granularOptions, (std::vector<Option>{{"google_dma", "eea", "1"},
                                                                {"google_dma", "ad_personalization", "1"},
                                                                {"google_dma", "ad_user_data", "1"}}));
    EXPECT_TRUE(Wrote("Third Party Sharing Settings has set for Google. Ad Personalization Consent = Yes; Ad User "
                      "Data Consent = Yes; Is EEA User = True"));
    EXPECT_EQ(sharings[1].partnerSharingSettings, Partner("apple_ads", true));
    EXPECT_EQ(sharings[10].partnerSharingSettings, Partner("yahoo_japan_search", true));
    EXPECT_FALSE(sharings[10].isEnabled.has_value());
    EXPECT_TRUE(Wrote("Third Party Sharing Settings has set for yahoo_japan_search (gUbemZYaQwqxss). Consent = Yes"));
}

// The area and the answers are reported independently: California turns eea to "0" while both ad
// options stay "1".
TEST_F(AdjustConsentTest, OutsideTheEeaTheRecordSaysSoEvenWithEveryAnswerYes) {
    service.ready = true;
    service.area = Area::California;
    DataUsageConsentManager::RegisterService(&service);
    Service().Initialize();
    const auto sharings = sdk->ThirdPartySharings();
    ASSERT_FALSE(sharings.empty());
    EXPECT_EQ(sharings[0].granularOptions, (std::vector<Option>{{"google_dma", "eea", "0"},
                                                                {"google_dma", "ad_personalization", "1"},
                                                                {"google_dma", "ad_user_data", "1"}}));
}

TEST_F(AdjustConsentTest, UnknownAnswersAreLeftOutAndUnknownPartnersSkipped) {
    // Consent is required here and the TC data is missing, so both Google answers are Unknown; only
    // two partners have an answer in the map, and the measurement template none.
    UseConsentMap({{"ocv9HNX_g", true}, {"S1_9Vsuj-Q", false}}, Area::EuropeEconomicArea);
    Service().Initialize();

    EXPECT_TRUE(sdk->MeasurementConsents().empty()) << "an Unknown measurement answer is not sent";
    const auto sharings = sdk->ThirdPartySharings();
    // One record for Google plus one for each partner in the map. Their answers differ, so
    // swapping the two partners would fail the checks below.
    ASSERT_EQ(sharings.size(), 3u);
    // An Unknown answer drops its option from the record rather than sending "0", leaving just
    // eea; the log line still names both answers as Unknown.
    EXPECT_EQ(sharings[0].granularOptions, (std::vector<Option>{{"google_dma", "eea", "1"}}));
    EXPECT_TRUE(Wrote("Third Party Sharing Settings has set for Google. Ad Personalization Consent = Unknown; Ad User "
                      "Data Consent = Unknown; Is EEA User = True"));
    EXPECT_EQ(sharings[1].partnerSharingSettings, Partner("facebook", true));
    EXPECT_EQ(sharings[2].partnerSharingSettings, Partner("adwords", false));
    EXPECT_TRUE(Wrote("Third Party Sharing Settings has set for adwords (S1_9Vsuj-Q). Consent = No"));
    EXPECT_FALSE(log.ContainsPart("for snapchat"));
}

TEST_F(AdjustConsentTest, ConsentUpdatesAreAppliedAgain) {
    UseConsentMap({}, Area::Safe);
    Service().Initialize();
    ASSERT_EQ(sdk->ThirdPartySharings().size(), 1u) << "only Google's record while no partner has an answer";
    EXPECT_EQ(sdk->ThirdPartySharings()[0].granularOptions, (std::vector<Option>{{"google_dma", "eea", "0"}}));

    // Changing the map sends nothing by itself; raising the event below makes the back-end read
    // the answers again.
    service.consentMap = FakeConsentService::ConsentMapType{{"Jy6PlrM3", false}, {"QcD9GVNXZ", true}};
    DataUsageConsentManager::ConsentUpdated().Raise();
    EXPECT_EQ(sdk->MeasurementConsents(), std::vector<bool>{false});
    const auto sharings = sdk->ThirdPartySharings();
    // The list still holds the record from the start: that one, Google's again after the update,
    // then snapchat at index 2.
    ASSERT_EQ(sharings.size(), 3u);
    EXPECT_EQ(sharings[2].partnerSharingSettings, Partner("snapchat", true));
    EXPECT_TRUE(Wrote("Track Measurement Consent: No"));
}

// Differs from the first test just in ready being false: the measurement consent, ad options and
// partner records all disappear, yet the area is still reported as eea "1".
TEST_F(AdjustConsentTest, AServiceNotYetStartedAnswersNothingToShare) {
    service.ready = false;
    service.area = Area::EuropeEconomicArea;
    DataUsageConsentManager::RegisterService(&service);
    Service().Initialize();
    EXPECT_TRUE(sdk->MeasurementConsents().empty());
    const auto sharings = sdk->ThirdPartySharings();
    ASSERT_EQ(sharings.size(), 1u);
    EXPECT_EQ(sharings[0].granularOptions, (std::vector<Option>{{"google_dma", "eea", "1"}}));
}

} // namespace
} // namespace AdjustTesting
