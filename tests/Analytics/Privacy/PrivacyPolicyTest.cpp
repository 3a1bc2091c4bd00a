/*
 * Drives the privacy policy module through start-up, text downloads and its popups, with a local
 * server standing in for the legal host. A test patches the configuration asset first, boots the
 * scene next and then initializes the module, because the module reads the asset that is in place
 * by then. Downloads finish on later frames, so tests step the runtime until the state leaves
 * Initializing and check the texts and log lines afterwards. The popup tests work on configured
 * texts alone and step the clock to let opening and closing animations play out.
 */
#include "Analytics/Privacy/PrivacyPolicy.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Analytics/Privacy/PrivacyPolicyTemplates.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichLabel.h"
#include "Engine/UI/Screen.h"
#include "Engine/Web/Browser.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/Runtime/GlobalEventsManager.h"
#include "Foundation/Runtime/TimeoutManager.h"
#include "Support/LoopbackServer.h"
#include "Support/RuntimeFixture.h"

namespace {

using namespace QuillmereGames;
using namespace QuillmereGames::PrivacyPolicyPopup;
using Engine::LogType;

// Names under .invalid are reserved and never resolve in public DNS, so this host is reachable
// only through the mapping made in SetUp.
constexpr const char* LegalHost = "legal.fernhollow.invalid";

// Offers one route per download outcome: success, a delayed answer, and the two failing statuses
// 404 and 500. A test chooses an outcome by the address it configures.
class PrivacyPolicyTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto& http = server.Http();
        http.Get("/privacy.md", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("# Privacy\nDownloaded privacy", "text/markdown");
        });
        http.Get("/terms.md", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("# Terms\nDownloaded terms", "text/markdown");
        });
        http.Get("/slow-terms.md", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back until the test opens the gate, which keeps a download pending
            // for as long as the test wants.
            server.Gate().Wait();
            res.set_content("Late terms", "text/markdown");
        });
        http.Get("/missing.md", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        http.Get("/broken.md", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server.Start();
        // Certificate file and port are read once the server runs. The mapping redirects port 443,
        // the https default, so configured addresses need no port of their own.
        Engine::WebRequest::SetTrustedCertificates(server.CertificateFile());
        Engine::WebRequest::MapHost(LegalHost, 443, "127.0.0.1", server.Port());
    }

    /// The shipped asset with `changes` applied, put in its place before the module reads it.
    static nlohmann::json UseConfig(const nlohmann::json& changes = nlohmann::json::object()) {
        auto shipped = Engine::Assets::FindJson("Config/PrivacyPolicyConfig");
        // A missing asset counts as an empty object, so the changes then make up the whole
        // configuration.
        nlohmann::json json = shipped ? *shipped : nlohmann::json::object();
        // A merge patch works key by key inside nested objects: a new url replaces only that entry
        // and keeps its neighbours, while a null value would remove a key.
        json.merge_patch(changes);
        Engine::Assets::Put("Config/PrivacyPolicyConfig", json);
        return json;
    }

    static std::string Address(const std::string& path) { return std::string("https://") + LegalHost + path; }

    static nlohmann::json Downloads(const std::string& privacy, const std::string& terms) {
        return {{"privacyPolicyTextFetchURL", {{"url", privacy}}},
                {"termsAndConditionsTextFetchURL", {{"url", terms}}}};
    }

    static void BootScene() {
        // An existing scene 0 is kept; an empty one is registered only so that there is something
        // to boot.
        if (!Engine::SceneManager::IsRegistered(0)) {
            Engine::SceneManager::Register(0, "Start", [] {});
        }
        Engine::Runtime::Boot(0);
    }

    static PrivacyPolicy& Module() { return PrivacyPolicy::Instance(); }

    /// The module's lines (without the application's identifier line), with their kind.
    std::vector<std::pair<LogType, std::string>> Lines() const {
        std::vector<std::pair<LogType, std::string>> lines;
        for (const auto& entry : capture.Entries()) {
            if (entry.tag == PrivacyPolicy::ClassName) {
                // Cuts the message at its first line break. Without a break, find gives npos and
                // substr keeps the whole text.
                lines.emplace_back(entry.type, entry.message.substr(0, entry.message.find('\n')));
            }
        }
        return lines;
    }

    // Kind and text must both match exactly, so the same words logged at another level don't
    // count.
    bool HasLine(LogType type, const std::string& text) const {
        for (const auto& [kind, line] : Lines()) {
            if (kind == type && line == text) {
                return true;
            }
        }
        return false;
    }

    // True after success and failure alike, so a test still has to check which state was reached.
    // It is meant to be polled after Initialize, since any state other than Initializing satisfies
    // it.
    static bool Ended() { return Module().State().Value() != InitializationResult::Initializing; }

    /// Real seconds on the driven clock, in 60 Hz frames.
    static void Seconds(double seconds) {
        // The small tolerance absorbs rounding in the running sum. For 0.3 seconds, 18 frames of
        // 1/60 may add up to slightly less than 0.3, and a bare comparison would then run a 19th.
        for (double done = 0.0; done < seconds - 1e-9; done += Engine::Runtime::DefaultFrameSeconds) {
            Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
        }
    }

    Testing::LoopbackServer server{std::vector<std::string>{LegalHost}};
    Engine::LogCapture capture;
};

