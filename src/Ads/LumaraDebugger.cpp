/*
 * Fills the ad module's debug panel with live views and buttons for the banner, interstitial,
 * rewarded video, app-open and mrec formats, plus a few module-wide switches. Each format is
 * described by a FormatGroup, which shared helpers expand into entries whose numeric priorities
 * set their place on the panel. The entries are first collected in an OptionalEntries, and reach
 * the debugger only when Register runs at the end. Getters look up the format, configuration or
 * record each time they are called, so the panel shows current state. Separately, handlers
 * subscribed once to the formats' events keep the last revenue records, which the record views
 * read back through the debugger instance.
 */
#include "Ads/LumaraDebugger.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "Ads/AdDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/AppOpenAd.h"
#include "Ads/BannerAd.h"
#include "Ads/InterstitialAd.h"
#include "Ads/Lumara.h"
#include "Ads/LumaraConfig.h"
#include "Ads/MrecAd.h"
#include "Ads/RewardedVideoAd.h"
#include "Foundation/Levels/LevelUtility.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames::LumaraModule {

namespace {

using Records = LumaraDebugger::Records;

/// The optional entries as the format groups describe them, registered afterwards in ascending
/// priority (ties keep their order), whatever order the groups were described in.
class OptionalEntries {
public:
    // Holds the debugger by reference, so the debugger must outlive this object; here both live
    // within one InitializeOptionalParameters call.
    explicit OptionalEntries(LumaraDebugger& debugger) : debugger_(debugger) {}

    // Keeps the getter's own return type, so one method serves booleans, numbers and texts. The
    // getter is stored and not called here, which lets entries be described before there is any
    // value to show.
    template <class Getter>
    void View(std::string label, std::int32_t priority, Getter getter) {
        // The priority is stored twice: beside the closure for sorting, and inside it because the
        // debugger wants it as well. The closure captures this object's address, so it may run
        // only while this object exists. The empty braces stand for no setter, which makes the
        // view read-only.
        pending_.push_back({priority, [this, label = std::move(label), priority, getter = std::move(getter)] {
                                debugger_.AddOptionalView(label, getter, {}, priority);
                            }});
    }
    // The one kind of entry that can be edited: the setter receives the text entered on the panel.
    void TextView(std::string label, std::int32_t priority, std::function<std::string()> getter,
                  std::function<void(std::string)> setter) {
        pending_.push_back(
            {priority, [this, label = std::move(label), priority, getter = std::move(getter),
                        setter = std::move(setter)] { debugger_.AddOptionalView(label, getter, setter, priority); }});
    }
    // The action is only stored here; it runs when the debugger invokes the registered button.
    void Button(std::string label, std::int32_t priority, std::function<void()> action) {
        pending_.push_back({priority, [this, label = std::move(label), priority, action = std::move(action)] {
                                debugger_.AddOptionalButton(label, action, priority);
                            }});
    }

    // Call once, after the last entry is described. The list is not emptied afterwards, so a
    // second call would add every entry again.
    void Register() {
        // Groups describe entries out of order: the banner's retry view (100) is followed by its
        // state views (103 to 105), and 101 and 102 come much later. Sorting restores 100, 101,
        // 102, 103. A stable sort is what keeps equal priorities in the order described.
        std::stable_sort(pending_.begin(), pending_.end(),
                         [](const Pending& a, const Pending& b) { return a.priority < b.priority; });
        for (const auto& entry : pending_) {
            entry.add();
        }
    }

private:
    // One postponed registration: the sort key and the call that hands the entry to the debugger.
    struct Pending {
        std::int32_t priority;
        std::function<void()> add;
    };

