/*
 * Drives Arbel's rating request from RequestJudgement to the onDismiss callback, with a simulated
 * review platform that records the calls made to it. A biased request puts up the star prompt and
 * reaches the review flow only if enough stars are tapped; a non-biased one goes to the flow
 * directly. The DontAskAgain preference ties requests together: once set, a later request only
 * dismisses. Tests write the configuration and boot a scene with Start(), make a request, tap, and
 * then call Settle() before they count dismissals and review calls. The remaining tests cover
 * start-up, localization, authoring checks, the debug panel and remote overrides.
 */
#include "Engagement/Arbel/Arbel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engagement/Arbel/Views/RatingPromptTemplates.h"
#include "Engagement/Arbel/Views/SimpleRatingPrompt.h"
#include "Engagement/Arbel/Views/StarredRatingPrompt.h"
#include "Engagement/EngagementTestSupport.h"
#include "Engine/Core/Object.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichLabel.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Platform/Review/SimulatedReview.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::ArbelModule {
namespace {

using nlohmann::json;
using Platform::Review::ReviewAnswer;
using Platform::Review::ReviewErrorCode;
using Platform::Review::SimulatedReview;
using Views::RatingPromptTemplates;
using Views::SimpleRatingPrompt;
using Views::StarredRatingPrompt;
using Views::UserResponse;

// The calls of one complete review flow, in order. Tests compare the whole list with CallNames(),
// so a repeated or additional call fails as surely as a missing one.
const std::vector<std::string> ReviewFlowCalls{"CreateReviewManager", "RequestReviewFlow", "LaunchReviewFlow"};

// Holds the simulated review and the dismissal counter that the helpers and tests share. The
// callback made by Request() captures the fixture, so a test settles a pending request before it
// ends.
class ArbelTest : public EngagementTesting::EngagementFixture {
protected:
    void SetUp() override {
        EngagementFixture::SetUp();
        Platform::Review::ReviewPlatform::Set(review);
    }

    /// The shipped configuration (biased, minimum 4) with `changes`, and the first scene.
    void Start(const json& changes = json::object()) {
        // The asset has to be in place before the scene boots, because the launch entry acts on
        // its AutoInitialize value during the boot.
        PutConfig("Config/ArbelConfig", changes);
        BootScene();
    }

    /// A request whose onDismiss counts its calls.
    void Request() {
        Arbel::RequestJudgement([this] { ++dismissed; });
    }

    // The cast gives null both when no prompt is up and when the prompt is of another type, so a
    // null result stands for "no star prompt" in the tests.
    StarredRatingPrompt* Prompt() const { return dynamic_cast<StarredRatingPrompt*>(Arbel::ActivePrompt().Get()); }

    /// Taps star `number` (from 1) of the prompt up.
    void TapStar(std::size_t number) {
        StarredRatingPrompt* prompt = Prompt();
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test carries on after a tap that did not happen.
        ASSERT_NE(prompt, nullptr);
        ASSERT_TRUE(prompt->starButtons.has_value());
        ASSERT_GE(prompt->starButtons->size(), number);
        // Stars are numbered from 1 and the list from 0: star 4 is entry 3.
        Engine::Button* button = (*prompt->starButtons)[number - 1]->button.Get();
        ASSERT_NE(button, nullptr);
        // Click() returns false on a button that is not interactable, so this also proves that the
        // star accepted the tap.
        EXPECT_TRUE(button->Click());
    }

    /// Lets closing animations, the review flow and destroys run out.
    static void Settle() { Engine::Runtime::RunFrames(120); }

