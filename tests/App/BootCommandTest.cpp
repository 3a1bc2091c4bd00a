/*
 * Boots the whole program inside the test process and judges it from outside: by exit status,
 * outcome fields, the text of two output streams and the files in a data folder. The fixture's
 * Boot runs the command over temporary streams and returns their text beside the outcome; small
 * text helpers then look for expected lines. Tests about persistence boot repeatedly on one
 * folder, calling Engine::Runtime::ResetForTests() between boots, so the later boot starts from
 * the stored files. Others prepare the folder, the environment or an asset first, then check how
 * the boot refuses, waits or recovers.
 */
#include "BootCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "AppErrors.h"
#include "AppSession.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/FolderLock.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Startup/DataType.h"
#include "Foundation/Startup/PlayerDataManager.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Storage/DataFolder.h"
#include "Foundation/Storage/Encryptor.h"
#include "Foundation/Storage/StorePassphrase.h"
#include "Platform/Store/PlayStoreState.h"
#include "Purchases/Inventory/Tuckery.h"
#include "Support/RuntimeFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFile.h"
#include "Support/TempFolder.h"

namespace Longshot::App {
namespace {

using Testing::Written;

/// The whole command in this process, on a data folder of its own.
class BootCommandTest : public RuntimeFixture {
protected:
    // Everything one boot leaves for a test to check. The two streams stay apart because refusals
    // are checked as exact `err` text, sometimes together with an empty `out`.
    struct Run {
        BootOutcome outcome;
        std::string out;
        std::string err;
    };

    // A plain `Boot()` resolves here, since the overload taking AppOptions has no default
    // argument. The data folder is left empty in these options and is filled in by that overload.
    Run Boot(bool offline = false) {
        AppOptions options;
        options.offline = offline;
        return Boot(options);
    }

    /// As Boot, over the simulated ad network instead of AppLovin MAX.
    Run BootOverSimulatedAds(AppOptions options = {}) {
        // `options` is a copy, so the caller's network choice is not changed.
        options.adNetwork = AdNetwork::Simulated;
        return Boot(options);
    }

    // Takes the options by value: the folder filled in below stays out of the caller's object,
    // which can be changed and used for the next boot.
    Run Boot(AppOptions options) {
        // An empty data folder means the fixture's own, so repeated boots in one test find each
        // other's files. Tests that need an untouched folder for each case set `dataDir`
        // themselves.
        if (options.dataDir.empty()) {
            options.dataDir = folder.Path();
        }
        // Files from tmpfile have no lasting name and vanish when closed, so the captured output
        // never appears among the files of the data folder.
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        Run run;
        // The qualified name is needed: inside the fixture a bare `Boot` finds the member
        // functions, which hide the command of the same name in the namespace.
        run.outcome = Longshot::App::Boot(options, out, err);
        // The text has to be read before fclose, because closing a tmpfile stream deletes its
        // file.
        run.out = Written(out);
        run.err = Written(err);
        std::fclose(out);
        std::fclose(err);
        return run;
    }

