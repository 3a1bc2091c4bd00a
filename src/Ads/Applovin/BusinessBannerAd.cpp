/*
 * Forwards calls to whichever banner is current and re-raises that banner's events as its own.
 * Loading the fast banner blocks the other formats until it is shown or times out; both outcomes
 * meet in OnContinueAfterFastBanner, which releases those formats and prepares the successor. With
 * revenue optimization on, the multi banner becomes current at once; otherwise the default banner
 * takes over only after it has loaded. Subscriptions move along with these switches, so the order
 * of listening, logging and assigning _current decides which events get out and what the log says.
 */
#include "Ads/Applovin/BusinessBannerAd.h"

#include <array>
#include <utility>

#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/ApplovinMediationService.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/MultipleBannerAd.h"
#include "Ads/Applovin/UnitBannerAd.h"
#include "Ads/LumaraConfig.h"
#include "Engine/Core/Time.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Runtime/TimeoutManager.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

namespace {

using AdSupport::Raise;

constexpr std::string_view SetFastLine = "[BANNERBUSINESS] Set FAST BANNER as current banner";
constexpr std::string_view SetDefaultLine = "[BANNERBUSINESS] Set DEFAULT BANNER as current banner";
constexpr std::string_view InitializeLine = "[BANNERBUSINESS] Initialize all banners";
constexpr std::string_view RegisteredLine = "[BANNERBUSINESS] Registered events to current banner";
constexpr std::string_view NotFastLine = "[BANNERBUSINESS] Load request made! Current banner is not fast banner";
constexpr std::string_view FastLoadLine =
    "[BANNERBUSINESS] Load request made! Current banner is fast banner. Blocking loading of other ad types";
constexpr std::string_view NoTimeoutLine = "[BANNERBUSINESS] Fast banner timeout is 0 or less: the other ad types "
                                           "stay blocked until the fast banner is shown";
// Ends in a space because Show appends the tag directly.
constexpr std::string_view ShowLine = "[BANNERBUSINESS] Request to show current banner with tag ";
constexpr std::string_view HideLine = "[BANNERBUSINESS] Request to hide current banner";
constexpr std::string_view BlockLine =
    "[BANNERBUSINESS] Loading is blocked! Any load request will be carried out when unblocked";
constexpr std::string_view UnblockLine = "[BANNERBUSINESS] Loading is no longer blocked!";
constexpr std::string_view RequestedLine = "[BANNERBUSINESS] Load was requested while blocked, load now...";
constexpr std::string_view TimeoutLine = "[BANNERBUSINESS] Fast banner timeout! Continue normally";
constexpr std::string_view UnblockingLine =
    "[BANNERBUSINESS] Fast banner loaded or timed out, unblocking other ad types";
// The three placeholders are filled by LogWithFlags in the order fast, multi, default; every
// format passed to it must keep that order.
constexpr std::string_view UnregisterFormat =
    "[BANNERBUSINESS] Unregister current banner (fast: {0}, multi: {1}, default: {2})";
constexpr std::string_view SwitchMultiLine = "[BANNERBUSINESS] Switch to mutli banner";
constexpr std::string_view RegisterMultiLine = "[BANNERBUSINESS] Register multi banner";
constexpr std::string_view InitializeMultiLine = "[BANNERBUSINESS] Initialize multi banner";
constexpr std::string_view MultiLoadLine = "[BANNERBUSINESS] Multi banner load request.";
constexpr std::string_view RegisterDefaultLine = "[BANNERBUSINESS] Register default banner";
constexpr std::string_view InitializeDefaultLine = "[BANNERBUSINESS] Initialize default banner";
constexpr std::string_view DefaultLoadLine = "[BANNERBUSINESS] Default banner load request.";
constexpr std::string_view ShowCurrentFormat =
    "[BANNERBUSINESS] Show current banner (fast: {0}, multi: {1}, default: {2})";
constexpr std::string_view DisposeFormat =
    "[BANNERBUSINESS] Dispose current banner (fast: {0}, multi: {1}, default: {2})";
constexpr std::string_view SwitchDefaultLine = "[BANNERBUSINESS] Switch to default banner";

std::shared_ptr<Logging::ILog> Logger() {
    return ApplovinMediationService::Instance().Logger();
}

std::shared_ptr<const ApplovinMediationServiceConfig> Config() {
    return AdSupport::Config();
}

// A missing module configuration counts as auto-show being off.
bool AutoShowBannerAfterLoad() {
    const auto config = Lumara::Config();
    return config != nullptr && config->AutoShowBannerAfterLoad;
}

/// The formats the fast banner holds back, in the order they are held and released: those of the
/// service's ads that exist and can be held back (the app-open ad cannot).
std::array<Abstraction::IApplovinAd*, 4> HeldFormats() {
    // Entries are null for formats that are missing or do not implement IApplovinAd, so callers
    // test each one. The pointers do not own the ads and are meant for immediate use, not for
    // keeping.
    auto& service = ApplovinMediationService::Instance();
    const IMediationService<>& mediation = service;
    std::shared_ptr<IAd> appOpen;
    std::shared_ptr<IAd> mrec;
    // The service is asked at run time whether it offers this format; if the cast fails, the
    // pointer stays null and so does its entry.
    if (const auto* handler = dynamic_cast<const IAppOpenAdHandler*>(&mediation)) {
        appOpen = handler->AppOpen();
    }
    if (const auto* handler = dynamic_cast<const IMrecAdHandler*>(&mediation)) {
        mrec = handler->Mrec();
    }
    const auto held = [](const std::shared_ptr<IAd>& ad) { return dynamic_cast<Abstraction::IApplovinAd*>(ad.get()); };
    return {held(service.Interstitial()), held(service.RewardedVideo()), held(appOpen), held(mrec)};
}

// Dispose is reached through the concrete banner types, so each is tried in turn. Returns false,
// having done nothing, for null or another type; the caller then skips its log line.
bool Disposes(const std::shared_ptr<IAdPartialScreen>& banner) {
    if (const auto unit = std::dynamic_pointer_cast<UnitBannerAd>(banner)) {
        unit->Dispose();
        return true;
    }
    if (const auto multi = std::dynamic_pointer_cast<MultipleBannerAd>(banner)) {
        multi->Dispose();
        return true;
    }
    return false;
}

} // namespace