    // The same object is handed to ReviewPlatform and kept here, which lets a test read what the
    // module called. Tests that run a table replace it for each row.
    std::shared_ptr<SimulatedReview> review = std::make_shared<SimulatedReview>();
    int dismissed = 0;
};

// Each row taps some stars, then perhaps a button, and checks the prompt before and after the
// closing animation.
TEST_F(ArbelTest, TheStarPromptsStarsAndButtonsDecideTheAnswer) {
    // The button pressed after the star taps. Nothing is for rows where the last star already
    // closes the prompt.
    enum class Then { Nothing, Rate, AskLater, DontAsk };
    struct Case {
        const char* name;
        int minimumStars;
        std::vector<std::size_t> stars;
        Then then;
        /// The stars filled before the last step.
        std::size_t filled;
        // True when the last tap reaches minimumStars, so that the prompt has answered before any
        // button is pressed.
        bool closesWithoutButton;
        UserResponse response;
        bool dontAskAgain;
        // Goes with WillRate only. DontAskMeAgain sets the preference too, but leaves the review
        // platform uncalled.
        bool reviewFlow;
    };
    // The minimum is inclusive: with 4, star 4 answers WillRate at once, while star 3 leaves the
    // prompt open and the rate button then gives DontAskMeAgain. Taps replace each other instead
    // of adding up, so 3 followed by 1 leaves 1 star filled, not 4.
    const std::vector<Case> cases{
        {"fourth star", 4, {4}, Then::Nothing, 4, true, UserResponse::WillRate, true, true},
        {"fifth star", 4, {5}, Then::Nothing, 5, true, UserResponse::WillRate, true, true},
        {"third star then rate", 4, {3}, Then::Rate, 3, false, UserResponse::DontAskMeAgain, true, false},
        {"first star then rate", 4, {1}, Then::Rate, 1, false, UserResponse::DontAskMeAgain, true, false},
        {"third, then a lower first, then rate",
         4,
         {3, 1},
         Then::Rate,
         1,
         false,
         UserResponse::DontAskMeAgain,
         true,
         false},
        {"ask later", 4, {}, Then::AskLater, 0, false, UserResponse::WontRate, false, false},
        {"ask later after two stars", 4, {2}, Then::AskLater, 2, false, UserResponse::WontRate, false, false},
        {"do not ask again", 4, {}, Then::DontAsk, 0, false, UserResponse::DontAskMeAgain, true, false},
        {"first star with a minimum of 1", 1, {1}, Then::Nothing, 1, true, UserResponse::WillRate, true, true},
        {"fourth star then rate with a minimum of 5",
         5,
         {4},
         Then::Rate,
         4,
         false,
         UserResponse::DontAskMeAgain,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh process the preference saved by one row would carry over, and the next
        // request would be dismissed without a prompt.
        FreshProcess();
        // Recorded calls pile up in the object, so each row needs a new one, and the platform has
        // to be pointed at it.
        review = std::make_shared<SimulatedReview>();
        Platform::Review::ReviewPlatform::Set(review);
        dismissed = 0;
        Start({{"MinimumStarsRequired", c.minimumStars}});

        Request();
        StarredRatingPrompt* prompt = Prompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->FilledCount(), 0u);
        EXPECT_FALSE(prompt->allowReview);
        ASSERT_NE(prompt->rateButton.Get(), nullptr);
        EXPECT_FALSE(prompt->rateButton->IsInteractable()) << "the rate button waits for a star";
        EXPECT_FALSE(prompt->rateButton->Click());

        for (const std::size_t star : c.stars) {
            TapStar(star);
        }
        EXPECT_EQ(prompt->FilledCount(), c.filled);
        // Any star unlocks the rate button, even one below the minimum.
        if (!c.stars.empty()) {
            EXPECT_TRUE(prompt->rateButton->IsInteractable());
        }
        // Checked before the button step, to tell a prompt closed by a star from one closed by a
        // button.
        EXPECT_EQ(prompt->Answered(), c.closesWithoutButton);
        switch (c.then) {
        case Then::Nothing:
            break;
        case Then::Rate:
            EXPECT_TRUE(prompt->rateButton->Click());
            break;
        case Then::AskLater:
            EXPECT_TRUE(prompt->askLaterButton->Click());
            break;
        case Then::DontAsk:
            EXPECT_TRUE(prompt->dontAskMeAgainButton->Click());
            break;
        }
        // The answer is fixed at the tap, ahead of the animation. It has to be read here, because
        // Settle() lets the prompt be destroyed and the pointer must not be used after that.
        EXPECT_TRUE(prompt->Answered());
        EXPECT_EQ(prompt->Response(), c.response);
        EXPECT_EQ(dismissed, 0) << "the answer comes at the end of the closing animation";
        Settle();
        EXPECT_FALSE(Arbel::ActivePrompt()) << "the prompt is destroyed once it answered";
        // ActivePrompt() being empty shows only that the module let go of the prompt; this search
        // shows that the object itself is gone from the scene.
        EXPECT_EQ(Engine::Object::FindFirstObjectOfType<StarredRatingPrompt>(), nullptr);
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(Arbel::DontAskAgain(), c.dontAskAgain);
        // Asking later leaves the preference as it was: never written on a new install.
        EXPECT_EQ(Engine::Preferences::HasKey("DontAskAgain"), c.dontAskAgain);
        EXPECT_EQ(review->CallNames(), c.reviewFlow ? ReviewFlowCalls : std::vector<std::string>{});
        EXPECT_EQ(review->FlowsShown(), c.reviewFlow ? 1u : 0u);
    }
}

// Three requests in one process: the first is put off, the second is answered with five stars, the
// third finds the preference set. Each adds one dismissal, but only the second adds review calls.
TEST_F(ArbelTest, AskLaterAsksAgainAtTheNextRequestAndAnAnsweredPlayerIsNeverAskedAgain) {
    Start();
    Request();
    ASSERT_NE(Prompt(), nullptr);
    ASSERT_TRUE(Prompt()->askLaterButton->Click());
    Settle();
    EXPECT_EQ(dismissed, 1);

    Request();
    ASSERT_NE(Prompt(), nullptr) << "ask later keeps asking";
    TapStar(5);
    Settle();
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(review->CallNames(), ReviewFlowCalls);

    Request();
    EXPECT_EQ(Prompt(), nullptr);
    // Read before Settle(), so the dismissal has to come from within the request itself, with no
    // frame in between.
    EXPECT_EQ(dismissed, 3) << "a player who was asked only hears the dismissal";
    Settle();
    // Checked again after the frames have run, so that a flow started late by the third request
    // would show up as extra calls.
    EXPECT_EQ(review->CallNames(), ReviewFlowCalls);
}

TEST_F(ArbelTest, TheNonBiasedRequestOpensTheReviewFlowOnceAndSetsThePreferenceFirst) {
    Start({{"UseBiasedRequestAndroid", false}});
    Request();
    EXPECT_EQ(Prompt(), nullptr);
    // No frame has run since Request(), so the preference is written inside the call, while
    // onDismiss still waits for the flow to finish.
    EXPECT_TRUE(Arbel::DontAskAgain()) << "set before the flow shows anything";
    EXPECT_EQ(dismissed, 0);
    Settle();
    EXPECT_EQ(review->CallNames(), ReviewFlowCalls);
    EXPECT_EQ(review->FlowsShown(), 1u);
    EXPECT_EQ(dismissed, 1);

    Request();
    EXPECT_EQ(dismissed, 2);
    Settle();
    EXPECT_EQ(review->CallNames(), ReviewFlowCalls) << "the second request only dismisses";
}

// The two flags are given opposite values: were the iOS one read, a prompt would come up in place
// of the review flow.
TEST_F(ArbelTest, TheIosFlagIsNotReadOnThisPlatform) {
    Start({{"UseBiasedRequestAndroid", false}, {"UseBiasedRequestIos", true}});
    Request();
    EXPECT_EQ(Prompt(), nullptr);
    Settle();
    EXPECT_EQ(review->FlowsShown(), 1u);
}

TEST_F(ArbelTest, OnDismissIsCalledOnceOnEveryPathAndAnEmptyOneIsNeverCalled) {
    enum class Path { Biased, NonBiased };
    struct Case {
        const char* name;
        Path path;
        json config;
        // Scripted answers for RequestReviewFlow and, in launches, for LaunchReviewFlow. With an
        // empty list the simulated step succeeds.
        std::vector<ReviewAnswer> requests;
        std::vector<ReviewAnswer> launches;
        /// The tap that answers the prompt: 0 none, 1..5 a star, -1 ask later, -2 do not ask.
        int tap;
        // Sets the preference before the request, so that the request should do nothing but
        // dismiss.
        bool answeredBefore;
        // The start of an error message that must be logged. Null means the log is not checked,
        // not that it has to be empty.
        const char* errorLine;
    };
    // A failure at any step still has to end in one dismissal. In the row with late answers, both
    // delayed replies must arrive within the frames that Settle() runs.
    const std::vector<Case> cases{
        {"review flow", Path::NonBiased, json::object(), {}, {}, 0, false, nullptr},
        {"requesting fails",
         Path::NonBiased,
         json::object(),
         {ReviewAnswer::Failure(ReviewErrorCode::ErrorRequestingFlow)},
         {},
         0,
         false,
         "ErrorRequestingFlow"},
        {"no store app",
         Path::NonBiased,
         json::object(),
         {ReviewAnswer::Failure(ReviewErrorCode::PlayStoreNotFound)},
         {},
         0,
         false,
         "PlayStoreNotFound"},
        {"launching fails",
         Path::NonBiased,
         json::object(),
         {},
         {ReviewAnswer::Failure(ReviewErrorCode::ErrorLaunchingFlow)},
         0,
         false,
         "ErrorLaunchingFlow"},
        {"late answers",
         Path::NonBiased,
         json::object(),
         {ReviewAnswer::Success().After(0.5)},
         {ReviewAnswer::Success().After(0.5)},
         0,
         false,
         nullptr},
        {"asked before", Path::NonBiased, json::object(), {}, {}, 0, true, nullptr},
        {"prompt, will rate", Path::Biased, json::object(), {}, {}, 5, false, nullptr},
        {"prompt, will rate, launching fails",
         Path::Biased,
         json::object(),
         {},
         {ReviewAnswer::Failure(ReviewErrorCode::ErrorLaunchingFlow)},
         5,
         false,
         "ErrorLaunchingFlow"},
        {"prompt, ask later", Path::Biased, json::object(), {}, {}, -1, false, nullptr},
        {"prompt, do not ask", Path::Biased, json::object(), {}, {}, -2, false, nullptr},
        {"prompt, asked before", Path::Biased, json::object(), {}, {}, 0, true, nullptr},
        {"prompt template missing",
         Path::Biased,
         json{{"promptPrefab", "Arbel/NoSuchPrompt"}},
         {},
         {},
         0,
         false,
         "The rating prompt cannot be created: Arbel/NoSuchPrompt"},
    };
    // Runs the 12 rows twice, 24 runs in all. In the second pass nothing can raise the counter, so
    // what it shows is that each path completes without a callback to call.
    for (const bool withCallback : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withCallback ? "" : ", no onDismiss"));
            FreshProcess();
            review = std::make_shared<SimulatedReview>();
            for (const auto& answer : c.requests) {
                review->ScriptRequest(answer);
            }
            for (const auto& answer : c.launches) {
                review->ScriptLaunch(answer);
            }
            Platform::Review::ReviewPlatform::Set(review);
            json config = c.config;
            // The path column decides this flag for every row, and the row's own config adds only
            // the other values.
            config["UseBiasedRequestAndroid"] = c.path == Path::Biased;
            Start(config);
            // This overload writes the preference. It comes after FreshProcess() and Start(), so
            // that the value is the one the request finds.
            Arbel::DontAskAgain(c.answeredBefore);
            dismissed = 0;
            // Created after the start, so that only lines logged from the request onwards can
            // match errorLine.
            Engine::LogCapture log;

