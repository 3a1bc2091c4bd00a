/*
 * Creates objects by address asynchronously and keeps track of the results. Each request has one
 * shared State, held by its handles and by the queued work. InstantiateAsync queues Build directly
 * for a known prototype, or first has a task read the record and queues Build after that. Build
 * makes the object, and success and failure alike end in Finish, which records the outcome and
 * calls the waiting callbacks. Successful requests go into Live(), where ReleaseInstance finds
 * them by object.
 */
#include "Engine/Assets/Addressables.h"

#include <exception>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Prototypes/ObjectTree.h"
#include "Engine/Prototypes/Prototypes.h"

namespace Engine {

struct InstanceHandle::State {
    std::string address;
    ObjectHandle parent;
    // Tells a request made without a parent from one whose parent has died since; the handle gives
    // null in both cases.
    bool hadParent = false;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    float progress = 0.0f;
    std::string error;
    ObjectHandle result;
    bool released = false;
    std::vector<std::pair<std::function<void(const InstanceHandle&)>, Lifetime>> callbacks;
};

namespace {

using StatePtr = std::shared_ptr<InstanceHandle::State>;

// The creations whose instances may still live, so that ReleaseInstance can tell its own.
std::vector<StatePtr>& Live() {
    static std::vector<StatePtr> live;
    return live;
}

const bool registered = [] {
    ProcessState::Register("Engine::Addressables", [] { Live().clear(); });
    return true;
}();

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

} // namespace

const std::string& InstanceHandle::Address() const {
    return state_ ? state_->address : EmptyText();
}

AsyncOperationStatus InstanceHandle::Status() const {
    return state_ ? state_->status : AsyncOperationStatus::None;
}

bool InstanceHandle::IsDone() const {
    return Status() != AsyncOperationStatus::None;
}

float InstanceHandle::PercentComplete() const {
    return state_ ? state_->progress : 0.0f;
}

const std::string& InstanceHandle::Error() const {
    return state_ ? state_->error : EmptyText();
}

Object* InstanceHandle::Result() const {
    return state_ ? state_->result.Get() : nullptr;
}

// A callback given to a finished request runs before this function returns; on a handle without a
// state it is dropped uncalled.
void InstanceHandle::OnCompleted(std::function<void(const InstanceHandle&)> callback, Lifetime owner) const {
    if (!state_ || !callback) {
        return;
    }
    if (IsDone()) {
        if (owner.IsAlive()) {
            callback(*this);
        }
        return;
    }
    state_->callbacks.emplace_back(std::move(callback), owner);
}

void InstanceHandle::Release() const {
    if (!state_) {
        return;
    }
    // The flag stops a creation still under way, as Build and Finish read it. Clearing the result
    // below makes Result() null at once, while Status() keeps its value.
    state_->released = true;
    if (Object* instance = state_->result.Get()) {
        Object::Destroy(instance);
    }
    state_->result = ObjectHandle();
    std::erase(Live(), state_);
}

void Addressables::Finish(const std::shared_ptr<State>& state, Object* root, std::string error) {
    // Build has already tested the flag, so with a root this catches a release made while the
    // object was being built.
    if (state->released && root != nullptr) {
        Object::DestroyImmediate(root);
        root = nullptr;
        error = "released before it was created";
    }
    state->progress = 1.0f;
    if (root != nullptr) {
        state->status = AsyncOperationStatus::Succeeded;
        state->result = ObjectHandle(root);
        Live().push_back(state);
    } else {
        state->status = AsyncOperationStatus::Failed;
        state->error = std::move(error);
    }
    // Status and result are set by now, so a callback that registers another gets it called
    // directly instead of growing the list. Each owner is tested just before its call, since an
    // earlier callback may have ended it.
    const InstanceHandle handle(state);
    auto callbacks = std::move(state->callbacks);
    state->callbacks.clear();
    for (auto& entry : callbacks) {
        if (entry.second.IsAlive()) {
            SafeCall([&] { entry.first(handle); });
        }
    }
}

void Addressables::Build(const std::shared_ptr<State>& state, std::shared_ptr<const ObjectTree> tree) {
    Object* parent = state->parent.Get();
    if (state->hadParent && (parent == nullptr || parent->IsPendingDestroy())) {
        Finish(state, nullptr, "the parent was destroyed");
        return;
    }
    if (state->released) {
        Finish(state, nullptr, "released before it was created");
        return;
    }
    if (!tree) {
        Object* root = Prototypes::Instantiate(state->address, parent);
        Finish(state, root, root == nullptr ? "the prototype could not be built" : "");
        return;
    }
    Object* root = Object::Create(Prototypes::RootName(state->address), parent);
    // Stays inactive until the tree is complete, then is activated only if the record's root is
    // marked active.
    root->SetActive(false);
    std::string error;
    try {
        tree->Build(*root);
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    if (!error.empty() || root->IsPendingDestroy()) {
        Object::DestroyImmediate(root);
        Finish(state, nullptr, error.empty() ? "the tree destroyed itself while it was built" : error);
        return;
    }
    if (tree->Root().active) {
        root->SetActive(true);
    }
    Finish(state, root, "");
}

InstanceHandle Addressables::InstantiateAsync(std::string address, Object* parent) {
    auto state = std::make_shared<State>();
    state->address = std::move(address);
    state->parent = ObjectHandle(parent);
    state->hadParent = parent != nullptr;
    if (Prototypes::Has(state->address)) {
        // Queued although the prototype is at hand, so that the caller can add callbacks to the
        // handle before the build.
        MainThreadDispatcher::Enqueue([state] { Build(state, nullptr); });
        return InstanceHandle(state);
    }
    // The record is read and checked off the main thread; only the building needs it.
    auto read = Tasks::Run([address = state->address]() -> std::shared_ptr<const ObjectTree> {
        // Works on its own copy of the address, so the task doesn't touch the shared state; a
        // throw here shows up below as Failed().
        auto record = Assets::FindJsonByAddress(address);
        if (!record) {
            throw std::runtime_error("no object-tree record at this address");
        }
        return std::make_shared<const ObjectTree>(ObjectTree::Read(*record, address));
    });
    read->OnCompleted([state](AsyncOperation& operation) {
        const auto& result = static_cast<AsyncResult<std::shared_ptr<const ObjectTree>>&>(operation);
        if (result.Failed()) {
            Finish(state, nullptr, result.ErrorMessage());
            return;
        }
        state->progress = 0.5f;
        // Building waits for the next frame, as every creation does.
        MainThreadDispatcher::Enqueue([state, tree = result.Result()] { Build(state, tree); });
    });
    return InstanceHandle(state);
}

bool Addressables::ReleaseInstance(Object* instance) {
    if (instance == nullptr) {
        return false;
    }
    auto& live = Live();
    for (const auto& state : live) {
        if (state->result.Get() == instance) {
            // This handle keeps the state alive while Release erases it from the list being
            // walked. That erase invalidates the loop, hence the return right after.
            const InstanceHandle found(state);
            found.Release();
            return true;
        }
    }
    // Reached on a miss: drops entries whose objects died by other means, which would otherwise
    // pile up.
    std::erase_if(live, [](const StatePtr& state) { return state->result.Get() == nullptr; });
    return false;
}

} // namespace Engine