BusinessBannerAd::BusinessBannerAd() {
    const auto config = Config();
    _defaultBanner = UnitBannerAd::New(config->BannerID());
    _fastBanner = UnitBannerAd::New(config->FastBannerId());
    // The multi banner receives the same fast and default objects this facade holds, not copies,
    // so a change to one of them is seen through both.
    _multiBanner = std::make_shared<MultipleBannerAd>(
        config->BannerAdUnitIds(), std::vector<std::shared_ptr<UnitBannerAd>>{_fastBanner, _defaultBanner});
    if (config->UseFastBanner()) {
        _current = _fastBanner;
        Logger()->Debug(SetFastLine);
    } else {
        _current = _defaultBanner;
        Logger()->Debug(SetDefaultLine);
    }
}

// The timeout listener and the subscriptions are bound to the facade's lifetime.
BusinessBannerAd::~BusinessBannerAd() = default;

// Without a current banner the facade reports itself destroyed, while the state getters below
// answer false or null.
bool BusinessBannerAd::IsDestroyed() const {
    return _current ? _current->IsDestroyed() : true;
}
bool BusinessBannerAd::Enabled() const {
    return _current && _current->Enabled();
}
bool BusinessBannerAd::IsLoaded() const {
    return _current && _current->IsLoaded();
}
bool BusinessBannerAd::IsLoading() const {
    return _current && _current->IsLoading();
}
bool BusinessBannerAd::IsShowing() const {
    return _current && _current->IsShowing();
}
std::shared_ptr<AdDTO> BusinessBannerAd::Data() const {
    return _current ? _current->Data() : nullptr;
}
std::shared_ptr<AdRevenueDTO> BusinessBannerAd::RevenueData() const {
    return _current ? _current->RevenueData() : nullptr;
}
std::shared_ptr<AdErrorDTO> BusinessBannerAd::ErrorData() const {
    return _current ? _current->ErrorData() : nullptr;
}

void BusinessBannerAd::Initialize() {
    Logger()->Debug(InitializeLine);
    if (_current) {
        _current->Initialize();
    }
    // Listening starts after the banner's Initialize, so an event raised during that call is not
    // passed on.
    Listen(_current);
    Logger()->Debug(RegisteredLine);
}