            if (withCallback) {
                Request();
            } else {
                Arbel::RequestJudgement();
            }
            // Zero also covers the rows in which no prompt comes up, so the prompt is required
            // only when there is something to tap.
            if (c.tap != 0) {
                ASSERT_NE(Prompt(), nullptr);
                if (c.tap > 0) {
                    TapStar(static_cast<std::size_t>(c.tap));
                } else {
                    Engine::Button* button =
                        c.tap == -1 ? Prompt()->askLaterButton.Get() : Prompt()->dontAskMeAgainButton.Get();
                    ASSERT_TRUE(button->Click());
                }
            }
            Settle();
            EXPECT_EQ(dismissed, withCallback ? 1 : 0);
            if (c.errorLine != nullptr) {
                bool found = false;
                for (const auto& entry : log.Entries()) {
                    // Tag, type and the start of the message must all match in one entry; the rest
                    // of the message may change freely.
                    found = found || (entry.tag == "Arbel" && entry.type == Engine::LogType::Error &&
                                      entry.message.starts_with(c.errorLine));
                }
                EXPECT_TRUE(found) << c.errorLine;
            }
            // Holds on both paths: the preference is looked at before a prompt is made or the
            // review platform is called.
            if (c.answeredBefore) {
                EXPECT_TRUE(review->CallNames().empty());
                EXPECT_EQ(Engine::Object::FindFirstObjectOfType<StarredRatingPrompt>(), nullptr);
            }
        }
    }
}

