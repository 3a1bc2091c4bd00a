#pragma once
// A view that opens and closes at once by switching its content root on and off: Open raises
// OnOpenBegin, shows the content and raises OnOpenEnd, all inside the call; Close the same with
// OnCloseBegin, hiding and OnCloseEnd; a reset hides the content. The screen's view class derives
// from it and implements AddHandlers and RemoveHandlers (connect and disconnect its buttons).
// Without a content root every step logs an error and raises nothing.

#include "UI/Framework/BaseView.h"

namespace QuillmereGames::RavenskCore {

template <class TModel = void>
class EmptyView : public BaseView<TModel> {
protected:
    void InitiateOpen() override {
        if (!this->ContentRoot) {
            this->ReportMissing("ContentRoot");
            return;
        }
        this->OnOpenBegin.Raise();
        this->ContentEnabled(true);
        this->OnOpenComplete();
    }

    void InitiateClose() override {
        if (!this->ContentRoot) {
            this->ReportMissing("ContentRoot");
            return;
        }
        this->OnCloseBegin.Raise();
        this->ContentEnabled(false);
        this->OnCloseComplete();
    }

    void InitiateReset() override {
        if (!this->ContentRoot) {
            this->ReportMissing("ContentRoot");
            return;
        }
        this->ContentEnabled(false);
    }
};

} // namespace QuillmereGames::RavenskCore
