// The consent questions other modules ask: by consent-platform template and by IAB vendor and
// purposes, with and without a service, and while the service has not started.

#include <string>
#include <vector>

#include "Analytics/Consent/ConsentTestSupport.h"

namespace ConsentTesting {
namespace {

// Puts consent questions to the manager's static functions and checks the answers, often together
// with the exact log lines. In most tests StartWithConsent registers the fake service, initializes
// the manager and raises a consent update, from which the manager takes its stored map and its
// parsed TC string. Template questions then read the service's current map, while vendor questions
// read the parsed string. The log capture is cleared before a question wherever its lines are
// compared as a whole.
class ConsentAnswersTest : public ConsentFixture {
protected:
    /// A started service that requires consent here, with the consent data given.
    void StartWithConsent(std::optional<FakeConsentService::ConsentMapType> map, std::string tc) {
        service.consentRequired = true;
        service.area = Area::EuropeEconomicArea;
        DataUsageConsentManager::SetUserConsent(UserResponse::Yes);
        DataUsageConsentManager::RegisterService(&service);
        Manager().Initialize();
        // The fake reports its outcome inside Initialize, so the state is final here without
        // stepping a frame.
        ASSERT_EQ(State(), InitializationResult::Initialized);
        // The update event carries a plain map, so an absent one is sent as empty. The optional
        // itself is put in place afterwards without an event, which lets a test have a service
        // whose map is null.
        service.UpdateConsent(map.value_or(FakeConsentService::ConsentMapType{}), std::move(tc));
        service.consentMap = std::move(map);
        capture.Clear();
    }

    // The manager is given this object's address, so it is a fixture member and lives until after
    // TearDown.
    FakeConsentService service;
};

TEST_F(ConsentAnswersTest, WithoutAServiceEveryQuestionIsAnsweredYes) {
    EXPECT_EQ(DataUsageConsentManager::GetConsent("firebase"), UserResponse::Yes);
    EXPECT_EQ(DataUsageConsentManager::GetConsent(755, {1, 3}), UserResponse::Yes);
    EXPECT_FALSE(DataUsageConsentManager::IsConsentRequiredInThisLocationFromCmp());
    EXPECT_FALSE(DataUsageConsentManager::ShouldCollectConsentFromCmp());
    EXPECT_EQ(DataUsageConsentManager::CountryCode(), "");
    // An exact match, so the three calls between the questions and this check must write nothing
    // under the module's tag.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Consent not required in this location from CMP. Returning Yes for firebase",
                           "Consent not required in this location from CMP. Returning Yes for vendor 755 and "
                           "purposes 1, 3",
                       }));
}

