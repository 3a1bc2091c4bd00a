/*
 * Moves a win screen's data from model to labels and passes the screen's transitions on to its
 * sub-views. Initialize writes gold and level into the model; AddHandlers subscribes to the view's
 * events and to those two model keys, whose callbacks log the value and update the text. LevelNo
 * is shared by all instances.
 */
#include "UI/Demo/DemoWinController.h"

#include <string>

#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Random.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::RavenskCore::Demo {

namespace {

constexpr std::int32_t kFirstLevelNo = 23;

// Runs during static initialization to register a callback that puts LevelNo back to 23; the
// returned true merely gives the constant a value.
[[maybe_unused]] const bool registered = [] {
    Engine::ProcessState::Register("DemoWinController.LevelNo",
                                   [] { DemoWinController::LevelNo = kFirstLevelNo; });
    return true;
}();

} // namespace

std::int32_t DemoWinController::LevelNo = kFirstLevelNo;

void DemoWinController::Initialize() {
    Base::Initialize();
    DemoWinModel* model = Model();
    // The draw is added to the gold already in the model, not put in its place: 500 with a draw of
    // 120 gives 620.
    model->Set(DemoWinModel::Gold, model->Get<int>(DemoWinModel::Gold) + Engine::Random::Range(0, 1000));
    ++LevelNo;
    model->Set(DemoWinModel::LevelNo, static_cast<int>(LevelNo));
}

void DemoWinController::AddHandlers() {
    DemoWinView* view = View();
    // Without a view nothing is subscribed, the model's keys included.
    if (view == nullptr) {
        ReportMissingView();
        return;
    }
    view->OnCloseClick.Subscribe({this, &DemoWinController::CloseClicked});
    // Sub-views start closing together with the screen, but on opening they are reset at the start
    // and opened only once the screen's own opening has ended.
    view->OnCloseBegin.Subscribe({this, &DemoWinController::CloseSubviews});
    view->OnOpenBegin.Subscribe({this, &DemoWinController::ResetSubviews});
    view->OnOpenEnd.Subscribe({this, &DemoWinController::OpenSubviews});
    DemoWinModel* model = Model();
    model->Subscribe(DemoWinModel::Gold, BaseModel::SubscriptionCallback(this, &DemoWinController::GoldUpdated));
    model->Subscribe(DemoWinModel::LevelNo, BaseModel::SubscriptionCallback(this, &DemoWinController::LevelUpdated));
}

void DemoWinController::CloseClicked() {
    Close();
}

void DemoWinController::CloseSubviews() {
    ForEachSubview(&RavenskCore::View<>::Close);
}

void DemoWinController::ResetSubviews() {
    ForEachSubview(&RavenskCore::View<>::ResetView);
}

void DemoWinController::OpenSubviews() {
    ForEachSubview(&RavenskCore::View<>::Open);
}

void DemoWinController::ForEachSubview(void (RavenskCore::View<>::*command)()) {
    DemoWinView* view = View();
    if (view == nullptr) {
        return;
    }
    // On a copy: a sub-view's listeners may change the list.
    const auto subviews = view->subviews;
    for (const auto& subview : subviews) {
        // An earlier sub-view's command may have destroyed this one; its handle then yields null
        // and it is skipped.
        if (RavenskCore::View<>* target = subview.Get()) {
            (target->*command)();
        }
    }
}

void DemoWinController::GoldUpdated(bool, const ModelValue& value) {
    // A value that is not an int is dropped before anything is logged or shown.
    const int* gold = value.TryAs<int>();
    if (gold == nullptr) {
        return;
    }
    Engine::DeviceLog::Log("Gold Updated to " + std::to_string(*gold));
    if (DemoWinView* view = View(); view != nullptr && view->CurrentGoldText) {
        view->CurrentGoldText->text = std::to_string(*gold);
    }
}

void DemoWinController::LevelUpdated(bool, const ModelValue& value) {
    const int* level = value.TryAs<int>();
    if (level == nullptr) {
        return;
    }
    Engine::DeviceLog::Log("Level Updated to " + std::to_string(*level));
    // The change is already logged by now, so a missing view or label costs only the text update.
    if (DemoWinView* view = View(); view != nullptr && view->TitleText) {
        view->TitleText->text = Utilities::Format("Level {0}", *level);
    }
}

} // namespace QuillmereGames::RavenskCore::Demo