// Once past the checks, a default or multi banner is simply loaded, while the fast banner also
// holds back the other formats and starts the timeout.
void BusinessBannerAd::Load() {
    if (_blockLoad) {
        // A flag, not a count: several refused requests lead to a single load on unblocking.
        _loadRequested = true;
        return;
    }
    if (!_current || _current->IsLoading() || _current->IsLoaded()) {
        return;
    }
    if (_current != _fastBanner) {
        Logger()->Debug(NotFastLine);
        _current->Load();
        return;
    }
    const auto logger = Logger();
    logger->Debug(FastLoadLine);
    // Load can come here again while the phase is running, for example after a failed load; the
    // flag keeps the callback from being subscribed twice.
    if (!fastShownSubscribed_) {
        fastShownSubscribed_ = true;
        _fastBanner->Shown().Subscribe(AdDataEvent::Callback(this, &BusinessBannerAd::OnFastBannerShown));
    }
    // The first start time is kept, so a repeated load does not make the phase look shorter.
    if (!phase_.startedAt) {
        phase_.startedAt = Engine::Time::RealtimeSinceStartup();
    }
    // The fast banner's own request goes out before the other formats are held back.
    _fastBanner->Load();
    for (auto* held : HeldFormats()) {
        if (held != nullptr) {
            held->BlockLoad();
        }
    }
    const float timeout = Config()->FastBannerTimeout();
    // Only a positive timeout starts a timer, and only if a TimeoutManager exists. Without one,
    // the fast banner's Shown event is what ends the phase.
    if (timeout > 0.0f) {
        if (auto* timeouts = TimeoutManager::Instance()) {
            const std::string context(FastBannerTimeoutContext);
            timeouts->CreateContext(context, timeout);
            timeouts->StartListeningForTimeout(context,
                                               TimeoutManager::Callback(this, &BusinessBannerAd::OnFastBannerTimeout));
        }
    } else {
        logger->Warn(NoTimeoutLine);
    }
}

void BusinessBannerAd::Show(const std::string& adTag) {
    Logger()->Debug(std::string(ShowLine) + adTag);
    // Remembered for the multi banner, which may have to be shown later without a new call from
    // outside.
    _adTag = adTag;
    if (_current) {
        _current->Show(adTag);
    }
}

void BusinessBannerAd::Hide() {
    Logger()->Debug(HideLine);
    if (_current) {
        _current->Hide();
    }
}

void BusinessBannerAd::Destroy() {
    // The banners are destroyed before the facade stops listening, so an event raised during these
    // calls can still be passed on.
    _fastBanner->Destroy();
    _defaultBanner->Destroy();
    _multiBanner->Destroy();
    // All three are detached because more than one can be listened to: between the end of the
    // phase and the default banner's load, both the fast and the default banner are.
    StopListening(_fastBanner);
    StopListening(_multiBanner);
    StopListening(_defaultBanner);
}

void BusinessBannerAd::Dispose() {
    _fastBanner->Dispose();
    _defaultBanner->Dispose();
    _multiBanner->Dispose();
    StopListening(_fastBanner);
    StopListening(_multiBanner);
    StopListening(_defaultBanner);
}

void BusinessBannerAd::BlockLoad() {
    _blockLoad = true;
    Logger()->Debug(BlockLine);
}

void BusinessBannerAd::UnblockLoad() {
    // Must be cleared before Load below, which would otherwise only record the request again.
    _blockLoad = false;
    Logger()->Debug(UnblockLine);
    if (_loadRequested) {
        Logger()->Debug(RequestedLine);
        // Cleared before loading so that the same request is not repeated at the next unblocking.
        _loadRequested = false;
        Load();
    }
}

// Subscribing and unsubscribing share this one list, so the two cannot drift apart. Each callback
// is built from the object and the method, and the same pair has to be given again to remove it.
// An event to be forwarded additionally belongs here.
template <class Apply>
void BusinessBannerAd::ForEachForwarding(IAdPartialScreen& banner, Apply apply) {
    apply(banner.FailedToLoad(), AdEvent::Callback(this, &BusinessBannerAd::OnFailedToLoad));
    apply(banner.Loaded(), AdEvent::Callback(this, &BusinessBannerAd::OnLoaded));
    apply(banner.LoadedStatusChanged(), AdEvent::Callback(this, &BusinessBannerAd::OnLoadedStatusChanged));
    apply(banner.Shown(), AdDataEvent::Callback(this, &BusinessBannerAd::OnShown));
    apply(banner.Hidden(), AdEvent::Callback(this, &BusinessBannerAd::OnHidden));
    apply(banner.Destroyed(), AdEvent::Callback(this, &BusinessBannerAd::OnDestroyed));
    apply(banner.AdDataObtained(), AdDataEvent::Callback(this, &BusinessBannerAd::OnAdDataObtained));
    apply(banner.RevenueDataObtained(), AdRevenueEvent::Callback(this, &BusinessBannerAd::OnRevenueDataObtained));
    apply(banner.ErrorDataObtained(), AdErrorEvent::Callback(this, &BusinessBannerAd::OnErrorDataObtained));
}

