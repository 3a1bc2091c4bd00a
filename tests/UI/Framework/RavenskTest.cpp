/*
 * Tests the registry that mounts copies of screen templates, keeps them under a string key and
 * finds or unmounts them again. A mount loads a template through the loader, spawns the copy
 * inactive under the given parent or the UI root, and enters it under the type name or the name
 * asked for; an unmount takes the entry out and has the copy destroyed through the manager.
 * Entries do not notice when a copy is destroyed elsewhere: they stay until a lookup cleans them,
 * so tests check Keys and EntryCount next to the lookups. Destruction and async loads take effect
 * in a later frame, so it matters whether a check stands before or after a Step.
 */
#include "UI/Framework/Ravensk.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/RectTransform.h"
#include "FrameworkTestTypes.h"
#include "Support/RuntimeFixture.h"
#include "UI/Framework/AddressableUiLoader.h"
#include "UI/Framework/Extensions.h"
#include "UI/Framework/FrameworkErrors.h"
#include "UI/Framework/SimpleObjectManager.h"

namespace {

using namespace LongshotTests::Framework;
using Engine::Handle;
using Engine::Object;
using QuillmereGames::RavenskCore::AddressableUiLoader;
using QuillmereGames::RavenskCore::Controller;
using QuillmereGames::RavenskCore::MissingReferenceError;
using QuillmereGames::RavenskCore::NotSupportedError;
using QuillmereGames::RavenskCore::Ravensk;
using QuillmereGames::RavenskCore::SimpleObjectManager;
using QuillmereGames::RavenskCore::UiTemplate;
namespace Extensions = QuillmereGames::RavenskCore::Extensions;

// Notes the objects it disposes of, then leaves the work to the default manager.
class NotingManager : public SimpleObjectManager {
public:
    using SimpleObjectManager::Dispose;
    // The journal is borrowed, and the registry shares ownership of the manager, so the journal
    // must outlive both.
    explicit NotingManager(Journal* out) : journal(out) {}
    void Dispose(const Handle<Engine::Component>& instance) override {
        // Written before the base disposes of the instance, while its name can still be read; a
        // dead or empty handle is noted as null.
        journal->push_back(instance ? instance->Name() : "null");
        SimpleObjectManager::Dispose(instance);
    }
    Journal* journal;
};

// A registry that enters a controller already in the scene.
class SceneRavensk : public Ravensk {
public:
    // Gives tests a public way to Register, with a key of their choice and a controller that was
    // not mounted.
    void Enter(const std::string& key, Controller<>* controller) { Register(key, controller); }
};

class RavenskTest : public RuntimeFixture {
protected:
    // The tagged canvas has to exist before a mount, which looks for the UIRoot tag when no
    // default root is set. Templates go under the Ravensk/ prefix, where the registry's default
    // loader looks for the type name or the name asked for.
    void SetUp() override {
        RuntimeFixture::SetUp();
        PlainScreen::journal = &journal;
        uiRoot = Engine::CreateUIObject("Canvas");
        uiRoot->SetTag("UIRoot");
        RegisterTemplate<PlainScreen>("Ravensk/PlainScreen");
        RegisterTemplate<OtherScreen>("Ravensk/OtherScreen");
        registry = Ravensk::Instance();
    }
    void TearDown() override {
        PlainScreen::journal = nullptr;
        RuntimeFixture::TearDown();
    }

    /// Renames each new copy so tests can tell them apart.
    PlainScreen* MountNamed(const std::string& objectName) {
        PlainScreen* copy = registry->Mount<PlainScreen>();
        copy->GetObject()->SetName(objectName);
        return copy;
    }