TEST_F(ConsentAnswersTest, TemplatesAreAnsweredFromTheServicesLiveMap) {
    StartWithConsent(FakeConsentService::ConsentMapType{{"granted", true}, {"refused", false}}, "");
    struct Case {
        std::string id;
        UserResponse answer;
        std::string line;
    };
    // A template absent from the map gives Unknown, not No: only an explicit false counts as a
    // refusal.
    const std::vector<Case> cases = {
        {"granted", UserResponse::Yes, "Consent for granted is True"},
        {"refused", UserResponse::No, "Consent for refused is False"},
        {"missing", UserResponse::Unknown, "Consent for missing is not found in ConsentMap. Returning Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        capture.Clear();
        EXPECT_EQ(DataUsageConsentManager::GetConsent(c.id), c.answer);
        EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
    }

    // The live map counts, not the stored copy.
    service.consentMap = FakeConsentService::ConsentMapType{{"granted", false}};
    // The map was replaced without raising the update event, so the stored copy still says true
    // for the same template while the answer is already No.
    EXPECT_EQ(DataUsageConsentManager::GetConsent("granted"), UserResponse::No);
    EXPECT_TRUE(DataUsageConsentManager::StoredConsentMap().at("granted"));

    // A null map also gives Unknown, but through a different branch than a missing template, as
    // the log line shows.
    service.consentMap.reset();
    capture.Clear();
    EXPECT_EQ(DataUsageConsentManager::GetConsent("granted"), UserResponse::Unknown);
    EXPECT_EQ(Lines(), std::vector<std::string>{"ConsentMap is null. Returning Unknown"});

    // The map is still null here, so Yes shows that the location requirement is checked before the
    // map is read.
    service.consentRequired = false;
    EXPECT_EQ(DataUsageConsentManager::GetConsent("refused"), UserResponse::Yes);
}

TEST_F(ConsentAnswersTest, VendorsAreAnsweredFromTheCoreSegment) {
    // 755 consents only, 42 legitimate interest only, 10 both.
    StartWithConsent(FakeConsentService::ConsentMapType{}, TcString({755, 10}, {42, 10}, {1, 2, 3}, {7, 8}));
    struct Case {
        std::int32_t vendor;
        std::vector<std::int32_t> purposes;
        UserResponse answer;
    };
    // Every purpose asked for must be covered, by consent or by legitimate interest, and the
    // vendor must be in the matching list. Vendor 10 gets Yes for 1 and 7 because it is in both
    // lists: 1 passes by consent, 7 by interest. Vendor 755 fails the same pair, since 7 is held
    // only as an interest and 755 is not in that list. An empty purpose list gives No even for a
    // listed vendor.
    const std::vector<Case> cases = {
        {755, {1, 2}, UserResponse::Yes}, {755, {}, UserResponse::No},    {755, {1, 7}, UserResponse::No},
        {42, {7, 8}, UserResponse::Yes},  {42, {7, 1}, UserResponse::No}, {42, {}, UserResponse::No},
        {10, {1, 7}, UserResponse::Yes},  {10, {9}, UserResponse::No},    {999, {1}, UserResponse::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vendor << " " << testing::PrintToString(c.purposes));
        EXPECT_EQ(DataUsageConsentManager::GetConsent(c.vendor, c.purposes), c.answer);
    }
}

TEST_F(ConsentAnswersTest, AVendorQuestionWritesEachPurposeItLooksAt) {
    StartWithConsent(FakeConsentService::ConsentMapType{}, TcString({755}, {42}, {1, 2}, {7}));
    // Purposes are checked in the order given and the first failure ends the check: 7 passes by
    // interest, 1 fails, and 2 gets no line.
    EXPECT_EQ(DataUsageConsentManager::GetConsent(42, {7, 1, 2}), UserResponse::No);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Vendor 42 has legitimate interest for purpose id 7",
                           "Vendor 42 doesn't have consent or legitimate interest for purpose id 1",
                           "Returning False for vendor 42 and purposes 7, 1, 2",
                       }));
    capture.Clear();
    // A vendor in neither list is turned down before its purposes are looked at, so one line
    // covers the whole question.
    EXPECT_EQ(DataUsageConsentManager::GetConsent(5, {1}), UserResponse::No);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Vendor 5 isn't in the vendor consents list or vendor legitimate "
                                                "interests list. Returning No for vendor 5 and purposes 1"});
    capture.Clear();
    EXPECT_EQ(DataUsageConsentManager::GetConsent(755, {1, 2}), UserResponse::Yes);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Vendor 755 has consent for purpose id 1",
                           "Vendor 755 has consent for purpose id 2",
                           "Returning True for vendor 755 and purposes 1, 2",
                       }));
}

// With no parsed string the answer is Unknown, unlike the No given to a vendor that a parsed
// string leaves out.
TEST_F(ConsentAnswersTest, WithoutATcStringVendorsAreUnknown) {
    StartWithConsent(FakeConsentService::ConsentMapType{}, "");
    EXPECT_FALSE(DataUsageConsentManager::TcfMap().has_value());
    EXPECT_EQ(DataUsageConsentManager::GetConsent(755, {1, 2}), UserResponse::Unknown);
    EXPECT_EQ(Lines(), std::vector<std::string>{"TcfMap is null. Returning Unknown for vendor 755 and purposes 1, 2"});
}

TEST_F(ConsentAnswersTest, ARefusedTcStringTakesTheVendorAnswersAway) {
    StartWithConsent(FakeConsentService::ConsentMapType{}, TcString({755}, {}, {1}, {}));
    // Confirms that a parsed string was in use, so the later Unknown can only come from the
    // update.
    ASSERT_EQ(DataUsageConsentManager::GetConsent(755, {1}), UserResponse::Yes);

    service.UpdateConsent({}, "not a consent string");
    EXPECT_FALSE(DataUsageConsentManager::TcfMap().has_value());
    // Lines() returns a new vector on each call, so one copy is kept for both iterators.
    const auto lines = Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("TCString could not be read. Reason: ");
    }));
    EXPECT_EQ(DataUsageConsentManager::GetConsent(755, {1}), UserResponse::Unknown);
    // The string is kept as the service gave it.
    EXPECT_EQ(DataUsageConsentManager::StoredTcString(), "not a consent string");
}