    // GoogleTest builds a new fixture object for each test, so boots within one test share this
    // folder while separate tests do not.
    Testing::TempFolder folder;
};

// A plain, case-sensitive substring search. A trailing "\n" in `part` pins the end of a line, but
// nothing pins its beginning; a part spanning several lines also proves that they follow one
// another with nothing between. LineStarting is the stricter choice where the start of the line
// matters.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

/// The attribution line of a boot whose Adjust back-end has no app token set, up to the device id.
constexpr const char* SandboxAttribution =
    "attribution: AdjustAnalyticsService Initialized with the sandbox token (no app token set: "
    "LONGSHOT_ADJUST_APP_TOKEN or adjust-settings.json)";

/// The ad module's service in a boot over AppLovin MAX without an SDK key set.
const std::string MaxService = "ApplovinMediationService (simulated MAX SDK 13.0.1, sandbox key)";
/// How the shipped fast banner's phase ends in a boot: the banner loads and shows.
const std::string FastBannerPhase = "fast banner phase ended when the banner showed after 1 s";

/// The first whole line of `text` that begins with `start`; empty when none does.
std::string LineStarting(const std::string& text, const std::string& start) {
    // Walks the text line by line. For "a\nbc" and the start "b": the first line is [0, 1) = "a",
    // `at` moves to 2, no further newline is found, and [2, 4) = "bc" is returned.
    std::size_t at = 0;
    while (at < text.size()) {
        // find gives npos for a last line without a newline; std::min turns that into the end of
        // the text, so the line is still returned whole.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        if (line.starts_with(start)) {
            return line;
        }
        // Steps over the newline. After an unterminated last line this gives size + 1, which ends
        // the loop.
        at = end + 1;
    }
    // An empty result fails the callers' ends_with and equality checks, so a line that was never
    // printed shows up as a failed expectation.
    return {};
}

TEST_F(BootCommandTest, BootsToTheGameSceneAndASecondRunIsAReturningSession) {
    const Run first = Boot();
    EXPECT_EQ(first.outcome.exitStatus, 0) << first.err;
    EXPECT_EQ(first.outcome.activeSceneIndex, 1);
    // Checked apart from `firstSession`, because a false `firstSession` has two meanings: a
    // returning player, or player data that could not be read and a session left undecided.
    EXPECT_TRUE(first.outcome.sessionDecided);
    EXPECT_TRUE(first.outcome.firstSession);
    EXPECT_FALSE(first.outcome.updated);
    // Stricter than the exit status: a boot that succeeds but prints anything to `err` fails here.
    EXPECT_TRUE(first.err.empty()) << first.err;
    EXPECT_TRUE(Has(first.out, "loading 0%\n"));
    EXPECT_TRUE(Has(first.out, "loading 100%\n"));
    EXPECT_TRUE(Has(first.out, "PlayerDataManager initialized in 0 seconds: Initialized\n"));
    // The MAX SDK's report reaches the service a frame after its start.
    EXPECT_TRUE(LineStarting(first.out, "Lumara initialized in ").ends_with(" seconds: Initialized")) << first.out;
    // The ad module runs over AppLovin MAX on its simulated SDK, with the SDK's sandbox key; the
    // boot waits for the loads the start-up asked for.
    EXPECT_TRUE(Has(first.out, "ads: Initialized over " + MaxService + "; " + FastBannerPhase +
                               "; no-ads off; tester device no; first session yes; banner loaded, showing; "
                               "interstitial loaded, not capped; app-open not loaded; MREC not loaded\n"))
        << first.out;
    // Shows that the printed result and the outcome field agree, whatever the value; the value
    // itself is checked at the end of the first run.
    EXPECT_TRUE(Has(first.out, "start-up result: " + first.outcome.aggregateResult));
    EXPECT_TRUE(Has(first.out, "session: first session\n"));
    EXPECT_TRUE(Has(first.out, "scene 1 \"Game\" active\n"));
    // The game's own start-up follows in the game scene and ends in the first level.
    EXPECT_TRUE(Has(first.out,
                    "scene 1 \"Game\" active\ngame: 5/5 steps; terrains 11; difficulty category 0, rate 1.00\n"
                    "level 1: record 1 \"Level/Level 1\" on \"TerrainDatas/Terrain 1\", 2 stations, 15 bullets, started\n"))
        << first.out;
    EXPECT_TRUE(Has(first.out, "Tuckery initialized in 0 seconds: Initialized\n"));
    EXPECT_TRUE(Has(first.out, "inventory: empty\n"));
    // The purchase module sells through the store service over the simulated Google Play store.
    EXPECT_TRUE(Has(first.out, "Tradwell initialized in ")) << first.out;
    // The same report line carries the module's state, the service under it, what the player owns
    // and what was redelivered, so a purchase left over by accident would break the match.
    EXPECT_TRUE(Has(first.out, "purchases: Initialized over UnityIapService (simulated Google Play); owned none; "
                               "redelivered and granted none\n"))
        << first.out;
    EXPECT_TRUE(Has(first.out, "Vibrator initialized in 0 seconds: Initialized\n"));
    // The shipped privacy texts' host does not resolve: both downloads fail at once and the module
    // starts with the configured texts.
    EXPECT_TRUE(Has(first.out, "PrivacyPolicy initialized in 0.033333334 seconds: Initialized\n")) << first.out;
    // The consent platform places the player outside any consent region: no geo lookup, and the
    // game's own prompt, which only accepts, is confirmed.
    EXPECT_TRUE(Has(first.out, "consent: asked by the game's prompt, confirmed; stored answer Yes; area Safe\n"))
        << first.out;
    // Analytics starts once consent and remote configuration have an outcome and every registered
    // back-end has answered.
    EXPECT_TRUE(Has(first.out, "Pellworth initialized in 0 seconds: Initialized\n"));
    // Looks for the names alone, anywhere in the output, so neither the order nor the state of a
    // back-end is pinned here.
    for (const char* backEnd : {"NullUnityAnalyticsService", "NullGameAnalyticsService", "NullFacebookAnalyticsService",
                                "FirebaseAnalyticsService", "AdjustAnalyticsService", "AdmostAnalyticsService"}) {
        EXPECT_TRUE(Has(first.out, backEnd)) << backEnd;
    }
    EXPECT_TRUE(Has(first.out, "analytics: Initialized, back-ends ")) << first.out;
    EXPECT_TRUE(Has(first.out, "remote configuration: Initialized; providers AdmostRemoteConfigService Ready, "
                               "FirebaseRemoteConfigService Ready\n"))
        << first.out;
    // The notification module starts over the simulated phone; nobody allows notifications at the
    // system prompt, which does not keep the module from starting.
    EXPECT_TRUE(Has(first.out, "notifications: Initialized; permission Denied at the system prompt; 0 stored\n"))
        << first.out;
    // The forced update finds the build up to date, and the rating prompts wait only for remote
    // configuration.
    EXPECT_TRUE(Has(first.out, "Wardell initialized in 0 seconds: Initialized\n"));
    EXPECT_TRUE(Has(first.out, "Arbel initialized in 0 seconds: Initialized\n"));
    EXPECT_TRUE(Has(first.out, "forced update: Initialized; installed 1.0.0, minimum 1.0.0: up to date\n"))
        << first.out;
    EXPECT_TRUE(
        Has(first.out, "rating prompts: Initialized; asks with the star prompt first, this player may be asked\n"))
        << first.out;
    // The cross-promotion catalogue's hosts never resolve: the two images the package carries are
    // copied into the data folder, the other four stay not downloaded.
    EXPECT_TRUE(Has(first.out, "Heraldine initialized in ")) << first.out;
    EXPECT_TRUE(Has(first.out, "cross-promotion: Initialized; 3 promotions, pinned \"archery\"; images: 2 in the data "
                               "folder, 4 not downloaded (the packaged image is shown)\n"))
        << first.out;
    // No start-up step is a stand-in any more: every module starts.
    EXPECT_EQ(first.outcome.aggregateResult, "Initialized");

    // Both boots run in one process, so the runtime is reset in between. The folder is left alone,
    // and the second boot meets the files the first one wrote.
    Engine::Runtime::ResetForTests();
    const Run second = Boot();
    EXPECT_EQ(second.outcome.exitStatus, 0) << second.err;
    EXPECT_EQ(second.outcome.activeSceneIndex, 1);
    // The counterpart of the first run's check: the stored player data now decides the session.
    EXPECT_FALSE(second.outcome.firstSession);
    EXPECT_TRUE(Has(second.out, "session: returning session\n"));
    // The first run's quit saved the ad module's store.
    EXPECT_TRUE(Has(second.out, "ads: Initialized over " + MaxService + "; " + FastBannerPhase +
                                "; no-ads off; tester device no; first session no; banner loaded, showing; "
                                "interstitial loaded, not capped; app-open not loaded; MREC not loaded\n"))
        << second.out;
}

/// Every file under `folder` but the log, by relative path, with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    // An ordered map makes two snapshots comparable with ==, whatever order the directory iterator
    // visits the files in.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Relative names keep files of the same name in different subfolders apart, and limit the
        // exception below to the log at the top of the folder.
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        // Log lines added by a run must not count as a change to the stores. Directories are
        // skipped as well, so an empty one leaves no trace in the snapshot.
        if (entry.is_regular_file() && name != "longshot.log") {
            // A file that cannot be read is still listed, with empty contents, so its presence
            // takes part in the comparison.
            files[name] = Engine::Files::ReadAll(entry.path()).value_or("");
        }
    }
    return files;
}

// A missing or unreadable file reads as empty text. Checks that expect some text then fail with a
// message instead of ending the test program.
std::string ReadText(const std::filesystem::path& file) {
    return Engine::Files::ReadAll(file).value_or("");
}

// Holds the folder's lock in the test itself, then boots on that folder. `other` is a local of the
// whole test, so it outlives the call to the boot.
TEST_F(BootCommandTest, ARunOnAFolderAnotherRunHoldsStopsBeforeTouchingIt) {
    const auto other = Engine::FolderLock::TryAcquire(folder / AppSession::LockFileName);
    // Without the lock the boot would run for real and the checks below would mean nothing, so the
    // test stops here.
    ASSERT_TRUE(other.Held()) << other.Error();
    AppOptions options;
    options.dataDir = folder.Path();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The command is called directly, not through the fixture: a boot that throws returns no Run,
    // yet the streams must be read afterwards.
    try {
        (void)Longshot::App::Boot(options, out, err);
        // Reached when nothing was thrown. An exception of another type is not caught here and is
        // reported by GoogleTest as a failure.
        ADD_FAILURE() << "the boot ran on a folder in use";
    } catch (const EnvironmentError& error) {
        EXPECT_EQ(std::string(error.what()), "another longshot is using the data folder " + folder.Path().string());
    }
    // Nothing was printed before the refusal, not even a first progress line.
    EXPECT_EQ(Written(out), "");
    std::fclose(out);
    std::fclose(err);
    // The one file present is the lock file that came with the test's own lock: no log, settings
    // or store was created before the refusal.
    EXPECT_EQ(Engine::Files::List(folder.Path()), std::vector<std::string>{AppSession::LockFileName});
}