TEST_F(PrivacyPolicyTest, TheDownloadsReplaceTheConfiguredTexts) {
    UseConfig(Downloads(Address("/privacy.md"), Address("/terms.md")));
    BootScene();
    // The configured text can be read before Initialize is called, and it is what the download
    // replaces later.
    const std::string configured = PrivacyPolicy::PrivacyPolicyText();
    EXPECT_NE(configured.find("# Privacy Policy"), std::string::npos);

    Module().Initialize();
    // Initialize returns while the downloads are still under way; they complete during the stepped
    // frames.
    EXPECT_EQ(Module().State().Value(), InitializationResult::Initializing);
    EXPECT_TRUE(Module().Downloading());
    ASSERT_TRUE(Testing::StepUntil(Ended));
    EXPECT_EQ(Module().State().Value(), InitializationResult::Initialized);
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), "# Privacy\nDownloaded privacy");
    EXPECT_EQ(PrivacyPolicy::TermsAndConditionsText(), "# Terms\nDownloaded terms");
    EXPECT_EQ(server.RequestCount(), 2u);
    // The timeout context outlives the initialization, so the check is on its listeners and not on
    // its absence.
    const auto* context = TimeoutManager::Instance()->FindContext("PrivacyPolicy");
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ListenerCount(), 0u) << "the routine stopped listening when it finished";
    EXPECT_FALSE(Module().Downloading());
}

TEST_F(PrivacyPolicyTest, AFailedDownloadKeepsTheConfiguredTextAndStillInitializes) {
    // One address answers 404 and the other 500. Both count as a failed fetch, and neither fails
    // the module, because the configured texts remain usable.
    const auto json = UseConfig(Downloads(Address("/missing.md"), Address("/broken.md")));
    BootScene();
    Module().Initialize();
    ASSERT_TRUE(Testing::StepUntil(Ended));
    EXPECT_EQ(Module().State().Value(), InitializationResult::Initialized);
    EXPECT_TRUE(HasLine(LogType::Error, "Privacy Policy couldn't be fetched"));
    EXPECT_TRUE(HasLine(LogType::Error, "Terms and conditions couldn't be fetched"));
    EXPECT_NE(PrivacyPolicy::PrivacyPolicyText().find("# Privacy Policy"), std::string::npos);
    EXPECT_NE(PrivacyPolicy::TermsAndConditionsText().find("# Terms & Conditions"), std::string::npos);
}