    Journal journal;
    Object* uiRoot = nullptr;
    Ravensk* registry = nullptr;
};

TEST_F(RavenskTest, MountGivesAnInactiveUnopenedCopyUnderTheUiRootRegisteredByTypeName) {
    PlainScreen* copy = registry->Mount<PlainScreen>();
    ASSERT_NE(copy, nullptr);
    // The template was registered as active, yet the copy comes switched off; opening it is left
    // to the caller.
    EXPECT_FALSE(copy->GetObject()->ActiveSelf());
    EXPECT_EQ(copy->GetObject()->Parent(), uiRoot);
    EXPECT_EQ(registry->Keys(), std::vector<std::string>{"PlainScreen"});
    EXPECT_EQ(journal, (Journal{"PlainScreen.Initialize", "PlainScreen.AddHandlers"}))
        << "a template saved active initializes its copy while it is built";
}

TEST_F(RavenskTest, ACopyOfAnInactiveTemplateInitializesAtItsFirstActivation) {
    // Takes the place of the active template from SetUp under the same path. Its copies have not
    // been active yet when they are mounted, so Initialize and AddHandlers wait for the first
    // Open.
    RegisterTemplate<PlainScreen>("Ravensk/PlainScreen", false);
    PlainScreen* copy = registry->Mount<PlainScreen>();
    EXPECT_TRUE(journal.empty());
    copy->Open();
    copy->Close();
    copy->Open();
    EXPECT_EQ(journal, (Journal{"PlainScreen.Initialize", "PlainScreen.AddHandlers"}));
}

TEST_F(RavenskTest, TwoMountsGiveTwoCopiesAndUnmountTakesTheLaterFirst) {
    auto manager = std::make_shared<NotingManager>(&journal);
    // Has to be in place before the unmount, as the registry disposes of copies through its
    // manager.
    registry->Manager(manager);
    PlainScreen* first = MountNamed("First");
    PlainScreen* second = MountNamed("Second");
    EXPECT_NE(first, second);
    EXPECT_EQ(registry->EntryCount("PlainScreen"), 2u);
    EXPECT_EQ(registry->FindFirst<PlainScreen>(), first);

    // Drops the entries that Initialize and AddHandlers made while mounting, so the disposals
    // stand alone.
    journal.clear();
    const Handle<PlainScreen> firstHandle(first);
    const Handle<PlainScreen> secondHandle(second);
    registry->Unmount<PlainScreen>();
    // Unmount goes from the last entry to the first. Checked before Step, since the destruction
    // there makes RemoveHandlers write more entries.
    EXPECT_EQ(journal, (Journal{"Second", "First"}));
    EXPECT_FALSE(registry->IsAny<PlainScreen>());
    Step();
    EXPECT_FALSE(firstHandle);
    EXPECT_FALSE(secondHandle);
}

TEST_F(RavenskTest, MountSingleReusesTheCopyThatIsUpAndMovesIt) {
    PlainScreen* copy = registry->Mount<PlainScreen>();
    copy->GetObject()->SetActive(true);
    Object* otherParent = Engine::CreateUIObject("Overlay", uiRoot);
    // Shifts the new parent, so a copy that merely kept its local position would jump by that
    // offset.
    Engine::RectTransform::Of(otherParent)->anchoredPosition = glm::vec2(100.0f, 50.0f);
    Engine::RectTransform* rect = Engine::RectTransform::Of(copy->GetObject());
    const glm::vec3 placeBefore = rect->Position();

    EXPECT_EQ(registry->MountSingle<PlainScreen>(otherParent), copy);
    EXPECT_EQ(copy->GetObject()->Parent(), otherParent);
    EXPECT_NEAR(rect->Position().x, placeBefore.x, 1e-3f) << "it keeps its place on the screen";
    EXPECT_NEAR(rect->Position().y, placeBefore.y, 1e-3f);
    EXPECT_NE(rect->anchoredPosition, glm::vec2(0.0f));
    EXPECT_TRUE(copy->GetObject()->ActiveSelf()) << "its state is left as it is";
    EXPECT_EQ(registry->EntryCount("PlainScreen"), 1u);
}

TEST_F(RavenskTest, ANamedMountIsSeenByFindAllAndUnmountByType) {
    RegisterTemplate<PlainScreen>("Ravensk/Popup");
    PlainScreen* popup = registry->Mount<PlainScreen>("Popup");
    ASSERT_NE(popup, nullptr);
    // The copy is entered under Popup, while FindFirst and IsAny without a name look under the
    // type name. FindAll and Unmount below go through the keys and pick by type.
    EXPECT_EQ(registry->FindFirst<PlainScreen>(), nullptr);
    EXPECT_FALSE(registry->IsAny<PlainScreen>());
    EXPECT_TRUE(registry->IsAny("Popup"));
    EXPECT_EQ(registry->FindFirst<PlainScreen>("Popup"), popup);
    EXPECT_EQ(registry->FindAll<PlainScreen>(), std::vector<PlainScreen*>{popup});
    EXPECT_EQ(registry->FindFirst<OtherScreen>("Popup"), nullptr) << "lookups also go by type";

    PlainScreen* single = registry->MountSingle<PlainScreen>();
    EXPECT_NE(single, popup) << "MountSingle by type name does not see the named copy";

    const Handle<PlainScreen> handle(popup);
    registry->Unmount<PlainScreen>();
    Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(registry->IsAny());
}

TEST_F(RavenskTest, CopiesDestroyedElsewhereStayUntilALookupCleansThem) {
    PlainScreen* copy = registry->Mount<PlainScreen>();
    Object::Destroy(copy->GetObject());
    Step();
    EXPECT_TRUE(registry->IsAny<PlainScreen>()) << "IsAny does not clean";
    EXPECT_TRUE(registry->IsAny());
    EXPECT_EQ(registry->FindFirst<PlainScreen>(), nullptr);
    EXPECT_FALSE(registry->IsAny<PlainScreen>());

    registry->Mount<OtherScreen>();
    // No Step follows: a lookup already counts an object as gone once its destruction is under
    // way.
    Object::Destroy(registry->FindFirst<OtherScreen>()->GetObject());
    EXPECT_TRUE(registry->FindAll<OtherScreen>().empty()) << "an object being destroyed is no live copy";
    EXPECT_FALSE(registry->IsAny());
}

TEST_F(RavenskTest, FindFirstReturnsALiveCopyWithoutCleaningTheDeadOnesBeforeIt) {
    PlainScreen* dead = registry->Mount<PlainScreen>();
    PlainScreen* live = registry->Mount<PlainScreen>();
    Object::Destroy(dead->GetObject());
    Step();
    // The search passes the dead entry, returns at the first live one and never gets to cleaning,
    // so 2 entries stay. FindAll cleans and leaves 1.
    EXPECT_EQ(registry->FindFirst<PlainScreen>(), live);
    EXPECT_EQ(registry->EntryCount("PlainScreen"), 2u);
    EXPECT_EQ(registry->FindAll<PlainScreen>(), std::vector<PlainScreen*>{live});
    EXPECT_EQ(registry->EntryCount("PlainScreen"), 1u);
}

TEST_F(RavenskTest, FindFirstOfAnotherTypeUnderAKeyCleansEveryKeyWhenItMetADeadEntry) {
    RegisterTemplate<PlainScreen>("Ravensk/Shared");
    PlainScreen* dead = registry->Mount<PlainScreen>("Shared");
    registry->Mount<PlainScreen>("Shared");
    registry->Mount<OtherScreen>();
    Object::Destroy(registry->FindFirst<OtherScreen>()->GetObject());
    Object::Destroy(dead->GetObject());
    // Both entries under Shared are PlainScreens, so nothing matches, but one of them is dead,
    // which sets off the cleaning. Shared drops from 2 entries to 1, and the OtherScreen key,
    // whose one copy is being destroyed, goes altogether.
    EXPECT_EQ(registry->FindFirst<OtherScreen>("Shared"), nullptr);
    EXPECT_EQ(registry->EntryCount("Shared"), 1u);
    EXPECT_EQ(registry->Keys(), std::vector<std::string>{"Shared"});
}

TEST_F(RavenskTest, FindAllWithNoCopiesIsEmpty) {
    EXPECT_TRUE(registry->FindAll<PlainScreen>().empty());
    EXPECT_FALSE(registry->IsAny());
}

TEST_F(RavenskTest, UnmountDestroysAControllerThatWasNeverRegistered) {
    Object* loose = Engine::CreateUIObject("Loose");
    auto* controller = loose->AddComponent<PlainScreen>();
    const Engine::ObjectHandle handle(loose);
    // No entry matches this controller; its object is destroyed all the same.
    registry->Unmount(controller);
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(RavenskTest, UnmountingAControllerAgainAfterItWasDestroyedLogsAndChangesNothing) {
    // Held as a handle because the copy is unmounted again after it is gone, when a raw pointer
    // would dangle.
    const Handle<PlainScreen> copy(registry->Mount<PlainScreen>());
    registry->Mount<PlainScreen>();
    registry->Unmount(copy);
    Engine::LogCapture log;
    registry->Unmount(copy); // same frame: the destroy is under way already
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
    Step();
    registry->Unmount(copy);
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              std::vector<std::string>{"Object reference is not set to an instance of an object: instance is null"});
    // The second mount is still entered: a repeated unmount must not take another copy's entry.
    EXPECT_EQ(registry->EntryCount("PlainScreen"), 1u);
}

TEST_F(RavenskTest, UnmountByNameTakesEveryEntryUnderIt) {
    RegisterTemplate<PlainScreen>("Ravensk/Popup");
    registry->Mount<PlainScreen>("Popup");
    registry->Mount<PlainScreen>("Popup");
    registry->Mount<PlainScreen>();
    registry->Unmount(std::string("Popup"));
    EXPECT_EQ(registry->Keys(), std::vector<std::string>{"PlainScreen"});
    registry->Unmount(std::string("Nothing"));
    EXPECT_EQ(registry->Keys(), std::vector<std::string>{"PlainScreen"});
}

TEST_F(RavenskTest, FailedMountsLogAndGiveNothing) {
    // A template whose root carries another controller type loads, but gives no copy.
    RegisterTemplate<OtherScreen>("Ravensk/Wrong");
    struct Case {
        const char* name; // empty: mount by type name
        const char* line;
    };
    // The first two fail at loading, as no template is found. Wrong loads, but its root has no
    // PlainScreen, so it fails at spawning.
    const Case cases[] = {
        {"", "OtherScreen cannot not be loaded."},
        {"Missing", "Missing cannot not be loaded."},
        {"Wrong", "PlainScreen cannot not be spawned."},
    };
    Engine::Prototypes::Unregister("Ravensk/OtherScreen");
    for (const Case& c : cases) {
        Engine::LogCapture log;
        const bool byName = std::string(c.name).empty();
        const bool null = byName ? registry->Mount<OtherScreen>() == nullptr
                                 : registry->Mount<PlainScreen>(std::string(c.name)) == nullptr;
        EXPECT_TRUE(null) << c.line;
        EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{c.line});
    }
    EXPECT_FALSE(registry->IsAny());
    // The wrongly typed copy is destroyed in the next frame, so the canvas is counted after it.
    Step();
    EXPECT_EQ(uiRoot->ChildCount(), 0u) << "the wrong copy was destroyed again";
}

