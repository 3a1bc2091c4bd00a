#pragma once
// An EmptyView with no handlers of its own, for objects that need a view but no screen class: the
// view of an input blocker, say.

#include "UI/Framework/EmptyView.h"

namespace QuillmereGames::RavenskCore {

class StandaloneEmptyView final : public EmptyView<> {
protected:
    void AddHandlers() override {}
    void RemoveHandlers() override {}
};

} // namespace QuillmereGames::RavenskCore
