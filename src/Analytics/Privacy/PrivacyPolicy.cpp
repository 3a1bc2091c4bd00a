/*
 * Fetches the two legal documents at start-up and shows them on request, in a popup or in the
 * browser. In the popup mode Initialize starts the DownloadTexts routine, which writes the fetched
 * texts into the shared configuration. Either the routine's own end or OnTimeout comes first, and
 * that one stops the other and reports the result through setResult_. Display reads the same
 * configuration later, so it shows whatever text is there at that moment. Launch entries
 * registered during static initialization set this going.
 */
#include "Analytics/Privacy/PrivacyPolicy.h"

#include <utility>

#include "Analytics/Privacy/PrivacyPolicyTemplates.h"
#include "Engine/Core/Launch.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/Screen.h"
#include "Engine/Web/Browser.h"
#include "Foundation/Runtime/CoroutineExtensions.h"
#include "Foundation/Runtime/TimeoutManager.h"

namespace QuillmereGames::PrivacyPolicyPopup {

namespace {

constexpr std::string_view OfflinePrivacyText = "WARNING: YOU ARE IN OFFLINE MODE AND\n"
                                                "NO PRIVACY POLICY TEXT FOUND IN CONFIG\n"
                                                "PLEASE ENTER PP TEXT";
constexpr std::string_view OfflineTermsText = "WARNING: YOU ARE IN OFFLINE MODE AND\n"
                                              "NO TERMS AND CONDITIONS TEXT FOUND IN CONFIG\n"
                                              "PLEASE ENTER TC TEXT";

/// The texts of one document's log lines.
struct DocumentTexts {
    // Logged when a request was sent and failed; the other three cover cases in which none was
    // sent.
    std::string_view notFetched;
    std::string_view invalid;
    std::string_view invalidWithDefault;
    // Shared by the start-up downloads and by Display, which refuses a web page for the same
    // reason.
    std::string_view notHttps;
};

constexpr DocumentTexts PrivacyTexts{"Privacy Policy couldn't be fetched", "Privacy Policy URL is invalid",
                                     "Privacy Policy URL is invalid, using default text",
                                     "Privacy Policy URL must start with 'https://'"};
constexpr DocumentTexts TermsTexts{"Terms and conditions couldn't be fetched", "Terms and conditions URL is invalid",
                                   "Terms and conditions URL is invalid, using default text",
                                   "Terms and conditions URL must start with 'https://'"};

// Whitespace alone counts as blank, so such an address is treated as not set rather than as
// refused for lacking https.
bool IsBlank(std::string_view text) {
    return UrlRecord::Trimmed(text).empty();
}

// Only the initializer's side effect matters: it declares the launch entry, and the value itself
// is not read.
[[maybe_unused]] const bool launchEntry =
    PrivacyPolicy::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Skip);
// A separate entry, so the templates get registered even when the configuration does not ask for
// automatic initialization; ShowPopup can then still find them.
[[maybe_unused]] const bool templatesEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, std::string(PrivacyPolicy::TemplatesEntryName),
                             [] { PrivacyPolicyTemplates::Register(); });

} // namespace

void PrivacyPolicy::Inject() {
    RunLaunchEntry(RemoteConfigRegistration::Skip);
}

// Keeps the callback in a member because the popup mode reports later, from DownloadTexts or from
// OnTimeout, while the other path reports before this method returns.
void PrivacyPolicy::Initialize(SetResult setResult) {
    setResult_ = std::move(setResult);
    const auto config = Config();
    if (config->Mode != RedirectMode::InGamePopup) {
        Logger()->Info("Using Offline mode");
        if (config->privacyPolicyText.empty()) {
            config->privacyPolicyText = std::string(OfflinePrivacyText);
        }
        if (config->termsAndConditionsText.empty()) {
            config->termsAndConditionsText = std::string(OfflineTermsText);
        }
        setResult_(InitializationResult::Initialized);
        return;
    }
    TimeoutManager* timeouts = TimeoutManager::Instance();
    // The context is created before the routine starts, because listening on it is the first thing
    // DownloadTexts does. Without a manager there is no common limit, and only RequestSeconds
    // bounds each download.
    if (timeouts != nullptr) {
        timeouts->CreateContext(std::string(TimeoutContextName), config->fetchRequestTimeout);
    }
    routine_ = Coroutines::Extensions::Start(DownloadTexts(config));
}