TEST_F(RavenskTest, UiRootFallsBackToTheTaggedObjectAndFailsWithoutOne) {
    // Done before any mount asks for the root, so no earlier result can hide the missing tag.
    uiRoot->SetTag("Untagged");
    try {
        registry->Mount<PlainScreen>();
        FAIL() << "no root";
    } catch (const MissingReferenceError& error) {
        EXPECT_STREQ(error.what(),
                     "Default root is not assigned in Ravensk and cannot find an object with \"UIRoot\" tag.");
    }
    Object* later = Engine::CreateUIObject("LaterRoot");
    later->SetTag("UIRoot");
    EXPECT_EQ(registry->UiRoot(), later) << "the lookup is repeated while no root is known";
    Object* assigned = Engine::CreateUIObject("Assigned");
    registry->defaultRoot = assigned;
    EXPECT_EQ(registry->Mount<PlainScreen>()->GetObject()->Parent(), assigned);
}

TEST_F(RavenskTest, MountAsyncRegistersTheCopyInALaterFrame) {
    std::vector<PlainScreen*> loaded;
    registry->MountAsync<PlainScreen>([&](PlainScreen* copy) { loaded.push_back(copy); });
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(registry->IsAny());
    // The load completes in this frame: the copy is entered and the callback runs with it, still
    // inactive.
    Step();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(registry->FindFirst<PlainScreen>(), loaded[0]);
    EXPECT_FALSE(loaded[0]->GetObject()->ActiveSelf());
    EXPECT_EQ(loaded[0]->GetObject()->Parent(), uiRoot);
}

