#include "Analytics/Consent/ConsentAnswerPrompt.h"

#include <string>

#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"

namespace QuillmereGames::DataUsageConsentModule {

namespace {

// The prompt is drawn over everything else of the start-up scene.
constexpr int PromptSortingOrder = 1000;

[[maybe_unused]] const bool prototypeEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, "ConsentAnswerPrompt.RegisterPrototype",
                             [] { ConsentAnswerPrompt::RegisterPrototype(); });

void AddButton(Engine::Object& root, std::string_view name) {
    Engine::Object* object = Engine::CreateUIObject(std::string(name), &root);
    object->AddComponent<Engine::Button>();
    object->AddComponent<Engine::Label>()->text = std::string(name);
}

} // namespace

void ConsentAnswerPrompt::RegisterPrototype() {
    Engine::Prototypes::Register<ConsentAnswerPrompt>(std::string(PrototypePath), [](Engine::Object& root) {
        root.AddComponent<Engine::Canvas>()->SetSortingOrder(PromptSortingOrder);
        Engine::Object* question = Engine::CreateUIObject("Question", &root);
        question->AddComponent<Engine::Label>()->text = std::string(Question);
        AddButton(root, AcceptName);
        AddButton(root, DeclineName);
        root.AddComponent<ConsentAnswerPrompt>();
    });
}

void ConsentAnswerPrompt::Initialize() {
    const auto listen = [this](std::string_view name, Engine::Handle<Engine::Button>& slot, bool accepted) {
        Engine::Object* child = GetObject()->FindChild(name);
        Engine::Button* button = child != nullptr ? child->GetComponent<Engine::Button>() : nullptr;
        if (button == nullptr) {
            return;
        }
        slot = button;
        button->onClick.Subscribe([this, accepted] { OnAnswer(accepted); }, GetLifetime());
    };
    listen(AcceptName, acceptButton_, true);
    listen(DeclineName, declineButton_, false);
}

void ConsentAnswerPrompt::OnAnswer(bool accepted) {
    if (answered_) {
        return;
    }
    answered_ = true;
    DataUsageConsentManager::SetUserConsent(accepted ? UserResponse::Yes : UserResponse::No);
    NotifyPromptDismissed();
}

} // namespace QuillmereGames::DataUsageConsentModule
