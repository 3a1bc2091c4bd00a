/*
 * Fills the diagnostics panel with live views of the consent manager's state and with buttons that
 * call it. Required entries come first; the optional ones add the answer buttons and, when a
 * service is registered, the service's views and form buttons. Entries that depend on stored
 * consent wait for the module through WhenInitialized and are added by AddReadyEntries. The
 * population_ counter and the alive_ token decide whether that delayed call still applies.
 */
#include "Analytics/Consent/DataUsageConsentDebugger.h"

#include <string>

#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/TypeName.h"
#include "Platform/Tcf/IdSet.h"

namespace QuillmereGames::DataUsageConsentModule {

namespace {

using Manager = DataUsageConsentManager;

/// Each id followed by ";".
std::string IdsText(const Platform::Tcf::IdSet& ids) {
    // Ids 1 and 7 give "1;7;", and an empty set gives empty text.
    std::string text;
    for (const int id : ids.Ids()) {
        text += Utilities::Format("{0};", id);
    }
    return text;
}

} // namespace

void DataUsageConsentDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    // The service's type names the entry, so the entry exists only if a service is registered by
    // the time the panel is populated. The lambda asks for the service again because it runs
    // later, when the panel reads the value.
    if (auto* service = Manager::Service()) {
        AddRequiredView(
            Utilities::TypeNameOf(*service),
            [] { return Manager::Service() != nullptr && Manager::Service()->Ready(); }, {}, Priority(5));
    }
    AddRequiredView(
        "UserAdTracking", [] { return Utilities::EnumName(Manager::UserAdTracking()); }, {}, Priority(11));
    AddRequiredView(
        "CurrentArea", [] { return Utilities::EnumName(Manager::CurrentArea()); }, {}, Priority(12));
    AddRequiredView(
        "GeoLocationFetchingFailed", [] { return Manager::GeoLocationFetchingFailed(); }, {}, Priority(14));
    AddRequiredView(
        "IsConsentRequiredInThisLocationFromCmp", [] { return Manager::IsConsentRequiredInThisLocationFromCmp(); }, {},
        Priority(15));
    AddRequiredView(
        "ShouldCollectConsentFromCmp", [] { return Manager::ShouldCollectConsentFromCmp(); }, {}, Priority(16));
}

void DataUsageConsentDebugger::InitializeOptionalParameters() {
    // These buttons store the overall answer through the same call a prompt uses, so the next
    // start-up sees it as the player's own.
    AddOptionalButton("SetUserConsentToYes", [] { Manager::SetUserConsent(UserResponse::Yes); });
    AddOptionalButton("SetUserConsentToNo", [] { Manager::SetUserConsent(UserResponse::No); });
    AddOptionalButton("SetUserConsentToUnknown", [] { Manager::SetUserConsent(UserResponse::Unknown); });
    AddOptionalView(
        "GeoLocationDetectionMethod",
        [] {
            const auto config = ModuleConfig();
            return config ? Utilities::EnumName(config->GeoLocationDetectionMethod) : std::string();
        },
        {}, Priority(100));
    AddOptionalView(
        "PreATTPopupEnabled",
        [] {
            const auto config = ModuleConfig();
            return config != nullptr && config->PreATTPopupEnabled;
        },
        {}, Priority(101));
    // The entries below have nothing to show or drive without a service, and the wait for the
    // ready entries is skipped as well.
    if (Manager::Service() == nullptr) {
        return;
    }
    AddOptionalView(
        "CountryCode", [] { return Manager::CountryCode(); }, {}, Priority(17));
    AddOptionalView(
        "RegionCode", [] { return Manager::RegionCode(); }, {}, Priority(18));
    AddOptionalButton(
        "LogTCFData", [] { Manager::LogTCFData(); }, Priority(300));
    AddOptionalButton(
        "LogACData", [] { Manager::LogACData(); }, Priority(301));
    AddOptionalButton(
        "ShowBasicConsentForm", [] { Manager::ShowBasicConsentForm(); }, Priority(302));
    AddOptionalButton(
        "ShowAdvancedConsentForm", [] { Manager::ShowAdvancedConsentForm(); }, Priority(303));
    // Each population takes its own number. If the panel is populated twice before the module is
    // ready, both callbacks run later, but the first holds 1 while population_ is 2, so only the
    // second adds its entries.
    const auto population = ++population_;
    Module().WhenInitialized(Manager::Callback([this, population] {
                                 if (population == population_) {
                                     AddReadyEntries();
                                 }
                             }).BoundTo(Utilities::LifetimeGuard(alive_)));
}

void DataUsageConsentDebugger::AddReadyEntries() {
    std::int32_t position = 0;
    for (const auto& [id, granted] : Manager::StoredConsentMap()) {
        AddOptionalView(
            id,
            [key = id] {
                const auto map = Manager::StoredConsentMap();
                const auto found = map.find(key);
                return found != map.end() && found->second;
            },
            {}, Priority(300 + position));
        ++position;
    }
    // Without a parsed TC string the panel gets no vendor or purpose entries.
    const auto tcfMap = Manager::TcfMap();
    if (!tcfMap) {
        return;
    }
    const auto& core = tcfMap->core;
    // The text is built once and owned by the lambda, since tcfMap is a local copy. Unlike the
    // consent entries above, these four keep showing the state at the moment they were added.
    AddOptionalView(
        "VendorConsents", [text = IdsText(core.vendorConsents)] { return text; }, {}, Priority(400));
    AddOptionalView(
        "VendorLegitimateInterests", [text = IdsText(core.vendorLegitimateInterests)] { return text; }, {},
        Priority(401));
    AddOptionalView(
        "PurposeConsents", [text = IdsText(core.purposesConsent)] { return text; }, {}, Priority(402));
    AddOptionalView(
        "PurposeLegitimateInterests", [text = IdsText(core.purposesLITransparency)] { return text; }, {},
        Priority(403));
}

} // namespace QuillmereGames::DataUsageConsentModule