TEST_F(RavenskTest, FailedAsyncMountsLogTheKeyAndNeverCallBack) {
    RegisterTemplate<OtherScreen>("Ravensk/Wrong");
    Object* doomed = Engine::CreateUIObject("Doomed", uiRoot);
    int calls = 0;
    const auto count = [&](PlainScreen*) { ++calls; };
    Engine::LogCapture log;
    registry->MountAsync<PlainScreen>(std::string("Missing"), uiRoot, count);
    registry->MountAsync<PlainScreen>(std::string("Wrong"), uiRoot, count);
    // This template is the right one; the mount fails because its parent is destroyed below,
    // between the request and the end of the load.
    registry->MountAsync<PlainScreen>(std::string("PlainScreen"), doomed, count);
    Object::Destroy(doomed);
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              (std::vector<std::string>{"Missing cannot not be loaded.", "Wrong cannot not be spawned.",
                                        "PlainScreen cannot not be spawned."}));
    EXPECT_FALSE(registry->IsAny());
}

TEST_F(RavenskTest, MountSingleAsyncAnswersAtOnceWhenACopyIsUp) {
    PlainScreen* copy = registry->Mount<PlainScreen>();
    std::vector<PlainScreen*> loaded;
    // With a copy up the callback runs inside the call, so no Step is needed. Once that copy is
    // unmounted, the same request loads a new one and answers a frame later.
    registry->MountSingleAsync<PlainScreen>([&](PlainScreen* found) { loaded.push_back(found); });
    EXPECT_EQ(loaded, std::vector<PlainScreen*>{copy});

    registry->Unmount<PlainScreen>();
    loaded.clear();
    registry->MountSingleAsync<PlainScreen>([&](PlainScreen* found) { loaded.push_back(found); });
    EXPECT_TRUE(loaded.empty());
    Step();
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(RavenskTest, TheAddressLoaderOnlyLoadsAsynchronously) {
    // Replaces the loader that can load in line; with this one Mount throws and does not just log.
    registry->Loader(std::make_shared<AddressableUiLoader>());
    try {
        registry->Mount<PlainScreen>();
        FAIL() << "synchronous loads are not supported";
    } catch (const NotSupportedError& error) {
        EXPECT_STREQ(error.what(), "Loading in line is not supported in Addressable systems");
    }
    // By address the template is found under the type name itself.
    RegisterTemplate<PlainScreen>("PlainScreen");
    PlainScreen* loaded = nullptr;
    registry->MountAsync<PlainScreen>([&](PlainScreen* copy) { loaded = copy; });
    Step();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(registry->FindFirst<PlainScreen>(), loaded);
}

TEST_F(RavenskTest, ALoadCompletingAfterTheRegistryWentDoesNothing) {
    bool called = false;
    registry->MountAsync<PlainScreen>([&](PlainScreen*) { called = true; });
    // Destroyed while the load is pending, so its completion finds no registry: no callback, and
    // no copy left on the canvas.
    Object::Destroy(registry->GetObject());
    Frames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(uiRoot->ChildCount(), 0u);
}

TEST_F(RavenskTest, ASubclassEntersAControllerThatSitsInTheScene) {
    // Clears out the registry from SetUp so the one on Host becomes the instance. The fixture's
    // registry and uiRoot pointers must not be used after this.
    Engine::Runtime::ResetForTests();
    Object* host = Object::Create("Host");
    auto* sceneRegistry = host->AddComponent<SceneRavensk>();
    ASSERT_EQ(Ravensk::Instance(), sceneRegistry);
    Object* placed = Engine::CreateUIObject("Placed");
    auto* controller = placed->AddComponent<PlainScreen>();
    sceneRegistry->Enter("Hud", controller);
    EXPECT_EQ(sceneRegistry->FindFirst<PlainScreen>("Hud"), controller);
    // Goes by type, so it finds the controller under Hud although the key is not its type name.
    sceneRegistry->Unmount<PlainScreen>();
    EXPECT_FALSE(sceneRegistry->IsAny());
}

TEST_F(RavenskTest, TheExtensionsMountUnderANodeAndUnmountThroughTheRegistry) {
    Object* node = Engine::CreateUIObject("Node", uiRoot);
    PlainScreen* copy = Extensions::Mount<PlainScreen>(node);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetObject()->Parent(), node);
    Extensions::Unmount(copy);
    EXPECT_FALSE(registry->IsAny());
}

TEST_F(RavenskTest, WithoutARegistryMountLogsAndUnmountStillDestroys) {
    PlainScreen* copy = registry->Mount<PlainScreen>();
    const Handle<PlainScreen> handle(copy);
    Object::Destroy(registry->GetObject());
    Step();
    // Stops here if a registry is still up, since the calls below would then take the normal path.
    ASSERT_EQ(Ravensk::Instance(), nullptr);

    Engine::LogCapture log;
    EXPECT_EQ(Extensions::Mount<PlainScreen>(uiRoot), nullptr);
    // The copy outlived its registry and is destroyed directly, after an error is logged; Mount
    // above returns null.
    Extensions::Unmount(handle);
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              (std::vector<std::string>{"Ravensk is not available, PlainScreen cannot be mounted.",
                                        "Ravensk is not available, PlainScreen is destroyed without the registry."}));
}

} // namespace
