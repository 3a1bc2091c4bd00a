#pragma once
// A level of the loading kit: something LevelUtility loads and unloads as the one current level
// (a scene loaded additively, SceneLevelBase, or an object made from a prototype,
// PrefabLevelBase). Loaded and UnLoaded are the callbacks of the running load and unload; a
// subclass calls them when its work is done. Levels are held by shared pointers, so that work that
// finishes later can tell whether its level still exists. Main thread.

#include <functional>
#include <memory>

namespace QuillmereGames {

class LevelBase : public std::enable_shared_from_this<LevelBase> {
public:
    using Callback = std::function<void()>;

    virtual ~LevelBase() = default;

    /// Keeps `onLoaded` in Loaded and calls `onLoading` when given.
    virtual void Load(Callback onLoaded, Callback onLoading);
    /// Keeps `unLoaded` in UnLoaded and calls `unLoading` when given.
    virtual void Unload(Callback unLoaded, Callback unLoading);

    Callback Loaded;
    Callback UnLoaded;
};

} // namespace QuillmereGames
