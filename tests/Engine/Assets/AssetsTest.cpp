/*
 * Checks how JSON and text assets are found, converted to typed objects, shared and replaced. The
 * fixture writes a content folder with a manifest that maps resource paths and addresses to files,
 * and points the asset store at it. Tests load synchronously or asynchronously and compare
 * pointers as well as values, since loads of one name are meant to share one instance.
 * Asynchronous loads need two steps in order: the workers finish, then a frame runs and completes
 * the results.
 */
#include "Engine/Assets/Assets.h"

#include <chrono>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Files.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

namespace Engine {
namespace {

// The typed form used by the tests. Each file in the fixture has its own sceneId, so the value
// tells which file was read.
struct SampleConfig {
    int sceneId = 0;
    std::string name;
};

// Found by the JSON library through the argument's namespace. Both keys are required: at() throws
// when one is absent and get_to() throws on a wrong type, which is how a record fails to convert.
void from_json(const nlohmann::json& json, SampleConfig& config) {
    json.at("sceneId").get_to(config.sceneId);
    json.at("name").get_to(config.name);
}

using namespace std::chrono_literals;

class AssetsTest : public RuntimeFixture {
protected:
    // The manifest text is cut open to insert an absolute path, which is known only at run time.
    // Two resource entries and one address point at a file outside the content folder.
    void SetUp() override {
        RuntimeFixture::SetUp();
        root = temp / "content";
        Write("manifest.json", R"({
            "resources": {"Config/GameConfig": "Config/GameConfig.json", "Escape": "../outside.json",
                          "Absolute": ")" +
                                   (temp / "outside.json").string() + R"("},
            "addresses": {"LevelDatas/Level 1": "Levels/Level1.json", "Bad": "../outside.json"}
        })");
        Write("Config/GameConfig.json", R"({"sceneId": 1, "name": "game"})");
        Write("Levels/Level1.json", R"({"sceneId": 7, "name": "level one"})");
        // Valid JSON whose sceneId has the wrong type, so it can be read raw but not converted;
        // the next file already fails to parse.
        Write("Config/Broken.json", R"({"sceneId": "not a number", "name": "x"})");
        Write("Config/NotJson.json", "{ this is not json");
        Write("Direct.json", R"({"sceneId": 3, "name": "direct"})");
        // This file really exists, so when a path leading to it reads as empty, the path was
        // refused and the file was not merely absent.
        ASSERT_TRUE(Files::WriteAtomic(temp / "outside.json", std::string_view(R"({"sceneId": 9, "name": "secret"})")));
        Assets::SetContentRoot(root);
    }

    /// Lets the workers finish, then runs the frame in which their results complete.
    static void FinishLoads() {
        // Fails if the workers are still busy after ten seconds, so a stuck load is reported here
        // and not as a wrong value later.
        ASSERT_TRUE(Tasks::WaitIdle(10s));
        Step();
    }

    // The path is relative to the content folder. A failed assertion leaves only this helper, not
    // the test that called it.
    void Write(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(Files::WriteAtomic(root / relative, text));
    }

    Testing::TempFolder temp;
    std::filesystem::path root;
};

TEST_F(AssetsTest, LoadingTwiceGivesTheSameSharedObject) {
    auto first = Assets::Load<SampleConfig>("Config/GameConfig");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneId, 1);
    // The loaded object is not const and is shared, so a change made through one pointer is seen
    // by later loads.
    first->sceneId = 2; // what remote configuration does to a loaded asset
    auto second = Assets::Load<SampleConfig>("Config/GameConfig");
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(second->sceneId, 2);
}

TEST_F(AssetsTest, AddressesAndResourcePathsAreSeparateNames) {
    auto level = Assets::LoadByAddress<SampleConfig>("LevelDatas/Level 1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name, "level one");
    // The same text looked up in the other table finds nothing, in either direction.
    EXPECT_EQ(Assets::Load<SampleConfig>("LevelDatas/Level 1"), nullptr);
    EXPECT_EQ(Assets::LoadByAddress<SampleConfig>("Config/GameConfig"), nullptr);
}

// "Direct" is not in the manifest, so the name plus ".json" is tried in the content folder.
TEST_F(AssetsTest, ResourcePathWithoutManifestEntryIsTheJsonFileOfThatName) {
    auto direct = Assets::Load<SampleConfig>("Direct");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->name, "direct");
}