TEST_F(PrivacyPolicyTest, BlankAddressesLogAndFinishWithinTheCall) {
    // An address of spaces counts as blank, just like an empty one. The privacy text is emptied
    // too, so there is nothing to fall back on and an error is logged; the terms keep their
    // configured text and get only a warning.
    UseConfig({{"privacyPolicyTextFetchURL", {{"url", "   "}}},
               {"termsAndConditionsTextFetchURL", {{"url", ""}}},
               {"privacyPolicyText", ""}});
    BootScene();
    Module().Initialize();
    // No frame is stepped before this check: with nothing to download, the whole initialization
    // runs inside the call.
    EXPECT_EQ(Module().State().Value(), InitializationResult::Initialized);
    // The complete list is compared in order, so an additional or misplaced line fails the test as
    // well.
    const std::vector<std::pair<LogType, std::string>> expected = {
        {LogType::Log, "Initializing..."},
        {LogType::Error, "Privacy Policy URL is invalid"},
        {LogType::Warning, "Terms and conditions URL is invalid, using default text"},
        {LogType::Log, "Initialization completed in 0 seconds."},
    };
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(Engine::WebRequest::SentCount(), 0u);
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), "");
}

TEST_F(PrivacyPolicyTest, AddressesAreTrimmedAndOnlyHttpsIsDownloaded) {
    // This second server is reached over plain http. It has a valid page to offer, so a request
    // count of zero proves that the address was refused before anything was sent.
    Testing::LoopbackServer plain;
    plain.Http().Get("/privacy.md", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("plain", "text/markdown");
    });
    plain.Start();
    // The terms address is wrapped in spaces and a tab and must still download, which shows that
    // trimming comes before the https check.
    UseConfig(Downloads(plain.Url("/privacy.md"), "  \t" + Address("/terms.md") + "  "));
    BootScene();
    Module().Initialize();
    ASSERT_TRUE(Testing::StepUntil(Ended));
    EXPECT_EQ(Module().State().Value(), InitializationResult::Initialized);
    EXPECT_TRUE(HasLine(LogType::Error, "Privacy Policy URL must start with 'https://'"));
    EXPECT_EQ(plain.RequestCount(), 0u);
    EXPECT_NE(PrivacyPolicy::PrivacyPolicyText().find("# Privacy Policy"), std::string::npos);
    EXPECT_EQ(PrivacyPolicy::TermsAndConditionsText(), "# Terms\nDownloaded terms");
}

TEST_F(PrivacyPolicyTest, DownloadsPastTheTimeLimitFailWithTimeoutAndALateTextIsDropped) {
    UseConfig(Downloads(Address("/privacy.md"), Address("/slow-terms.md")));
    BootScene();
    // Kept for comparison at the end, when the late answer must not have changed the terms.
    const std::string configuredTerms = PrivacyPolicy::TermsAndConditionsText();
    Module().Initialize();
    // The privacy text arrives at once; the terms wait at the server.
    ASSERT_TRUE(
        Testing::StepUntil([] { return PrivacyPolicy::PrivacyPolicyText() == "# Privacy\nDownloaded privacy"; }));
    EXPECT_TRUE(Module().Downloading());
    // The limit is 2.5 seconds: 2.4 leaves the module waiting, and the further 0.2 carries it past
    // the limit.
    Seconds(2.4);
    EXPECT_EQ(Module().State().Value(), InitializationResult::Initializing);
    Seconds(0.2);
    EXPECT_EQ(Module().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Module().FailureReason(), FailureReason::Timeout);
    EXPECT_FALSE(Module().Downloading());
    // Stops the test on an empty list, because calling back on an empty vector is undefined.
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().first, LogType::Error);
    // A search with rfind that may match only at position 0 is a prefix test; the measured time
    // after the prefix is left open.
    EXPECT_EQ(Lines().back().second.rfind("Initialization failed with reason: Timeout. It took ", 0), 0u)
        << Lines().back().second;
    // The clock advances in whole frames, so the measured duration may differ from the limit by up
    // to one frame.
    EXPECT_NEAR(Module().InitializationDuration(), 2.5, Engine::Runtime::DefaultFrameSeconds);

    server.Gate().Open();
    // Waits for the released download to finish and then gives it frames in which it could be
    // applied. Without both steps the text might be unchanged merely because the answer had not
    // arrived yet.
    ASSERT_TRUE(Engine::Tasks::WaitIdle(std::chrono::seconds(10)));
    Frames(3);
    EXPECT_EQ(PrivacyPolicy::TermsAndConditionsText(), configuredTerms) << "the late text is dropped";
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), "# Privacy\nDownloaded privacy") << "the early one stays";
    EXPECT_EQ(Module().State().Value(), InitializationResult::FailedToInitialize);
}

