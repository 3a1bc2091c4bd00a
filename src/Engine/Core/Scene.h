#pragma once
// A loaded scene, named by a handle that stays unique for the process; a Scene whose scene was
// unloaded reads as not loaded. Scenes are loaded and unloaded through SceneManager.

#include <string>
#include <vector>

namespace Engine {

class Object;

class Scene {
public:
    Scene() = default;

    /// False for a default Scene (no scene at all).
    bool IsValid() const { return handle_ != 0; }
    bool IsLoaded() const;
    /// Build index of the registered scene; -1 for the untitled start scene and the
    /// keep-across-loads scene.
    int BuildIndex() const;
    std::string Name() const;
    int Handle() const { return handle_; }
    /// The scene's root objects in creation order (pending destroys left out).
    std::vector<Object*> GetRootObjects() const;

    bool operator==(const Scene& other) const = default;

private:
    friend struct SceneAccess;
    explicit Scene(int handle) : handle_(handle) {}
    int handle_ = 0;
};

} // namespace Engine