// Stores written with a phrase from one source cannot be read with a phrase from another: the
// run is refused before anything is opened, and the next run with the first source goes on.
TEST_F(BootCommandTest, APassPhraseThatChangedSourceIsRefusedAndTheStoresStayAsTheyWere) {
    // `first` and `later` are the values of the environment variable for the first and the refused
    // run; nullopt leaves it unset, and the phrase then comes from the settings file. `source` is
    // where the first run's phrase came from, which the refusal names. In the first case the
    // variable is set and later removed, so the message says LONGSHOT_STORE_PASSPHRASE although
    // the refused run no longer has it.
    struct Case {
        std::optional<std::string> first;
        std::optional<std::string> later;
        std::string source;
    };
    const Case cases[] = {
        {"PhraseFromTheEnvironment0123456789", std::nullopt, "LONGSHOT_STORE_PASSPHRASE"},
        {std::nullopt, "PhraseFromTheEnvironment0123456789", "store-settings.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Each case gets its own folder, since a folder is bound to the phrase of the run that
        // first wrote it.
        Testing::TempFolder own;
        AppOptions options;
        options.dataDir = own.Path();
        // One guard covers the whole case and is switched with Set below; a null pointer stands
        // for a variable that is not set.
        Testing::ScopedEnv phrase("LONGSHOT_STORE_PASSPHRASE", c.first ? c.first->c_str() : nullptr);
        const Run first = Boot(options);
        ASSERT_EQ(first.outcome.exitStatus, 0) << first.err;
        EXPECT_TRUE(Has(first.out, "session: first session\n"));
        Engine::Runtime::ResetForTests();
        // The baseline for the refused run, taken after the first run has ended and before the
        // phrase changes.
        const auto stores = Snapshot(own.Path());
        // Guards the later comparison: if the first run had stored nothing, two empty snapshots
        // would be equal and prove nothing.
        ASSERT_TRUE(stores.contains("preferences.sqlite"));

        phrase.Set(c.later ? c.later->c_str() : nullptr);
        const Run refused = Boot(options);
        // Status 1 is a run that could not go on; wrong input, such as an unknown product id, ends
        // with 2 in the tests further down.
        EXPECT_EQ(refused.outcome.exitStatus, 1);
        EXPECT_EQ(refused.err, "longshot: the store pass phrase differs from the one this data folder was written "
                               "with (from " +
                                   c.source + ")\n");
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(Snapshot(own.Path()), stores) << "nothing opened, kept aside or overwritten";
        Engine::Runtime::ResetForTests();

        // Going back to the first phrase shows more than equal bytes: the player data initializes
        // and the session counts as returning, so the stores can still be read.
        phrase.Set(c.first ? c.first->c_str() : nullptr);
        const Run again = Boot(options);
        EXPECT_EQ(again.outcome.exitStatus, 0) << again.err;
        EXPECT_TRUE(Has(again.out, "PlayerDataManager initialized in 0 seconds: Initialized\n")) << again.out;
        EXPECT_TRUE(Has(again.out, "session: returning session\n")) << again.out;
        Engine::Runtime::ResetForTests();
    }
}

// Plants two temporary files under names a different process would have used, then checks that the
// next boot deletes both and logs each one.
TEST_F(BootCommandTest, TemporaryFilesAKilledRunLeftAreRemovedAtTheNextStart) {
    // This boot also writes the store-settings.json that is copied below as the complete leftover.
    ASSERT_EQ(Boot().outcome.exitStatus, 0);
    Engine::Runtime::ResetForTests();
    // What a run killed between writing and renaming leaves: a complete, unused settings file.
    const std::string deadRun = std::to_string(::getpid() + 1);
    const auto settings = folder / (".store-settings.json.tmp-" + deadRun + "-0");
    const auto language = folder / "Languages" / (".en.txt.tmp-" + deadRun + "-2");
    ASSERT_TRUE(Engine::Files::WriteAtomic(settings, ReadText(folder / "store-settings.json")));
    ASSERT_TRUE(Engine::Files::WriteAtomic(language, std::string_view("half")));

    const Run next = Boot();
    EXPECT_EQ(next.outcome.exitStatus, 0) << next.err;
    // Both leftovers go, whether the contents are complete or cut short: one is a full copy of the
    // settings, the other just the word "half".
    EXPECT_FALSE(Engine::Files::Exists(settings));
    EXPECT_FALSE(Engine::Files::Exists(language));
    const std::string log = ReadText(folder / "longshot.log");
    // The log line carries the full path, so each removal is matched to its own file.
    for (const auto& removed : {settings, language}) {
        EXPECT_TRUE(Has(log, "[Log] AppSession: Removed the leftover temporary file " + removed.string() + "\n"))
            << log;
    }
}

// Damages the stored player data between two boots. The boot still has to finish, but may claim
// neither a first nor a returning session.
TEST_F(BootCommandTest, PlayerDataThatCannotBeReadLeavesTheSessionUndecided) {
    ASSERT_EQ(Boot().outcome.exitStatus, 0);
    Engine::Runtime::ResetForTests();
    // No boot is running at this point to choose the folder, so the test points the storage at it
    // before touching the preferences.
    Engine::DataFolder::SetPath(folder.Path());
    const std::string id = QuillmereGames::PlayerDataManager::StoreId(QuillmereGames::DataType::PlayerPrefs);
    // Makes sure that the entry overwritten next is one the first boot really wrote, not a new key
    // that nothing reads.
    ASSERT_TRUE(Engine::Preferences::HasKey(id)) << "the shipped player data lives in the preferences";
    ASSERT_TRUE(Engine::Preferences::SetString(id, "not a stored form"));
    // Has to come before the reset: the next boot learns of the change through the folder.
    ASSERT_TRUE(Engine::Preferences::Save());
    Engine::Runtime::ResetForTests();

    const Run run = Boot();
    // Unreadable player data is reported but does not fail the boot.
    EXPECT_EQ(run.outcome.exitStatus, 0) << run.err;
    // Both flags are false together, the third state beside first and returning. A caller that
    // looked at `firstSession` alone would take this player for a returning one.
    EXPECT_FALSE(run.outcome.sessionDecided);
    EXPECT_FALSE(run.outcome.firstSession);
    EXPECT_TRUE(Has(run.out, "PlayerDataManager initialized in 0 seconds: FailedToInitialize")) << run.out;
    EXPECT_TRUE(Has(run.out, "session: not decided (the player data could not be read)\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "returning session"));
}

TEST_F(BootCommandTest, TheBridgesTakeTheAdjustIdAndTheSecondRunFindsItStored) {
    // On the first run Adjust has no id yet when it starts, so the online services get none; the
    // SDK's first session gives one a second later, and Crashlytics takes it.
    const Run first = Boot();
    EXPECT_EQ(first.outcome.exitStatus, 0) << first.err;
    EXPECT_TRUE(
        Has(first.out, std::string(SandboxAttribution) +
                           ", Adjust ID stored; Crashlytics user id set; online services external id not set\n"))
        << first.out;

    Engine::Runtime::ResetForTests();
    // The ID stored by the first run is there from the start of this one, so the external id is
    // now set as well.
    const Run second = Boot();
    EXPECT_TRUE(Has(second.out, std::string(SandboxAttribution) +
                                    ", Adjust ID stored; Crashlytics user id set; online services external id set\n"))
        << second.out;
}

TEST_F(BootCommandTest, WithoutAnAppTokenAdjustRunsOnTheSandboxTokenAndASetTokenIsUsedAsItIs) {
    // Stops before the Crashlytics part of the line, which is not the subject here. The comma
    // after the closing bracket still shows that the ID was stored.
    const std::string sandbox = std::string(SandboxAttribution) + ", Adjust ID stored;";
    {
        // Clears the variable explicitly, so a token set in the environment of whoever runs the
        // tests cannot change the result.
        Testing::ScopedEnv none("LONGSHOT_ADJUST_APP_TOKEN", nullptr);
        const Run first = Boot();
        ASSERT_EQ(first.outcome.exitStatus, 0) << first.err;
        EXPECT_TRUE(Has(first.out, sandbox)) << first.out;
    }
    // The same data folder: what remote configuration cached in the first run does not replace a
    // token set now.
    Engine::Runtime::ResetForTests();
    {
        Testing::ScopedEnv token("LONGSHOT_ADJUST_APP_TOKEN", "envtoken4567");
        const Run second = Boot();
        ASSERT_EQ(second.outcome.exitStatus, 0) << second.err;
        EXPECT_TRUE(
            Has(second.out, "attribution: AdjustAnalyticsService Initialized, app token set, Adjust ID stored;"))
            << second.out;
        // The report may say that a token is set, but its value must appear in neither stream.
        EXPECT_FALSE(Has(second.out + second.err, "envtoken4567"));
    }
    Engine::Runtime::ResetForTests();
    {
        Testing::ScopedEnv none("LONGSHOT_ADJUST_APP_TOKEN", nullptr);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the boot reads it. The variable is unset again in this block, which leaves the file as
        // the token's source.
        std::ofstream(folder / "adjust-settings.json") << R"({"appToken": "filetoken123"})";
        const Run third = Boot();
        ASSERT_EQ(third.outcome.exitStatus, 0) << third.err;
        EXPECT_TRUE(Has(third.out, "attribution: AdjustAnalyticsService Initialized, app token set, Adjust ID stored;"))
            << third.out;
    }
}

TEST_F(BootCommandTest, TheConsentPromptRunsEndToEndWhereThePlatformPlacesThePlayer) {
    // `region` and `answer` go into the options; the other three are expected results. They can
    // disagree with the answer: in the last case the player would answer No, but outside a consent
    // region the game's prompt appears, which only accepts, so Yes is stored and the Admost flag
    // for user consent is 1.
    struct Case {
        ConsentRegion region;
        ConsentAnswer answer;
        const char* line;
        const char* stored;
        const char* admost;
    };
    // Denying all in the platform's first layer is a refusal, though the platform keeps its own
    // essential service consented; the Admost bridge passes the stored answer on.
    for (const Case& c :
         {Case{ConsentRegion::EuropeanEconomicArea, ConsentAnswer::No,
               "consent: asked by the platform's first layer, denied all; stored answer No; area EuropeEconomicArea",
               "No", "Admost consent flags: user consent 0, subject to GDPR 1, subject to CCPA 0"},
          Case{ConsentRegion::EuropeanEconomicArea, ConsentAnswer::Yes,
               "consent: asked by the platform's first layer, accepted all; stored answer Yes; area "
               "EuropeEconomicArea",
               "Yes", "Admost consent flags: user consent 1, subject to GDPR 1, subject to CCPA 0"},
          Case{ConsentRegion::Elsewhere, ConsentAnswer::No,
               "consent: asked by the game's prompt, confirmed; stored answer Yes; area Safe", "Yes",
               "Admost consent flags: user consent 1, subject to GDPR 0, subject to CCPA 0"}}) {
        SCOPED_TRACE(c.line);
        Engine::Runtime::ResetForTests();
        // A fresh folder for each case, because a stored answer keeps a later boot from asking at
        // all.
        Testing::TempFolder fresh;
        AppOptions options;
        options.dataDir = fresh.Path();
        options.region = c.region;
        options.consent = c.answer;
        const Run run = Boot(options);
        EXPECT_TRUE(Has(run.out, std::string(c.line) + "\n")) << run.out;
        EXPECT_TRUE(Has(run.out, std::string(c.admost) + "\n")) << run.out;
        // Without this check an answer that came from storage could pass for one given at the
        // prompt.
        EXPECT_TRUE(run.outcome.consentAsked);
        EXPECT_EQ(run.outcome.storedConsent, c.stored);
    }
}

TEST_F(BootCommandTest, ARemoteTableChangesGameConfigInUseAndTheNextBootAppliesItFromTheCacheBeforeTheFetch) {
    // The table merely happens to lie in the data folder; a boot uses it when `remoteConfig` names
    // it. The value of gameTestDeviceIds is a string that itself holds a JSON array, hence the
    // escaped quotes, and it appears as a list in the printed configuration.
    const auto table = folder / "remote.json";
    std::ofstream(table) << R"({"IsLumaraInitializationEssential": false, "openDebugMenuOnTestDevices": true,
                               "gameTestDeviceIds": "[\"5f3c9a2e-7b14-4d6a-9e21-0c8b7d4f1a63\"]"})";
    AppOptions options;
    options.remoteConfig = table;
    // The configuration before any remote value. The table changes three of the fields,
    // OpenDebugMenuOnTestDevices, TestDeviceIds and IsLumaraInitializationEssential; the other
    // three must be the same in `remote`.
    const std::string editor = "sceneId 1, OpenDebugMenuOnTestDevices false, TestDeviceIds [], "
                               "IsLumaraInitializationEssential true, IsInternetRequiredForBelvin false, "
                               "GameInitializationAnalyticsSendRatio 1.0";
    const std::string remote = "sceneId 1, OpenDebugMenuOnTestDevices true, "
                               "TestDeviceIds [\"5f3c9a2e-7b14-4d6a-9e21-0c8b7d4f1a63\"], "
                               "IsLumaraInitializationEssential false, IsInternetRequiredForBelvin false, "
                               "GameInitializationAnalyticsSendRatio 1.0";

    const Run first = Boot(options);
    ASSERT_EQ(first.outcome.exitStatus, 0) << first.err;
    // Comparing whole lines instead of searching for them pins every field, and a failure prints
    // the line that was found.
    EXPECT_EQ(LineStarting(first.out, "GameConfig before the fetch: "), "GameConfig before the fetch: " + editor);
    EXPECT_EQ(LineStarting(first.out, "GameConfig in use: "), "GameConfig in use: " + remote);
    // In use: the test-device check ran with the remote list and found this device.
    EXPECT_EQ(LineStarting(first.out, "ad test user: "), "ad test user: yes");

    // The next boot fetches nothing new, yet the cached values are in place before the fetch.
    Engine::Runtime::ResetForTests();
    // Boots without `remoteConfig` on the same folder, so the remote values can come from nothing
    // but what the first run stored.
    const Run second = Boot();
    ASSERT_EQ(second.outcome.exitStatus, 0) << second.err;
    EXPECT_EQ(LineStarting(second.out, "GameConfig before the fetch: "), "GameConfig before the fetch: " + remote);
    EXPECT_EQ(LineStarting(second.out, "GameConfig in use: "), "GameConfig in use: " + remote);
    EXPECT_EQ(LineStarting(second.out, "ad test user: "), "ad test user: yes");
}

TEST_F(BootCommandTest, ARemoteMinimumVersionAboveTheAppsHoldsTheStartUpWhenForced) {
    // `exitStatus` also decides the other expectations below: 0 means the game scene is reached, 1
    // means that the start-up is held and the waiting modules are listed. With 1.0.0 installed, a
    // minimum of 9.0.0 asks for an update and 0.9 does not, even when forced.
    struct Case {
        const char* table;
        int exitStatus;
        const char* line;
    };
    const Case cases[] = {
        {R"({"minimumVersion": "9.0.0", "forceUpdate": true})", 1,
         "longshot: forced update: Initializing; installed 1.0.0, minimum 9.0.0: update forced, the start-up is held"},
        {R"({"minimumVersion": "9.0.0", "forceUpdate": false})", 0,
         "forced update: Initialized; installed 1.0.0, minimum 9.0.0: update offered, skipped"},
        {R"({"minimumVersion": "0.9", "forceUpdate": true})", 0,
         "forced update: Initialized; installed 1.0.0, minimum 0.9: up to date"},
        // A minimum that is no version is refused: the configured one stays and decides.
        {R"({"minimumVersion": "abc", "forceUpdate": true})", 0,
         "forced update: Initialized; installed 1.0.0, minimum 1.0.0: up to date"},
        {R"({"minimumVersion": 5, "forceUpdate": true})", 0,
         "forced update: Initialized; installed 1.0.0, minimum 1.0.0: up to date"},
        {R"({"minimumVersion": null, "forceUpdate": true})", 0,
         "forced update: Initialized; installed 1.0.0, minimum 1.0.0: up to date"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.table);
        Engine::Runtime::ResetForTests();
        Testing::TempFolder data;
        const auto table = data / "remote.json";
        std::ofstream(table) << each.table;
        AppOptions options;
        options.dataDir = data.Path();
        options.remoteConfig = table;
        const Run run = Boot(options);
        EXPECT_EQ(run.outcome.exitStatus, each.exitStatus) << run.err;
        // The streams are searched together because the line moves: a held start-up reports it on
        // `err` after "longshot: ", the others print it on `out`.
        EXPECT_TRUE(Has(run.out + run.err, std::string(each.line) + "\n")) << run.out << run.err;
        // Held at the forced update: the game scene never opens and the modules after it never start.
        EXPECT_EQ(run.outcome.activeSceneIndex == 1, each.exitStatus == 0);
        std::ifstream logFile(data / "longshot.log");
        // The extra parentheses around the first iterator keep this from being parsed as the
        // declaration of a function.
        const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
        // Ties the log to the expected line: a remark on the remote minimumVersion belongs exactly
        // to the cases where the configured 1.0.0 stays in use. "abc", 5 and null must leave one;
        // "9.0.0" and "0.9" are taken over and must not.
        EXPECT_EQ(Has(log, "Remote minimumVersion "), Has(each.line, "minimum 1.0.0")) << log;
        // The limit runs on the driven clock, so the report counts it in game seconds.
        EXPECT_EQ(Has(run.err, "longshot: start-up did not reach the game scene within 120 game seconds; waiting "
                               "for: Belvin, Tradwell, Arbel, Wardell, Heraldine, Pellworth, Lumara\n"),
                  each.exitStatus == 1)
            << run.err;
    }
}

TEST_F(BootCommandTest, ALogAboveOneMebibyteIsKeptAsTheOlderLogAndANewOneBegins) {
    // The two cases sit on either side of the limit: a log of exactly LogRotationBytes is kept and
    // continued, one byte more is rotated.
    struct Case {
        std::uintmax_t size;
        bool rotated;
    };
    for (const Case& c : {Case{AppSession::LogRotationBytes + 1, true}, Case{AppSession::LogRotationBytes, false}}) {
        SCOPED_TRACE(c.size);
        Engine::Runtime::ResetForTests();
        Testing::TempFolder own;
        const auto log = own / AppSession::LogFileName;
        const auto older = own / AppSession::RotatedLogFileName;
        std::ofstream(log) << std::string(c.size, 'x');
        // An older log is already there, so the rotation has to replace a file and not merely
        // create one; without rotation it must survive unchanged.
        std::ofstream(older) << "a log of long ago\n";
        AppOptions options;
        options.dataDir = own.Path();
        ASSERT_EQ(Boot(options).outcome.exitStatus, 0);

        // Both files are read after the boot has returned, when it has written its own lines to
        // the log.
        std::ifstream logIn(log);
        const std::string written((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
        std::ifstream olderIn(older);
        const std::string kept((std::istreambuf_iterator<char>(olderIn)), std::istreambuf_iterator<char>());
        if (c.rotated) {
            EXPECT_EQ(kept, std::string(c.size, 'x')) << "the full log replaces the older one";
            EXPECT_TRUE(written.starts_with("[")) << "a new log begins";
            // Nothing of the full log was carried over: with its contents the new one would exceed
            // the limit.
            EXPECT_LT(written.size(), AppSession::LogRotationBytes);
        } else {
            EXPECT_EQ(kept, "a log of long ago\n");
            // The earlier bytes are still at the front, and together with the size check below
            // this means the run added its lines behind them.
            EXPECT_TRUE(written.starts_with(std::string(c.size, 'x')));
            EXPECT_GT(written.size(), c.size) << "the run appends to it";
        }
    }
}

TEST_F(BootCommandTest, AnUnusableRemoteTableIsBadInput) {
    std::string deep;
    // Each level adds five characters here and one closing brace below, so the text has 100,000 *
    // 6 + 1 = 600,001 bytes. With two levels it would be {"a":{"a":1}}: valid JSON with an object
    // at the top, so that its depth is the reason for the refusal.
    for (int level = 0; level < 100'000; ++level) {
        deep += R"({"a":)";
    }
    deep += "1" + std::string(100'000, '}');
    const std::pair<const char*, std::string> cases[] = {
        {"not an object", "[\"not\", \"an object\"]"},
        {"not JSON", R"({"minimumVersion": )"},
        // 600 KB: under the size limit, far past the depth limit.
        {"100,000 nested objects", deep},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        Engine::Runtime::ResetForTests();
        Testing::TempFolder data;
        const auto table = data / "remote.json";
        std::ofstream(table) << text;
        AppOptions options;
        options.dataDir = data.Path();
        options.remoteConfig = table;
        const Run run = Boot(options);
        // All three tables end with status 2 and the same message, whether the text fails to
        // parse, has the wrong type at the top or is nested too deeply.
        EXPECT_EQ(run.outcome.exitStatus, 2);
        EXPECT_EQ(run.err, "longshot: " + table.string() + " is not a JSON object of remote keys and values\n");
    }
}

TEST_F(BootCommandTest, OfflineTheModulesThatNeedTheInternetWaitForIt) {
    AppOptions options;
    options.offline = true;
    const Run run = BootOverSimulatedAds(options);
    // Being offline is no error for the boot: modules report NoInternet one by one, and the game
    // scene still opens, as the last check shows.
    EXPECT_EQ(run.outcome.exitStatus, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "on no network\n"));
    EXPECT_TRUE(Has(run.out, "Zephyrine initialized in 0 seconds: FailedToInitialize (NoInternet)\n"));
    // Notifications need no network: the module starts after remote configuration failed.
    EXPECT_TRUE(Has(run.out, "notifications: Initialized;")) << run.out;
    // The inventory is local and starts as it does online, while the purchase module above it does
    // not.
    EXPECT_TRUE(Has(run.out, "Tuckery initialized in 0 seconds: Initialized\n"));
    EXPECT_TRUE(Has(run.out, "Pellworth initialized in 0 seconds: FailedToInitialize (NoInternet)\n"));
    EXPECT_TRUE(Has(run.out, "purchases: FailedToInitialize (NoInternet) over UnityIapService (simulated Google "
                             "Play); owned none; redelivered and granted none\n"))
        << run.out;
    EXPECT_TRUE(Has(run.out, "ads: FailedToInitialize (NoInternet) over DummyMediationService; no-ads off; tester "
                             "device no; first session yes; banner not loaded; interstitial not loaded; app-open "
                             "not loaded; MREC not loaded\n"))
        << run.out;
    // Online, two of the six images are copied into the data folder. Here the module fails before
    // that, so all six count as not downloaded.
    EXPECT_TRUE(Has(run.out, "cross-promotion: FailedToInitialize (NoInternet); 3 promotions, pinned \"archery\"; "
                             "images: 0 in the data folder, 6 not downloaded (the packaged image is shown)\n"))
        << run.out;
    EXPECT_EQ(run.outcome.activeSceneIndex, 1);
}

TEST_F(BootCommandTest, APurchasePaidButNotConfirmedIsGrantedOnceAtTheNextBoot) {
    // Lets the command create its folder first, including the signing key whose permissions are
    // checked next.
    ASSERT_EQ(Boot().outcome.exitStatus, 0);
    // Masking with perms::all and comparing for equality rejects extra bits as well: the key must
    // be readable and writable by its owner and by nobody else.
    EXPECT_EQ(std::filesystem::status(folder.Path() / "google-play-signing-key.pem").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The store was paid for a coin pack, and the game died before it confirmed the purchase.
    Platform::Store::PlayStoreState state;
    state.purchases.push_back(
        {"GPA.3301-0000-0001-00001", "com.fernhollow.longshot.coinpack1", 1'800'000'000'000, "sim.token.1", true});
    state.nextOrder = 2;
    // Replaces the store's saved state as a whole, so at its next start the store knows this one
    // purchase.
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder.Path() / "google-play-store.json", state.Write()));
    Engine::Runtime::ResetForTests();

    const Run second = Boot();
    EXPECT_EQ(second.outcome.exitStatus, 0) << second.err;
    // One purchase appears twice in the inventory: once under its full product id and once as the
    // item coinpack1.
    EXPECT_TRUE(Has(second.out, "inventory: com.fernhollow.longshot.coinpack1 x1, coinpack1 x1\n")) << second.out;
    EXPECT_TRUE(Has(second.out, "redelivered and granted com.fernhollow.longshot.coinpack1\n")) << second.out;

    Engine::Runtime::ResetForTests();
    // The decisive run: a purchase that was granted but not confirmed would be delivered again,
    // giving x2 here and its id in the redelivery line.
    const Run third = Boot();
    EXPECT_TRUE(Has(third.out, "inventory: com.fernhollow.longshot.coinpack1 x1, coinpack1 x1\n")) << third.out;
    EXPECT_TRUE(Has(third.out, "redelivered and granted none\n")) << third.out;
}

TEST_F(BootCommandTest, BuyingACoinPackGrantsItAndTheNextBootKeepsIt) {
    AppOptions options;
    // Just the product id is given; the other fields of Buy keep their defaults, which complete
    // the purchase.
    options.buy = AppOptions::Buy{"com.fernhollow.longshot.coinpack1"};
    const Run bought = Boot(options);
    EXPECT_EQ(bought.outcome.exitStatus, 0) << bought.err;
    // One unbroken text, so the order is fixed: the busy state goes on and off, then the purchase
    // is announced, and the inventory printed afterwards already holds it.
    EXPECT_TRUE(Has(bought.out,
                    "inventory before: empty\nevent: BusyStateChanged(true)\nevent: BusyStateChanged(false)\n"
                    "event: Purchased(com.fernhollow.longshot.coinpack1, notifyUser true, isRenewal false, "
                    "tags Shop, 1)\ninventory after: com.fernhollow.longshot.coinpack1 x1, coinpack1 x1\n"))
        << bought.out;
    EXPECT_TRUE(Has(bought.out, "analytics: Firebase iap_coinpack1, Admost purchase 0.99 USD\n")) << bought.out;
    // The store's own record of the calls. Payment comes before ProcessPurchase, and its answer
    // Complete is why the next boot finds nothing to redeliver.
    EXPECT_TRUE(Has(bought.out, "store: InitiatePurchase(com.fernhollow.longshot.coinpack1), "
                                "Paid(com.fernhollow.longshot.coinpack1), "
                                "ProcessPurchase(com.fernhollow.longshot.coinpack1): Complete\n"))
        << bought.out;

    Engine::Runtime::ResetForTests();
    const Run next = Boot();
    EXPECT_TRUE(Has(next.out, "inventory: com.fernhollow.longshot.coinpack1 x1, coinpack1 x1\n")) << next.out;
    EXPECT_TRUE(Has(next.out, "redelivered and granted none\n")) << next.out;
}

TEST_F(BootCommandTest, BuyingAndQuittingAfterThePaymentGrantsThePurchaseOnceAtTheNextBoot) {
    AppOptions options;
    // The third field makes the run quit once the payment is made, although the purchase itself is
    // told to "complete".
    options.buy = AppOptions::Buy{"com.fernhollow.longshot.coinpack2", "complete", true};
    const Run bought = Boot(options);
    EXPECT_EQ(bought.outcome.exitStatus, 0) << bought.err;
    // Paid for but not granted yet: the state the next boot has to repair.
    EXPECT_TRUE(Has(bought.out, "inventory after: empty\n")) << bought.out;

    // Two boots in a row: the first reports the redelivery, the second reports none. The inventory
    // must read x1 both times, so a repeated grant would be noticed.
    for (const char* granted : {"com.fernhollow.longshot.coinpack2", "none"}) {
        Engine::Runtime::ResetForTests();
        const Run next = Boot();
        EXPECT_TRUE(Has(next.out, "inventory: com.fernhollow.longshot.coinpack2 x1, coinpack2 x1\n")) << next.out;
        EXPECT_TRUE(Has(next.out, std::string("redelivered and granted ") + granted + "\n")) << next.out;
    }
}

TEST_F(BootCommandTest, ABuyThatTheStoreRefusesGrantsNothingAndAnUnknownIdIsBadInput) {
    AppOptions options;
    options.buy = AppOptions::Buy{"com.fernhollow.longshot.noads", "cancel"};
    const Run cancelled = Boot(options);
    // The failure event is followed directly by the empty inventory, so nothing was granted in
    // between.
    EXPECT_TRUE(Has(cancelled.out, "event: Failed(com.fernhollow.longshot.noads, UserCancelled, notifyUser true)\n"
                                   "inventory after: empty\n"))
        << cancelled.out;
    EXPECT_TRUE(Has(cancelled.out, "PurchaseFailed(com.fernhollow.longshot.noads, UserCancelled, code 1)"))
        << cancelled.out;

    Engine::Runtime::ResetForTests();
    // Assigns a whole new Buy, so the "cancel" of the previous run does not carry over.
    options.buy = AppOptions::Buy{"com.fernhollow.longshot.gold"};
    const Run unknown = Boot(options);
    EXPECT_EQ(unknown.outcome.exitStatus, 2);
    // The text ends after the first known id and its comma, so products added later in the list do
    // not break the test.
    EXPECT_TRUE(Has(unknown.err, "unknown product id: com.fernhollow.longshot.gold (known ids: "
                                 "com.fernhollow.longshot.noads, "))
        << unknown.err;
}

/// The lines of one format in an ads run: what happened, its events, its records and its analytics.
std::string AdLines(const std::string& name, const std::string& steps, const std::string& events) {
    // Builds four lines, for example "banner: ... hidden", "banner events: Hidden", "banner
    // records: none: ..." and "banner analytics: none". The last two are fixed, so the helper fits
    // the simulated network; the run over MAX, which reports revenue, compares its lines itself.
    // Joining several results also pins the order of the formats.
    return name + ": " + steps + "\n" + name + " events: " + events + "\n" + name +
           " records: none: the simulated network reports no revenue\n" + name + " analytics: none\n";
}

TEST_F(BootCommandTest, AnAdsRunShowsEveryFormatAndAfterBuyingNoAdsOnlyTheRewardedVideo) {
    AppOptions options;
    options.adNetwork = AdNetwork::Simulated;
    // An Ads without a list of formats runs all of them.
    options.ads = AppOptions::Ads{};
    const Run fresh = Boot(options);
    EXPECT_EQ(fresh.outcome.exitStatus, 0) << fresh.err;
    // The start-up loaded the banner (which then showed), the interstitial and the rewarded video.
    EXPECT_TRUE(Has(fresh.out, AdLines("banner", "loaded by the start-up; already showing; hidden", "Hidden") +
                                   AdLines("interstitial", "loaded by the start-up; shown and closed",
                                           "Shown, Closed(true), LoadedStatusChanged") +
                                   AdLines("rewarded", "loaded by the start-up; watched",
                                           "Shown, Closed(true), LoadedStatusChanged") +
                                   AdLines("app-open", "loaded; shown and closed",
                                           "Loaded, LoadedStatusChanged, Shown, Closed(true), LoadedStatusChanged")))
        << fresh.out;
    // Searched for separately because the MREC has just this one line, without the events, records
    // and analytics lines of the others.
    EXPECT_TRUE(Has(fresh.out, "mrec: loaded; shown; hidden\n")) << fresh.out;

    Engine::Runtime::ResetForTests();
    // The middle run only buys. `ads` is cleared for it and `buy` is cleared afterwards, so the
    // last run learns of the purchase from the data folder alone.
    options.ads.reset();
    options.buy = AppOptions::Buy{"com.fernhollow.longshot.noads"};
    ASSERT_EQ(Boot(options).outcome.exitStatus, 0);

    Engine::Runtime::ResetForTests();
    options.buy.reset();
    options.ads = AppOptions::Ads{};
    const Run owned = Boot(options);
    EXPECT_EQ(owned.outcome.exitStatus, 0) << owned.err;
    // The disabled formats print a single line each and the rewarded video keeps its four. As one
    // text this also shows that nothing else was printed between them.
    EXPECT_TRUE(Has(owned.out, "banner: disabled (no-ads)\ninterstitial: disabled (no-ads)\n" +
                                   AdLines("rewarded", "loaded by the start-up; watched",
                                           "Shown, Closed(true), LoadedStatusChanged") +
                                   "app-open: disabled (no-ads)\nmrec: disabled (no-ads)\n"))
        << owned.out;
}

TEST_F(BootCommandTest, AnAdsRunOverMaxSaysWhichUnitServedEachShowAndWhatItsRevenueCaused) {
    AppOptions options;
    // The network is left at its default, which is AppLovin MAX here.
    options.ads = AppOptions::Ads{{"banner", "interstitial", "rewarded"}};
    const Run run = Boot(options);
    EXPECT_EQ(run.outcome.exitStatus, 0) << run.err;
    // The fast banner showed first and stays on screen as a member of the multi banner.
    EXPECT_TRUE(Has(run.out, "banner: loaded by the start-up; already showing; on unit "
                             "longshot-android-banner-fast; hidden\n"))
        << run.out;
    // The main units pay more, so the multi-unit ads show them once both members have loaded.
    for (const auto& [name, unit, revenue, ecpm] :
         {std::tuple{"interstitial", "longshot-android-interstitial", "0.012", "12"},
          std::tuple{"rewarded", "longshot-android-rewarded", "0.02", "20"}}) {
        SCOPED_TRACE(name);
        // The two amounts describe the same revenue: eCPM is the revenue of a thousand
        // impressions, so 0.012 * 1000 = 12 and 0.02 * 1000 = 20.
        EXPECT_EQ(LineStarting(run.out, std::string(name) + " records: "),
                  std::string(name) + " records: shown from unit " + unit + ", revenue " + revenue +
                      " USD per impression, eCPM " + ecpm + " USD");
        // One paid impression causes three reports, two to Firebase and one to Adjust, and Adjust
        // gets the same amount as the record above.
        EXPECT_EQ(LineStarting(run.out, std::string(name) + " analytics: "),
                  std::string(name) + " analytics: Firebase ad_impression, Firebase ad_revenue_total, Adjust ad "
                                      "revenue applovin_max_sdk " +
                      revenue + " USD");
    }
}

TEST_F(BootCommandTest, BuyingNoAdsOverMaxDestroysTheBanners) {
    // The MREC loads only when the game asks for it; the ad module's tests show it destroyed too.
    AppOptions options;
    options.buy = AppOptions::Buy{"com.fernhollow.longshot.noads"};
    const Run bought = Boot(options);
    EXPECT_EQ(bought.outcome.exitStatus, 0) << bought.err;
    // The state before the purchase: both banner units exist and the fast one is on screen.
    // Without it, the "none" expected below could also mean that no banner was ever made.
    EXPECT_TRUE(Has(bought.out, "MAX SDK banners: longshot-android-banner-fast (showing), longshot-android-banner "
                                "(hidden); MRECs: none\ninventory before: empty\n"))
        << bought.out;
    // The banners are gone in the same run, not just hidden, so no-ads takes effect without a
    // restart.
    EXPECT_TRUE(Has(bought.out, "inventory after: com.fernhollow.longshot.noads x1\nMAX SDK banners: none; MRECs: "
                                "none\n"))
        << bought.out;
}

TEST_F(BootCommandTest, AnAdsRunTakesTheAskedFormatsOnceInTheirOrderAndTheWrapperSaysWhatItPicked) {
    AppOptions options;
    options.adNetwork = AdNetwork::Simulated;
    // The rewarded video is listed twice and before the banner, to show that a repeat is dropped
    // and the given order is kept. The second field sends the choice through the wrapper.
    options.ads = AppOptions::Ads{{"rewarded", "banner", "rewarded"}, true};
    const Run run = Boot(options);
    EXPECT_EQ(run.outcome.exitStatus, 0) << run.err;
    // Nothing has reported a value yet, so the tie goes to the rewarded video.
    const std::string expected =
        AdLines("rewarded", "loaded by the start-up; the wrapper picked the rewarded video; watched",
                "Shown, Closed(true), LoadedStatusChanged") +
        AdLines("banner", "loaded by the start-up; already showing; hidden", "Hidden");
    // The leading newline makes the search hit the start of a line; `at + 1` then leaves that
    // newline out.
    const auto at = run.out.find("\nrewarded: ");
    ASSERT_NE(at, std::string::npos) << run.out;
    // Compares everything up to the end of the output, so a second rewarded run after the banner
    // would fail the test.
    EXPECT_EQ(run.out.substr(at + 1), expected) << run.out;
}

TEST_F(BootCommandTest, ASecondBootReadsTheInventorySavedInBetween) {
    // The first boot sets up the folder, so that the pass phrase loaded below is one the next boot
    // will use too.
    ASSERT_EQ(Boot().outcome.exitStatus, 0);

    // A run of the game in which the player bought two coin packs and the no-ads product.
    Engine::Runtime::ResetForTests();
    // Starts just the part of the game that keeps the inventory. The order matters: first the
    // folder, then the key phrase for the encrypted store, then Tuckery, which needs both when it
    // initializes.
    Engine::DataFolder::SetPath(folder.Path());
    const auto passphrase = QuillmereGames::StorePassphrase::Load(folder.Path());
    ASSERT_TRUE(passphrase.Ok()) << passphrase.error;
    QuillmereGames::Encryptor::SetKeyPhrase(passphrase.passphrase->Reveal());
    using QuillmereGames::TuckeryModule::Tuckery;
    Tuckery::Instance().Initialize();
    // Items are added once the inventory is ready; the test ends here if it could not start.
    ASSERT_TRUE(Tuckery::Instance().Ready());
    Tuckery::AddItem("coinpack2", 2);
    Tuckery::AddItem("com.fernhollow.longshot.noads", 1);
    // Ends the hand-made run, so the boot below has to read the inventory back from the folder.
    Engine::Runtime::ResetForTests();

    // The store would expire a no-ads product it never sold; the simulated service expires nothing.
    AppOptions simulated;
    simulated.simulatedPurchasing = true;
    const Run second = BootOverSimulatedAds(simulated);
    EXPECT_EQ(second.outcome.exitStatus, 0) << second.err;
    EXPECT_TRUE(Has(second.out, "Tuckery initialized in 0 seconds: Initialized\n"));
    EXPECT_TRUE(Has(second.out, "inventory: coinpack2 x2, com.fernhollow.longshot.noads x1\n")) << second.out;
    EXPECT_TRUE(Has(second.out, "purchases: Initialized over SimulationPurchasingService; owned "
                                "com.fernhollow.longshot.noads; redelivered and granted none\n"))
        << second.out;
    // The ad module reads no-ads from the inventory.
    EXPECT_TRUE(Has(second.out, "ads: Initialized over DummyMediationService; no-ads on; ")) << second.out;
    // No-ads keeps the banner, the interstitial and the app-open ad from loading.
    EXPECT_TRUE(Has(second.out, "; banner not loaded; interstitial not loaded; app-open not loaded; MREC not loaded\n"))
        << second.out;
}

TEST_F(BootCommandTest, TheConsentPromptIsAnsweredAsToldAndTheNextBootDoesNotAskAgain) {
    // `answer` is given to the first boot and `later` to the second. They are always opposite, so
    // the second boot is never handed the answer of the first by chance.
    struct Case {
        ConsentAnswer answer;
        ConsentAnswer later;
        std::string answered;
        std::string stored;
    };
    // The game's prompt only accepts, so either option stores Yes; the next boot does not ask.
    const std::vector<Case> cases = {
        {ConsentAnswer::No, ConsentAnswer::Yes, "confirmed", "Yes"},
        {ConsentAnswer::Yes, ConsentAnswer::No, "confirmed", "Yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Testing::TempFolder own;
        AppOptions options;
        options.dataDir = own.Path();
        options.consent = c.answer;
        const Run first = Boot(options);
        EXPECT_EQ(first.outcome.exitStatus, 0) << first.err;
        EXPECT_TRUE(first.outcome.consentAsked);
        EXPECT_EQ(first.outcome.storedConsent, c.stored);
        // The duration is not fixed, so the line is checked by its start and its end.
        EXPECT_TRUE(
            LineStarting(first.out, "DataUsageConsentManager initialized in ").ends_with(" seconds: Initialized"))
            << first.out;
        EXPECT_TRUE(Has(first.out, "consent: asked by the game's prompt, " + c.answered + "; stored answer " +
                                       c.stored + "; area Safe\n"))
            << first.out;

        Engine::Runtime::ResetForTests();
        // A different answer is ready in case the prompt came up again; `consentAsked` shows that
        // it did not.
        options.consent = c.later;
        const Run second = Boot(options);
        EXPECT_EQ(second.outcome.exitStatus, 0) << second.err;
        EXPECT_FALSE(second.outcome.consentAsked);
        EXPECT_EQ(second.outcome.storedConsent, c.stored);
        EXPECT_TRUE(Has(second.out, "consent: not asked; stored answer " + c.stored + ";")) << second.out;
        Engine::Runtime::ResetForTests();
    }
}

TEST_F(BootCommandTest, WithoutTheGameConfigAssetTheBootFailsAndSaysWhy) {
    // Has to happen before the boot, which looks for the asset while it starts.
    Engine::Assets::Remove("Config/GameConfig");
    const Run run = Boot();
    EXPECT_EQ(run.outcome.exitStatus, 1);
    EXPECT_EQ(run.err,
              "longshot: start-up failed: GameConfig is missing (Config/GameConfig); the start-up chain cannot run.\n");
    // The word appears in the line that reports an active scene, so its absence means that no
    // scene was reported.
    EXPECT_FALSE(Has(run.out, "active"));
}

TEST_F(BootCommandTest, AFirstLevelThatCannotLoadMakesTheBootSayWhyAndFail) {
    // The address still resolves, but to a JSON string instead of a record, so the level is found
    // and then cannot be used.
    Engine::Assets::PutAddress("LevelDatas/Level 1", nlohmann::json("not a record"));
    const Run run = Boot();
    EXPECT_EQ(run.outcome.exitStatus, 1);
    // One step fewer than in a good boot, which reports 5/5; the numbers gathered before the
    // failing step are still printed.
    EXPECT_TRUE(Has(run.out, "game: 4/5 steps; terrains 11; difficulty category 0, rate 1.00\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "level 1:")) << run.out;
    // Pins the opening words and then, separately, the address of the bad record; the wording
    // between them is left free.
    EXPECT_TRUE(run.err.starts_with("longshot: the game did not start: ")) << run.err;
    EXPECT_TRUE(Has(run.err, "LevelDatas/Level 1")) << run.err;
}

TEST_F(BootCommandTest, ShowsTheSdkBridgesOutcomes) {
    // Admost starts once the consent module has reported.
    const Run online = Boot();
    EXPECT_EQ(online.outcome.exitStatus, 0) << online.err;
    EXPECT_TRUE(Has(online.out, "SDK bridges: QZFirebaseBridge Initialized, QZAdmostBridge Initialized, "
                                "QZServicesBridge Initialized\n"))
        << online.out;

    // The same folder is used again: the bridges having started online once does not let them
    // start without a network.
    Engine::Runtime::ResetForTests();
    const Run offline = Boot(true);
    EXPECT_EQ(offline.outcome.exitStatus, 0) << offline.err;
    EXPECT_TRUE(Has(offline.out, "SDK bridges: QZFirebaseBridge FailedToInitialize (NoInternet), QZAdmostBridge "
                                 "FailedToInitialize (NoInternet), QZServicesBridge FailedToInitialize (NoInternet)\n"))
        << offline.out;
}

TEST_F(BootCommandTest, TheStartupRecordsReachFirebaseAnalyticsAndShowWithVerbose) {
    AppOptions options;
    options.verbose = true;
    // The verbose log goes to the process's own stderr, not to the stream handed to the boot, so
    // `run.err` would not contain it.
    testing::internal::CaptureStderr();
    const Run run = Boot(options);
    // Fetched before the first assertion, because a failing ASSERT leaves the test at once and the
    // capture would stay switched on.
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(run.outcome.exitStatus, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "FirebaseAnalyticsService")) << run.out;
    for (const char* step :
         {"PlayerDataManager", "DataUsageConsentManager", "Zephyrine", "Pellworth", "GameInitialization"}) {
        // For Zephyrine the searched text is "Firebase Analytics: Logging event:
        // Zephyrine_Initialization, params: {". It stops at the brace, so the parameters, which
        // may change, are not compared.
        EXPECT_TRUE(Has(log, std::string("Firebase Analytics: Logging event: ") + step + "_Initialization, params: {"))
            << step;
    }
}

} // namespace
} // namespace Longshot::App