TEST_F(ArbelTest, AStarNotListedByThePromptIsReportedAndChangesNothing) {
    Start();
    Request();
    StarredRatingPrompt* prompt = Prompt();
    ASSERT_NE(prompt, nullptr);
    // Two stars are filled first, so that a stray toggle which cleared or raised the count would
    // be noticed; from zero, a wrong clearing would pass unseen.
    TapStar(2);
    Engine::Object* stray = Engine::CreateUIObject("StrayStar");
    // A genuine star component, but on an object of its own that was never added to the prompt's
    // starButtons.
    auto* star = stray->AddComponent<Views::StarRatingButton>();
    Engine::LogCapture log;
    prompt->Toggle(star);
    EXPECT_TRUE(log.ContainsPart("Toggled StarRatingButton is not listed under starButtons."));
    EXPECT_EQ(prompt->FilledCount(), 2u);
    EXPECT_FALSE(prompt->Answered());
}

TEST_F(ArbelTest, StartUpWaitsForRemoteConfigurationWhateverItsOutcome) {
    Start();
    Engine::LogCapture log;
    Arbel& arbel = Arbel::Instance();
    arbel.Initialize();
    // Initialize() returns with the module still waiting; only the end of remote configuration
    // moves it on.
    EXPECT_EQ(arbel.State().Value(), InitializationResult::Initializing);
    EXPECT_TRUE(log.ContainsPart(std::string(Arbel::RemoteConfigRequiredLine)));

    // A failed remote configuration releases it as a successful one would.
    remoteConfiguration->answerAtOnce = InitializationResult::FailedToInitialize;
    // The outcome is set just before this call, which then answers at once, so no frames have to
    // run before the state is read.
    remoteConfiguration->Initialize();
    EXPECT_EQ(arbel.State().Value(), InitializationResult::Initialized);
}

