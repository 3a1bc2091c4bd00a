// Checks of the shipped language content: the language files, their digests in the configuration
// and the consent prompt's data store.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Files.h"
#include "Foundation/Modules/QZUtility.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"
#include "UI/Localization/BaseDataStore.h"
#include "UI/Localization/DataUtility.h"
#include "UI/Localization/DefaultLocalizeService.h"
#include "UI/Localization/LanguageConfig.h"
#include "UI/Localization/LanguageFile.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::Localization {
namespace {

// One language file as read from disk. The key list keeps file order, so two files can be compared
// entry by entry, while the map serves lookups by key. A repeated key appears twice in the list,
// but the map keeps its first text.
struct ShippedFile {
    std::vector<std::string> keys;
    LanguageFile::Translations texts;
};

class LanguageContentTest : public RuntimeFixture {
protected:
    // The base fixture is set up before the configuration is loaded. A failed assertion here makes
    // the framework skip the test body, so the tests may use the configuration pointer without
    // checking it again.
    void SetUp() override {
        RuntimeFixture::SetUp();
        config = QZUtility::LoadConfig<LanguageConfig>();
        ASSERT_NE(config, nullptr);
    }

    static std::filesystem::path Shipped(const std::string& code) {
        return Engine::DataFolder::StreamingAssetsPath() / "Languages" / (code + ".txt");
    }

    /// The file's keys in order; every line that is not an entry must be free of "=".
    static ShippedFile Read(const std::string& code) {
        // Stricter than ParseLine, which drops whatever character stands on each side of the sign:
        // "ab=cd" parses as key "a" with text "d". Here the key must be ASCII letters, digits or
        // underscores starting with a letter, there must be one space on each side of "=", and the
        // text may not begin with white space.
        static const std::regex entry(R"(^[A-Za-z][A-Za-z0-9_]* = \S.*$)");
        ShippedFile file;
        auto bytes = Engine::Files::ReadAll(Shipped(code));
        EXPECT_TRUE(bytes.has_value()) << code;
        // This string owns the bytes that the view below walks over, so it has to live until the
        // loop ends. A file that could not be read has already failed the expectation and
        // continues as empty text.
        const std::string whole = bytes.value_or("");
        std::string_view rest = whole;
        // The loop cuts at LF alone, so a CR would stay at the end of a line and become part of
        // its text.
        EXPECT_EQ(rest.find('\r'), std::string_view::npos) << code;
        int number = 0;
        while (!rest.empty()) {
            // The last line may lack a final LF. Then the search gives npos, substr takes the
            // whole remainder and the view is emptied. Otherwise the LF goes too: for "a\nb" the
            // end is 1, two characters are removed and "b" is left.
            auto end = rest.find('\n');
            std::string line(rest.substr(0, end));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            // Counts from 1 and before the skip below, so titles and blank lines count too and the
            // failure message gives the position an editor shows.
            ++number;
            if (line.find('=') == std::string::npos) {
                continue;
            }
            // Expectations rather than assertions, so the loop goes on and one run reports all the
            // bad lines of a file.
            EXPECT_TRUE(std::regex_match(line, entry)) << code << ".txt line " << number << ": " << line;
            auto parsed = LanguageFile::ParseLine(line);
            EXPECT_EQ(parsed.kind, LanguageLineKind::Entry) << line;
            // Has to come before the emplace, after which the key would be present in any case.
            EXPECT_FALSE(file.texts.contains(parsed.key)) << code << ".txt repeats " << parsed.key;
            file.keys.push_back(parsed.key);
            file.texts.emplace(parsed.key, parsed.text);
        }
        return file;
    }

    // Collects the markers of a text, such as "%x%" or "{0}". A multiset ignores their order,
    // which a translation may change, but keeps their number: "{0} of %x%" equals "%x%: {0}",
    // while "%x% %x%" differs from "%x%". Upper-case names such as "%X%" do not match the pattern
    // and are not counted.
    static std::multiset<std::string> Placeholders(const std::string& text) {
        static const std::regex placeholder(R"(%[a-z]+%|\{[0-9]+\})");
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
             ++it) {
            found.insert(it->str());
        }
        return found;
    }

