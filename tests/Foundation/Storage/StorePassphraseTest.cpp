#include "Foundation/Storage/StorePassphrase.h"

#include "Engine/Device/DeviceLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace QuillmereGames {
namespace {

namespace fs = std::filesystem;

class StorePassphraseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "store-passphrase-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void WriteSettings(const std::string& content) const {
        std::ofstream(StorePassphrase::SettingsPath(folder), std::ios::binary) << content;
    }
    std::string ReadSettings() const {
        std::ifstream in(StorePassphrase::SettingsPath(folder), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    // No line of the device log may show the phrase.
    void ExpectNotLogged(const std::string& phrase) const {
        for (const auto& message : log.Messages()) {
            EXPECT_EQ(message.find(phrase), std::string::npos) << "phrase shown in the log";
        }
    }

    fs::path folder;
    Engine::LogCapture log;
};

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

TEST_F(StorePassphraseTest, EnvironmentWinsOverTheSettingsFile) {
    WriteSettings(R"({"passphrase": "FromTheFile"})");
    const auto result = StorePassphrase::Load(folder, "FromTheEnvironment");
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.passphrase->Reveal(), "FromTheEnvironment");
    EXPECT_EQ(result.passphrase->Source(), PassphraseSource::Environment);
    EXPECT_EQ(ReadSettings(), R"({"passphrase": "FromTheFile"})");
    EXPECT_TRUE(log.Contains("Store pass phrase <redacted> taken from LONGSHOT_STORE_PASSPHRASE"));
    ExpectNotLogged("FromTheEnvironment");
}

TEST_F(StorePassphraseTest, ProcessEnvironmentIsRead) {
    const char* previous = std::getenv("LONGSHOT_STORE_PASSPHRASE");
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("LONGSHOT_STORE_PASSPHRASE", "SetInTheProcess", 1);
    const auto result = StorePassphrase::Load(folder);
    if (saved) {
        ::setenv("LONGSHOT_STORE_PASSPHRASE", saved->c_str(), 1);
    } else {
        ::unsetenv("LONGSHOT_STORE_PASSPHRASE");
    }
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.passphrase->Reveal(), "SetInTheProcess");
    EXPECT_EQ(result.passphrase->Source(), PassphraseSource::Environment);
}

TEST_F(StorePassphraseTest, SettingsFileIsUsedWhenTheEnvironmentHasNoPhrase) {
    WriteSettings(R"({"passphrase": "FromTheFile"})");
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
    EXPECT_EQ(second.passphrase->Source(), PassphraseSource::SettingsFile);
    EXPECT_EQ(second.passphrase->Reveal(), phrase);

    EXPECT_TRUE(log.Contains("Store pass phrase <redacted> generated and kept in " +
                             StorePassphrase::SettingsPath(folder).string()));
    ExpectNotLogged(phrase);
}

TEST_F(StorePassphraseTest, GeneratedPhrasesDifferBetweenDataFolders) {
    const auto a = StorePassphrase::Load(folder / "a", std::nullopt);
    const auto b = StorePassphrase::Load(folder / "b" / "nested", std::nullopt);
    ASSERT_TRUE(a.Ok() && b.Ok()) << a.error << b.error;
    EXPECT_NE(a.passphrase->Reveal(), b.passphrase->Reveal());
}

TEST_F(StorePassphraseTest, UnreadableSettingsFileIsReportedAndNeverReplaced) {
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
        EXPECT_EQ(ReadSettings(), content);
        EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{result.error});
        ExpectNotLogged("HiddenSecret");
    }
}

TEST_F(StorePassphraseTest, UnwritableDataFolderIsAnError) {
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
    EXPECT_EQ(::testing::PrintToString(phrase), "<redacted>");

    StorePassphrase copy = phrase;
    StorePassphrase moved = std::move(copy);
    EXPECT_EQ(moved.Reveal(), "VisibleNowhere");
}

} // namespace
} // namespace QuillmereGames