TEST_F(AssetsTest, MissingAssetsAreEmpty) {
    LogCapture log;
    EXPECT_EQ(Assets::Load<SampleConfig>("Config/Nothing"), nullptr);
    EXPECT_EQ(Assets::FindJson("Config/Nothing"), nullptr);
    EXPECT_EQ(Assets::LoadByAddress<SampleConfig>("LevelDatas/Level 999"), nullptr);
    // An absent asset is an ordinary answer, given as null without an error; compare the files
    // that exist but cannot be used.
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(AssetsTest, PathsThatLeaveTheContentFolderReadAsMissing) {
    // Four ways out of the folder: a leading "..", one in the middle that climbs past the root,
    // and manifest entries that are relative or absolute. Config/../../outside, for example,
    // becomes outside.json beside the content folder.
    for (const char* path : {"../outside", "Config/../../outside", "Escape", "Absolute"}) {
        EXPECT_EQ(Assets::FindJson(path), nullptr) << path;
    }
    EXPECT_EQ(Assets::FindJson((temp / "outside").string()), nullptr);
    EXPECT_EQ(Assets::FindJsonByAddress("Bad"), nullptr);
}

TEST_F(AssetsTest, PutReplacesTheRecordAndTheTypedInstance) {
    // Keeping this pointer leaves the old instance alive, so the new one cannot happen to get the
    // same memory and the pointer comparison below is sound.
    auto before = Assets::Load<SampleConfig>("Config/GameConfig");
    ASSERT_NE(before, nullptr);
    Assets::Put("Config/GameConfig", {{"sceneId", 5}, {"name", "replaced"}});
    auto after = Assets::Load<SampleConfig>("Config/GameConfig");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after.get(), before.get());
    EXPECT_EQ(after->sceneId, 5);
    EXPECT_EQ((*Assets::FindJson("Config/GameConfig"))["name"], "replaced");
}

TEST_F(AssetsTest, PutAddressAndRemove) {
    Assets::PutAddress("LevelDatas/Level 2", {{"sceneId", 8}, {"name", "two"}});
    auto level = Assets::LoadByAddress<SampleConfig>("LevelDatas/Level 2");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->sceneId, 8);
    Assets::Remove("Config/GameConfig");
    EXPECT_EQ(Assets::Load<SampleConfig>("Config/GameConfig"), nullptr);
}

TEST_F(AssetsTest, RecordThatDoesNotConvertIsEmptyAndLogged) {
    LogCapture log;
    EXPECT_EQ(Assets::Load<SampleConfig>("Config/Broken"), nullptr);
    auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for a prefix; the
    // converter's own words follow it.
    EXPECT_EQ(errors[0].rfind("Asset 'Config/Broken' could not be read: ", 0), 0u) << errors[0];
    EXPECT_NE(Assets::FindJson("Config/Broken"), nullptr); // the raw record is still there
}

TEST_F(AssetsTest, FileThatIsNotJsonIsEmptyAndLogged) {
    LogCapture log;
    EXPECT_EQ(Assets::FindJson("Config/NotJson"), nullptr);
    EXPECT_TRUE(log.Contains("Asset file is not valid JSON: " + (root / "Config/NotJson.json").string()));
}

TEST_F(AssetsTest, AssetFileThatCannotBeReadIsEmptyAndLogged) {
    // A folder that bears the name of the asset file: something is there, so it is logged as
    // unreadable instead of passing as missing.
    ASSERT_TRUE(Files::CreateFolder(root / "Folder.json"));
    LogCapture log;
    EXPECT_EQ(Assets::FindJson("Folder"), nullptr);
    EXPECT_TRUE(
        log.Contains("Asset file cannot be read: Cannot read " + (root / "Folder.json").string() + ": it is a folder"));
}