    LumaraDebugger& debugger_;
    std::vector<Pending> pending_;
};

/// A configuration value; the type's default while the module has no configuration.
template <class T>
T ConfigValue(T LumaraConfig::*member) {
    // The configuration is fetched on every read, so a view follows its current values. Without
    // one, MaxEcpmThreshold shows 0 and not the 2500 of a new asset, switches show false and lists
    // are empty.
    const auto config = Lumara::Config();
    return config != nullptr ? (*config).*member : T{};
}

/// The integers in list order, comma-separated without spaces; empty for an empty list.
std::string JoinedThresholds(const std::vector<std::int32_t>& thresholds) {
    std::string text;
    for (const std::int32_t threshold : thresholds) {
        // The text is blank only before the first number, so a comma goes in front of each later
        // one: 100, 500, 1000 becomes "100", then "100,500", then "100,500,1000".
        text = Utilities::IsBlank(text) ? std::to_string(threshold) : text + "," + std::to_string(threshold);
    }
    return text;
}

/// The test tag as a show passes it: none is no placement.
std::string ShowTag() {
    // Read when a show button is pressed, so a tag edited after the panel was built still applies.
    // A cleared tag and an empty one both give an empty string.
    return LumaraDebugger::Instance().TestTag().value_or(std::string());
}

/// Per format: how its panel labels start, where its priorities start, and how to reach it and its
/// last records.
template <class GetFormat>
struct FormatGroup {
    /// Before the configuration-named entries: "Banner", ..., "AppOpen", "Mrec".
    std::string configPrefix;
    /// Before the state, button and record entries; none for the app-open ad.
    std::string statePrefix;
    // The helpers add fixed offsets to this base. The bases are 100 apart and the offsets stay
    // below 64, so the formats' ranges cannot overlap.
    std::int32_t base;
    // Called each time an entry is read or pressed, so no entry holds on to a format pointer from
    // the time the panel was built.
    GetFormat format;
    // A pointer to the debugger's accessor, not to the records themselves; it is applied to the
    // instance at each read.
    const Records& (LumaraDebugger::*records)() const;
    std::vector<std::int32_t> LumaraConfig::*ecpmThresholds;
    std::vector<std::int32_t> LumaraConfig::*cumulativeRevenueThresholds;
};

// Spelled out because not every compiler deduces an aggregate's template arguments on its own.
template <class GetFormat>
FormatGroup(std::string, std::string, std::int32_t, GetFormat, const Records& (LumaraDebugger::*)() const,
            std::vector<std::int32_t> LumaraConfig::*, std::vector<std::int32_t> LumaraConfig::*)
    -> FormatGroup<GetFormat>;

template <class GetFormat>
void AddRetryView(OptionalEntries& entries, const FormatGroup<GetFormat>& group) {
    // Takes the base priority itself, so the retry count opens its format's section. It uses the
    // configuration prefix, which gives the app-open ad the label "AppOpenRetryAttempt" although
    // its other state labels have no prefix.
    entries.View(group.configPrefix + "RetryAttempt", group.base,
                 [format = group.format] { return format()->RetryAttempt(); });
}

/// Loading, loaded and showing, from `priority` on.
template <class GetFormat>
void AddStateViews(OptionalEntries& entries, const FormatGroup<GetFormat>& group, std::int32_t priority) {
    // Takes three consecutive priorities. The caller picks the first, since formats differ in how
    // many configuration views come before: the banner passes 103 and gets 103, 104 and 105.
    entries.View(group.statePrefix + "IsLoading", priority, [format = group.format] { return format()->IsLoading(); });
    entries.View(group.statePrefix + "IsLoaded", priority + 1,
                 [format = group.format] { return format()->IsLoaded(); });
    entries.View(group.statePrefix + "IsShowing", priority + 2,
                 [format = group.format] { return format()->IsShowing(); });
}

/// The show spacing: capped, the cooldown (never below 0) and the next show time, from `priority` on.
template <class GetFormat>
void AddSpacingViews(OptionalEntries& entries, const FormatGroup<GetFormat>& group, std::int32_t priority) {
    // Derived from the same cooldown as the next view, so the two agree: a cooldown of 12.5 reads
    // as capped with 12.5 left, and one of -3 as not capped with 0 left.
    entries.View(group.statePrefix + "IsCapped", priority,
                 [format = group.format] { return format()->Cooldown() > 0.0; });
    entries.View(group.statePrefix + "Cooldown", priority + 1,
                 [format = group.format] { return std::max(0.0f, static_cast<float>(format()->Cooldown())); });
    entries.View(group.statePrefix + "NextShowTime", priority + 2,
                 [format = group.format] { return LevelUtility::DateTimeText(format()->NextShowTime()); });
}

/// The nine views of the last ad and revenue records, at the format's base + 40 to + 48.
template <class GetFormat>
void AddRecordViews(OptionalEntries& entries, const FormatGroup<GetFormat>& group) {
    using AdText = std::string (*)(const AdDTO&);
    using RevenueText = std::string (*)(const AdRevenueDTO&);
    // One row per view: the label's ending, the offset from the format's base and the function
    // that makes the text. A new record view needs only a new row with a free offset.
    struct AdView {
        std::string_view suffix;
        std::int32_t offset;
        AdText text;
    };
    // The same row shape for texts taken from the revenue record, which is stored and may be
    // absent independently of the ad record.
    struct RevenueView {
        std::string_view suffix;
        std::int32_t offset;
        RevenueText text;
    };
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // constexpr. The offsets skip 41, which the revenue table fills; the later sort interleaves
    // the two tables, putting Revenue between Source and LoadingDuration.
    static constexpr AdView adViews[] = {
        {"Source", 40, [](const AdDTO& ad) { return ad.Source; }},
        {"LoadingDuration", 42, [](const AdDTO& ad) { return Utilities::DoubleText(ad.LoadingDuration()); }},
        {"WaterfallLatency", 43, [](const AdDTO& ad) { return std::to_string(ad.WaterfallLatency); }},
        {"Id", 44, [](const AdDTO& ad) { return ad.Id; }},
        {"Tag", 45, [](const AdDTO& ad) { return ad.Tag; }},
        {"CreativeId", 46, [](const AdDTO& ad) { return ad.CreativeId; }},
    };
    static constexpr RevenueView revenueViews[] = {
        {"Revenue", 41, [](const AdRevenueDTO& revenue) { return Utilities::DoubleText(revenue.Revenue()); }},
        {"Ecpm", 47, [](const AdRevenueDTO& revenue) { return Utilities::DoubleText(revenue.Ecpm()); }},
        {"EcpmInDollar", 48, [](const AdRevenueDTO& revenue) { return Utilities::DoubleText(revenue.EcpmInDollar()); }},
    };
    for (const auto& view : adViews) {
        // The suffix is turned into a string because a string and a string_view cannot be joined
        // with plus. For the banner, "Source" becomes "BannerSource" at 100 + 40 = 140; for the
        // app-open ad it stays "Source" at 440.
        entries.View(group.statePrefix + std::string(view.suffix), group.base + view.offset,
                     [records = group.records, text = view.text] {
                         // The record is looked up at read time through the debugger instance. The
                         // pointer is null until an ad record has been stored, and the view then
                         // shows an empty text.
                         const auto& ad = (LumaraDebugger::Instance().*records)().ad;
                         return ad != nullptr ? text(*ad) : std::string();
                     });
    }
    for (const auto& view : revenueViews) {
        entries.View(group.statePrefix + std::string(view.suffix), group.base + view.offset,
                     [records = group.records, text = view.text] {
                         // Has its own null check, because a format can have an ad record before
                         // any revenue has been reported for it.
                         const auto& revenue = (LumaraDebugger::Instance().*records)().revenue;
                         return revenue != nullptr ? text(*revenue) : std::string();
                     });
    }
}

/// The two revenue-event threshold lists, at the format's base + 49 and + 50.
template <class GetFormat>
void AddThresholdViews(OptionalEntries& entries, const FormatGroup<GetFormat>& group) {
    // Only the pointer to the configuration field is captured, so the list is fetched and joined
    // again on each read and shows changed thresholds.
    entries.View(group.configPrefix + "EcpmEventThresholds", group.base + 49,
                 [member = group.ecpmThresholds] { return JoinedThresholds(ConfigValue(member)); });
    entries.View(group.configPrefix + "CumulativeRevenueEventThresholds", group.base + 50,
                 [member = group.cumulativeRevenueThresholds] { return JoinedThresholds(ConfigValue(member)); });
}

/// Load and show at the format's base + 60 and + 61; every format but the rewarded video shows
/// with the test tag alone.
template <class GetFormat>
void AddLoadButton(OptionalEntries& entries, const FormatGroup<GetFormat>& group) {
    entries.Button(group.statePrefix + "Load", group.base + 60, [format = group.format] { format()->Load(); });
}
template <class GetFormat>
void AddShowButton(OptionalEntries& entries, const FormatGroup<GetFormat>& group) {
    // The tag is evaluated inside the action, at the press. The rewarded video cannot use this
    // helper because its Show also takes two callbacks.
    entries.Button(group.statePrefix + "Show", group.base + 61, [format = group.format] { format()->Show(ShowTag()); });
}

/// Hide and destroy at the format's base + 62 and + 63.
template <class GetFormat>
void AddPartialScreenButtons(OptionalEntries& entries, const FormatGroup<GetFormat>& group) {
    // Used for the banner and mrec groups only. As the lambda body is compiled for the group's own
    // format type, that type must offer Hide and Destroy.
    entries.Button(group.statePrefix + "Hide", group.base + 62, [format = group.format] { format()->Hide(); });
    entries.Button(group.statePrefix + "Destroy", group.base + 63, [format = group.format] { format()->Destroy(); });
}

template <class T>
void AddConfigView(OptionalEntries& entries, std::string label, std::int32_t priority, T LumaraConfig::*member) {
    // The field's type is deduced from the member pointer, so the same helper serves the switches
    // and the integer caps.
    entries.View(std::move(label), priority, [member] { return ConfigValue(member); });
}

/// The entries every format has.
template <class GetFormat>
void AddCommonEntries(OptionalEntries& entries, const FormatGroup<GetFormat>& group, std::int32_t statePriority) {
    // Show is left out because its arguments differ between formats; each group adds its own. The
    // order of these calls does not matter, as priorities decide the final order.
    AddRetryView(entries, group);
    AddStateViews(entries, group, statePriority);
    AddRecordViews(entries, group);
    AddThresholdViews(entries, group);
    AddLoadButton(entries, group);
}

void AddBannerEntries(OptionalEntries& entries) {
    const FormatGroup group{"Banner",
                            "Banner",
                            100,
                            [] { return Lumara::Banner().get(); },
                            &LumaraDebugger::Banner,
                            &LumaraConfig::BannerEcpmEventThresholds,
                            &LumaraConfig::BannerCumulativeRevenueEventThresholds};
    // States start at 103 because 101 and 102 belong to the two configuration switches added
    // below.
    AddCommonEntries(entries, group, 103);
    AddConfigView(entries, "AutoLoadBannerAfterInit", 101, &LumaraConfig::AutoLoadBannerAfterInit);
    AddConfigView(entries, "AutoShowBannerAfterLoad", 102, &LumaraConfig::AutoShowBannerAfterLoad);
    AddShowButton(entries, group);
    AddPartialScreenButtons(entries, group);
}

void AddInterstitialEntries(OptionalEntries& entries) {
    const FormatGroup group{"Interstitial",
                            "Interstitial",
                            200,
                            [] { return Lumara::Interstitial().get(); },
                            &LumaraDebugger::Interstitial,
                            &LumaraConfig::InterstitialEcpmEventThresholds,
                            &LumaraConfig::InterstitialCumulativeRevenueEventThresholds};
    // The caps need more room ahead of the states here: 201 to 204 hold configuration, 206 to 208
    // the states and 209 to 211 the spacing views.
    AddCommonEntries(entries, group, 206);
    AddConfigView(entries, "AutoLoadInterstitialAfterInit", 201, &LumaraConfig::AutoLoadInterstitialAfterInit);
    AddConfigView(entries, "AutoLoadInterstitialAfterClose", 202, &LumaraConfig::AutoLoadInterstitialAfterClose);
    AddConfigView(entries, "FirstInterstitialShowCap", 203, &LumaraConfig::FirstInterstitialShowCap);
    AddConfigView(entries, "InterstitialShowCap", 204, &LumaraConfig::InterstitialShowCap);
    AddSpacingViews(entries, group, 209);
    AddShowButton(entries, group);
}

void AddRewardedVideoEntries(OptionalEntries& entries) {
    const FormatGroup group{"RewardedVideo",
                            "RewardedVideo",
                            300,
                            [] { return Lumara::RewardedVideo().get(); },
                            &LumaraDebugger::RewardedVideo,
                            &LumaraConfig::RewardedVideoEcpmEventThresholds,
                            &LumaraConfig::RewardedVideoCumulativeRevenueEventThresholds};
    AddCommonEntries(entries, group, 303);
    AddConfigView(entries, "AutoLoadRewardedVideoAfterInit", 301, &LumaraConfig::AutoLoadRewardedVideoAfterInit);
    AddConfigView(entries, "AutoLoadRewardedVideoAfterClose", 302, &LumaraConfig::AutoLoadRewardedVideoAfterClose);
    // Written out by hand with the label and priority AddShowButton would give: 300 + 61 = 361.
    // Show takes two callbacks before the tag, and each writes its own line to the module's log,
    // so the outcome of a test show can be read there.
    entries.Button("RewardedVideoShow", 361, [] {
        Lumara::RewardedVideo()->Show([] { Lumara::Instance().Logger()->Info(LumaraDebugger::WatchedLine); },
                                      [] { Lumara::Instance().Logger()->Info(LumaraDebugger::AbortedLine); },
                                      ShowTag());
    });
}

// The empty state prefix yields bare labels such as "IsLoaded", "Load" and "Show", while
// thresholds and the retry count still start with "AppOpen". Another group with an empty prefix
// would produce the same labels.
void AddAppOpenEntries(OptionalEntries& entries) {
    const FormatGroup group{"AppOpen",
                            "",
                            400,
                            [] { return Lumara::AppOpen().get(); },
                            &LumaraDebugger::AppOpen,
                            &LumaraConfig::AppOpenEcpmEventThresholds,
                            &LumaraConfig::AppOpenCumulativeRevenueEventThresholds};
    AddCommonEntries(entries, group, 406);
    AddConfigView(entries, "AutoLoadAppOpenAfterInit", 402, &LumaraConfig::AutoLoadAppOpenAfterInit);
    AddConfigView(entries, "AutoLoadAppOpenAfterClose", 403, &LumaraConfig::AutoLoadAppOpenAfterClose);
    AddConfigView(entries, "FirstAppOpenShowCap", 404, &LumaraConfig::FirstAppOpenShowCap);
    AddConfigView(entries, "AppOpenShowCap", 405, &LumaraConfig::AppOpenShowCap);
    // Follows directly on the states at 406 to 408, so the spacing views take 409, 410 and 411.
    AddSpacingViews(entries, group, 409);
    AddShowButton(entries, group);
}

// Mirrors the banner group with base 500, but has a single configuration switch at 501, as there
// is no automatic show to display; the states still start at 503.
void AddMrecEntries(OptionalEntries& entries) {
    const FormatGroup group{"Mrec",
                            "Mrec",
                            500,
                            [] { return Lumara::Mrec().get(); },
                            &LumaraDebugger::Mrec,
                            &LumaraConfig::MrecEcpmEventThresholds,
                            &LumaraConfig::MrecCumulativeRevenueEventThresholds};
    AddCommonEntries(entries, group, 503);
    AddConfigView(entries, "AutoLoadMrecAfterInit", 501, &LumaraConfig::AutoLoadMrecAfterInit);
    AddShowButton(entries, group);
    AddPartialScreenButtons(entries, group);
}

} // namespace

