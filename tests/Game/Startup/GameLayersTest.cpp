/*
 * Checks that an object tree naming the hunt's layers can be read only once those names are
 * registered, either by the launch entry or by calling Register directly. The same tree is read
 * before and after, so the registration is the only difference.
 */
#include "Game/Startup/GameLayers.h"

#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/Launch.h"
#include "Engine/Core/Layers.h"
#include "Engine/Prototypes/ObjectTree.h"
#include "Support/RuntimeFixture.h"
#include "Support/TreeBuilder.h"

namespace Kestrine {
namespace {

class GameLayersTest : public RuntimeFixture {};

TEST_F(GameLayersTest, TheLaunchNamesTheHuntsLayersSoTreesCanUseThem) {
    const auto tree = TreeBuilder("Deer")
                          .Layer("Animal")
                          .Child(TreeBuilder("Heart").Layer("Organ"))
                          .Child(TreeBuilder("Cage").Layer("Trap"))
                          .Child(TreeBuilder("Ground").Layer("Terrain"))
                          .Json();
    // Must come before the launch runs: it proves that the names are not known by themselves,
    // without which the later success would show nothing.
    EXPECT_THROW(Engine::ObjectTree::Read(tree, "AnimalModels/Deer"), Engine::TreeError);

    ASSERT_TRUE(Engine::Launch::IsRegistered(GameLayers::LaunchEntryName));
    Engine::Launch::Run(Engine::LaunchPhase::BeforeSceneLoad);
    EXPECT_TRUE(Engine::Launch::HasRun(GameLayers::LaunchEntryName));
    for (const auto& [name, layer] :
         {std::pair{"Animal", GameLayers::Animal}, std::pair{"Trap", GameLayers::Trap},
          std::pair{"Terrain", GameLayers::Terrain}, std::pair{"Organ", GameLayers::Organ}}) {
        EXPECT_EQ(Engine::Layers::NameToLayer(name), layer) << name;
    }
    EXPECT_NO_THROW(Engine::ObjectTree::Read(tree, "AnimalModels/Deer"));

    // A tool that runs no launch (the content checker) names them itself, as often as it likes.
    Engine::Runtime::ResetForTests();
    // The reset gives a runtime without the launch's work. The second call must neither throw nor
    // spoil the names given by the first.
    GameLayers::Register();
    GameLayers::Register();
    EXPECT_NO_THROW(Engine::ObjectTree::Read(tree, "AnimalModels/Deer"));
}

} // namespace
} // namespace Kestrine