TEST_F(AssetsTest, ResetForgetsInMemoryRecords) {
    Assets::Put("Generated", {{"sceneId", 1}, {"name", "g"}});
    ProcessState::ResetAll();
    // The root is set again after the reset, so the last check shows that files on disk are found
    // while the record that was only put in memory is gone.
    Assets::SetContentRoot(root);
    EXPECT_EQ(Assets::FindJson("Generated"), nullptr);
    EXPECT_NE(Assets::FindJson("Config/GameConfig"), nullptr);
}

// One asynchronous load: which table the key belongs to, and whether a non-null result is
// expected. Its name becomes part of the test's name.
struct AsyncCase {
    const char* name;
    bool byAddress;
    const char* key;
    bool present;
};

// GoogleTest calls this to print the parameter; without it the struct would be shown as raw bytes.
void PrintTo(const AsyncCase& param, std::ostream* out) {
    *out << param.name;
}

// Runs each case through an asynchronous and a synchronous load of the same key, so the two can be
// held against each other.
class AssetsAsyncTest : public AssetsTest, public ::testing::WithParamInterface<AsyncCase> {
protected:
    static std::shared_ptr<AsyncResult<std::shared_ptr<SampleConfig>>> StartLoad(const AsyncCase& param) {
        return param.byAddress ? Assets::LoadByAddressAsync<SampleConfig>(param.key)
                               : Assets::LoadAsync<SampleConfig>(param.key);
    }
    static std::shared_ptr<SampleConfig> LoadNow(const AsyncCase& param) {
        return param.byAddress ? Assets::LoadByAddress<SampleConfig>(param.key) : Assets::Load<SampleConfig>(param.key);
    }
};