// Adds the mediation service and no-ads views after the base class's own entries, then starts
// recording. The subscription step reaches through all five formats, so they must exist by the
// time this runs.
void LumaraDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    const auto* service = Lumara::Service();
    // The label is fixed now, from the service's type name or the no-service label, whereas the
    // value asks for the service again on each read. A service that appears later therefore
    // changes the value but not the label.
    AddRequiredView(
        service != nullptr ? Utilities::TypeNameOf(*service) : std::string(NoServiceLabel),
        [] {
            const auto* current = Lumara::Service();
            return current != nullptr && current->Ready();
        },
        {}, ServiceViewPriority);
    AddRequiredView(
        "NoAds", [] { return Lumara::NoAds(); }, {}, NoAdsViewPriority);
    SubscribeRecordHandlers();
}

// The groups may be described in any sequence, since nothing reaches the debugger before the final
// Register call. Priorities run from 1 for the debug menu, through 100 to 563 for the formats, to
// the 600s for module-wide entries.
void LumaraDebugger::InitializeOptionalParameters() {
    OptionalEntries entries(*this);
    entries.Button("OpenDebugMenu", 1, [] { Lumara::OpenDebugMenu(); });
    AddBannerEntries(entries);
    AddInterstitialEntries(entries);
    AddRewardedVideoEntries(entries);
    AddAppOpenEntries(entries);
    AddMrecEntries(entries);
    // The getter shows an absent tag as an empty text. The setter stores whatever is entered, so
    // an empty entry leaves an empty tag and not an absent one; for a show the two are the same.
    entries.TextView(
        "TestTag", 600, [] { return Instance().testTag_.value_or(std::string()); },
        [](std::string tag) { Instance().testTag_ = std::move(tag); });
    entries.Button("ClearTestTag", 601, [] { Instance().testTag_.reset(); });
    entries.View("FirstSession", 602, [] { return Lumara::FirstSession(); });
    AddConfigView(entries, "CumulativeEcpmEvents", 608, &LumaraConfig::CumulativeEcpmEvents);
    AddConfigView(entries, "MaxEcpmThreshold", 609, &LumaraConfig::MaxEcpmThreshold);
    AddConfigView(entries, "SendEcpmEventsToAdjust", 611, &LumaraConfig::SendEcpmEventsToAdjust);
    AddConfigView(entries, "SendAdRevenueEventsToAdjust", 612, &LumaraConfig::SendAdRevenueEventsToAdjust);
    AddConfigView(entries, "SendEcpmEventsToFirebase", 613, &LumaraConfig::SendEcpmEventsToFirebase);
    AddConfigView(entries, "SendAdRevenueEventsToFirebase", 614, &LumaraConfig::SendAdRevenueEventsToFirebase);
    AddConfigView(entries, "OpenMediationDebuggerOnTestDevices", 617,
                  &LumaraConfig::OpenMediationDebuggerOnTestDevices);
    // Must come last: an entry described after it would never reach the panel. It must also run
    // before the local collection goes out of scope, because the stored closures point to it.
    entries.Register();
}