TEST_F(ArbelTest, TheLaunchEntryStartsTheModuleWhenTheAssetSaysAutoInitialize) {
    // The capture begins before Start() because the line is logged while the scene boots.
    Engine::LogCapture log;
    Start({{"AutoInitialize", true}});
    bool autoLine = false;
    for (const auto& entry : log.Entries()) {
        autoLine = autoLine || (entry.tag == "Arbel" && entry.message.starts_with("Auto Initializing"));
    }
    EXPECT_TRUE(autoLine);
    // The launch entry only begins the start-up. The state moves on when remote configuration has
    // answered, just as after a manual Initialize().
    EXPECT_EQ(Arbel::Instance().State().Value(), InitializationResult::Initializing)
        << "waits for remote configuration";
    remoteConfiguration->Initialize();
    EXPECT_EQ(Arbel::Instance().State().Value(), InitializationResult::Initialized);
}

TEST_F(ArbelTest, RequestsWorkWithoutTheModulesStartUpAndWhenItIsDisabled) {
    Start({{"Enabled", false}, {"UseBiasedRequestAndroid", false}});
    Arbel::Instance().Initialize();
    // Proves that the module really refused to start, so the request below works without an
    // initialized module and despite Enabled being false.
    EXPECT_EQ(Arbel::Instance().FailureReason(), FailureReason::Disabled);
    Request();
    Settle();
    EXPECT_EQ(review->FlowsShown(), 1u);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(ArbelTest, ThePromptSpeaksThePlayersLanguage) {
    struct Case {
        Engine::SystemLanguage language;
        const char* title;
        const char* rate;
    };
    for (const Case& c : {Case{Engine::SystemLanguage::English, "Enjoying Longshot?", "Rate"},
                          Case{Engine::SystemLanguage::Turkish, "Longshot'ı beğendin mi?", "Puanla"}}) {
        SCOPED_TRACE(c.title);
        FreshProcess();
        // Set between the fresh process and Start(), so that the scene boots with the language
        // already in place.
        Engine::Device::SetLanguage(c.language);
        Start();
        // Stops here if the texts are not ready, which would otherwise show up as a puzzling
        // mismatch in the title.
        ASSERT_TRUE(Localization::Polyglen::IsReady());
        Request();
        ASSERT_NE(Prompt(), nullptr);
        Engine::Object* root = Prompt()->GetObject();
        const auto* title = Engine::Object::Find("StarredRatingPrompt/Root/Panel/Title");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(title->GetComponent<Engine::RichLabel>(), nullptr);
        EXPECT_EQ(title->GetComponent<Engine::RichLabel>()->text, c.title);
        EXPECT_EQ(title->GetComponent<Engine::RichLabel>()->font, Localization::Polyglen::SpecialFont());
        // The caption is a label among the button's children, so it is searched for from the
        // button and not by a fixed path.
        const auto* caption = Prompt()->rateButton->GetObject()->GetComponentInChildren<Engine::RichLabel>();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text, c.rate);
        (void)root;
    }
}