TEST_F(PrivacyPolicyTest, TheShippedAddressesFailAtOnceOnAMachineWithoutTheirHost) {
    Engine::Runtime::ResetForTests(); // without the mapping of SetUp, as on a machine without the host
    // No changes are passed, so the addresses come from the shipped asset itself.
    UseConfig();
    BootScene();
    Module().Initialize();
    ASSERT_TRUE(Testing::StepUntil(Ended, 0.0, 5));
    EXPECT_EQ(Module().State().Value(), InitializationResult::Initialized);
    EXPECT_TRUE(HasLine(LogType::Error, "Privacy Policy couldn't be fetched"));
    EXPECT_TRUE(HasLine(LogType::Error, "Terms and conditions couldn't be fetched"));
}

TEST_F(PrivacyPolicyTest, APopupOpenedBeforeTheDownloadsShowsTheConfiguredTextAndKeepsIt) {
    UseConfig(Downloads(Address("/privacy.md"), Address("/terms.md")));
    BootScene();
    Module().Initialize();
    PrivacyPolicy::DisplayPrivacyPolicy();
    ASSERT_TRUE(PrivacyPolicy::ActiveView());
    // Holds the text shown at opening. The download later changes what PrivacyPolicyText returns,
    // but the open view keeps its own text.
    const std::string configured = PrivacyPolicy::ActiveView()->Text();
    EXPECT_NE(configured.find("# Privacy Policy"), std::string::npos);
    ASSERT_TRUE(Testing::StepUntil(Ended));
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), "# Privacy\nDownloaded privacy");
    EXPECT_EQ(PrivacyPolicy::ActiveView()->Text(), configured);
}

TEST_F(PrivacyPolicyTest, WebPageModeNeedsNoConnectionAndOpensOnlyHttpsPages) {
    // Both texts are emptied to bring out the offline placeholders, and the terms page gets an
    // http address to show that it is refused.
    UseConfig({{"Mode", "OpenWebpage"},
               {"privacyPolicyText", ""},
               {"termsAndConditionsText", ""},
               {"termsAndConditionsURL", {{"url", "http://legal.fernhollow.invalid/terms.html"}}}});
    // Set before the module starts, so that initialization already runs without a connection.
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    BootScene();
    Module().Initialize();
    EXPECT_EQ(Module().State().Value(), InitializationResult::Initialized);
    EXPECT_TRUE(HasLine(LogType::Log, "Using Offline mode"));
    // No timeout context exists, since this mode starts no download that would need a limit.
    EXPECT_EQ(TimeoutManager::Instance()->FindContext("PrivacyPolicy"), nullptr);
    EXPECT_EQ(Engine::WebRequest::SentCount(), 0u);
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), "WARNING: YOU ARE IN OFFLINE MODE AND\n"
                                                  "NO PRIVACY POLICY TEXT FOUND IN CONFIG\n"
                                                  "PLEASE ENTER PP TEXT");
    EXPECT_EQ(PrivacyPolicy::TermsAndConditionsText(), "WARNING: YOU ARE IN OFFLINE MODE AND\n"
                                                       "NO TERMS AND CONDITIONS TEXT FOUND IN CONFIG\n"
                                                       "PLEASE ENTER TC TEXT");

    PrivacyPolicy::DisplayPrivacyPolicy();
    PrivacyPolicy::DisplayTermsAndConditions();
    // Both documents were requested but only the privacy page was opened. The list is compared as
    // a whole, so the refused terms address can't have slipped through.
    EXPECT_EQ(Engine::Browser::OpenedUrls(),
              (std::vector<std::string>{"https://legal.fernhollow.invalid/longshot/privacy-policy.html"}));
    EXPECT_TRUE(HasLine(LogType::Error, "Terms and conditions URL must start with 'https://'"));
    EXPECT_FALSE(PrivacyPolicy::ActiveView());
}