void LumaraDebugger::SubscribeRecordHandlers() {
    // A panel may ask for the entries again; the records keep coming through the first handlers.
    if (recordsSubscribed_) {
        return;
    }
    // Set before subscribing, so any later call returns at the check above. Without the flag, each
    // repeat would attach another ten handlers, and each event would be handled several times.
    recordsSubscribed_ = true;
    // One guard, made from the debugger's owner member, is bound to all ten callbacks, so they
    // share a single owner. A handler added here should be bound to it too.
    const Utilities::LifetimeGuard owner(handlersOwner_);
    Lumara::Banner()->AdDataObtained().Subscribe(
        AdDataEvent::Callback(this, &LumaraDebugger::OnBannerDataInitialized).BoundTo(owner));
    Lumara::Interstitial()->AdDataObtained().Subscribe(
        AdDataEvent::Callback(this, &LumaraDebugger::OnInterstitialDataInitialized).BoundTo(owner));
    Lumara::RewardedVideo()->AdDataObtained().Subscribe(
        AdDataEvent::Callback(this, &LumaraDebugger::OnRewardedVideoDataInitialized).BoundTo(owner));
    Lumara::AppOpen()->AdDataObtained().Subscribe(
        AdDataEvent::Callback(this, &LumaraDebugger::OnAppOpenDataInitialized).BoundTo(owner));
    Lumara::Mrec()->AdDataObtained().Subscribe(
        AdDataEvent::Callback(this, &LumaraDebugger::OnMrecDataInitialized).BoundTo(owner));
    // Revenue has its own event, so each format gets a second handler that fills the other half of
    // its records.
    Lumara::Banner()->RevenueDataObtained().Subscribe(
        AdRevenueEvent::Callback(this, &LumaraDebugger::OnBannerRevenueDataInitialized).BoundTo(owner));
    Lumara::Interstitial()->RevenueDataObtained().Subscribe(
        AdRevenueEvent::Callback(this, &LumaraDebugger::OnInterstitialRevenueDataInitialized).BoundTo(owner));
    Lumara::RewardedVideo()->RevenueDataObtained().Subscribe(
        AdRevenueEvent::Callback(this, &LumaraDebugger::OnRewardedVideoRevenueDataInitialized).BoundTo(owner));
    Lumara::AppOpen()->RevenueDataObtained().Subscribe(
        AdRevenueEvent::Callback(this, &LumaraDebugger::OnAppOpenRevenueDataInitialized).BoundTo(owner));
    Lumara::Mrec()->RevenueDataObtained().Subscribe(
        AdRevenueEvent::Callback(this, &LumaraDebugger::OnMrecRevenueDataInitialized).BoundTo(owner));
}

