/*
 * Checks the import side of localization: file digests, the parsing of tab-separated sheets into
 * texts by key and language code, and RawDataStore, which fills itself from several sheets. Sheet
 * tests pass text straight to the parser, while digest and import tests write real files into
 * temporary folders. Problems in a sheet do not stop the parse; they are logged, so the tests
 * compare both the resulting map and the captured messages.
 */
#include "UI/Localization/DataUtility.h"

#include <gtest/gtest.h>

#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "LocalizationTestSupport.h"
#include "Support/TempFolder.h"
#include "UI/Localization/BaseDataStore.h"
#include "UI/Localization/LanguageConfig.h"

namespace QuillmereGames::Localization {
namespace {

using Texts = std::map<std::string, std::string>;

class DataUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ProcessState::ResetAll(); }
    void TearDown() override { Engine::ProcessState::ResetAll(); }

    // Every call parses into an empty map, so two calls in one test cannot see each other's keys.
    // The log capture, however, is shared and keeps the messages of earlier calls.
    DataStoreMap Sheet(std::string_view text, bool onlyActive = false) {
        DataStoreMap output;
        DataUtility::ParseSheet(text, '\t', onlyActive, output, config);
        return output;
    }

    LanguageConfig config = LocalizationTesting::TestConfig().get<LanguageConfig>();
    Engine::LogCapture log;
};

TEST_F(DataUtilityTest, Md5IsLowercaseHexOfTheFileBytes) {
    Testing::TempFolder folder;
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "abc.txt", "abc"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "empty.txt", ""));

    EXPECT_EQ(DataUtility::Md5(folder / "abc.txt"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(DataUtility::Md5(folder / "empty.txt"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(DataUtility::Md5(folder / "missing.txt"), "");
    // A folder gives an empty string, as a missing file does. An empty file is different: it has a
    // real digest, so callers can tell it from a failed read.
    EXPECT_EQ(DataUtility::Md5(folder.Path()), "");
}

TEST_F(DataUtilityTest, SheetRowsMapKeysToTextsByLanguageCode) {
    // An empty cell is kept as an empty text (Empty has en ""), while a row that ends early gets
    // no entry for the missing column (Short has no tr). The carriage return before the line feed
    // must not end up in the last text.
    auto data = Sheet("Key\tEnglish\tTurkish\nHello\tHello\tMerhaba\nEmpty\t\tBoş\r\nShort\tOnly English\n");
    EXPECT_EQ(data.at("Hello"), (Texts{{"en", "Hello"}, {"tr", "Merhaba"}}));
    EXPECT_EQ(data.at("Empty"), (Texts{{"en", ""}, {"tr", "Boş"}}));
    EXPECT_EQ(data.at("Short"), (Texts{{"en", "Only English"}}));
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(DataUtilityTest, BadHeaderFieldsAndRepeatedKeysAreReportedAndSkipped) {
    // Dropping the Klingon and second English columns must not shift the ones after them: the
    // fifth cell of row A, a-tr, still lands under tr. The second A row is skipped as a whole, so
    // the first text stays.
    auto data = Sheet("Key\tEnglish\tKlingon\tEnglish\tTurkish\nA\ta-en\ta-kl\ta-en2\ta-tr\nA\tagain\nB\tb\n");
    EXPECT_EQ(data.at("A"), (Texts{{"en", "a-en"}, {"tr", "a-tr"}}));
    EXPECT_EQ(data.at("B"), (Texts{{"en", "b"}}));
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              (std::vector<std::string>{"Klingon title is not a valid language.", "English title not unique.",
                                        "A key not unique."}));
}

TEST_F(DataUtilityTest, AHeaderWithoutLanguagesMakesTheNextRowTheHeader) {
    // The first row names no known language, so it is passed over and the columns are taken from
    // the second row.
    auto data = Sheet("Notes\tnothing here\nKey\tTurkish\nA\ta-tr\n");
    EXPECT_EQ(data.size(), 1u);
    EXPECT_EQ(data.at("A"), (Texts{{"tr", "a-tr"}}));
}

TEST_F(DataUtilityTest, OnlyActiveLanguagesLeavesInactiveColumnsOut) {
    // German is a known locale but inactive. With the flag set its column is reported like an
    // unknown title; without the flag, as in the last check, it is read.
    auto data = Sheet("Key\tEnglish\tGerman\nA\ta-en\ta-de\n", true);
    EXPECT_EQ(data.at("A"), (Texts{{"en", "a-en"}}));
    EXPECT_TRUE(log.Contains("German title is not a valid language."));
    EXPECT_EQ(Sheet("Key\tEnglish\tGerman\nA\ta-en\ta-de\n").at("A"), (Texts{{"en", "a-en"}, {"de", "a-de"}}));
}

TEST_F(DataUtilityTest, RawDataStoreImportsItsSheetsInOrder) {
    Testing::TempFolder content;
    Engine::Assets::SetContentRoot(content.Path());
    ASSERT_TRUE(Engine::Files::WriteAtomic(content / "Sheets" / "one.tsv", "Key\tEnglish\nA\tfrom one\n"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(content / "Sheets" / "two.tsv", "Key\tTurkish\nA\tikiden\nB\tiki\n"));
    RawDataStore store;
    // The old entry must be gone after the import, which shows that new data replaces the store's
    // contents instead of being merged into them.
    store.Data = {{"Old", {{"en", "gone"}}}};
    // Empty entries between commas are skipped, and the path that leaves the content folder is
    // refused without stopping the import, so two.tsv is still read.
    store.importPaths = "Sheets/one.tsv,,../outside.tsv,Sheets/two.tsv,";

    store.Import(config);

    // Keys must be unique across the sheets of one import, not just within a sheet. A was taken by
    // one.tsv, so its Turkish text from two.tsv is dropped and not added beside the English one.
    EXPECT_EQ(store.Data, (DataStoreMap{{"A", {{"en", "from one"}}}, {"B", {{"tr", "iki"}}}}));
    EXPECT_TRUE(log.Contains("A key not unique."));
    EXPECT_TRUE(log.Contains("Cannot import ../outside.tsv: not a path inside the content folder."));

    store.importPaths = ",";
    // A list that holds no path leaves the two existing keys in place; emptying the store takes an
    // explicit Delete.
    store.Import(config);
    EXPECT_EQ(store.Data.size(), 2u);
    store.Delete();
    EXPECT_TRUE(store.Data.empty());
}

TEST_F(DataUtilityTest, DataStoresReadTheirAssetForm) {
    auto store = nlohmann::json{{"importPaths", "a.tsv,b.tsv"}, {"Data", {{"K", {{"en", "k"}}}}}}.get<RawDataStore>();
    EXPECT_EQ(store.ImportPaths(), (std::vector<std::string>{"a.tsv", "b.tsv"}));
    EXPECT_EQ(store.Data.at("K").at("en"), "k");
    // Writing the store and reading it back must keep the texts, since the asset form is the way
    // they are stored.
    nlohmann::json back = store;
    EXPECT_EQ(back.get<RawDataStore>().Data, store.Data);
}

} // namespace
} // namespace QuillmereGames::Localization