TEST_F(ArbelTest, TheShippedPromptTemplatesPassTheirAuthoringChecks) {
    Start();
    const auto config = Arbel::Config();
    ASSERT_NE(config, nullptr);
    // Checks the path named by the shipped configuration, whereas the templates below are created
    // from their own constants.
    EXPECT_TRUE(Engine::Prototypes::Provides<StarredRatingPrompt>(config->PromptPrefab()));
    auto* starred = Engine::Prototypes::Instantiate<StarredRatingPrompt>(RatingPromptTemplates::StarredPath);
    ASSERT_NE(starred, nullptr);
    EXPECT_EQ(starred->Validate(), Engagement::AuthoringIssues{});
    auto* simple = Engine::Prototypes::Instantiate<SimpleRatingPrompt>(RatingPromptTemplates::SimplePath);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->Validate(), Engagement::AuthoringIssues{});
    // Looks up every text key of the templates, and the failure message names the key that has no
    // text.
    for (const auto key : RatingPromptTemplates::AllTextKeys) {
        std::string text;
        EXPECT_TRUE(Localization::Polyglen::Instance()->MainService()->TryGet(key, text)) << key;
    }
}

TEST_F(ArbelTest, TheAuthoringChecksNameWhatAPromptLacks) {
    using Issue = Engagement::AuthoringIssue;
    Start();
    Engine::Object* object = Engine::CreateUIObject("BarePrompt");
    auto* bare = object->AddComponent<StarredRatingPrompt>();
    // The whole list is compared, so an additional issue fails too. An unset starButtons gives one
    // error and no warning about the count.
    EXPECT_EQ(bare->Validate(), (Engagement::AuthoringIssues{
                                    {Issue::Severity::Error, "Animator component is missing."},
                                    {Issue::Severity::Error, "rateButton cannot be null."},
                                    {Issue::Severity::Error, "askLaterButton cannot be null."},
                                    {Issue::Severity::Error, "dontAskMeAgainButton cannot be null."},
                                    {Issue::Severity::Error, "starButtons cannot be null."},
                                }));
    auto* starred = Engine::Prototypes::Instantiate<StarredRatingPrompt>(RatingPromptTemplates::StarredPath);
    ASSERT_NE(starred, nullptr);
    // With one star fewer the list is still present, so the check gives a warning about the count
    // and no error.
    starred->starButtons->pop_back();
    EXPECT_EQ(starred->Validate(),
              (Engagement::AuthoringIssues{
                  {Issue::Severity::Warning, "starButtons count is 5 by default, is there a missing reference?"}}));
}