// Replaces the previous revenue record; no history is kept. Sharing ownership keeps the record
// alive for the panel until the next one arrives, and a null one makes the revenue views empty
// again. The ad argument is ignored because this handler updates only the revenue half.
void LumaraDebugger::OnBannerRevenueDataInitialized(const std::shared_ptr<AdDTO>& /*data*/,
                                                    const std::shared_ptr<AdRevenueDTO>& revenue) {
    banner_.revenue = revenue;
}
void LumaraDebugger::OnInterstitialRevenueDataInitialized(const std::shared_ptr<AdDTO>& /*data*/,
                                                          const std::shared_ptr<AdRevenueDTO>& revenue) {
    interstitial_.revenue = revenue;
}
void LumaraDebugger::OnRewardedVideoRevenueDataInitialized(const std::shared_ptr<AdDTO>& /*data*/,
                                                           const std::shared_ptr<AdRevenueDTO>& revenue) {
    rewardedVideo_.revenue = revenue;
}
void LumaraDebugger::OnAppOpenRevenueDataInitialized(const std::shared_ptr<AdDTO>& /*data*/,
                                                     const std::shared_ptr<AdRevenueDTO>& revenue) {
    appOpen_.revenue = revenue;
}
void LumaraDebugger::OnMrecRevenueDataInitialized(const std::shared_ptr<AdDTO>& /*data*/,
                                                  const std::shared_ptr<AdRevenueDTO>& revenue) {
    mrec_.revenue = revenue;
}

} // namespace QuillmereGames::LumaraModule
