/*
 * Exercises the promotion module from its stored state to what it reports: choosing a promotion,
 * converting and repairing the stored address map, removing stale downloads, copying packaged
 * images, timing out, opening clicks and resolving video paths. Tests of the start author the
 * catalogue and the stored map first, because the start is where the map is read, cleaned and
 * written back; they then look at preferences, files and log lines. Relaunch gives a fresh process
 * state over the same data folder, so one test can play several launches.
 */
#include "Engagement/Heraldine/Heraldine.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "Engagement/Heraldine/HeraldineTestSupport.h"
#include "Engagement/Heraldine/HeraldineUtility.h"
#include "Engagement/Heraldine/MigrateToPersistentData.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/KeptAside.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Engine/Web/UrlOpener.h"
#include "Foundation/Runtime/TimeoutManager.h"
#include "Support/TempFolder.h"

namespace QuillmereGames::HeraldineModule {
namespace {

using HeraldineTesting::Promo;
using nlohmann::json;

class HeraldineTest : public HeraldineTesting::HeraldineFixture {};

/// The stored map text of images only.
std::string StoredImages(const AddressMap& images) {
    // Wraps the map in a default ModuleData and serialises it as the module does, so that expected
    // and stored text can be compared as strings.
    ModuleData data;
    data.images = images;
    return json(data).dump();
}

TEST_F(HeraldineTest, ChoosersTakeThePinnedOrMappedPromotionElseARandomOneWithTheirLine) {
    // The choosers work from the configuration alone, so the module is not started here.
    PutCatalogue({{"a", Promo("A", {})}, {"b", Promo("B", {})}}, "b");
    struct Case {
        const char* name;
        std::string pinned;
        std::optional<std::string> map; // none: GetPinnedPromo
        std::optional<std::string> title; // none: random
        std::string line;
    };
    const Case cases[] = {
        {"pinned present", "b", std::nullopt, "B", ""},
        {"pinned absent", "zz", std::nullopt, std::nullopt,
         "No promotion data found for pinned promo id zz. Selecting random."},
        {"pinned empty", "", std::nullopt, std::nullopt, "PinnedPromoId is invalid! Selecting random."},
        {"mapped present", "", "a", "A", ""},
        {"mapped absent", "", "zz", std::nullopt, "No promotion data found for zz. Selecting random."},
        {"map empty", "", "", std::nullopt, "Invalid map. Selecting random."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Changes the loaded configuration in place, so the pinned id given to PutCatalogue is
        // replaced before the first draw.
        Heraldine::Config()->CrossPromoData.PinnedPromoId = each.pinned;
        std::set<std::string> titles;
        Engine::LogCapture log;
        // Repeats the choice so that a random one shows both titles, while a pinned or mapped one
        // has to give the same title 40 times.
        for (int draw = 0; draw < 40; ++draw) {
            // Tests whether a map was given, not whether it is empty: the "map empty" case holds
            // an empty string and still goes to GetMappedPromo.
            const auto promo = each.map ? Heraldine::GetMappedPromo(*each.map) : Heraldine::GetPinnedPromo();
            ASSERT_TRUE(promo);
            titles.insert(promo->title);
        }
        if (each.title) {
            EXPECT_EQ(titles, std::set<std::string>{*each.title});
        } else {
            EXPECT_EQ(titles, (std::set<std::string>{"A", "B"})) << "both are drawn";
        }
        if (each.line.empty()) {
            EXPECT_TRUE(log.Entries().empty());
        } else {
            // Looks for the line without counting it, since every one of the 40 draws may log it.
            EXPECT_TRUE(log.Contains(LongshotTests::Line(each.line))) << each.line;
            EXPECT_EQ(log.Entries().front().type, Engine::LogType::Warning);
        }
    }
}

TEST_F(HeraldineTest, AnEmptyOrMissingCatalogueGivesNoPromotion) {
    // A catalogue that exists but has no entries is an error in each of the three choosers, and
    // they return nothing instead of some default promotion.
    PutCatalogue(json::object());
    Engine::LogCapture log;
    EXPECT_FALSE(Heraldine::GetPinnedPromo());
    EXPECT_FALSE(Heraldine::GetRandomPromo());
    EXPECT_FALSE(Heraldine::GetMappedPromo("a"));
    // The mapped chooser warns of the missing key and then draws from the empty list.
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 3u);
    EXPECT_TRUE(log.Contains(LongshotTests::Line("PromoData is empty!")));
    EXPECT_FALSE(Heraldine::CanShowCrossPromo());

    Engine::Runtime::ResetForTests();
    // With the asset gone after the reset there is no promotion data at all. That is logged as
    // null, which keeps it apart from the empty catalogue above.
    Engine::Assets::Remove("Config/HeraldineConfig");
    Engine::LogCapture missing;
    EXPECT_FALSE(Heraldine::GetPinnedPromo());
    EXPECT_TRUE(missing.Contains(LongshotTests::Line("PromoData is null!")));
}

TEST_F(HeraldineTest, TheEarlierMapLayoutIsConvertedOnce) {
    const std::string file = PlaceDownloaded("bytes");
    AddressMap earlier;
    earlier.Set("https://cdn.fernhollow.invalid/a.png", file);
    // The earlier layout stores the bare address map; the current one holds the same map as the
    // images member of ModuleData.
    Engine::Preferences::SetString(Heraldine::PersistentDataKey, json(earlier).dump());

    Migrations::Apply();
    EXPECT_EQ(Engine::Preferences::GetInt(MigrateToPersistentData::DoneKey), 1);
    EXPECT_EQ(Engine::Preferences::GetString(Heraldine::PersistentDataKey), StoredImages(earlier));

    // A second run leaves the key alone, whatever it holds.
    Engine::Preferences::SetString(Heraldine::PersistentDataKey, json(earlier).dump());
    Migrations::Apply();
    // The text is still in the earlier layout, which shows that DoneKey decides about the
    // conversion and not the shape of what is stored.
    EXPECT_EQ(Engine::Preferences::GetString(Heraldine::PersistentDataKey), json(earlier).dump());
}

TEST_F(HeraldineTest, AnUnreadableMapIsKeptAsideOnceAndTheStartGoesOnWithAnEmptyOne) {
    // Set once, before the loop: Relaunch keeps the preferences, so the migration stays marked as
    // done and the texts below reach the start unconverted.
    Engine::Preferences::SetInt(MigrateToPersistentData::DoneKey, 1);
    // Three ways to be unreadable: text that ends too early, a string where the array of keys
    // belongs, and two keys for one value, which would leave "b" without a path.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{\"images\": "},
        {"wrong type", R"({"images": {"m_keys": "a", "m_values": []}})"},
        {"arrays of two lengths", R"({"images": {"m_keys": ["a", "b"], "m_values": ["x"]}})"},
    };
    int kept = 0;
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Each case gets a fresh process state, while the copies kept aside by earlier cases stay
        // in the preferences.
        Relaunch();
        PutCatalogue({{"a", Promo("A", {})}});
        Engine::Preferences::SetString(Heraldine::PersistentDataKey, text);
        Engine::LogCapture log;
        ASSERT_EQ(Start(), InitializationResult::Initialized);
        // Kept copies are numbered from 1, so a later bad map gets a key of its own: the first
        // case expects number 1, the second 2 and the third 3.
        const std::string key = Engine::KeptAside::Name(Heraldine::CorruptPersistentDataKey, ++kept);
        EXPECT_EQ(Engine::Preferences::GetString(key), text);
        EXPECT_TRUE(log.ContainsPart(Utilities::Format(Heraldine::CorruptMapLine, key)));
        // The main key is rewritten with an empty map, which leaves the bad text under the
        // kept-aside key alone.
        EXPECT_EQ(Engine::Preferences::GetString(Heraldine::PersistentDataKey), json(ModuleData{}).dump());
    }
}