TEST_F(PrivacyPolicyTest, PopupModeOfflineWaitsForTheConnection) {
    UseConfig(Downloads(Address("/privacy.md"), Address("/terms.md")));
    // The same lost connection as in web page mode, but with the shipped mode left in place it
    // ends in NoInternet, and the module goes on waiting instead of sending requests.
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    BootScene();
    Module().Initialize();
    EXPECT_EQ(Module().FailureReason(), FailureReason::NoInternet);
    EXPECT_TRUE(Module().WaitsForInternet());
    EXPECT_EQ(Engine::WebRequest::SentCount(), 0u);
}

// Prepares fixed texts and boots the scene, so its tests can open popups straight away. None of
// them calls Initialize, and the views therefore show the configured texts.
class PrivacyPopupTest : public PrivacyPolicyTest {
protected:
    void SetUp() override {
        PrivacyPolicyTest::SetUp();
        // The privacy text contains exactly one link, which the tests count and tap.
        UseConfig({{"privacyPolicyText", "# Privacy\nConfigured [site](https://example.org)"},
                   {"termsAndConditionsText", "Configured terms"}});
        BootScene();
    }

    static std::vector<std::string> PopupNames() {
        std::vector<std::string> names;
        // Finds views that still exist, including one whose closing animation is playing, so a
        // closed popup drops out only after enough time has been stepped.
        for (auto* view : Engine::Object::FindObjectsOfType<PrivacyPolicyView>()) {
            names.push_back(view->GetObject()->Name());
        }
        return names;
    }
};

TEST_F(PrivacyPopupTest, APopupShowsTheDocumentAndOwnsTheBackKey) {
    // Gives the back key to another screen first, to show that opening a popup takes it over and
    // that closing does not hand it back.
    GlobalEventsManager::ActiveUI("MainMenuView");
    PrivacyPolicy::DisplayPrivacyPolicy();
    PrivacyPolicyView* view = PrivacyPolicy::ActiveView().Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetObject()->Parent(), nullptr);
    EXPECT_EQ(view->GetObject()->Name(), "PrivacyPolicyViewPortrait");
    EXPECT_EQ(view->Title(), "Privacy Policy");
    EXPECT_EQ(view->Text(), "# Privacy\nConfigured [site](https://example.org)");
    EXPECT_EQ(view->markdownRenderer->Links().size(), 1u);
    EXPECT_EQ(GlobalEventsManager::ActiveUI(), "PrivacyPolicyView");
    EXPECT_TRUE(view->IsOpening());
    // 0.3 seconds is enough for the opening animation, and further down for the closing one as
    // well.
    Seconds(0.3);
    EXPECT_TRUE(view->IsOpen());

    int closing = 0;
    PrivacyPolicyView::OnClosing().Subscribe([&closing] { ++closing; });
    ASSERT_TRUE(view->closeButton->Click());
    EXPECT_EQ(closing, 1);
    EXPECT_EQ(GlobalEventsManager::ActiveUI(), "") << "closing gives the back key up, whoever had it before";
    // The view still exists during its closing animation, so a second click is possible; it must
    // not raise the closing event again.
    view->closeButton->Click();
    EXPECT_EQ(closing, 1) << "the button is disconnected once the popup closes";
    Step();
    EXPECT_TRUE(PrivacyPolicy::ActiveView()) << "the popup stays while its closing animation plays";
    Seconds(0.3);
    EXPECT_FALSE(PrivacyPolicy::ActiveView());
    EXPECT_TRUE(PopupNames().empty());
}