// Between the wait and the step the workers are done, yet the result must still be open. An asset
// that is absent or does not convert still counts as a successful load whose result is null, so
// callers have to check the pointer and not only the status.
TEST_P(AssetsAsyncTest, CompletesInALaterFrameWithWhatTheSynchronousLoadGives) {
    const auto& param = GetParam();
    auto result = StartLoad(param);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->IsDone());
    ASSERT_TRUE(Tasks::WaitIdle(10s));
    EXPECT_FALSE(result->IsDone()) << "completes only on the main thread, in a frame";
    Step();
    ASSERT_TRUE(result->IsDone());
    ASSERT_TRUE(result->Succeeded());
    if (param.present) {
        ASSERT_NE(result->Result(), nullptr);
        // The same instance, not just equal values: the later synchronous load is given what the
        // asynchronous one made.
        EXPECT_EQ(result->Result().get(), LoadNow(param).get());
    } else {
        EXPECT_EQ(result->Result(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, AssetsAsyncTest,
                         ::testing::Values(AsyncCase{"ResourcePath", false, "Config/GameConfig", true},
                                           AsyncCase{"Address", true, "LevelDatas/Level 1", true},
                                           AsyncCase{"FileWithoutManifestEntry", false, "Direct", true},
                                           AsyncCase{"MissingResource", false, "Config/Nothing", false},
                                           AsyncCase{"MissingAddress", true, "LevelDatas/Level 999", false},
                                           AsyncCase{"DoesNotConvert", false, "Config/Broken", false},
                                           AsyncCase{"NotJson", false, "Config/NotJson", false},
                                           AsyncCase{"LeavesTheContentFolder", false, "../outside", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsTest, AsyncLoadGivesTheInstanceAlreadyLoadedAndStillCompletesLater) {
    auto loaded = Assets::Load<SampleConfig>("Config/GameConfig");
    ASSERT_NE(loaded, nullptr);
    loaded->sceneId = 42; // written into the shared instance, as remote configuration does
    auto result = Assets::LoadAsync<SampleConfig>("Config/GameConfig");
    // Even an instance already at hand is not given at once, so callers see the same order of
    // events whether or not the asset was loaded before.
    EXPECT_FALSE(result->IsDone());
    FinishLoads();
    ASSERT_TRUE(result->IsDone());
    EXPECT_EQ(result->Result().get(), loaded.get());
    EXPECT_EQ(result->Result()->sceneId, 42);
}

// Both loads start before either has finished, so this covers two requests under way together,
// which must still end with a single instance.
TEST_F(AssetsTest, AsyncLoadsOfOnePathShareOneInstance) {
    auto first = Assets::LoadAsync<SampleConfig>("Config/GameConfig");
    auto second = Assets::LoadAsync<SampleConfig>("Config/GameConfig");
    FinishLoads();
    ASSERT_NE(first->Result(), nullptr);
    EXPECT_EQ(first->Result().get(), second->Result().get());
    EXPECT_EQ(first->Result().get(), Assets::Load<SampleConfig>("Config/GameConfig").get());
}

// Records how far its routine has come, so that the test can look at it between frames.
struct ConfigLoader : Component {
    std::shared_ptr<SampleConfig> config;
    std::shared_ptr<SampleConfig> missing;
    bool finished = false;

    // The loads run one after the other: the second is not requested until the first has completed
    // and resumed the routine.
    Routine LoadBoth() {
        config = co_await Assets::LoadAsync<SampleConfig>("Config/GameConfig");
        missing = co_await Assets::LoadByAddressAsync<SampleConfig>("LevelDatas/Level 999");
        finished = true;
    }
};

TEST_F(AssetsTest, ARoutineAwaitsAnAsyncLoad) {
    auto* loader = Object::Create("loader")->AddComponent<ConfigLoader>();
    // Given a value beforehand, so that null at the end shows that the routine assigned the empty
    // result.
    loader->missing = std::make_shared<SampleConfig>();
    loader->StartRoutine(loader->LoadBoth());
    EXPECT_EQ(loader->config, nullptr);
    FinishLoads();
    ASSERT_NE(loader->config, nullptr);
    EXPECT_EQ(loader->config.get(), Assets::Load<SampleConfig>("Config/GameConfig").get());
    // The first round completes one load and resumes the routine, which then waits for the second;
    // hence the second call to FinishLoads.
    EXPECT_FALSE(loader->finished);
    FinishLoads();
    EXPECT_TRUE(loader->finished);
    EXPECT_EQ(loader->missing, nullptr);
}

TEST_F(AssetsTest, TextResourcesAndTheResourcePathsOfAFolder) {
    // Replaces the fixture's manifest, and setting the root again makes the new one count.
    // "TerrainDatasOld" is there to show that the trailing slash in a folder query keeps out names
    // that merely begin alike.
    Write("manifest.json", R"({
        "resources": {"VersionCode": "VersionCode.txt", "TerrainDatas/Terrain 1": "T/1.json",
                      "TerrainDatas/Terrain 2": "T/2.json", "TerrainDatasOld/Terrain 3": "T/3.json",
                      "Gone": "Gone.txt"}
    })");
    Write("VersionCode.txt", "412\n");
    Assets::SetContentRoot(root);

    // Text is returned as stored, including the line break at its end.
    EXPECT_EQ(Assets::LoadText("VersionCode"), "412\n");
    EXPECT_FALSE(Assets::LoadText("Gone").has_value()); // listed, but no file
    EXPECT_FALSE(Assets::LoadText("Unlisted").has_value());
    Assets::PutText("Notes/One", "first");
    EXPECT_EQ(Assets::LoadText("Notes/One"), "first");

    // The terrain files were not written, so the list comes from the names alone and does not need
    // the files to exist.
    EXPECT_EQ(Assets::ResourcePathsUnder("TerrainDatas/"),
              (std::vector<std::string>{"TerrainDatas/Terrain 1", "TerrainDatas/Terrain 2"}));
    // The list follows changes in memory: a put record joins the manifest's names, and a removed
    // one drops out although the manifest still has it.
    Assets::Put("TerrainDatas/Terrain 3", nlohmann::json::object());
    Assets::Remove("TerrainDatas/Terrain 1");
    EXPECT_EQ(Assets::ResourcePathsUnder("TerrainDatas/"),
              (std::vector<std::string>{"TerrainDatas/Terrain 2", "TerrainDatas/Terrain 3"}));
    EXPECT_TRUE(Assets::ResourcePathsUnder("Nothing/").empty());
}

} // namespace
} // namespace Engine