TEST_F(HeraldineTest, StaleImagesAreDeletedAndEntriesOutsideTheDataFolderAreNeverTouched) {
    Testing::TempFolder elsewhere;
    const auto outside = elsewhere / "outside.png";
    ASSERT_TRUE(Engine::Files::WriteAtomic(outside, "keep me"));
    // Lies directly in the data folder but has no GUID name, so it does not count as a download of
    // the module.
    const auto notGuid = Engine::DataFolder::Path() / "settings.png";
    ASSERT_TRUE(Engine::Files::WriteAtomic(notGuid, "keep me"));
    const std::string dataFolder = Engine::DataFolder::Path().string();

    // Plays the same map twice. An empty address in the catalogue makes the start log a line and
    // leave out the deletion of stale images, so stale.png is gone after the first pass but
    // survives the second.
    for (const bool emptyAddressListed : {false, true}) {
        SCOPED_TRACE(emptyAddressListed ? "an empty address listed" : "no empty address");
        Engine::Preferences::SetInt(MigrateToPersistentData::DoneKey, 1);
        const std::string kept = PlaceDownloaded("kept");
        const std::string stale = PlaceDownloaded("stale");
        AddressMap images;
        images.Set("https://cdn.fernhollow.invalid/kept.png", kept);
        images.Set("https://cdn.fernhollow.invalid/stale.png", stale);
        // The four entries from here on name no download: a path that climbs out through "..", an
        // absolute path to another folder, a file without a GUID name and a relative path.
        images.Set("https://cdn.fernhollow.invalid/up.png", dataFolder + "/../" + elsewhere.Path().filename().string() +
                                                                 "/outside.png");
        images.Set("https://cdn.fernhollow.invalid/abs.png", outside.string());
        images.Set("https://cdn.fernhollow.invalid/name.png", notGuid.string());
        images.Set("https://cdn.fernhollow.invalid/rel.png", "../x");
        Engine::Preferences::SetString(Heraldine::PersistentDataKey, StoredImages(images));
        std::vector<std::string> listed{"https://cdn.fernhollow.invalid/kept.png"};
        if (emptyAddressListed) {
            listed.emplace_back();
        }
        PutCatalogue({{"a", Promo("A", listed)}});

        Engine::LogCapture log;
        ASSERT_EQ(Start(), InitializationResult::Initialized);
        EXPECT_TRUE(Engine::Files::IsFile(kept));
        // File and map entry go together: both are removed or both stay. An entry without its
        // file, or a file no entry knows, would be a half-done cleanup.
        EXPECT_EQ(Engine::Files::IsFile(stale), emptyAddressListed);
        EXPECT_EQ(Heraldine::Data().images.Contains("https://cdn.fernhollow.invalid/stale.png"), emptyAddressListed);
        EXPECT_TRUE(Heraldine::Data().images.Contains("https://cdn.fernhollow.invalid/kept.png"));
        EXPECT_EQ(Engine::Files::ReadAll(outside), "keep me");
        EXPECT_EQ(Engine::Files::ReadAll(notGuid), "keep me");
        // These entries are dropped in both passes, whatever the catalogue lists. Just the entry
        // goes; the checks above show that the files named by it keep their content.
        for (const char* dropped : {"up", "abs", "name", "rel"}) {
            const std::string address = std::string("https://cdn.fernhollow.invalid/") + dropped + ".png";
            EXPECT_FALSE(Heraldine::Data().images.Contains(address)) << dropped;
            EXPECT_TRUE(log.ContainsPart("Download map entry for " + address + " dropped: ")) << dropped;
        }
        EXPECT_EQ(log.ContainsPart("Image url shouldn't be null or empty."), emptyAddressListed);
        // The module has been started in this pass, so the next one needs a new process state to
        // start it again.
        Relaunch();
    }
}

