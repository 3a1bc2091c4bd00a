#pragma once
// The demo win screen: a controller with an animated view bound to a DemoWinModel. Initializing it
// adds a random 0..999 to the model's gold and gives it the next level number (LevelNo starts at
// 23, so the first demo screen initialized in a process shows "Level 24", the next "Level 25", and
// so on across all demo screens). While the view is open the labels follow the model, and each
// change is logged ("Gold Updated to " + gold, "Level Updated to " + level). The close button
// closes the screen; sub-views follow the view's transitions. Main thread only.

#include <cstdint>
#include <string_view>

#include "UI/Demo/DemoWinModel.h"
#include "UI/Demo/DemoWinView.h"
#include "UI/Framework/Controller.h"
#include "UI/Framework/ModelValue.h"

namespace QuillmereGames::RavenskCore::Demo {

class DemoWinController : public Controller<DemoWinView, DemoWinModel> {
public:
    static constexpr std::string_view ClassName = "DemoWinController";

    /// The last level number handed out; 23 in a fresh process.
    static std::int32_t LevelNo;

protected:
    void Initialize() override;
    void AddHandlers() override;

private:
    using Base = Controller<DemoWinView, DemoWinModel>;

    void CloseClicked();
    void CloseSubviews();
    void ResetSubviews();
    void OpenSubviews();
    void ForEachSubview(void (RavenskCore::View<>::*command)());
    void GoldUpdated(bool init, const ModelValue& value);
    void LevelUpdated(bool init, const ModelValue& value);
};

} // namespace QuillmereGames::RavenskCore::Demo
