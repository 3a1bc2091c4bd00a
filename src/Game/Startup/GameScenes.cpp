#include "Game/Startup/GameScenes.h"

#include <string>

#include "Engine/Animation/AimIK.h"
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Camera/CameraBrain.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Object.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Animals/CharacterAnimationController.h"
#include "Game/Animals/CharacterWaterSplash.h"
#include "Game/Audio/AudioBrain.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/FP_Lookpad.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Interface/UIBrain.h"
#include "Game/Levels/AgentLinkMover.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/PointerUpHandler.h"
#include "Game/Levels/TutorialBrain.h"
#include "Game/Shot/SniperShoot.h"
#include "Game/Startup/AppVersionText.h"
#include "Game/Startup/GameInitializer.h"
#include "Game/Startup/InternetManager.h"
#include "Game/Startup/LoadingScreenBar.h"
#include "UI/Framework/Ravensk.h"

namespace Kestrine {

namespace {

/// A full-screen canvas drawn above the screens mounted under the interface root.
Engine::Object* Canvas(std::string_view name, Engine::Object* parent, int sortingOrder) {
    Engine::Object* object = Engine::CreateUIObject(std::string(name), parent);
    Engine::RectTransform::Of(object)->Stretch();
    object->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    return object;
}

/// A horizontal bar filled from the left, empty at first.
Engine::Image* Bar(Engine::Object* parent) {
    Engine::Object* object =
        Engine::CreateAnchoredUIObject("Fill", parent, glm::vec2(0.1f, 0.1f), glm::vec2(0.9f, 0.12f));
    auto* image = object->AddComponent<Engine::Image>();
    image->type = Engine::Image::Type::Filled;
    image->fillMethod = Engine::Image::FillMethod::Horizontal;
    image->SetFillAmount(0.0f);
    return image;
}

/// Covers the screen so that nothing behind it takes a touch.
void Backdrop(Engine::Object* parent) {
    Engine::Object* object = Engine::CreateUIObject("Background", parent);
    Engine::RectTransform::Of(object)->Stretch();
    object->AddComponent<Engine::Image>()->color = Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
}

constexpr int CoverSortingOrder = 100;
// Below the interface, so that every widget takes its touch before the look pad does.
constexpr int LookPadSortingOrder = -10;
constexpr int ScopeSortingOrder = -5;
// Above the interface; its pictures take no touch.
constexpr int TutorialSortingOrder = 10;

/// A picture of the overlay: it never takes a touch, which goes through to the look pad.
Engine::Image* Picture(const char* name, Engine::Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       Engine::Color colour) {
    Engine::Object* object = Engine::CreateAnchoredUIObject(name, parent, anchorMin, anchorMax);
    auto* image = object->AddComponent<Engine::Image>();
    image->raycastTarget = false;
    image->color = colour;
    return image;
}

Engine::Object* Mark(const char* name, Engine::Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    Engine::Object* object = Picture(name, parent, anchorMin, anchorMax, Engine::Color::White())->GetObject();
    object->SetActive(false);
    return object;
}

template <class Call>
Engine::Object* ScopeButton(const char* name, Engine::Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                            Engine::Color colour, Engine::Lifetime owner, Call call) {
    Engine::Object* object = Engine::CreateAnchoredUIObject(name, parent, anchorMin, anchorMax);
    object->AddComponent<Engine::Image>()->color = colour;
    object->AddComponent<Engine::Button>()->onClick.Subscribe(call, owner);
    return object;
}

} // namespace

void GameScenes::SetUpStartupScene() {
    Engine::Object* screen = Canvas(LoadingScreenName, nullptr, CoverSortingOrder);
    Backdrop(screen);
    Engine::Image* fill = Bar(screen);
    Engine::Object* version =
        Engine::CreateAnchoredUIObject("Version", screen, glm::vec2(0.8f, 0.0f), glm::vec2(1.0f, 0.05f));
    auto* label = version->AddComponent<Engine::Label>();
    version->AddComponent<AppVersionText>()->text = label;
    // The bar subscribes when it wakes; it needs its image by then.
    screen->SetActive(false);
    screen->AddComponent<LoadingScreenBar>()->fillImage = fill;
    screen->SetActive(true);
}

void GameScenes::SetUpGameScene() {
    Engine::Object* root = Canvas(UIRootName, nullptr, 0);
    root->SetTag(std::string(QuillmereGames::RavenskCore::Ravensk::UIRootTag));

    // The in-level interface with its diagnostics panel (hidden), whose two texts the difficulty
    // writes; made inactive so that it finds its panel as it wakes.
    Engine::Object* interface = Engine::CreateUIObject(std::string(UIBrainName), root);
    interface->SetActive(false);
    Engine::Object* helper = Engine::CreateUIObject("LevelHelper", interface);
    auto* brain = interface->AddComponent<UIBrain>();
    brain->levelHelper = helper;
    brain->levelHelperDiffLevel = Engine::CreateUIObject("DiffLevel", helper)->AddComponent<Engine::Label>();
    brain->levelHelperDiffRate = Engine::CreateUIObject("DiffRate", helper)->AddComponent<Engine::Label>();
    // The notice that no rewarded ad is ready; it shows itself when asked.
    Engine::Object* notice =
        Engine::CreateAnchoredUIObject("AdNotReadyPanel", interface, glm::vec2(0.2f, 0.45f), glm::vec2(0.8f, 0.55f));
    notice->AddComponent<Engine::CanvasGroup>();
    brain->adNotReadyPanel = notice;
    brain->adNotReadyText = Engine::CreateUIObject("AdNotReadyText", notice)->AddComponent<Engine::Label>();
    notice->SetActive(false);
    interface->SetActive(true);

    // The sound player lives with the game scene; it must hear the first terrain load.
    Engine::Object::Create(std::string(AudioBrainName))->AddComponent<AudioBrain>();

    // Made inactive so that the start-up, which runs as it wakes, finds its cover and bar.
    Engine::Object* initializer = Engine::Object::Create(std::string(GameInitializerName));
    initializer->SetActive(false);
    Engine::Object* cover = Canvas(LoadingCoverName, initializer, CoverSortingOrder);
    cover->SetActive(false);
    Backdrop(cover);
    Engine::Image* fill = Bar(cover);
    initializer->AddComponent<GameInitializer>()->fillImage = fill;
    initializer->SetActive(true);

    Engine::Object::Create(std::string(InternetManagerName))->AddComponent<InternetManager>();

    SetUpCameraRig();
    SetUpScopeOverlay();
    SetUpLookPad();
    SetUpCharacter();
    SetUpTutorial();
}

void GameScenes::SetUpTutorial() {
    Engine::Object* canvas = Canvas(TutorialName, nullptr, TutorialSortingOrder);
    // Made inactive so that the tutorial finds its parts as it wakes.
    canvas->SetActive(false);
    auto* tutorial = canvas->AddComponent<TutorialBrain>();
    Engine::Object* handParent = Engine::CreateUIObject("FingerParent", canvas);
    Engine::Object* hand =
        Picture("Finger", handParent, {0.0f, 0.0f}, {0.1f, 0.1f}, Engine::Color::White())->GetObject();
    auto controller = std::make_shared<Engine::AnimatorController>("TutorialFinger");
    for (std::string_view parameter : {TutorialBrain::TapParameter, TutorialBrain::DragParameter}) {
        controller->AddParameter({std::string(parameter), Engine::AnimatorParameterType::Bool});
    }
    controller->AddState("Idle", nullptr);
    auto* animator = hand->AddComponent<Engine::Animator>();
    animator->SetController(std::move(controller));
    tutorial->fingerAnimator = animator;
    tutorial->infinityImage = Picture("Infinity", canvas, {0.3f, 0.4f}, {0.7f, 0.6f}, Engine::Color::White());
    Engine::Object* caption =
        Engine::CreateAnchoredUIObject("TutorialText", canvas, glm::vec2(0.1f, 0.7f), glm::vec2(0.9f, 0.8f));
    auto* label = caption->AddComponent<Engine::Label>();
    label->raycastTarget = false;
    tutorial->tutorialText = label;
    canvas->SetActive(true);
}

void GameScenes::SetUpScopeOverlay() {
    Engine::Object* canvas = Canvas(ScopeCanvasName, nullptr, ScopeSortingOrder);
    // Inactive from the start: the camera manager shows it as the scope rises.
    Engine::Object* overlay = Engine::CreateUIObject(std::string(ScopeOverlayName), canvas);
    Engine::RectTransform::Of(overlay)->Stretch();
    overlay->SetActive(false);
    auto* scope = overlay->AddComponent<ScopeCamera>();
    const Engine::Color clear(0.0f, 0.0f, 0.0f, 0.0f);
    // The dark pieces round the round lens in the middle of a portrait screen.
    scope->blackBg = {Picture("Top", overlay, {0.0f, 0.75f}, {1.0f, 1.0f}, clear),
                      Picture("Bottom", overlay, {0.0f, 0.0f}, {1.0f, 0.25f}, clear)};
    scope->scopeImage = Picture("ScopeImage", overlay, {0.0f, 0.25f}, {1.0f, 0.75f}, Engine::Color(1, 1, 1, 0));
    Engine::Image* black = Picture("Black", overlay, {0.0f, 0.0f}, {1.0f, 1.0f}, Engine::Color::Black());
    black->GetObject()->SetActive(false);
    scope->black = black;
    Engine::Object* distance =
        Engine::CreateAnchoredUIObject("DistanceText", overlay, glm::vec2(0.4f, 0.2f), glm::vec2(0.6f, 0.24f));
    scope->distanceText = distance->AddComponent<Engine::Label>();
    scope->aimCircle = Mark("AimCircle", overlay, {0.47f, 0.485f}, {0.53f, 0.515f});
    scope->aimX = Mark("AimX", overlay, {0.47f, 0.485f}, {0.53f, 0.515f});
    scope->helperArrow = Mark("HelperArrow", overlay, {0.45f, 0.6f}, {0.55f, 0.65f});
    const Engine::Lifetime owner = scope->GetLifetime();
    Engine::Object* exit = ScopeButton("XButton", overlay, {0.82f, 0.86f}, {0.96f, 0.94f}, Engine::Color(1, 1, 1, 0),
                                       owner, [scope] { scope->OnCharacterCamera(); });
    scope->xButton = exit->GetComponent<Engine::Image>();
    // The unscoped view's buttons sit beside the overlay: they show while it is hidden.
    Engine::Object* sniper = ScopeButton("SniperButton", canvas, {0.7f, 0.1f}, {0.95f, 0.24f}, Engine::Color::White(),
                                         owner, [scope] { scope->OnScopeCamera(); });
    sniper->AddComponent<PointerUpHandler>();
    sniper->SetActive(false);
    scope->sniperButton = sniper;
    Engine::Object* restart = ScopeButton("RestartButton", canvas, {0.05f, 0.86f}, {0.18f, 0.94f},
                                          Engine::Color::White(), owner, [] { LevelsBrain::RestartLevel(); });
    restart->SetActive(false);
    scope->restartButton = restart;
    if (auto* cameras = Engine::Object::FindFirstObjectOfType<CameraManager>()) {
        cameras->_scopeCamera = scope;
    }
}

void GameScenes::SetUpLookPad() {
    Engine::Object* canvas = Canvas(LookPadName, nullptr, LookPadSortingOrder);
    // Made inactive so that the pad finds its parts as it starts.
    canvas->SetActive(false);
    canvas->SetLayer(Engine::Layers::Default);
    canvas->AddComponent<Engine::Image>();
    auto* pad = canvas->AddComponent<FP_Lookpad>();
    pad->eventTrigger = canvas->AddComponent<Engine::EventTrigger>();
    pad->canvasGroup = canvas->AddComponent<Engine::CanvasGroup>();
    canvas->AddComponent<FP_Input>();
    canvas->SetActive(true);
}

void GameScenes::SetUpCameraRig() {
    Engine::Object* rig = Engine::Object::Create(std::string(CameraManagerName));
    rig->SetActive(false);
    auto* manager = rig->AddComponent<CameraManager>();
    Engine::Object* main = Engine::Object::Create(std::string(MainCameraName), rig);
    main->SetTag(std::string(Engine::Camera::MainCameraTag));
    manager->mainCamera = main->AddComponent<Engine::Camera>();
    main->AddComponent<Engine::CameraBrain>()->defaultBlend = Engine::CameraBlend::EaseInOut(CameraManager::BlendTime);
    // The views start switched off: the manager switches them on as the level needs them, and a
    // view left on from the start would stay the newest one while the others are switched on over it.
    auto view = [rig](const char* name) {
        Engine::Object* object = Engine::Object::Create(name, rig);
        object->SetActive(false);
        return object->AddComponent<Engine::VirtualCamera>();
    };
    manager->moveCamera = view("MoveCamera");
    manager->characterCamera = view("CharacterCamera");
    manager->aimCamera = view("AimCamera");
    manager->shootCamera = view("ShootCamera");
    rig->SetActive(true);
}

void GameScenes::SetUpCharacter() {
    // Made inactive so that the character finds its parts as it wakes.
    Engine::Object* object = Engine::Object::Create(std::string(CharacterName));
    object->SetActive(false);
    object->SetTag(std::string(Character::PlayerTag));
    auto* agent = object->AddComponent<Engine::NavMeshAgent>();
    // The agent carries the character over links itself; the body only lets it meet triggers.
    object->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* collider = object->AddComponent<Engine::CapsuleCollider>();
    collider->SetCenter(glm::vec3(0.0f, 0.9f, 0.0f));
    collider->SetRadius(0.3f);
    collider->SetHeight(1.8f);
    auto* player = object->AddComponent<Engine::AnimationPlayer>();
    auto* animation = object->AddComponent<CharacterAnimationController>();
    animation->animationPlayer = player;
    auto* mover = object->AddComponent<AgentLinkMover>();
    auto* character = object->AddComponent<Character>();
    character->_navMeshAgent = agent;
    character->cac = animation;
    character->aimIK = object->AddComponent<Engine::AimIK>();
    character->LinkMover = mover;
    Engine::Object* pivot = Engine::Object::Create("FollowObject", object);
    pivot->GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.6f, 0.0f));
    character->followObject = pivot;
    if (auto* cameras = Engine::Object::FindFirstObjectOfType<CameraManager>()) {
        // The free look and the scope look where the pivot the look input turns looks, from the
        // character's eyes: the crosshair's ray is the main camera's.
        for (Engine::VirtualCamera* view : {cameras->characterCamera.Get(), cameras->aimCamera.Get()}) {
            if (view != nullptr) {
                view->follow = pivot;
                view->followOffset = glm::vec3(0.0f);
                view->followRotation = true;
            }
        }
    }
    Engine::Object* gun = Engine::Object::Create("Gun", object);
    character->gun = gun;
    auto* rifle = gun->AddComponent<SniperShoot>();
    Engine::Object* muzzle = Engine::Object::Create("ShootPoint", gun);
    muzzle->GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.8f));
    rifle->shootPoint = muzzle;
    auto* splash = object->AddComponent<CharacterWaterSplash>();
    splash->myCharacter = character;
    object->SetActive(true);
}

} // namespace Kestrine
