#pragma once
// Creation of object trees by address, on a handle. An address names an object-tree record of the
// content's manifest ("Level/Level 3", "Terrains/Terrain 1"); a prototype registered at the same
// path (Prototypes::Register) stands for the record, so a builder can take its place. The record
// is read and checked on a worker, the tree is built on the main thread in a later frame, never
// inside the call. The handle tells the status, how far the creation has come (0 to 1) and the
// created root; its completion callbacks run once, on the main thread, success or not. A missing
// record or a tree that cannot be built fails the handle with the reason (Error()); the caller
// decides how to report it. Releasing destroys the instance (at the end of the frame, as every
// destroy); a creation released while under way destroys what it makes and fails. Main thread
// only; the process reset forgets the instances (the scene's reset destroys them).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Lifetime.h"

namespace Engine {

class Object;
class ObjectTree;

enum class AsyncOperationStatus { None, Succeeded, Failed };

class InstanceHandle {
public:
    /// An invalid handle: no creation behind it.
    InstanceHandle() = default;

    bool IsValid() const { return state_ != nullptr; }
    const std::string& Address() const;
    AsyncOperationStatus Status() const;
    bool IsDone() const;
    /// 0 while the record is read, 0.5 once it is, 1 when the creation has ended (either way).
    float PercentComplete() const;
    /// Why the creation failed; empty otherwise.
    const std::string& Error() const;
    /// The created root while it lives; null before, after a failure and once released.
    Object* Result() const;

    /// Runs `callback` when the creation ends while `owner` is alive; at once when it has ended.
    void OnCompleted(std::function<void(const InstanceHandle&)> callback, Lifetime owner = Lifetime::Unbound()) const;

    /// Destroys the instance (once it exists; a creation still under way destroys what it makes).
    void Release() const;

    friend bool operator==(const InstanceHandle& a, const InstanceHandle& b) { return a.state_ == b.state_; }

    /// The creation's shared state (opaque).
    struct State;

private:
    friend class Addressables;
    explicit InstanceHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class Addressables {
public:
    /// Starts creating the tree at `address` under `parent` (null: a scene root, world placement
    /// kept as the record gives it).
    static InstanceHandle InstantiateAsync(std::string address, Object* parent = nullptr);
    /// Destroys `instance` when it was created here; false (and nothing destroyed) otherwise.
    static bool ReleaseInstance(Object* instance);

private:
    using State = InstanceHandle::State;
    static void Build(const std::shared_ptr<State>& state, std::shared_ptr<const ObjectTree> tree);
    static void Finish(const std::shared_ptr<State>& state, Object* root, std::string error);
};

} // namespace Engine