TEST_F(ArbelTest, TheDebuggerShowsThePreferenceAndRequestsAJudgement) {
    Start({{"UseBiasedRequestAndroid", false}});
    // Registers the entries that the Find() calls below look up by section and name.
    ArbelDebugger::Instance().PopulatePanel();
    const auto view = DebugPanel::Find("Arbel", "DontAskAgain");
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(view->required);
    EXPECT_EQ(view->getter(), DebugValue(false));
    const auto biased = DebugPanel::Find("Arbel", "UseBiasedRequest");
    ASSERT_TRUE(biased.has_value());
    EXPECT_EQ(biased->getter(), DebugValue(false));
    const auto stars = DebugPanel::Find("Arbel", "MinimumStarsRequired");
    ASSERT_TRUE(stars.has_value());
    // The configuration given above does not change the minimum, so the panel shows the shipped 4.
    EXPECT_EQ(stars->getter(), DebugValue(std::int32_t{4}));
    const auto button = DebugPanel::Find("Arbel", "RequestJudgement");
    ASSERT_TRUE(button.has_value());
    EXPECT_FALSE(button->required);
    Engine::LogCapture log;
    button->callback();
    Settle();
    EXPECT_EQ(review->FlowsShown(), 1u);
    // The same getter returned false before the request, so it reads the preference anew on each
    // call and does not keep the value from when the panel was filled.
    EXPECT_EQ(view->getter(), DebugValue(true));
    bool dismissedLine = false;
    for (const auto& entry : log.Entries()) {
        dismissedLine = dismissedLine || entry.message.starts_with("Judgement Dismissed");
    }
    EXPECT_TRUE(dismissedLine);
}

TEST_F(ArbelTest, RemoteConfigurationMayOverrideTheFlagsAndTheStarMinimum) {
    std::vector<std::string> keys;
    for (const auto& field : ArbelConfig::RemoteSettings()) {
        keys.push_back(field.marker.Name);
        EXPECT_FALSE(field.marker.UseAsDefault) << field.marker.Name;
        EXPECT_EQ(field.marker.ParserType, Parser::None);
    }
    // Fixes the order as well as the names, which the index 3 used below for the star minimum
    // depends on.
    EXPECT_EQ(keys, (std::vector<std::string>{"arbelEnabled", "arbelBiasedRequestIos", "arbelBiasedRequestAndroid",
                                              "arbelMinimumStarsRequired"}));
    ArbelConfig config;
    const auto& minimum = ArbelConfig::RemoteSettings()[3];
    EXPECT_TRUE(minimum.write(config, json(3)));
    EXPECT_EQ(config.MinimumStarsRequired, 3);
    // Values of the wrong JSON type are refused, not converted: the string "5" is not parsed and
    // 4.5 is not cut to 4. A refused write leaves the field alone, so it still holds the 3 written
    // before.
    EXPECT_FALSE(minimum.write(config, json("5")));
    EXPECT_FALSE(minimum.write(config, json(4.5)));
    EXPECT_EQ(config.MinimumStarsRequired, 3);
}

} // namespace
} // namespace QuillmereGames::ArbelModule