TEST_F(HeraldineTest, PackagedCopiesReplaceTheirAddressesAndAreCopiedOnceFromThePackage) {
    // The shipped catalogue and cache: two images ship with the app, one listed in two lists.
    Engine::LogCapture log;
    // PutCatalogue is not called here, so the catalogue and the packaged cache are those of the
    // shipped content.
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    const auto packaged = Engine::DataFolder::StreamingAssetsPath();
    const std::string archery = (packaged / "CrossPromo/archery-ridge-hr.jpg").string();
    const std::string angler = (packaged / "CrossPromo/tidewater-angler-mr.png").string();

    const auto& promos = Heraldine::CrossPromoData()->Promos;
    // After the start the lists hold paths of packaged files in place of web addresses, and the
    // same paths are the keys of the image map.
    EXPECT_EQ(promos.Find("archery")->hrImages, std::vector<std::string>{archery});
    EXPECT_EQ(promos.Find("archery")->mrImages[0], archery);
    EXPECT_EQ(promos.Find("fishing")->mrImages[0], angler);
    const auto& images = Heraldine::Data().images;
    ASSERT_EQ(images.Count(), 2u);
    for (const std::string& source : {archery, angler}) {
        const std::string* copy = images.Find(source);
        ASSERT_NE(copy, nullptr) << source;
        EXPECT_EQ(Engine::Files::ReadAll(*copy), Engine::Files::ReadAll(source));
    }
    // The archery image stands in both the hr and the mr list, yet two sources give two map
    // entries and two files: a repeated image is not copied again.
    EXPECT_EQ(DownloadedFiles().size(), 2u);
    EXPECT_FALSE(log.ContainsPart("Failed to load resource"));
}

