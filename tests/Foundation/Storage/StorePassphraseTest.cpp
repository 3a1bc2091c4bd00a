/*
 * Exercises StorePassphrase::Load, which settles on a phrase from an environment value, the
 * settings file in the data folder or a newly generated phrase. The first successful Load on an
 * empty folder leaves a settings file there; later loads must agree with that file and must not
 * change it. Each test gets its own temporary folder and log capture from the fixture, whose
 * helpers read and write the settings file without going through Load. Load calls pass the
 * environment value explicitly, apart from the one test that goes through the process environment.
 */
#include "Foundation/Storage/StorePassphrase.h"

#include "Engine/Device/DeviceLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "Support/RunTogether.h"
#include "Support/ScopedEnv.h"

namespace QuillmereGames {
namespace {

namespace fs = std::filesystem;

class StorePassphraseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the string must be writable;
        // afterwards it holds the path of the created folder.
        std::string pattern = (fs::path(::testing::TempDir()) / "store-passphrase-XXXXXX").string();
        // On failure this returns before folder is set, and GoogleTest then skips the test body.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // With an error code remove_all reports a failed cleanup instead of throwing, so leftovers
        // cannot fail a test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void WriteSettings(const std::string& content) const {
        // The temporary stream closes at the end of the statement, so a Load that follows sees the
        // whole content. Binary mode keeps the bytes exact for later comparison.
        std::ofstream(StorePassphrase::SettingsPath(folder), std::ios::binary) << content;
    }
    // A missing file reads as an empty string, just like an empty one.
    std::string ReadSettings() const {
        std::ifstream in(StorePassphrase::SettingsPath(folder), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Directory order is unspecified. The callers compare with a list of one name, so it does not
    // matter there, but a longer list would need sorting first.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    // No line of the device log may show the phrase.
    void ExpectNotLogged(const std::string& phrase) const {
        // An empty log passes too, so a test that must prove something was logged needs
        // log.Contains as well.
        for (const auto& message : log.Messages()) {
            EXPECT_EQ(message.find(phrase), std::string::npos) << "phrase shown in the log";
        }
    }

    fs::path folder;
    // Being a member, it exists before SetUp runs and outlasts TearDown. Tests that loop over
    // cases clear it between loads.
    Engine::LogCapture log;
};

// Spelled out as ranges because std::isalnum depends on the locale and is undefined for negative
// char values.
bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

TEST_F(StorePassphraseTest, TheEnvironmentMayCarryTheSettingsFilesPhrase) {
    WriteSettings(R"({"passphrase": "SamePhrase"})");
    const auto result = StorePassphrase::Load(folder, "SamePhrase");
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.passphrase->Reveal(), "SamePhrase");
    // When both places hold the same phrase, the environment is reported as the source.
    EXPECT_EQ(result.passphrase->Source(), PassphraseSource::Environment);
    // A file that already carries the phrase is not rewritten as a digest record.
    EXPECT_EQ(ReadSettings(), R"({"passphrase": "SamePhrase"})");
    EXPECT_TRUE(log.Contains("Store pass phrase <redacted> taken from LONGSHOT_STORE_PASSPHRASE"));
    ExpectNotLogged("SamePhrase");
}

TEST_F(StorePassphraseTest, AnEnvironmentPhraseIsRecordedAsASaltedDigestOnly) {
    // Neither subfolder exists yet; Load has to create it before it can record anything.
    const auto first = StorePassphrase::Load(folder / "a", "FromTheEnvironment");
    ASSERT_TRUE(first.Ok()) << first.error;
    EXPECT_EQ(first.passphrase->Reveal(), "FromTheEnvironment");
    EXPECT_EQ(first.passphrase->Source(), PassphraseSource::Environment);
    ASSERT_TRUE(StorePassphrase::Load(folder / "b", "FromTheEnvironment").Ok());

    // Index 0 belongs to folder a and index 1 to folder b; both are filled before they are
    // compared after the loop.
    std::string salts[2];
    std::string digests[2];
    int at = 0;
    for (const char* name : {"a", "b"}) {
        const fs::path path = StorePassphrase::SettingsPath(folder / name);
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("FromTheEnvironment"), std::string::npos) << "the phrase is not kept";
        const auto record = nlohmann::json::parse(text.str());
        EXPECT_FALSE(record.contains("passphrase"));
        EXPECT_EQ(record.value("source", ""), "LONGSHOT_STORE_PASSPHRASE");
        // A missing key gives the empty default, which then fails the size checks below instead of
        // throwing.
        salts[at] = record.value("salt", "");
        digests[at] = record.value("digest", "");
        EXPECT_EQ(salts[at].size(), 64u);
        EXPECT_EQ(digests[at].size(), 64u);
        // The struct keyword is needed because the function stat hides the type of the same name.
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask drops the file type bits that st_mode also holds; 0600 means read and write for
        // the owner only.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        ++at;
    }
    EXPECT_NE(salts[0], salts[1]);
    EXPECT_NE(digests[0], digests[1]) << "salted: one phrase gives another digest in every folder";
    EXPECT_TRUE(log.Contains("Store pass phrase source LONGSHOT_STORE_PASSPHRASE recorded in " +
                             StorePassphrase::SettingsPath(folder / "a").string()));
    ExpectNotLogged("FromTheEnvironment");
}

