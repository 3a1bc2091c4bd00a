/*
 * Moves an element's scale or colour from its present value to a target, one step per frame. The
 * public functions pick a target function and pass it to Scale or Fade, which wrap the element in
 * a getter, a setter and a lifetime for the shared routine Animate. Nothing moves until the
 * returned routine is run, for example by Start, which hands it to the CoroutineManager.
 */
#include "Foundation/Runtime/CoroutineExtensions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Core/EngineObject.h"
#include "Engine/Core/Lifetime.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Foundation/Runtime/CoroutineManager.h"

namespace QuillmereGames::Coroutines {

namespace {

// The cast looks from the interface across to EngineObject, so it works for a class that derives
// from both. Any other element gets an unbound lifetime, and its owner must keep it alive while
// the routine runs, because the routine holds a plain pointer to it.
template <class T>
Engine::Lifetime LifetimeOf(const T& element) {
    const auto* object = dynamic_cast<const Engine::EngineObject*>(&element);
    return object != nullptr ? object->GetLifetime() : Engine::Lifetime::Unbound();
}

// The share of the duration that has passed, not capped at 1: 3 s of 2 s gives 1.5. The negated
// test also catches a NaN duration, which `duration <= 0` would let through.
float Position(double elapsed, float duration) {
    if (!(duration > 0.0f)) {
        // No time to cover: the next step lands on the target.
        return 1.0f;
    }
    const double position = elapsed / static_cast<double>(duration);
    return std::isfinite(position) ? static_cast<float>(position) : 1.0f;
}

glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t) {
    return from + (to - from) * t;
}
Engine::Color Lerp(const Engine::Color& from, const Engine::Color& to, float t) {
    return Engine::Color::LerpUnclamped(from, to, t);
}

// One routine for the four: `get` and `set` read and write the element's value, and the routine
// ends when `lifetime` does.
template <class Value, class Get, class Set>
Engine::Routine Animate(Engine::Lifetime lifetime, Get get, Set set, Value (*target)(const Value&), float duration) {
    // The element may go between the making of the routine and its first step, so this check must
    // come before get() touches it.
    if (!lifetime.IsAlive()) {
        co_return;
    }
    const Value start = get();
    const Value end = target(start);
    double elapsed = 0.0;
    float position = 0.0f;
    // With a duration of 1 s and frames of 0.5 s, the passes set the start value, then the halfway
    // value, then the target. The frame's time is added after the value is set, so it shows one
    // step later.
    for (bool first = true;; first = false) {
        // Checked again after each wait, since the element can be destroyed between frames and
        // `set` would then write through a dangling pointer.
        if (!lifetime.IsAlive()) {
            co_return;
        }
        if (!first && position >= 1.0f) {
            set(end);
            co_return;
        }
        set(Lerp(start, end, std::clamp(position, 0.0f, 1.0f)));
        elapsed += Engine::Time::DeltaTime();
        position = Position(elapsed, duration);
        co_await Engine::NextFrame{};
    }
}

// Targets are functions of the start value so that one routine serves both kinds: the scale
// targets ignore it, the colour targets keep its red, green and blue and replace the alpha.
glm::vec3 FullScale(const glm::vec3&) {
    return glm::vec3(1.0f);
}
glm::vec3 NoScale(const glm::vec3&) {
    return glm::vec3(0.0f);
}
Engine::Color Opaque(const Engine::Color& color) {
    return color.WithAlpha(1.0f);
}
Engine::Color Transparent(const Engine::Color& color) {
    return color.WithAlpha(0.0f);
}

Engine::Routine Scale(Engine::RectTransform& transform, float duration, glm::vec3 (*target)(const glm::vec3&)) {
    Engine::RectTransform* element = &transform;
    return Animate<glm::vec3>(
        transform.GetLifetime(), [element] { return element->localScale; },
        [element](const glm::vec3& scale) { element->localScale = scale; }, target, duration);
}

Engine::Routine Scale(IScaleTarget& transform, float duration, glm::vec3 (*target)(const glm::vec3&)) {
    IScaleTarget* element = &transform;
    return Animate<glm::vec3>(
        LifetimeOf(transform), [element] { return element->LocalScale(); },
        [element](const glm::vec3& scale) { element->SetLocalScale(scale); }, target, duration);
}

Engine::Routine Fade(Engine::Graphic& image, float duration, Engine::Color (*target)(const Engine::Color&)) {
    Engine::Graphic* element = &image;
    return Animate<Engine::Color>(
        image.GetLifetime(), [element] { return element->GetColor(); },
        [element](const Engine::Color& color) { element->SetColor(color); }, target, duration);
}

Engine::Routine Fade(IColorTarget& image, float duration, Engine::Color (*target)(const Engine::Color&)) {
    IColorTarget* element = &image;
    return Animate<Engine::Color>(
        LifetimeOf(image), [element] { return element->GetColor(); },
        [element](const Engine::Color& color) { element->SetColor(color); }, target, duration);
}

} // namespace

namespace Extensions {

Engine::RoutineHandle Start(Engine::Routine routine) {
    // Tested before Instance(), so an empty routine does not bring the host into being.
    if (!routine.Valid()) {
        return {};
    }
    auto* host = CoroutineManager::Instance();
    return host != nullptr ? host->StartRoutine(std::move(routine)) : Engine::RoutineHandle();
}

void Stop(Engine::RoutineHandle handle) {
    // A handle that no longer runs returns here, before Instance() could create a host just to
    // stop nothing.
    if (!handle.IsRunning()) {
        return;
    }
    if (auto* host = CoroutineManager::Instance()) {
        host->StopRoutine(handle);
    }
}

Engine::Routine ScaleIn(Engine::RectTransform& transform, float duration) {
    return Scale(transform, duration, &FullScale);
}

Engine::Routine ScaleOut(Engine::RectTransform& transform, float duration) {
    return Scale(transform, duration, &NoScale);
}

// Starts from the alpha the image has now, not from 0: from 0.4, half the duration shows 0.7. An
// image already opaque still takes the full duration to finish.
Engine::Routine FadeIn(Engine::Graphic& image, float duration) {
    return Fade(image, duration, &Opaque);
}

Engine::Routine FadeOut(Engine::Graphic& image, float duration) {
    return Fade(image, duration, &Transparent);
}

Engine::Routine ScaleIn(IScaleTarget& transform, float duration) {
    return Scale(transform, duration, &FullScale);
}

Engine::Routine ScaleOut(IScaleTarget& transform, float duration) {
    return Scale(transform, duration, &NoScale);
}

Engine::Routine FadeIn(IColorTarget& image, float duration) {
    return Fade(image, duration, &Opaque);
}

Engine::Routine FadeOut(IColorTarget& image, float duration) {
    return Fade(image, duration, &Transparent);
}

} // namespace Extensions

} // namespace QuillmereGames::Coroutines
