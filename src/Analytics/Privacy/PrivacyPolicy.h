#pragma once
// The privacy module: the one way the game shows its privacy policy and its terms and conditions.
// In the popup mode (RedirectMode::InGamePopup) it downloads both texts as markdown at start-up,
// within the configured time limit, and shows them in a popup; the configured texts stand in for a
// download that fails. In the web-page mode the documents' pages open in the browser and nothing is
// downloaded.
//
//     PrivacyPolicy::Instance().Initialize();            // the start-up chain does this
//     PrivacyPolicy::Instance().WhenReady([](InitializationResult) { ... });
//     PrivacyPolicy::DisplayPrivacyPolicy();            // any time, ready or not
//
// Start-up reports Initialized also when a download failed (the popup then shows the configured
// text); it fails with Timeout when the downloads are not done within fetchRequestTimeout seconds
// of real time, and a text that arrives after that is dropped. Addresses are used only when they
// are https (after trimming); a blank or refused address keeps the configured text. Nothing here
// throws to its callers. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Analytics/Privacy/PrivacyPolicyConfig.h"
#include "Analytics/Privacy/PrivacyPolicyDebugger.h"
#include "Analytics/Privacy/PrivacyPolicyView.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Web/WebRequest.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Module.h"

namespace QuillmereGames::PrivacyPolicyPopup {

class PrivacyPolicy final : public Module<PrivacyPolicy, PrivacyPolicyConfig, PrivacyPolicyDebugger> {
    using Base = Module<PrivacyPolicy, PrivacyPolicyConfig, PrivacyPolicyDebugger>;
    friend Base;

public:
    static constexpr std::string_view ClassName = "PrivacyPolicy";
    /// The timeout context of the start-up downloads.
    static constexpr std::string_view TimeoutContextName = "PrivacyPolicy";
    /// The name of the launch entry (before the first scene).
    static constexpr std::string_view LaunchEntryName = "PrivacyPolicy";
    /// The name of the launch entry that registers the popup templates.
    static constexpr std::string_view TemplatesEntryName = "PrivacyPolicyView.Templates";
    /// Bytes of a downloaded text kept at most; a longer text counts as a failed download.
    static constexpr std::size_t MaxTextBytes = 256u * 1024u;
    /// Seconds each download may take on its own (the start-up limit is the configuration's).
    static constexpr double RequestSeconds = 10.0;
    static constexpr std::string_view PrivacyPolicyTitle = "Privacy Policy";
    static constexpr std::string_view TermsAndConditionsTitle = "Terms & Conditions";

    static inline const Logging::AddToLoggerConfigAttribute LoggerConfig{
        std::string(ClassName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using Base::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override { return Logging::LogManager::GetLogger(ClassName); }

    /// Popup mode: shows the privacy popup; web-page mode: opens the privacy page (https only).
    static void DisplayPrivacyPolicy();
    /// The same for the terms and conditions.
    static void DisplayTermsAndConditions();
    /// Closes the popup shown last, when it still exists.
    static void CloseActivePopup();

    /// The configuration's current texts and web-page addresses (empty without a configuration).
    static std::string PrivacyPolicyText();
    static std::string TermsAndConditionsText();
    static std::string PrivacyPolicyURL();
    static std::string TermsAndConditionsURL();

    /// The popup shown last; reads empty once it is destroyed.
    static Engine::Handle<PrivacyPolicyView> ActiveView();
    /// True while the start-up downloads run.
    bool Downloading() const { return routine_.IsRunning(); }

    /// What the launch entry does: the debugger, then "Auto Initializing" and Initialize() when the
    /// configuration asks for it.
    static void Inject();

protected:
    void Initialize(SetResult setResult) override;

private:
    PrivacyPolicy() = default;

    enum class Document { PrivacyPolicy, TermsAndConditions };
    static void Display(Document document);
    static void ShowPopup(Document document, const PrivacyPolicyConfig& config);

    Engine::Routine DownloadTexts(std::shared_ptr<PrivacyPolicyConfig> config);
    /// Starts the download of one text; null when the address is blank or not usable.
    std::shared_ptr<Engine::WebRequest> StartDownload(const MarkdownUrl& address, Document document);
    void TakeText(Document document, std::shared_ptr<Engine::WebRequest> request, std::string& text, bool refused);
    void OnTimeout();

    SetResult setResult_;
    Engine::RoutineHandle routine_;
    Engine::Handle<PrivacyPolicyView> activeView_;
    bool privacyRefused_ = false;
    bool termsRefused_ = false;
};

} // namespace QuillmereGames::PrivacyPolicyPopup