// Unlike an unreadable string, an empty one does not clear the parsed data, so vendor 755 keeps
// its Yes for purpose 1.
TEST_F(ConsentAnswersTest, AnEmptyTcStringLeavesTheLastReadOneInPlace) {
    StartWithConsent(FakeConsentService::ConsentMapType{}, TcString({755}, {}, {1}, {}));
    service.UpdateConsent({}, "");
    EXPECT_TRUE(Wrote("TCString is null or empty"));
    ASSERT_TRUE(DataUsageConsentManager::TcfMap().has_value());
    EXPECT_EQ(DataUsageConsentManager::GetConsent(755, {1}), UserResponse::Yes);
}

TEST_F(ConsentAnswersTest, WhileTheServiceHasNotStartedNothingIsGranted) {
    // With no outcome set, Initialize reports nothing and the manager stays in Initializing until
    // Finish is called.
    service.outcome.reset();
    // Consent is not required here, which alone would give Yes, so the Unknown answers below show
    // that readiness is checked first.
    service.consentRequired = false;
    DataUsageConsentManager::SetUserConsent(UserResponse::Yes);
    DataUsageConsentManager::RegisterService(&service);
    Manager().Initialize();
    ASSERT_EQ(State(), InitializationResult::Initializing);
    capture.Clear();

    EXPECT_EQ(DataUsageConsentManager::GetConsent("firebase"), UserResponse::Unknown);
    EXPECT_EQ(DataUsageConsentManager::GetConsent(755, {1}), UserResponse::Unknown);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Consent service is not ready. Returning Unknown for firebase",
                           "Consent service is not ready. Returning Unknown for vendor 755 and purposes 1",
                       }));

    // Finish marks the service ready and calls the waiters at once; the same question now gets Yes
    // because consent is not required.
    service.Finish(InitializationResult::Initialized);
    EXPECT_EQ(DataUsageConsentManager::GetConsent("firebase"), UserResponse::Yes);
}

TEST_F(ConsentAnswersTest, AFailedServiceGrantsOnlyWhereTheLookupFoundASafeArea) {
    struct Case {
        std::string answer;
        UserResponse consent;
    };
    // Only an answer that places the request outside the area opens the way to Yes. A positive
    // answer and an unreadable one both leave Unknown.
    const std::vector<Case> cases = {
        {R"({"is_request_in_eea_or_unknown":false})", UserResponse::Yes},
        {R"({"is_request_in_eea_or_unknown":true})", UserResponse::Unknown},
        {"not json", UserResponse::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Restart();
        // Set before Initialize, so that the lookup started there receives this case's body.
        SetGoogleAnswer(c.answer);
        FakeConsentService failing;
        failing.outcome = InitializationResult::FailedToInitialize;
        // The user's own answer is Yes in each case, so the differing results come from the lookup
        // alone.
        DataUsageConsentManager::SetUserConsent(UserResponse::Yes);
        DataUsageConsentManager::RegisterService(&failing);
        Manager().Initialize();
        // Asked before the lookup has answered.
        EXPECT_EQ(DataUsageConsentManager::GetConsent("firebase"), UserResponse::Unknown);
        // Either line ends the wait, so a case whose lookup fails does not have to run into the
        // time limit.
        ASSERT_TRUE(Until(
            [&] { return capture.ContainsPart("Request Finished") || capture.ContainsPart("GDPR fetching failed"); }));
        EXPECT_EQ(DataUsageConsentManager::GetConsent("firebase"), c.consent);
        EXPECT_EQ(DataUsageConsentManager::GetConsent(755, {1}), c.consent);
        // Resets the runtime while `failing` still exists, because the manager was given its
        // address and the object ends with this pass of the loop.
        Restart();
    }
}

} // namespace
} // namespace ConsentTesting