void BusinessBannerAd::Listen(const std::shared_ptr<IAdPartialScreen>& banner) {
    if (banner) {
        ForEachForwarding(*banner, [](auto& event, const auto& callback) { event.Subscribe(callback); });
    }
}

void BusinessBannerAd::StopListening(const std::shared_ptr<IAdPartialScreen>& banner) {
    if (banner) {
        ForEachForwarding(*banner, [](auto& event, const auto& callback) { event.Unsubscribe(callback); });
    }
}

// The flags are worked out at the moment of the call, so a line about the outgoing banner must be
// written before _current is reassigned. More than one flag is true if two members hold the same
// object.
void BusinessBannerAd::LogWithFlags(std::string_view format) const {
    Logger()->DebugFormat(format, Utilities::BoolText(_current == _fastBanner),
                          Utilities::BoolText(_current == _multiBanner),
                          Utilities::BoolText(_current == _defaultBanner));
}

// Serves only to end the phase; the event itself reaches the facade's listeners through OnShown.
void BusinessBannerAd::OnFastBannerShown(const std::shared_ptr<AdDTO>&) {
    OnContinueAfterFastBanner();
}

void BusinessBannerAd::OnFastBannerTimeout() {
    Logger()->Debug(TimeoutLine);
    // Set before continuing, so the record already tells a timeout from a show when the other
    // formats are released.
    phase_.timedOut = true;
    OnContinueAfterFastBanner();
}

// Shared end of the phase for show and timeout. It first removes both triggers, so that the one
// that did not fire cannot run this again later, then releases the held formats, and finally sets
// up the next banner.
void BusinessBannerAd::OnContinueAfterFastBanner() {
    if (fastShownSubscribed_) {
        fastShownSubscribed_ = false;
        _fastBanner->Shown().Unsubscribe(AdDataEvent::Callback(this, &BusinessBannerAd::OnFastBannerShown));
    }
    if (auto* timeouts = TimeoutManager::Instance()) {
        timeouts->StopListeningForTimeout(std::string(FastBannerTimeoutContext),
                                          TimeoutManager::Callback(this, &BusinessBannerAd::OnFastBannerTimeout));
    }
    phase_.endedAt = Engine::Time::RealtimeSinceStartup();
    for (auto* held : HeldFormats()) {
        if (held != nullptr) {
            // Unblocking may start loads at once, so the other formats' remembered requests go out
            // before the next banner's load below.
            held->UnblockLoad();
        }
    }
    const auto logger = Logger();
    logger->Debug(UnblockingLine);

    if (Config()->UseBannerRevenueOptimization()) {
        // The fast banner is detached before the switch but not disposed, as it is also one of the
        // units given to the multi banner.
        StopListening(_current);
        // Logged while _current is still the outgoing banner: for a separate fast banner that
        // reads fast true, multi false, default false.
        LogWithFlags(UnregisterFormat);
        _current = _multiBanner;
        logger->Debug(SwitchMultiLine);
        Listen(_multiBanner);
        logger->Debug(RegisterMultiLine);
        _multiBanner->Initialize();
        logger->Debug(InitializeMultiLine);
        // A multi banner that is already loaded is shown straight away only with auto-show on. In
        // every other case the decision waits for its next Loaded event.
        if (_multiBanner->IsLoaded() && AutoShowBannerAfterLoad()) {
            _multiBanner->Show(_adTag);
        } else {
            // Kept so that the handler can ask, when the load completes, whether the fast banner
            // is on screen at that time.
            _adObjectBeforeMultiBannerIsSetAsCurrent = _fastBanner;
            _multiBanner->Loaded().Subscribe(
                AdEvent::Callback(this, &BusinessBannerAd::MultiBannerOnLoadedAfterFastBanner));
        }
        _multiBanner->Load();
        logger->Debug(MultiLoadLine);
        return;
    }
    // When both members hold the same banner there is nothing to switch to, and it simply stays
    // current.
    if (_fastBanner == _defaultBanner) {
        return;
    }
    // _current is still the fast banner here and stays subscribed, so events of both banners are
    // passed on until the default one has loaded.
    Listen(_defaultBanner);
    logger->Debug(RegisterDefaultLine);
    _defaultBanner->Initialize();
    logger->Debug(InitializeDefaultLine);
    // Subscribed before Load, so that even a load that completes immediately triggers the switch.
    _defaultBanner->Loaded().Subscribe(
        AdEvent::Callback(this, &BusinessBannerAd::DefaultBannerOnLoadedAfterFastBanner));
    _defaultBanner->Load();
    logger->Debug(DefaultLoadLine);
}