TEST_F(HeraldineTest, AnUnreadablePackagedCacheIsEmpty) {
    Testing::TempFolder content;
    // The content root is shared by the whole process, so it is remembered here and put back at
    // the end for the tests that run later.
    const auto root = Engine::Assets::ContentRoot();
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"missing", std::nullopt}, {"not JSON", "{"}, {"wrong type", R"({"streamingAssets": []})"}}) {
        SCOPED_TRACE(name);
        Engine::DataFolder::Reset();
        Engine::Assets::SetContentRoot(content.Path());
        const auto file = HeraldineUtility::LocalCacheFile();
        (void)Engine::Files::Delete(file);
        // The "missing" case writes nothing, so after the delete above there is no file to read.
        // The result of that delete is ignored because there may have been nothing to remove.
        if (text) {
            ASSERT_TRUE(Engine::Files::WriteAtomic(file, *text));
        }
        Engine::LogCapture log;
        EXPECT_TRUE(HeraldineUtility::LoadLocalCache().streamingAssets.Empty());
        EXPECT_TRUE(log.ContainsPart("Failed to load resource: " + file.string() + "! "));
    }
    Engine::Assets::SetContentRoot(root);
}

TEST_F(HeraldineTest, TheSharedTimeoutReportsFirstAndTheFinishedStartReportsInitializedLater) {
    // The context other start-ups share has already run out when the module starts listening.
    const std::string context(TimeoutManager::InitializationContext);
    // A limit of zero seconds lets the context run out in the steps below, before the module is
    // initialized.
    TimeoutManager::Instance()->CreateContext(context, 0.0f);
    ASSERT_TRUE(Testing::StepUntil([&context] { return TimeoutManager::Instance()->HasTimedOut(context); }, 0.1));
    std::vector<InitializationResult> states;
    // Subscribed before Initialize so that the Initializing state is caught too. Calls flagged
    // init are left out, which keeps the list to changes of state.
    Heraldine::Instance().State().Subscribe([&states](bool init, const InitializationResult& state) {
        if (!init) {
            states.push_back(state);
        }
    });
    Heraldine::Instance().Initialize();
    remoteConfiguration->Initialize();
    // Checked before any further frame is run: the expired context is reported as a failure
    // straight away. The start itself goes on, and the list below expects Initialized after
    // FailedToInitialize, so listeners must accept a success that follows a failure.
    EXPECT_EQ(Heraldine::Instance().FailureReason(), FailureReason::Timeout);
    ASSERT_TRUE(Testing::StepUntil([] { return Heraldine::Instance().Ready(); }));
    EXPECT_EQ(states, (std::vector<InitializationResult>{InitializationResult::Initializing,
                                                         InitializationResult::FailedToInitialize,
                                                         InitializationResult::Initialized}));
}

