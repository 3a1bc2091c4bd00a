#pragma once
// The data of a screen: named observable values (Subject<ModelValue>) with the callbacks screen
// code subscribed to them. Callbacks are attached to their values only while the model is bound,
// which is exactly while its view is bound (from the view's Open to its Close or reset); binding
// replays every callback once with init true and the value current then, so an opening screen shows
// fresh data, and changes made while the screen is closed cost nothing until it opens again.
//
// A subclass declares its keys and first values in Initialize() through Set. Initialize runs once,
// before the first operation on the model (so it sees the subclass fully constructed). Keys are
// never removed; their order is the order they were added. Callbacks whose owner has gone are
// skipped and dropped. Main thread only.
//
//     class WinModel : public BaseModel {
//     protected:
//         void Initialize() override { Set("Coins", 0); }
//     };
//     model.Subscribe("Coins", Utilities::Delegate<void(bool, const ModelValue&)>(this, &WinView::ShowCoins));

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Foundation/Modules/Subject.h"
#include "UI/Framework/ModelValue.h"

namespace QuillmereGames::RavenskCore {

class BaseModel {
public:
    /// Called with init true when attached (at Subscribe while bound, or at Bind) and with init
    /// false on every later change of the value.
    using SubscriptionCallback = Utilities::Subject<ModelValue>::SubscriptionCallback;

    BaseModel() = default;
    virtual ~BaseModel() = default;
    BaseModel(const BaseModel&) = delete;
    BaseModel& operator=(const BaseModel&) = delete;

    /// The current value of `key`; KeyNotFoundError when there is no such key.
    ModelValue Get(const std::string& key);
    /// The current value of `key` as a T; KeyNotFoundError for an unknown key, InvalidConversionError
    /// when the value is not a T.
    template <class T>
    T Get(const std::string& key) {
        return Get(key).As<T>();
    }

    /// Writes the value of an existing key (its callbacks run, while bound, only when the value
    /// differs), or adds the key with `value` (no callback runs).
    void Set(const std::string& key, ModelValue value);

    /// Adds `callback` to `key`; while bound it is attached at once and called with init true.
    /// An unknown key logs "Cannot subscribe, <key> does not exist.", an empty callback "Callback
    /// cannot be null."; nothing changes then. The same callback may be added more than once.
    void Subscribe(const std::string& key, const SubscriptionCallback& callback);
    /// Removes the first occurrence of `callback` from `key` (and detaches it while bound). Errors
    /// as Subscribe, with "Cannot unsubscribe, <key> does not exist.".
    void Unsubscribe(const std::string& key, const SubscriptionCallback& callback);

    /// Attaches every stored callback (key order, then subscription order), each called at once with
    /// init true and the current value. Nothing when already bound.
    void Bind();
    /// Detaches every stored callback; they stay stored for the next Bind. Nothing when not bound.
    void Unbind();

    bool IsBound() const { return isBound_; }
    bool HasKey(const std::string& key);
    /// Callbacks stored under `key` whose owner is alive (0 for an unknown key).
    std::size_t SubscriptionCount(const std::string& key);

protected:
    /// Declares the model's keys and first values (through Set). Empty by default.
    virtual void Initialize() {}

private:
    struct ReactiveMember {
        explicit ReactiveMember(ModelValue value) : member(std::move(value)) {}
        Utilities::Subject<ModelValue> member;
        std::vector<SubscriptionCallback> bindings;
    };

    void EnsureInitialized();
    ReactiveMember* Find(const std::string& key);

    bool isBound_ = false;
    bool initialized_ = false;
    std::vector<std::unique_ptr<ReactiveMember>> cache_;
    std::unordered_map<std::string, std::size_t> keys_;
};

} // namespace QuillmereGames::RavenskCore
