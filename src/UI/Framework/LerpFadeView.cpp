/*
 * Writes one alpha into the view's four lists and refills them from one object; ColorElements
 * holds references, so even a const bundle changes the view's own vectors.
 */
#include "UI/Framework/LerpFadeView.h"

#include "Engine/Core/Object.h"
#include "UI/Framework/FrameworkErrors.h"

namespace QuillmereGames::RavenskCore::Detail {

namespace {

template <class T>
void SetAlphaOf(const std::vector<Engine::Handle<T>>& list, float alpha) {
    for (const auto& element : list) {
        if (T* target = element.Get()) {
            target->color.a = alpha;
        }
    }
}

template <class T>
void Collect(const Engine::Object& root, std::vector<Engine::Handle<T>>& list) {
    // Emptied first, so running the validation hook again does not enter an element twice.
    list.clear();
    for (T* found : root.GetComponents<T>()) {
        list.emplace_back(found);
    }
}

} // namespace

void SetAlpha(const ColorElements& elements, float alpha) {
    SetAlphaOf(elements.sprites, alpha);
    SetAlphaOf(elements.images, alpha);
    SetAlphaOf(elements.texts, alpha);
    SetAlphaOf(elements.legacyTexts, alpha);
}

// A null root skips the refill and leaves the lists as they were. The check below then counts
// entries, not live targets, so one filled list is enough to avoid the error.
void FindColorElements(const Engine::Object* root, const ColorElements& elements) {
    if (root != nullptr) {
        Collect(*root, elements.sprites);
        Collect(*root, elements.images);
        Collect(*root, elements.texts);
        Collect(*root, elements.legacyTexts);
    }
    if (elements.sprites.empty() && elements.images.empty() && elements.texts.empty() &&
        elements.legacyTexts.empty()) {
        throw NotSupportedError("There is no suitable component with color element.");
    }
}

} // namespace QuillmereGames::RavenskCore::Detail