TEST_F(PrivacyPopupTest, TapsReachTheCloseButtonAndTheLinksAndNothingBehindThePopup) {
    PrivacyPolicy::DisplayPrivacyPolicy();
    PrivacyPolicyView* view = PrivacyPolicy::ActiveView().Get();
    ASSERT_NE(view, nullptr);
    // Lets the opening animation end, so that positions are measured on a popup at rest.
    Seconds(0.3);
    auto centre = [](const Engine::Object* object) {
        const auto corners = Engine::RectTransform::Of(object)->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite each other, so their average is the centre of
        // the rectangle.
        return (corners[0] + corners[2]) * 0.5f;
    };
    // The blocker behind the panel takes a tap beside it: the game behind never sees it.
    EXPECT_TRUE(Engine::EventSystem::Tap({5.0f, 5.0f}));
    EXPECT_FALSE(view->IsClosing());

    // The body's first line is "Privacy" (a heading), the second "Configured site": the link.
    const Engine::Object* body = view->markdownRenderer->GetObject();
    const auto corners = Engine::RectTransform::Of(body)->GetWorldCorners();
    const float cell = view->markdownRenderer->GetComponent<Engine::RichLabel>()->fontSize;
    // Corner 1 is the top left, and y grows upwards. "Configured " takes 11 characters, so 12.5
    // widths to the right is the middle of the second letter of "site"; 1.5 line heights down is
    // the middle of the second line.
    const glm::vec2 onLink{corners[1].x + cell * Engine::RichLabel::CharacterWidth * 12.5f,
                           corners[1].y - cell * Engine::RichLabel::LineSpacing * 1.5f};
    EXPECT_TRUE(Engine::EventSystem::Tap(onLink));
    EXPECT_EQ(Engine::Browser::OpenedUrls(), (std::vector<std::string>{"https://example.org"}));

    EXPECT_TRUE(Engine::EventSystem::Tap(centre(view->closeButton->GetObject())));
    EXPECT_TRUE(view->IsClosing());
}

TEST_F(PrivacyPopupTest, TheTemplateFollowsTheScreensShape) {
    struct Case {
        float width;
        float height;
        const char* name;
    };
    // The wide template needs a width greater than the height: 1920 by 1080 is wide, while the
    // square 1500 by 1500 still gets the portrait one.
    const Case cases[] = {
        {1080.0f, 1920.0f, "PrivacyPolicyViewPortrait"},
        {1920.0f, 1080.0f, "PrivacyPolicyViewWide"},
        {1500.0f, 1500.0f, "PrivacyPolicyViewPortrait"},
    };
    for (const auto& c : cases) {
        // The size is set before each popup opens, because the template is chosen at that moment.
        // Earlier popups are left open, and ActiveView refers to the newest.
        Engine::Screen::SetSize(c.width, c.height);
        PrivacyPolicy::DisplayTermsAndConditions();
        ASSERT_TRUE(PrivacyPolicy::ActiveView());
        EXPECT_EQ(PrivacyPolicy::ActiveView()->GetObject()->Name(), c.name);
        EXPECT_EQ(PrivacyPolicy::ActiveView()->Title(), "Terms & Conditions");
        EXPECT_EQ(PrivacyPolicy::ActiveView()->Text(), "Configured terms");
    }
}

