#pragma once
// The terrain under the levels: one terrain per block of ten levels, the blocks cycling through
// the terrain records under "TerrainDatas/"; safari levels bring their own. The loaded terrain
// object is kept while consecutive levels share it and swapped (release, create, sky, post-
// processing onto the main camera) when the block changes or a safari terrain comes or goes.
// A check during a creation still under way waits for it. Static members only; main thread only;
// the process reset forgets everything.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Assets/Addressables.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/InitializationResult.h"

namespace Kestrine {

struct TerrainDataSO;

class TerrainLoader {
public:
    using InitializationResult = QuillmereGames::InitializationResult;
    using ReadyCallback = QuillmereGames::Utilities::Delegate<void(InitializationResult)>;

    static constexpr std::string_view ClassName = "TerrainLoader";
    static constexpr std::string_view TerrainDataFolder = "TerrainDatas/";
    static constexpr std::string_view TerrainDataPrefix = "TerrainDatas/Terrain ";
    static constexpr std::string_view SafariTerrainDataPrefix = "SafariTerrainDatas/SafariTerrain ";

    static std::shared_ptr<TerrainDataSO> CurrentTerrain;
    static std::int32_t _currentIndex;
    static Engine::ObjectHandle _currentTerrainObject;
    static Engine::InstanceHandle opHandle;
    /// The address that created _currentTerrainObject; empty for none.
    static std::string _loadedTerrainRef;
    static bool isSafariTerrain;
    static std::function<void()> onTerrainReady;
    static std::function<void()> onTerrainFailed;
    static std::int32_t TotalTerrainCount;
    static QuillmereGames::Utilities::GameEvent<> OnTerrainLoaded;

    static bool IsInitialized();
    static InitializationResult InitializeResult();
    static void Initialize();
    static void WhenReady(ReadyCallback whenReady);

    /// The number of terrain records under "TerrainDatas/".
    static std::int32_t GetTerrainCount();
    /// The 0-based terrain of a level number: its block of ten, cycling through `terrainCount`.
    static std::int32_t TerrainIndex(std::int64_t levelNumber, std::int32_t terrainCount);

    /// Puts the terrain of the stored level number in place, then calls `_onTerrainReady`; at once
    /// when it is in place already. A missing record or a creation that fails (both logged) calls
    /// `onTerrainFailed` instead.
    static void CheckTerrain(std::function<void()> _onTerrainReady, std::function<void()> onTerrainFailed = {});
    /// Replaces any terrain with the named safari terrain, always created anew.
    static void CheckSafariTerrain(std::function<void()> _onTerrainReady, const std::string& terrainName,
                                   std::function<void()> onTerrainFailed = {});

    /// "TerrainDatas/Terrain " + (index + 1); null with "[TerrainLoader] <path> doesn't exist."
    /// logged when missing.
    static std::shared_ptr<TerrainDataSO> GetTerrainData(std::int32_t index);
    static std::shared_ptr<TerrainDataSO> GetSafariTerrainData(const std::string& name);

    static void ReleaseCurrentTerrain();

private:
    static void CreateTerrain(bool handToLoadingScreen);
    static void OnCompleted(const Engine::InstanceHandle& handle);
    /// Makes the walkable ground of a created terrain object the active navigation mesh.
    static void ActivateWalkableGround(const Engine::Object& terrain);
    static void Fail();
};

} // namespace Kestrine