    std::shared_ptr<LanguageConfig> config;
};

// Compares the key lists as vectors, so the same keys in another order fail as well. The
// placeholder check then catches a translation that lost or gained a marker.
TEST_F(LanguageContentTest, EveryLanguageHasTheSameKeysInKeyEqualsTextLines) {
    const auto english = Read("en");
    // A lower bound on the reference file. Without it, files that all read as empty would have
    // equal key lists and pass.
    EXPECT_GE(english.keys.size(), 200u);
    for (const Locale* locale : config->ActiveLocales()) {
        const auto file = Read(locale->Identifier.Code);
        EXPECT_EQ(file.keys, english.keys) << locale->Identifier.Code;
        for (const auto& [key, text] : file.texts) {
            EXPECT_EQ(Placeholders(text), Placeholders(english.texts.at(key))) << locale->Identifier.Code << " " << key;
        }
    }
}

// Checks both directions: each active language has a matching digest, and no digest is left over
// for a language that is not active.
TEST_F(LanguageContentTest, TheConfigurationHoldsTheDigestOfEveryShippedFile) {
    std::set<std::string> active;
    for (const Locale* locale : config->ActiveLocales()) {
        active.insert(locale->Identifier.Code);
    }
    // The expected set is written out, so switching a language on or off in the configuration
    // fails here until this list is changed too.
    EXPECT_EQ(active, (std::set<std::string>{"en", "tr"}));
    for (const auto& code : active) {
        // An assertion, because at() on the next line throws when the code is missing.
        ASSERT_TRUE(config->Md5Hashes.contains(code)) << code;
        EXPECT_EQ(config->Md5Hashes.at(code), DataUtility::Md5(Shipped(code)))
            << code << ".txt changed: put its new digest into Config/LanguageConfig.json";
    }
    // The loop has found a digest for each active code, so equal sizes leave no room for further
    // entries.
    EXPECT_EQ(config->Md5Hashes.size(), active.size());
}

TEST_F(LanguageContentTest, TheShippedConfigurationPassesValidationUnchanged) {
    // Validation runs on a copy, which leaves the loaded values to compare with. A setting that
    // validation had to correct would show up as a difference even with an empty error text.
    LanguageConfig checked = *config;
    checked.Validate();
    EXPECT_EQ(checked.validationError, "");
    EXPECT_EQ(checked.DefaultLanguageCode, config->DefaultLanguageCode);
    EXPECT_EQ(checked.ActiveLocaleSettings, config->ActiveLocaleSettings);
    EXPECT_TRUE(config->IsActiveCode(config->DefaultLanguageCode));
    EXPECT_FALSE(config->DefaultFont.empty());
}

