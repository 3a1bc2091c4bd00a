/*
 * Checks how DefaultLocalizeService turns a shipped language file into a working copy and loads
 * its texts from there. A load compares the configured digest, the recorded digest and the copy
 * itself, copies the shipped file again when they disagree, and falls back to reading the shipped
 * file when there is no usable copy. Most tests ship or damage a file, call Load, and then inspect
 * the text, the copy, the recorded digest and the log. Relaunch separates loads that should behave
 * as separate runs.
 */
#include "UI/Localization/DefaultLocalizeService.h"

#include <gtest/gtest.h>

#include "Engine/Storage/StorageFaults.h"
#include "LocalizationTestSupport.h"
#include "UI/Localization/LocalizationUtility.h"

namespace QuillmereGames::Localization {
namespace {

using LocalizationTesting::LocalizationFixture;
using LocalizationTesting::Logged;

class DefaultLocalizeServiceTest : public LocalizationFixture {
protected:
    /// One launch's load of `code` into a new service; the text of "Greeting" afterwards.
    std::string Load(const std::string& code) {
        // A new service holds no texts, so whatever Get returns must come from this load and not
        // from an earlier one.
        service = std::make_unique<DefaultLocalizeService>();
        service->Change(code);
        // The load is finished when Change returns, which is why the text can be read on the next
        // line without waiting.
        EXPECT_FALSE(service->IsBusy);
        return service->Get("Greeting", "<missing>");
    }

    // When no digest is recorded for the code, the string stays empty, and the tests compare with
    // "" to check that nothing was recorded.
    std::string RecordedDigest(const std::string& code) {
        std::string hash;
        LocalizationUtility::TryGetHash(code, hash);
        return hash;
    }

    std::string Digest(std::string_view text) { return DataUtility::Md5OfBytes(text); }

    // Makes one step of writing one file fail and lets other steps and files through. The path and
    // step are captured by value because the handler stays installed after this method returns,
    // until it is cleared.
    void FailWritesOf(const std::filesystem::path& file, Engine::StorageStep failing) {
        Engine::StorageFaults::Set([file, failing](Engine::StorageStep step, const std::filesystem::path& target) {
            return step == failing && target == file;
        });
    }