// The first run decides where the phrase comes from; a later run whose phrase differs is refused
// and changes nothing.
TEST_F(StorePassphraseTest, APhraseThatDiffersFromTheFirstRunsIsRefused) {
    using Env = std::optional<std::string_view>;
    constexpr std::string_view fromEnvironment =
        "the store pass phrase differs from the one this data folder was written with (from LONGSHOT_STORE_PASSPHRASE)";
    constexpr std::string_view fromFile =
        "the store pass phrase differs from the one this data folder was written with (from store-settings.json)";
    struct Case {
        const char* name;
        Env first;                // the first run's environment (nullopt: a phrase is generated)
        Env later;                // the later run's; "=" stands for the generated phrase
        std::string_view refusal; // empty: accepted
    };
    // The refusal names where the first run's phrase came from, not the later one's: "generated,
    // then a variable" expects the text naming store-settings.json. After a run with the variable,
    // having none is refused too, since the file holds only a digest and cannot supply the phrase.
    // "PhraseOneAndMore" begins with the first phrase, so a comparison that stopped at the shorter
    // length would accept it.
    const Case cases[] = {
        {"variable, then none", Env("PhraseOne"), std::nullopt, fromEnvironment},
        {"variable, then empty", Env("PhraseOne"), Env(""), fromEnvironment},
        {"variable, then another", Env("PhraseOne"), Env("PhraseTwo"), fromEnvironment},
        {"variable, then a longer one", Env("PhraseOne"), Env("PhraseOneAndMore"), fromEnvironment},
        {"variable, then the same", Env("PhraseOne"), Env("PhraseOne"), {}},
        {"generated, then a variable", std::nullopt, Env("PhraseTwo"), fromFile},
        {"generated, then the variable set to it", std::nullopt, Env("="), {}},
        {"generated, then none", std::nullopt, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the folder itself, so each case starts as a first run and Load creates the
        // folder again.
        fs::remove_all(folder);
        const auto first = StorePassphrase::Load(folder, c.first);
        ASSERT_TRUE(first.Ok()) << first.error;
        const std::string settings = ReadSettings();
        // Must be a named string that lives until the second Load, because later may hold only a
        // view into it.
        const std::string generated = first.passphrase->Reveal();
        const Env later = c.later && *c.later == "=" ? Env(generated) : c.later;
        // Drops the first run's messages, so that the exact list of errors checked below comes
        // from the second Load alone.
        log.Clear();

        const auto result = StorePassphrase::Load(folder, later);
        EXPECT_EQ(ReadSettings(), settings) << "the settings file is left as it was";
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"store-settings.json"});
        if (c.refusal.empty()) {
            ASSERT_TRUE(result.Ok()) << result.error;
            EXPECT_EQ(result.passphrase->Reveal(), first.passphrase->Reveal());
            // An accepted case ends here; what follows applies to refusals only.
            continue;
        }
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.failure, PassphraseFailure::Mismatch);
        EXPECT_EQ(result.error, c.refusal);
        // The refusal is logged exactly once, with the same text the result carries.
        EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{std::string(c.refusal)});
        ExpectNotLogged("PhraseOne");
        ExpectNotLogged("PhraseTwo");
    }
}

