#include "Game/Startup/LoadingScreenBar.h"

#include "Engine/UI/Image.h"
#include "Foundation/Startup/GameInitializeManager.h"

namespace Kestrine {

namespace {

using Progress = QuillmereGames::Utilities::GameEvent<float>::Callback;

} // namespace

void LoadingScreenBar::Awake() {
    if (auto* manager = QuillmereGames::GameInitializeManager::Instance()) {
        manager->InitializationProgressChanged().Subscribe(Progress(this, &LoadingScreenBar::OnProgressValueChanged));
    }
}

void LoadingScreenBar::OnDestroy() {
    // Not resolved again here: a manager that went first is not brought back by a bar going.
    if (QuillmereGames::GameInitializeManager::IsShuttingDown()) {
        return;
    }
    if (auto* manager = QuillmereGames::GameInitializeManager::Instance()) {
        manager->InitializationProgressChanged().Unsubscribe(Progress(this, &LoadingScreenBar::OnProgressValueChanged));
    }
}

void LoadingScreenBar::OnProgressValueChanged(const float& newProgressValue) {
    if (Engine::Image* image = fillImage.Get()) {
        image->SetFillAmount(newProgressValue);
    }
}

} // namespace Kestrine