void BusinessBannerAd::MultiBannerOnLoadedAfterFastBanner() {
    // Removes itself first: the banner may load again later, and the takeover must happen only
    // once.
    _multiBanner->Loaded().Unsubscribe(AdEvent::Callback(this, &BusinessBannerAd::MultiBannerOnLoadedAfterFastBanner));
    const bool wasShowing =
        _adObjectBeforeMultiBannerIsSetAsCurrent && _adObjectBeforeMultiBannerIsSetAsCurrent->IsShowing();
    // If the fast banner is on screen, the multi banner is shown even with auto-show off. If the
    // phase timed out with nothing on screen and auto-show is off, nothing is shown here.
    if (wasShowing || AutoShowBannerAfterLoad()) {
        _current->Show(_adTag);
        LogWithFlags(ShowCurrentFormat);
        _adObjectBeforeMultiBannerIsSetAsCurrent.reset();
    }
}

// Completes the switch to the default banner. Until this runs, calls to the facade still go to the
// old banner, so a default banner that fails to load leaves the old one in place.
void BusinessBannerAd::DefaultBannerOnLoadedAfterFastBanner() {
    _defaultBanner->Loaded().Unsubscribe(
        AdEvent::Callback(this, &BusinessBannerAd::DefaultBannerOnLoadedAfterFastBanner));
    const auto logger = Logger();
    // Detached before Hide, so the swap does not reach the facade's listeners as a Hidden event.
    StopListening(_current);
    LogWithFlags(UnregisterFormat);
    // Read before Hide changes it; it decides below whether the new banner has to appear in place
    // of the old one.
    const bool showing = _current->IsShowing();
    if (showing) {
        _current->Hide();
    }
    // Runs before _current is reassigned, so the old banner is the one disposed and the one
    // described in the log line.
    if (Disposes(_current)) {
        LogWithFlags(DisposeFormat);
    }
    _current = _defaultBanner;
    logger->Debug(SwitchDefaultLine);
    // The default banner has been listened to since the phase ended, so its Shown event is passed
    // on like any other.
    if (showing) {
        _current->Show(std::string());
        LogWithFlags(ShowCurrentFormat);
    }
}

void BusinessBannerAd::OnFailedToLoad() {
    Raise(failedToLoad_);
}
void BusinessBannerAd::OnLoaded() {
    Raise(loaded_);
}
void BusinessBannerAd::OnLoadedStatusChanged() {
    Raise(loadedStatusChanged_);
}
void BusinessBannerAd::OnShown(const std::shared_ptr<AdDTO>& data) {
    Raise(shown_, data);
}
void BusinessBannerAd::OnHidden() {
    Raise(hidden_);
}
void BusinessBannerAd::OnDestroyed() {
    Raise(destroyed_);
}
void BusinessBannerAd::OnAdDataObtained(const std::shared_ptr<AdDTO>& data) {
    Raise(adDataObtained_, data);
}
void BusinessBannerAd::OnRevenueDataObtained(const std::shared_ptr<AdDTO>& data,
                                             const std::shared_ptr<AdRevenueDTO>& revenue) {
    Raise(revenueDataObtained_, data, revenue);
}
void BusinessBannerAd::OnErrorDataObtained(const std::shared_ptr<AdDTO>& data,
                                           const std::shared_ptr<AdErrorDTO>& error) {
    Raise(errorDataObtained_, data, error);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