TEST_F(StorePassphraseTest, ASettingsFileOfAnEarlierBuildKeepsItsPhrase) {
    // Written before the file said where its phrase came from: a file with a phrase is its source.
    WriteSettings("{\n    \"passphrase\": \"FromAnEarlierBuild\"\n}\n");
    const auto result = StorePassphrase::Load(folder, std::nullopt);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.passphrase->Reveal(), "FromAnEarlierBuild");
    EXPECT_EQ(result.passphrase->Source(), PassphraseSource::SettingsFile);
    // Spacing and line breaks are compared too: the file is not reformatted, nor is a source added
    // to it.
    EXPECT_EQ(ReadSettings(), "{\n    \"passphrase\": \"FromAnEarlierBuild\"\n}\n");
}

// Two first runs at once, each generating a phrase: one settings file, and both use its phrase.
TEST_F(StorePassphraseTest, FirstRunsRacingForTheSettingsFileAllUseOnePhrase) {
    // Whether the writers really collide depends on timing, so the race is repeated, each round in
    // a fresh folder.
    constexpr int rounds = 20;
    constexpr int writers = 4;
    for (int round = 0; round < rounds; ++round) {
        const fs::path data = folder / std::to_string(round);
        // Sized before the writers start. Each call assigns only its own element, so the vector
        // needs no lock as long as nothing resizes it.
        std::vector<StorePassphraseResult> results(writers);
        // Started together, so that every writer finds no file and generates a phrase.
        Testing::RunTogether(writers, [&](int i) { results[i] = StorePassphrase::Load(data, std::nullopt); });
        SCOPED_TRACE("round " + std::to_string(round));
        // Loaded after the race is over, this gives the phrase the file ended up with, against
        // which each writer's result is measured.
        const auto kept = StorePassphrase::Load(data, std::nullopt);
        ASSERT_TRUE(kept.Ok()) << kept.error;
        int generated = 0;
        for (const auto& result : results) {
            ASSERT_TRUE(result.Ok()) << result.error;
            EXPECT_EQ(result.passphrase->Reveal(), kept.passphrase->Reveal());
            generated += result.passphrase->Source() == PassphraseSource::Generated ? 1 : 0;
        }
        // Only the writer whose file was kept may report Generated; the other three drop their own
        // phrase, take over the kept one and report another source.
        EXPECT_EQ(generated, 1);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data)) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"store-settings.json"}) << "no temporary file is left";
    }
}

TEST_F(StorePassphraseTest, ProcessEnvironmentIsRead) {
    // The ScopedEnv lives only inside the lambda, so Load runs while the variable is set and the
    // checks come after that scope has ended. The result must therefore hold the phrase
    // independently of the variable.
    const auto result = [this] {
        Testing::ScopedEnv phrase("LONGSHOT_STORE_PASSPHRASE", "SetInTheProcess");
        return StorePassphrase::Load(folder);
    }();
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.passphrase->Reveal(), "SetInTheProcess");
    EXPECT_EQ(result.passphrase->Source(), PassphraseSource::Environment);
}

TEST_F(StorePassphraseTest, SettingsFileIsUsedWhenTheEnvironmentHasNoPhrase) {
    WriteSettings(R"({"passphrase": "FromTheFile"})");
    // An unset and an empty variable both fall back to the file, which works here because the file
    // holds the phrase itself and not just a digest.
    for (const auto& environment : {std::optional<std::string_view>(), std::optional<std::string_view>("")}) {
        const auto result = StorePassphrase::Load(folder, environment);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.passphrase->Reveal(), "FromTheFile");
        EXPECT_EQ(result.passphrase->Source(), PassphraseSource::SettingsFile);
    }
    EXPECT_TRUE(
        log.Contains("Store pass phrase <redacted> read from " + StorePassphrase::SettingsPath(folder).string()));
    ExpectNotLogged("FromTheFile");
}

