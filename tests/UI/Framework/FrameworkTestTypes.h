#pragma once
// Small views, models and controllers for the screen framework's tests. Each writes what happens to
// it into a shared journal, so tests can check the order of hooks, events and handlers.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Framework/BaseView.h"
#include "UI/Framework/Controller.h"
#include "UI/Framework/EmptyView.h"
#include "UI/Framework/Extensions.h"

namespace LongshotTests::Framework {

using Journal = std::vector<std::string>;

/// Subscribes journal entries to a view's four events.
inline void JournalEvents(QuillmereGames::RavenskCore::View<>& view, Journal& journal) {
    view.OnOpenBegin.Subscribe([&journal] { journal.push_back("OpenBegin"); });
    view.OnOpenEnd.Subscribe([&journal] { journal.push_back("OpenEnd"); });
    view.OnCloseBegin.Subscribe([&journal] { journal.push_back("CloseBegin"); });
    view.OnCloseEnd.Subscribe([&journal] { journal.push_back("CloseEnd"); });
}

/// An EmptyView that notes its handlers.
template <class TModel = void>
class NotingEmptyView : public QuillmereGames::RavenskCore::EmptyView<TModel> {
public:
    Journal* journal = nullptr;

protected:
    void AddHandlers() override { Note("AddHandlers"); }
    void RemoveHandlers() override { Note("RemoveHandlers"); }
    void Note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(what);
        }
    }
};

/// A view whose transitions take as long as the test wants, like an animated one: Open and Close
/// raise their begin event and wait for FinishOpen or FinishClose.
class SlowView : public QuillmereGames::RavenskCore::BaseView<> {
public:
    Journal* journal = nullptr;

    void FinishOpen() { OnOpenComplete(); }
    void FinishClose() { OnCloseComplete(); }

protected:
    void InitiateOpen() override {
        Note("InitiateOpen");
        OnOpenBegin.Raise();
    }
    void InitiateClose() override {
        Note("InitiateClose");
        OnCloseBegin.Raise();
    }
    void InitiateReset() override { Note("InitiateReset"); }
    void AddHandlers() override { Note("AddHandlers"); }
    void RemoveHandlers() override { Note("RemoveHandlers"); }
    void OnOpenCommandGiven() override { Note("OpenCommand"); }
    void OnCloseCommandGiven() override { Note("CloseCommand"); }
    void OnResetCommandGiven() override { Note("ResetCommand"); }

private:
    void Note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(what);
        }
    }
};

/// A screen without a framework view; counts its hooks.
class PlainScreen : public QuillmereGames::RavenskCore::Controller<> {
public:
    static constexpr std::string_view ClassName = "PlainScreen";
    static inline Journal* journal = nullptr;

protected:
    void Initialize() override { Note("Initialize"); }
    void AddHandlers() override { Note("AddHandlers"); }
    void RemoveHandlers() override { Note("RemoveHandlers"); }

private:
    void Note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(Name() + "." + what);
        }
    }
};

/// A second controller type, to check that lookups go by type.
class OtherScreen : public QuillmereGames::RavenskCore::Controller<> {
public:
    static constexpr std::string_view ClassName = "OtherScreen";

protected:
    void Initialize() override {}
    void AddHandlers() override {}
};

/// A screen whose view is a SlowView on the same object.
class SlowScreen : public QuillmereGames::RavenskCore::Controller<SlowView> {
public:
    static constexpr std::string_view ClassName = "SlowScreen";
    static inline int destroyed = 0;

protected:
    void AddHandlers() override {}
    void RemoveHandlers() override { ++destroyed; }
};

/// Registers a template whose root carries T (and, for SlowScreen, its view) under `path`.
template <class T>
void RegisterTemplate(const std::string& path, bool active = true) {
    Engine::Prototypes::Register<T>(
        path,
        [](Engine::Object& root) {
            root.AddComponent<Engine::RectTransform>();
            T* controller = root.AddComponent<T>();
            if constexpr (std::is_same_v<T, SlowScreen>) {
                auto* view = QuillmereGames::RavenskCore::Extensions::AddOnTemplate<SlowView>(root);
                view->resetBeforeOpenCall = false;
                controller->view = view;
            }
        },
        active);
}

} // namespace LongshotTests::Framework
