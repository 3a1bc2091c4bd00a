/*
 * Connects views and controllers to the registry and the object tree. Unmounting goes through the
 * registry while there is one and otherwise falls back to destroying the object directly.
 */
#include "UI/Framework/Extensions.h"

#include <string>

#include "Engine/Device/DeviceLog.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Framework/SimpleObjectManager.h"

namespace QuillmereGames::RavenskCore::Extensions {

namespace Detail {

void ReportNoRegistry(std::string_view what) {
    Engine::DeviceLog::Error("Ravensk is not available, " + std::string(what));
}

} // namespace Detail

void Unmount(const Engine::Handle<Controller<>>& c) {
    if (Ravensk* registry = Ravensk::Instance()) {
        registry->Unmount(c);
        return;
    }
    // The name is read before Dispose, while the controller still exists; an empty handle gives
    // "the controller" instead.
    Detail::ReportNoRegistry((c ? c->Name() : std::string("the controller")) + " is destroyed without the registry.");
    SimpleObjectManager().Dispose(c);
}

Engine::Object* FindInChildren(const Engine::Component& view, std::string_view name) {
    const Engine::Object* owner = view.GetObject();
    if (owner == nullptr) {
        return nullptr;
    }
    // Grandchildren are not searched, and the first of several equal names wins.
    for (Engine::Object* child : owner->Children()) {
        if (child->Name() == name) {
            return child;
        }
    }
    return nullptr;
}

void SetOverlayFillPanel(Engine::Image& image) {
    image.type = Engine::Image::Type::Sliced;
    image.fillCenter = true;
    image.pixelsPerUnitMultiplier = 1.0f;
    image.color = Engine::Color(0.0f, 0.0f, 0.0f, 0.00390625f);
    Engine::Object* object = image.GetObject();
    Engine::RectTransform* rect = Engine::RectTransform::Of(object);
    if (rect == nullptr && object != nullptr) {
        rect = object->AddComponent<Engine::RectTransform>();
    }
    // With the anchors at the parent's corners, sizeDelta is the difference from the parent's
    // size, so zero makes an 800 by 600 parent give an 800 by 600 panel.
    if (rect != nullptr) {
        rect->anchorMin = glm::vec2(0.0f, 0.0f);
        rect->anchorMax = glm::vec2(1.0f, 1.0f);
        rect->sizeDelta = glm::vec2(0.0f, 0.0f);
        rect->anchoredPosition = glm::vec2(0.0f, 0.0f);
    }
}

} // namespace QuillmereGames::RavenskCore::Extensions