TEST_F(StorePassphraseTest, FirstRunGeneratesOnePhraseAndKeepsIt) {
    const auto first = StorePassphrase::Load(folder, std::nullopt);
    ASSERT_TRUE(first.Ok()) << first.error;
    const std::string phrase = first.passphrase->Reveal();
    EXPECT_EQ(first.passphrase->Source(), PassphraseSource::Generated);
    EXPECT_EQ(phrase.size(), 100u);
    EXPECT_TRUE(std::all_of(phrase.begin(), phrase.end(), IsAsciiLetterOrDigit)) << "unexpected character";

    // Only the settings file is left behind, readable by its owner alone.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"store-settings.json"});
    struct stat info {};
    ASSERT_EQ(::stat(StorePassphrase::SettingsPath(folder).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto second = StorePassphrase::Load(folder, std::nullopt);
    ASSERT_TRUE(second.Ok());
    // The same phrase now counts as read from the file; Generated is reported only by the run that
    // made it.
    EXPECT_EQ(second.passphrase->Source(), PassphraseSource::SettingsFile);
    EXPECT_EQ(second.passphrase->Reveal(), phrase);

    EXPECT_TRUE(log.Contains("Store pass phrase <redacted> generated and kept in " +
                             StorePassphrase::SettingsPath(folder).string()));
    ExpectNotLogged(phrase);
}

TEST_F(StorePassphraseTest, GeneratedPhrasesDifferBetweenDataFolders) {
    const auto a = StorePassphrase::Load(folder / "a", std::nullopt);
    // Two levels are missing here, so Load has to create the parent folder as well.
    const auto b = StorePassphrase::Load(folder / "b" / "nested", std::nullopt);
    ASSERT_TRUE(a.Ok() && b.Ok()) << a.error << b.error;
    EXPECT_NE(a.passphrase->Reveal(), b.passphrase->Reveal());
}

TEST_F(StorePassphraseTest, UnreadableSettingsFileIsReportedAndNeverReplaced) {
    // HiddenSecret is planted where an error message might quote the content, as the parse errors
    // of nlohmann::json do with the text last read. The last two cases are well-formed JSON with a
    // phrase, since leading spaces are allowed, so only their depth or size can be the reason for
    // refusal.
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"cut-off JSON", R"({"passphrase": "HiddenSecret)"},
        {"not an object", R"(["HiddenSecret"])"},
        {"no phrase", R"({"other": "HiddenSecret"})"},
        {"empty phrase", R"({"passphrase": ""})"},
        {"phrase not a string", R"({"passphrase": 12345})"},
        {"nested too deep",
         R"({"passphrase": "HiddenSecret", "more": )" + std::string(100, '[') + std::string(100, ']') + "}"},
        {"too large", std::string(StorePassphrase::MaxSettingsFileSize + 1, ' ') + R"({"passphrase": "x"})"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        log.Clear();
        WriteSettings(content);
        const auto result = StorePassphrase::Load(folder, std::nullopt);
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find("is kept as it is and not used"), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find("HiddenSecret"), std::string::npos) << result.error;
        // Generating a new phrase over a damaged file would lose whatever the owner could still
        // recover from it, so the content must survive byte for byte.
        EXPECT_EQ(ReadSettings(), content);
        EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{result.error});
        ExpectNotLogged("HiddenSecret");
    }
}

TEST_F(StorePassphraseTest, UnwritableDataFolderIsAnError) {
    // A regular file stands where a parent folder is needed, so creating the data folder fails
    // even for root, whom permission bits would not stop.
    const fs::path blocker = folder / "file";
    std::ofstream(blocker) << "x";
    const auto result = StorePassphrase::Load(blocker / "data", std::nullopt);
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(result.error.empty());
}

TEST_F(StorePassphraseTest, PrintingThePhraseShowsRedacted) {
    const StorePassphrase phrase("VisibleNowhere", PassphraseSource::Environment);
    std::ostringstream out;
    out << phrase;
    EXPECT_EQ(out.str(), "<redacted>");
    EXPECT_EQ(fmt::format("[{}]", phrase), "[<redacted>]");
    EXPECT_EQ(phrase.ToString(), "<redacted>");
    // GoogleTest dumps an object's raw bytes when it finds no way to print it, so a failed
    // assertion could otherwise show more than the placeholder.
    EXPECT_EQ(::testing::PrintToString(phrase), "<redacted>");

    StorePassphrase copy = phrase;
    StorePassphrase moved = std::move(copy);
    // Redaction affects printing only: the phrase itself must come through a copy and a move
    // intact.
    EXPECT_EQ(moved.Reveal(), "VisibleNowhere");
}

} // namespace
} // namespace QuillmereGames