TEST_F(LanguageContentTest, EveryKeyTheGameLooksUpHasAText) {
    // Written out by hand: a key that the game starts to look up is covered once it is added here.
    std::vector<std::string> keys = {
        "InGame_TapToZoom",
        "InGame_DragAndAim",
        "InGame_ReleaseToShoot",
        "InGame_Level",
        "InGame_Stage",
        "InGame_LevelLeft",
        "InGame_ActivateTrap",
        "InGame_ProtectYourself",
        "InGame_ProtectAnimal",
        "InGame_Boss",
        "General_Reward",
        "General_Claim",
        "General_RwNotReady",
        "LevelLoading_Tip",
        "MainMenu_Target",
        "MainMenu_Type",
        "MainMenu_Sex",
        "MainMenu_Sex_Male",
        "MainMenu_Sex_Female",
        "MainMenu_Weight",
        "MainMenu_Frenzy",
        "MainMenu_HuntThemAll",
        "MainMenu_BossLevel",
        "MainMenu_SaveTheGirl",
        "MainMenu_HuntHSM",
        "Armory_UnlockLevel",
        "Armory_Select",
        "Armory_Selected",
        "Store_Owned",
        "Lootbox_Free",
        "Trophies_Hunt",
        "Win_DinosaurusKilled",
        "Missions_Refresh",
        "Missions_Collected",
        "Missions_RefreshTimeH",
        "Missions_RefreshTimeD",
        "Safari_Bounty",
        "Safari_NewBounty",
        "Archivement_GoldChest",
        "Archivement_GoldChicken",
        "Archivement_PiercingShot",
        "Archivement_Hawk",
        "Archivement_Trap",
        "FatalShoot_Brain",
        "FatalShoot_Heart",
        "FatalShoot_Lung",
        "FatalShoot_Default",
        "ThanksForDownloading",
        "NativeConsentParagraph",
        "DataConsentParagraph",
        "DataConsentCheck",
        "DataConsentCheckPP",
        "DataConsentCheckToS",
        "ConfirmAndPlay",
        "OK",
    };
    // Each name stands for two keys, a title and a description: "Bear" gives "Animal_Bear" and
    // "AnimalInfo_Bear".
    const char* species[] = {
        "Bear",
        "Boar",
        "Chicken",
        "Comodo",
        "Crocodile",
        "Deer",
        "Elephant",
        "Fox",
        "Giraffe",
        "Goat",
        "Hippo",
        "Hyena",
        "IndianElephant",
        "Leopard",
        "Lion",
        "Lioness",
        "Moose",
        "Rabbit",
        "Rhino",
        "Sheep",
        "Tiger",
        "Warthog",
        "Wolf",
        "Zebra",
        "Wildbeast",
        "BlackBear",
        "All",
        "Snake",
        "Ostrich",
        "Panther",
        "Dilophosaurus",
        "Mammoth",
        "Pteranodon",
        "Rex",
        "SaberTooth",
        "Stegosaurus",
        "Triceratops",
        "Velociraptor",
        "CrocodileRare",
        "DeerRare",
        "IndianElephantRare",
        "GiraffeRare",
        "LionRare",
    };
    for (const char* name : species) {
        // The prefix is turned into a std::string first because two C strings cannot be joined
        // with "+".
        keys.push_back(std::string("Animal_") + name);
        keys.push_back(std::string("AnimalInfo_") + name);
    }
    for (const Locale* locale : config->ActiveLocales()) {
        const auto file = Read(locale->Identifier.Code);
        for (const auto& key : keys) {
            EXPECT_TRUE(file.texts.contains(key)) << locale->Identifier.Code << " lacks " << key;
        }
    }
}

TEST_F(LanguageContentTest, TheConsentStoreIsItsSheetAndAgreesWithTheLanguageFiles) {
    auto store = Engine::Assets::Load<RawDataStore>("Config/Localization/DataConsentDataStore");
    ASSERT_NE(store, nullptr);
    // Importing into a copy and comparing it with the loaded store shows whether the stored data
    // still equals what an import yields.
    RawDataStore imported = *store;
    // Created before the import, so that errors logged by it are captured.
    Engine::LogCapture log;
    imported.Import(*config);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
    EXPECT_EQ(imported.Data, store->Data);
    EXPECT_EQ(store->Data.size(), 8u);

    for (const Locale* locale : config->ActiveLocales()) {
        const auto file = Read(locale->Identifier.Code);
        for (const auto& [key, texts] : store->Data) {
            // Both at() calls throw when a language or key is absent, which also fails the test.
            EXPECT_EQ(texts.at(locale->Identifier.Code), file.texts.at(key)) << key;
        }
    }
}

TEST_F(LanguageContentTest, TheGameStartsInTurkishOnATurkishDevice) {
    Testing::TempDataFolder data;
    // The device language has to be set before the service is injected, since the start language
    // is taken from it.
    Engine::Device::SetLanguage(Engine::SystemLanguage::Turkish);

    DefaultLocalizeService::InjectDefault();

    auto& module = *Polyglen::Instance();
    EXPECT_EQ(module.State().Value(), InitializationResult::Initialized);
    std::string text;
    ASSERT_TRUE(module.MainService()->TryGet("InGame_Level", text));
    // The text comes back with its placeholder unfilled; putting in the level is left to the
    // caller.
    EXPECT_EQ(text, "Seviye %x%");
    EXPECT_EQ(Polyglen::SpecialFont(), config->DefaultFont);
}

} // namespace
} // namespace QuillmereGames::Localization
