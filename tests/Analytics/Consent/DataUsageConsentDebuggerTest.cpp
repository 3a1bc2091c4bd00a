// What the consent module shows a diagnostics panel, and the buttons that alone may set consent.

#include "Analytics/Consent/DataUsageConsentDebugger.h"

#include <string>
#include <vector>

#include "Analytics/Consent/ConsentTestSupport.h"
#include "Foundation/Modules/DebugPanel.h"

namespace ConsentTesting {
namespace {

// Reads the panel through DebugPanel, by module name and entry name, the way a diagnostics view
// would. Tests have to call Populate themselves before they look for the entries.
class DataUsageConsentDebuggerTest : public ConsentFixture {
protected:
    static std::vector<DebugEntry> Entries() { return DebugPanel::Entries("DataUsageConsentManager"); }
    static DebugEntry Entry(const std::string& name) {
        auto entry = DebugPanel::Find("DataUsageConsentManager", name);
        // A missing entry fails the test here but does not stop it: the caller gets a default
        // entry, so its remaining expectations still run.
        EXPECT_TRUE(entry.has_value()) << name;
        return entry.value_or(DebugEntry{});
    }
    static bool Has(const std::string& name) { return DebugPanel::Find("DataUsageConsentManager", name).has_value(); }
    static void Populate() { DataUsageConsentDebugger::Instance().PopulatePanel(); }
    static constexpr std::int32_t Lowest = DebugPanel::LowestPriority;