// A null result has two causes, which the document's refused flag tells apart: a blank address
// leaves it false, an address that SecureAddress rejects (plain http, for instance) sets it.
// TakeText picks its log line by that flag.
std::shared_ptr<Engine::WebRequest> PrivacyPolicy::StartDownload(const MarkdownUrl& address, Document document) {
    bool& refused = document == Document::PrivacyPolicy ? privacyRefused_ : termsRefused_;
    refused = false;
    if (IsBlank(address.url)) {
        return nullptr;
    }
    const auto secure = UrlRecord::SecureAddress(address.url);
    if (!secure) {
        refused = true;
        return nullptr;
    }
    Engine::WebRequestOptions options;
    // With the default fetchRequestTimeout of 2.5 the start-up limit strikes well before these 10
    // seconds; they count when the configured limit is longer or there is no TimeoutManager.
    options.connectTimeoutSeconds = RequestSeconds;
    options.timeoutSeconds = RequestSeconds;
    options.maxBodyBytes = MaxTextBytes;
    options.headers = {{"Accept", "text/markdown, text/plain;q=0.9"}};
    return Engine::WebRequest::Get(*secure, std::move(options));
}

// Expects a request that has already completed, or null when none was sent. `text` refers to the
// configuration's own field and is assigned only on success, so after a failure the popup still
// has the configured text.
void PrivacyPolicy::TakeText(Document document, std::shared_ptr<Engine::WebRequest> request, std::string& text,
                             bool refused) {
    const DocumentTexts& texts = document == Document::PrivacyPolicy ? PrivacyTexts : TermsTexts;
    if (request != nullptr) {
        if (request->Response().Succeeded()) {
            text = request->Response().body;
        } else {
            Logger()->Error(texts.notFetched);
        }
        return;
    }
    if (refused) {
        Logger()->Error(texts.notHttps);
    } else if (text.empty()) {
        Logger()->Error(texts.invalid);
    } else {
        Logger()->Warn(texts.invalidWithDefault);
    }
}

// Takes the configuration as a shared pointer by value, so the coroutine's frame keeps it alive
// across the waits.
Engine::Routine PrivacyPolicy::DownloadTexts(std::shared_ptr<PrivacyPolicyConfig> config) {
    const TimeoutContext::Callback onTimeout(this, &PrivacyPolicy::OnTimeout);
    const std::string context(TimeoutContextName);
    if (TimeoutManager* timeouts = TimeoutManager::Instance()) {
        timeouts->StartListeningForTimeout(context, onTimeout);
    }
    // Both are sent before either is waited for, so they download side by side.
    auto privacy = StartDownload(config->privacyPolicyTextFetchURL, Document::PrivacyPolicy);
    auto terms = StartDownload(config->termsAndConditionsTextFetchURL, Document::TermsAndConditions);

    // Waiting in turn adds no time: downloads of 1.0 and 1.5 seconds are both done after about
    // 1.5, not 2.5. A null request is not awaited but still goes to TakeText, which logs why.
    if (privacy != nullptr) {
        co_await privacy;
    }
    // Stored before the terms are awaited, so a privacy text that has arrived stays in the
    // configuration even if the time limit strikes while the terms are pending.
    TakeText(Document::PrivacyPolicy, privacy, config->privacyPolicyText, privacyRefused_);
    if (terms != nullptr) {
        co_await terms;
    }
    TakeText(Document::TermsAndConditions, terms, config->termsAndConditionsText, termsRefused_);

    // Listening ends before the result is reported, so the timeout cannot report a second one.
    // Clearing routine_ first as well makes Downloading() read false for code that setResult_
    // calls.
    if (TimeoutManager* timeouts = TimeoutManager::Instance()) {
        timeouts->StopListeningForTimeout(context, onTimeout);
    }
    routine_ = {};
    setResult_(InitializationResult::Initialized);
}