    std::unique_ptr<DefaultLocalizeService> service;
};

TEST_F(DefaultLocalizeServiceTest, FirstLoadCopiesTheShippedFileAndRecordsItsDigest) {
    EXPECT_EQ(Load("tr"), "Merhaba");
    EXPECT_EQ(WorkingCopy("tr"), LocalizationTesting::TestFiles().at("tr"));
    EXPECT_EQ(RecordedDigest("tr"), Digest(LocalizationTesting::TestFiles().at("tr")));
    EXPECT_EQ(service->ActiveLanguage(), "tr");
    EXPECT_EQ(service->Translations().size(), 2u);
}

TEST_F(DefaultLocalizeServiceTest, LaterLoadsReadTheWorkingCopyWithoutCopying) {
    Load("tr");
    Relaunch();
    // A shipped file that changed without a new digest is not copied: the copy is current.
    Ship("tr", "Greeting = from the shipped file\n", false);

    EXPECT_EQ(Load("tr"), "Merhaba");
    EXPECT_EQ(WorkingCopy("tr"), LocalizationTesting::TestFiles().at("tr"));
    EXPECT_TRUE(Log().Messages(Engine::LogType::Error).empty());
}

TEST_F(DefaultLocalizeServiceTest, AWorkingCopyThatWasEmptiedOrReplacedIsCopiedAgain) {
    const std::string shipped = LocalizationTesting::TestFiles().at("tr");
    // The last case keeps the first half of the shipped bytes. Such a file may still parse line by
    // line, so only a comparison with the digest shows that it is incomplete.
    const std::vector<std::pair<const char*, std::string>> tampered = {
        {"Emptied", ""},
        {"Replaced", "Greeting = from somewhere else\n"},
        {"CutShort", shipped.substr(0, shipped.size() / 2)},
    };
    for (const auto& [name, text] : tampered) {
        SCOPED_TRACE(name);
        Load("tr");
        Relaunch();
        ASSERT_TRUE(Engine::Files::WriteAtomic(WorkingPath("tr"), text));

        EXPECT_EQ(Load("tr"), "Merhaba");
        EXPECT_EQ(WorkingCopy("tr"), shipped);
        EXPECT_EQ(RecordedDigest("tr"), Digest(shipped));
        EXPECT_TRUE(Logged(Log(), "The working copy " + WorkingPath("tr").string() +
                                      " does not match the digest of the shipped file of tr; the shipped file is "
                                      "copied again."));

        // After the repair, copy and recorded digest agree again, so the next launch must load
        // without logging an error.
        Relaunch();
        EXPECT_EQ(Load("tr"), "Merhaba");
        EXPECT_TRUE(Log().Messages(Engine::LogType::Error).empty()) << "the new copy is trusted";
        Relaunch();
    }
}

TEST_F(DefaultLocalizeServiceTest, ANewDigestCopiesTheFileAgain) {
    Load("tr");
    Relaunch();
    // Unlike the call that passes false, this one also renews the digest in the configuration, and
    // that difference is what triggers the new copy.
    Ship("tr", "Greeting = Selam\n");

    EXPECT_EQ(Load("tr"), "Selam");
    EXPECT_EQ(RecordedDigest("tr"), Digest("Greeting = Selam\n"));
}

TEST_F(DefaultLocalizeServiceTest, ADeletedWorkingCopyIsCopiedAgain) {
    Load("tr");
    Relaunch();
    ASSERT_TRUE(Engine::Files::Delete(WorkingPath("tr")));

    EXPECT_EQ(Load("tr"), "Merhaba");
    EXPECT_EQ(WorkingCopy("tr"), LocalizationTesting::TestFiles().at("tr"));
}

TEST_F(DefaultLocalizeServiceTest, AFailedCopyKeepsTheOldCopyAndDigestAndIsTriedAgain) {
    Load("tr");
    const std::string oldDigest = RecordedDigest("tr");
    Relaunch();
    Ship("tr", "Greeting = Selam\n");
    // Failing at the rename means the new text never takes the place of the old file, so the
    // previous copy is still whole and can be loaded.
    FailWritesOf(WorkingPath("tr"), Engine::StorageStep::Rename);

    EXPECT_EQ(Load("tr"), "Merhaba");
    EXPECT_EQ(WorkingCopy("tr"), LocalizationTesting::TestFiles().at("tr"));
    // The recorded digest must keep describing the copy on disk. Because it still differs from the
    // configured one, the next launch knows that the copy is outdated and tries again.
    EXPECT_EQ(RecordedDigest("tr"), oldDigest);
    EXPECT_TRUE(
        Logged(Log(), "Cannot replace " + WorkingPath("tr").string() + ": injected failure", Engine::LogType::Log));
    // The folder lists just tr.txt, so the failed write must also remove any temporary file it
    // made.
    EXPECT_EQ(Engine::Files::List(DataPath() / "Languages"), std::vector<std::string>{"tr.txt"});

    Engine::StorageFaults::Clear();
    Relaunch();
    EXPECT_EQ(Load("tr"), "Selam");
    EXPECT_EQ(RecordedDigest("tr"), Digest("Greeting = Selam\n"));
}

TEST_F(DefaultLocalizeServiceTest, WithoutAWorkingCopyTheShippedFileIsRead) {
    // No earlier copy exists here, so a failed write leaves nothing to fall back on except the
    // shipped file itself. No digest may be recorded, as there is no copy for it to describe.
    FailWritesOf(WorkingPath("tr"), Engine::StorageStep::Write);

    EXPECT_EQ(Load("tr"), "Merhaba");
    EXPECT_FALSE(Engine::Files::Exists(WorkingPath("tr")));
    EXPECT_EQ(RecordedDigest("tr"), "");
    EXPECT_TRUE(Logged(
        Log(), "Cannot read the working copy " + WorkingPath("tr").string() + ", reading the shipped language file.",
        Engine::LogType::Warning));
}

TEST_F(DefaultLocalizeServiceTest, ALanguageWithoutDigestIsImportedOnEveryLoad) {
    // Without a configured digest there is nothing to judge the copy by, so the shipped file is
    // copied on each load. The edit made below is therefore overwritten and Merhaba comes back.
    Config()["Md5Hashes"].erase("tr");
    WriteConfig();

    EXPECT_EQ(Load("tr"), "Merhaba");
    EXPECT_TRUE(Logged(Log(), "LanguageConfig has no digest for tr, its language file is imported anyway."));

    ASSERT_TRUE(Engine::Files::WriteAtomic(WorkingPath("tr"), "Greeting = edited\n"));
    Relaunch();
    EXPECT_EQ(Load("tr"), "Merhaba");
}

TEST_F(DefaultLocalizeServiceTest, ALanguageWithNoFileAtAllEndsWithoutTexts) {
    // German has to be active first; otherwise the service would switch to the default language
    // and the missing file would not be looked for.
    Config()["ActiveLocaleSettings"]["German"] = true;
    WriteConfig();

    EXPECT_EQ(Load("de"), "<missing>");
    EXPECT_TRUE(service->Translations().empty());
    // The language still changes to de although nothing was loaded, so lookups return the caller's
    // fallback instead of texts of the previous language.
    EXPECT_EQ(service->ActiveLanguage(), "de");
    EXPECT_TRUE(Logged(Log(), "Cannot find " + ShippedPath("de").string(), Engine::LogType::Log));
    EXPECT_TRUE(Logged(Log(), "No language file of de can be read."));
}

TEST_F(DefaultLocalizeServiceTest, ACodeThatIsNoLanguageTagTouchesNoFile) {
    // The code is given a locale, an active entry and a digest, so that its form is the one thing
    // left to stop it. Used in a path, it would lead out of the Languages folder.
    Config()["locales"].push_back({{"code", "../../escape"}, {"englishName", "Escape"}, {"nativeName", ""}});
    Config()["ActiveLocaleSettings"]["Escape"] = true;
    Config()["Md5Hashes"]["../../escape"] = "0123456789abcdef0123456789abcdef";
    WriteConfig();

    EXPECT_EQ(Load("../../escape"), "<missing>");
    EXPECT_TRUE(Logged(Log(), "The language code ../../escape cannot name a language file."));
    // Even the folder must not appear: the code is refused before anything is created on disk.
    EXPECT_FALSE(Engine::Files::Exists(DataPath() / "Languages"));
    EXPECT_EQ(RecordedDigest("../../escape"), "");
}

TEST_F(DefaultLocalizeServiceTest, AUtf16FileIsRefused) {
    using namespace std::string_literals;
    // The bytes FF FE are the little-endian byte order mark. The s suffix keeps the embedded zero
    // bytes, where a plain C string would end after the G.
    Ship("tr", "\xFF\xFE"s + "G\0r\0"s);

    EXPECT_EQ(Load("tr"), "<missing>");
    // The copy holds the same bytes as the shipped file, so both are tried and both are refused,
    // each with its own message.
    EXPECT_TRUE(Logged(Log(), "The language file " + WorkingPath("tr").string() +
                                  " is in UTF-16 (little endian); only UTF-8 is read."));
    EXPECT_TRUE(Logged(Log(), "The language file " + ShippedPath("tr").string() +
                                  " is in UTF-16 (little endian); only UTF-8 is read."));
}

TEST_F(DefaultLocalizeServiceTest, SkippedLinesAreReportedByTheLoader) {
    // The first text of a repeated key wins, and a line with an empty text is reported as a
    // warning and not stored.
    Ship("tr", "Greeting = Merhaba\nGreeting = Selam\nBlank = \n");

    EXPECT_EQ(Load("tr"), "Merhaba");
    EXPECT_TRUE(Logged(Log(), "Greeting key not unique."));
    EXPECT_TRUE(Logged(Log(), "Empty translation: Blank = ", Engine::LogType::Warning));
}

TEST_F(DefaultLocalizeServiceTest, ALineWithBytesThatAreNotUtf8IsReportedByItsNumberOnly) {
    Ship("tr", "Greeting = Merhaba\nBlank\xFF\x1B[2J = \nKey\xFE = a\nKey\xFD = b\n");

    EXPECT_EQ(Load("tr"), "Merhaba");
    EXPECT_TRUE(Logged(Log(), "Empty translation: line 2", Engine::LogType::Warning));
    EXPECT_TRUE(Logged(Log(), "The key of line 4 is not unique."));
    // Messages about these lines give the number alone, so neither the key, nor its form with the
    // substitute character (EF BF BD), nor the escape byte may show up in any log entry.
    for (const auto& entry : Log().Entries()) {
        EXPECT_EQ(entry.message.find("Blank"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("Key\xEF\xBF\xBD"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find('\x1B'), std::string::npos) << entry.message;
    }
}

TEST_F(DefaultLocalizeServiceTest, AskingForAnInactiveLanguageWhileTheDefaultIsActiveLoadsTheDefaultAgain) {
    ASSERT_EQ(Load("en"), "Hello");
    // Only a load reads the working copy, and a load of a changed copy says so: the line shows
    // whether the request loaded the default language again.
    const std::string mismatch = "The working copy " + WorkingPath("en").string() +
                                 " does not match the digest of the shipped file of en; the shipped file is copied "
                                 "again.";
    ASSERT_TRUE(Engine::Files::WriteAtomic(WorkingPath("en"), "Greeting = Hello again\n"));

    // The request for de ends at en, which is already active. It must still go through a full
    // load, unlike the direct request for en further down.
    service->Change("de");

    EXPECT_TRUE(Logged(Log(), "Selected Language de is not among active locales, resetting to default en.",
                       Engine::LogType::Warning));
    EXPECT_TRUE(Logged(Log(), mismatch));
    EXPECT_EQ(service->Get("Greeting", "<missing>"), "Hello");
    EXPECT_EQ(service->ActiveLanguage(), "en");
    EXPECT_FALSE(service->IsBusy);

    // The active language itself is not loaded again.
    Log().Clear();
    ASSERT_TRUE(Engine::Files::WriteAtomic(WorkingPath("en"), "Greeting = Hello once more\n"));
    service->Change("en");
    // The missing log line is the real proof here. The text would be Hello either way, because a
    // reload would notice the changed copy and restore the shipped one.
    EXPECT_FALSE(Logged(Log(), mismatch));
    EXPECT_EQ(service->Get("Greeting", "<missing>"), "Hello");
}

TEST_F(DefaultLocalizeServiceTest, LookUpsNeverFallBackToAnotherLanguage) {
    Ship("tr", "Greeting = Merhaba\n");
    Ship("en", "Greeting = Hello\nOnlyEnglish = English text\n");
    Load("tr");

    std::string text = "stale";
    // Here a lookup sees the loaded language only: OnlyEnglish exists in the en file, yet it is
    // not found while tr is active, and the output is cleared.
    EXPECT_FALSE(service->TryGet("OnlyEnglish", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(service->Get("OnlyEnglish", "fallback"), "fallback");
    EXPECT_TRUE(service->TryGet("Greeting", text));
    EXPECT_EQ(text, "Merhaba");
}

TEST_F(DefaultLocalizeServiceTest, EachLoadReplacesTheTexts) {
    Ship("en", "Greeting = Hello\nOnlyEnglish = English text\n");
    Load("en");
    // The same service is used on purpose. A key that exists only in English must vanish, which
    // shows that the second load replaces the map and does not merge into it.
    service->Change("tr");
    EXPECT_EQ(service->Get("Greeting", ""), "Merhaba");
    EXPECT_FALSE(service->Translations().contains("OnlyEnglish"));
}

} // namespace
} // namespace QuillmereGames::Localization