    FakeConsentService service;
};

TEST_F(DataUsageConsentDebuggerTest, WithoutAServiceItShowsTheRegionAndTheConsentButtons) {
    Populate();
    struct Expected {
        std::string name;
        bool required;
        DebugEntry::Kind kind;
        std::int32_t priority;
    };
    // The order of this list is part of the expectation, because it is compared by position with
    // the end of the panel's entries. Views carry priorities counted from Lowest, while the three
    // consent buttons have priority 0.
    const std::vector<Expected> module = {
        {"UserAdTracking", true, DebugEntry::Kind::View, Lowest + 11},
        {"CurrentArea", true, DebugEntry::Kind::View, Lowest + 12},
        {"GeoLocationFetchingFailed", true, DebugEntry::Kind::View, Lowest + 14},
        {"IsConsentRequiredInThisLocationFromCmp", true, DebugEntry::Kind::View, Lowest + 15},
        {"ShouldCollectConsentFromCmp", true, DebugEntry::Kind::View, Lowest + 16},
        {"SetUserConsentToYes", false, DebugEntry::Kind::Button, 0},
        {"SetUserConsentToNo", false, DebugEntry::Kind::Button, 0},
        {"SetUserConsentToUnknown", false, DebugEntry::Kind::Button, 0},
        {"GeoLocationDetectionMethod", false, DebugEntry::Kind::View, Lowest + 100},
        {"PreATTPopupEnabled", false, DebugEntry::Kind::View, Lowest + 101},
    };
    const auto entries = Entries();
    // The iterator arithmetic below steps back by module.size() entries, which is valid only if
    // there are at least that many.
    ASSERT_GE(entries.size(), module.size());
    // The foundation's own entries come first.
    EXPECT_EQ(entries.front().name, "Enabled");
    // The foundation's entries vary in number, so the module's ten are taken from the back.
    const std::vector<DebugEntry> own(entries.end() - static_cast<std::ptrdiff_t>(module.size()), entries.end());
    for (std::size_t i = 0; i < module.size(); ++i) {
        SCOPED_TRACE(module[i].name);
        EXPECT_EQ(own[i].name, module[i].name);
        EXPECT_EQ(own[i].required, module[i].required);
        EXPECT_EQ(own[i].kind, module[i].kind);
        EXPECT_EQ(own[i].sortPriority, module[i].priority);
    }
    // The country and the TCF entries depend on a service, so without one they must be absent and
    // not merely empty.
    EXPECT_FALSE(Has("CountryCode"));
    EXPECT_FALSE(Has("LogTCFData"));

    // Nothing has been looked up yet, and an unknown area reads as the EEA, the strictest
    // assumption.
    EXPECT_EQ(Entry("CurrentArea").ValueText(), "EuropeEconomicArea");
    EXPECT_EQ(Entry("UserAdTracking").ValueText(), "Unknown");
    EXPECT_EQ(Entry("GeoLocationDetectionMethod").ValueText(), "Google");
    EXPECT_EQ(Entry("PreATTPopupEnabled").ValueText(), "True");

    // Consent starts as Unknown, and the order No, Yes, Unknown makes each press change the value,
    // so a button that does nothing is noticed.
    for (const auto& [button, response] :
         std::vector<std::pair<std::string, UserResponse>>{{"SetUserConsentToNo", UserResponse::No},
                                                           {"SetUserConsentToYes", UserResponse::Yes},
                                                           {"SetUserConsentToUnknown", UserResponse::Unknown}}) {
        SCOPED_TRACE(button);
        Entry(button).callback();
        EXPECT_EQ(DataUsageConsentManager::UserConsent(), response);
        EXPECT_TRUE(Wrote("Setting user consent as " + Utilities::EnumName(response)));
    }
}

TEST_F(DataUsageConsentDebuggerTest, WithAServiceItShowsTheServiceAndWhatWasStoredWhenReady) {
    service.consentRequired = true;
    service.area = Area::EuropeEconomicArea;
    // The answer is given beforehand so that Initialize further down can finish at once instead of
    // waiting for a prompt.
    DataUsageConsentManager::SetUserConsent(UserResponse::Yes);
    DataUsageConsentManager::RegisterService(&service);
    Populate();
    EXPECT_EQ(Entry("FakeConsentService").sortPriority, Lowest + 5);
    EXPECT_EQ(Entry("FakeConsentService").ValueText(), "False");
    EXPECT_EQ(Entry("CountryCode").ValueText(), "DE");
    EXPECT_EQ(Entry("RegionCode").ValueText(), "BE");
    EXPECT_EQ(Entry("RegionCode").sortPriority, Lowest + 18);
    EXPECT_EQ(Entry("ShowAdvancedConsentForm").sortPriority, Lowest + 303);
    EXPECT_FALSE(Has("VendorConsents")) << "taken once the module is ready";

    Manager().Initialize();
    // The four lists are vendor consents, vendor legitimate interests, purpose consents and
    // purpose legitimate interests, in that order. They come back sorted, so {755, 8} is shown as
    // "8;755;".
    service.UpdateConsent({{"adjust", false}, {"firebase", true}}, TcString({755, 8}, {42}, {1, 2}, {7}));
    // The value has changed from False to True although Populate was not called again in between.
    EXPECT_EQ(Entry("FakeConsentService").ValueText(), "True");
    EXPECT_FALSE(Has("firebase")) << "the stored map was empty when the module became ready";

    Populate();
    EXPECT_EQ(Entry("adjust").ValueText(), "False");
    // The stored vendors take consecutive priorities from Lowest + 300 in map order: adjust gets
    // 300 and firebase 301.
    EXPECT_EQ(Entry("adjust").sortPriority, Lowest + 300);
    EXPECT_EQ(Entry("firebase").ValueText(), "True");
    EXPECT_EQ(Entry("firebase").sortPriority, Lowest + 301);
    EXPECT_EQ(Entry("VendorConsents").ValueText(), "8;755;");
    EXPECT_EQ(Entry("VendorLegitimateInterests").ValueText(), "42;");
    EXPECT_EQ(Entry("PurposeConsents").ValueText(), "1;2;");
    EXPECT_EQ(Entry("PurposeLegitimateInterests").ValueText(), "7;");
    EXPECT_EQ(Entry("PurposeLegitimateInterests").sortPriority, Lowest + 403);

    Entry("ShowAdvancedConsentForm").callback();
    EXPECT_EQ(service.advancedFormsShown, 1);
    // The count is taken after the vendor entries were added, so the comparison covers them as
    // well as the fixed ones.
    const auto before = Entries().size();
    Populate();
    EXPECT_EQ(Entries().size(), before) << "a second population adds nothing twice";
}

} // namespace
} // namespace ConsentTesting