// Stopping the routine keeps it from storing a later text and from reaching its own setResult_
// call. Since its clean-up at the end is then skipped, this method repeats it with a callback made
// from the same object and method.
void PrivacyPolicy::OnTimeout() {
    if (routine_.IsRunning()) {
        Coroutines::Extensions::Stop(routine_);
    }
    routine_ = {};
    if (TimeoutManager* timeouts = TimeoutManager::Instance()) {
        timeouts->StopListeningForTimeout(std::string(TimeoutContextName),
                                          TimeoutContext::Callback(this, &PrivacyPolicy::OnTimeout));
    }
    // The reason is set first, so it is already in place for code that reacts to the failed
    // result.
    SetFailureReason(Reason::Timeout);
    setResult_(InitializationResult::FailedToInitialize);
}

void PrivacyPolicy::DisplayPrivacyPolicy() {
    Display(Document::PrivacyPolicy);
}

void PrivacyPolicy::DisplayTermsAndConditions() {
    Display(Document::TermsAndConditions);
}

void PrivacyPolicy::Display(Document document) {
    const auto config = Config();
    if (config == nullptr) {
        return;
    }
    switch (config->Mode) {
    case RedirectMode::OpenWebpage: {
        const HtmlUrl& page =
            document == Document::PrivacyPolicy ? config->privacyPolicyURL : config->termsAndConditionsURL;
        // The page address is checked at each use; a refused one opens nothing and only logs the
        // error.
        if (const auto address = UrlRecord::SecureAddress(page.url)) {
            Engine::Browser::OpenURL(*address);
        } else {
            Instance().Logger()->Error(document == Document::PrivacyPolicy ? PrivacyTexts.notHttps
                                                                           : TermsTexts.notHttps);
        }
        break;
    }
    case RedirectMode::InGamePopup:
        ShowPopup(document, *config);
        break;
    // Reached when the mode was authored as a number that matches neither name; nothing is shown.
    default:
        break;
    }
}

void PrivacyPolicy::ShowPopup(Document document, const PrivacyPolicyConfig& config) {
    // The layout is chosen anew at each opening. A square screen, say 1000 by 1000, is not wider
    // than tall and gets the portrait template.
    const bool wide = Engine::Screen::Width() > Engine::Screen::Height();
    const std::string& path = wide ? config.wideScreenPrefab : config.portraitPrefab;
    auto* view = Engine::Prototypes::Instantiate<PrivacyPolicyView>(path, nullptr);
    // Returning here leaves activeView_ as it was, still referring to the popup shown before, if
    // there is one.
    if (view == nullptr) {
        return;
    }
    // Held as a handle, not a pointer, because the popup can be destroyed without this class being
    // told.
    Instance().activeView_ = Engine::Handle<PrivacyPolicyView>(view);
    if (document == Document::PrivacyPolicy) {
        view->Title(std::string(PrivacyPolicyTitle));
        view->Text(config.privacyPolicyText);
    } else {
        view->Title(std::string(TermsAndConditionsTitle));
        view->Text(config.termsAndConditionsText);
    }
}

void PrivacyPolicy::CloseActivePopup() {
    if (PrivacyPolicyView* view = Instance().activeView_.Get()) {
        view->Close();
    }
}

Engine::Handle<PrivacyPolicyView> PrivacyPolicy::ActiveView() {
    return Instance().activeView_;
}

// In the web-page mode, once Initialize has run, this can return the offline warning that was put
// in place of an empty text.
std::string PrivacyPolicy::PrivacyPolicyText() {
    const auto config = Config();
    return config != nullptr ? config->privacyPolicyText : std::string();
}

std::string PrivacyPolicy::TermsAndConditionsText() {
    const auto config = Config();
    return config != nullptr ? config->termsAndConditionsText : std::string();
}

std::string PrivacyPolicy::PrivacyPolicyURL() {
    const auto config = Config();
    return config != nullptr ? config->privacyPolicyURL.url : std::string();
}

std::string PrivacyPolicy::TermsAndConditionsURL() {
    const auto config = Config();
    return config != nullptr ? config->termsAndConditionsURL.url : std::string();
}

// The buttons call the same static methods as the game, so they follow the configured mode and do
// not depend on the downloads having finished.
void PrivacyPolicyDebugger::InitializeOptionalParameters() {
    AddOptionalButton(
        "DisplayPrivacyPolicy", [] { PrivacyPolicy::DisplayPrivacyPolicy(); }, 0);
    AddOptionalButton(
        "DisplayTermsAndConditions", [] { PrivacyPolicy::DisplayTermsAndConditions(); }, 0);
}

} // namespace QuillmereGames::PrivacyPolicyPopup