TEST_F(HeraldineTest, AClickOpensOnlyThroughTheAddressOpener) {
    // The scheme decides in these cases: https and market addresses open, while javascript, file
    // and intent addresses do not.
    const std::pair<const char*, bool> cases[] = {{"https://games.fernhollow.invalid/a", true},
                                                  {"market://details?id=com.fernhollow.a", true},
                                                  {"javascript:alert(1)", false},
                                                  {"file:///etc/passwd", false},
                                                  {"intent://scan/#Intent;scheme=zxing;end", false}};
    for (const auto& [url, opens] : cases) {
        CrossPromo promo;
        promo.clickUrl = url;
        Heraldine::Click(promo);
        ASSERT_FALSE(Engine::UrlOpener::Requests().empty());
        // A refused address is recorded as a request as well, so Opened() is what tells the two
        // outcomes apart.
        EXPECT_EQ(Engine::UrlOpener::Requests().back().url, url);
        EXPECT_EQ(Engine::UrlOpener::Requests().back().Opened(), opens) << url;
    }
}

TEST_F(HeraldineTest, VideoPathsNameOnlyFilesOfTheirFolders) {
    CrossPromo promo;
    promo.title = "Rally";
    promo.localVideoPath = "CrossPromo/dust-trail-rally-loop.mp4";
    EXPECT_EQ(Heraldine::GetLocalVideoPath(promo),
              (Engine::DataFolder::StreamingAssetsPath() / promo.localVideoPath).string());
    // Each of these gives an empty path and a line. The last one starts inside the folder and
    // still leaves it: CrossPromo/.. is back at the root, and the second ".." goes above it.
    for (const char* bad : {"../secrets.mp4", "/etc/passwd", "a\\b.mp4", "CrossPromo/../../x.mp4"}) {
        promo.localVideoPath = bad;
        Engine::LogCapture log;
        EXPECT_EQ(Heraldine::GetLocalVideoPath(promo), "") << bad;
        EXPECT_TRUE(log.ContainsPart("is not a relative path inside the packaged-assets folder")) << bad;
    }
    // An empty path means that the promotion has no local video. It gets a line of its own with
    // the title, not the one for a malformed path.
    promo.localVideoPath = "";
    Engine::LogCapture log;
    EXPECT_EQ(Heraldine::GetLocalVideoPath(promo), "");
    EXPECT_TRUE(log.Contains(LongshotTests::Line("No local video promotion available for Rally")));
    EXPECT_EQ(Heraldine::GetVideoPath(promo), "");
    EXPECT_TRUE(log.Contains(LongshotTests::Line("No video promotion available for Rally")));
}

TEST_F(HeraldineTest, DownloadedFilesAreGuidNamedFilesDirectlyInTheDataFolder) {
    const std::string folder = Engine::DataFolder::Path().string();
    const std::string guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // Each row holds the path, whether it is asked about as a video, and the expected answer. The
    // video flag admits an extension: the GUID with .mp4 passes with the flag and fails without
    // it, while .m-4 fails even with it.
    const std::tuple<std::string, bool, bool> cases[] = {
        {folder + "/" + guid, false, true},
        {folder + "/" + guid + ".mp4", true, true},
        {folder + "/" + guid + ".mp4", false, false},
        {folder + "/" + guid + ".m-4", true, false},
        {folder + "/sub/" + guid, false, false},
        {folder + "/../" + guid, false, false},
        {guid, false, false},
        {folder + "/" + guid.substr(1), false, false},
        {folder + "\\" + guid, false, false},
        {folder + "/" + guid + std::string(1, '\0'), false, false},
    };
    // The remaining rows are near misses: a subfolder, a ".." step, no folder at all, 35
    // characters instead of 36, a backslash as separator, and a trailing NUL, which std::string
    // keeps as part of the path.
    for (const auto& [path, video, allowed] : cases) {
        EXPECT_EQ(Heraldine::IsDownloadedFile(path, video), allowed) << path;
    }
}

} // namespace
} // namespace QuillmereGames::HeraldineModule