TEST_F(PrivacyPopupTest, CloseActivePopupClosesOnlyTheLastAndOneBackPressClosesBoth) {
    PrivacyPolicy::DisplayPrivacyPolicy();
    PrivacyPolicy::DisplayTermsAndConditions();
    ASSERT_EQ(PopupNames().size(), 2u);
    // A handle turns false once its object is gone, so it can show later that the older popup
    // survived the closing of the newer one.
    const Engine::Handle<PrivacyPolicyView> first(Engine::Object::FindObjectsOfType<PrivacyPolicyView>().front());
    PrivacyPolicy::CloseActivePopup();
    Seconds(0.3);
    ASSERT_EQ(PopupNames().size(), 1u);
    EXPECT_TRUE(first);

    PrivacyPolicy::DisplayPrivacyPolicy();
    ASSERT_EQ(PopupNames().size(), 2u);
    // Both popups answer the same press. Ownership of the back key goes by the view's name, which
    // they share, and not by the single popup. The press takes effect in the next frame, hence the
    // step.
    Engine::Input::PressBackKey();
    Step();
    EXPECT_TRUE(first->IsClosing());
    EXPECT_TRUE(PrivacyPolicy::ActiveView()->IsClosing());
    Seconds(0.3);
    EXPECT_TRUE(PopupNames().empty());
    EXPECT_EQ(GlobalEventsManager::ActiveUI(), "");
}

TEST_F(PrivacyPopupTest, TheBackKeyIsIgnoredWhenSwitchedOffOrOwnedByAnotherScreen) {
    PrivacyPolicy::DisplayPrivacyPolicy();
    // First reason to ignore the key: the setting is still on, but another screen owns the key.
    GlobalEventsManager::ActiveUI("SettingsView");
    Engine::Input::PressBackKey();
    Step();
    EXPECT_FALSE(PrivacyPolicy::ActiveView()->IsClosing());

    // Second reason, on its own: ownership is returned to the popup and only the setting is off.
    // The popup was already open when the setting changed, so the value is read when the key is
    // handled.
    PrivacyPolicy::Config()->_androidSystemBackButtonEnabled = false;
    GlobalEventsManager::ActiveUI("PrivacyPolicyView");
    Engine::Input::PressBackKey();
    Step();
    EXPECT_FALSE(PrivacyPolicy::ActiveView()->IsClosing());
}

TEST_F(PrivacyPopupTest, TheDebuggerOffersBothDocuments) {
    // The panel has to be filled before the entries can be found.
    PrivacyPolicyDebugger::Instance().PopulatePanel();
    const auto privacy = DebugPanel::Find("PrivacyPolicy", "DisplayPrivacyPolicy");
    const auto terms = DebugPanel::Find("PrivacyPolicy", "DisplayTermsAndConditions");
    ASSERT_TRUE(privacy.has_value());
    ASSERT_TRUE(terms.has_value());
    EXPECT_EQ(privacy->sortPriority, 0);
    EXPECT_FALSE(privacy->required);
    // Runs the entry as a press in the panel would, and the title shows that it leads to the terms
    // and not to the privacy text.
    terms->callback();
    ASSERT_TRUE(PrivacyPolicy::ActiveView());
    EXPECT_EQ(PrivacyPolicy::ActiveView()->Title(), "Terms & Conditions");
}

TEST_F(PrivacyPolicyTest, AutoInitializeStartsTheModuleAtLaunch) {
    // Web page mode downloads nothing, so a module started by the boot is already Initialized when
    // BootScene returns, with no frames stepped and no call to Initialize here.
    UseConfig({{"AutoInitialize", true}, {"Mode", "OpenWebpage"}});
    BootScene();
    EXPECT_TRUE(HasLine(LogType::Log, "Auto Initializing"));
    EXPECT_EQ(Module().State().Value(), InitializationResult::Initialized);
    // Both popup templates are present after launch, even though this mode opens web pages instead
    // of popups.
    EXPECT_TRUE(Engine::Prototypes::Has(PrivacyPolicyTemplates::PortraitPath));
    EXPECT_TRUE(Engine::Prototypes::Has(PrivacyPolicyTemplates::WidePath));
}

} // namespace
