#include "Foundation/Runtime/CoroutineExtensions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Core/EngineObject.h"
#include "Engine/Core/Lifetime.h"
#include "Engine/Core/Time.h"
#include "Foundation/Runtime/CoroutineManager.h"

namespace QuillmereGames::Coroutines {

namespace {

template <class T>
Engine::Lifetime LifetimeOf(const T& element) {
    const auto* object = dynamic_cast<const Engine::EngineObject*>(&element);
    return object != nullptr ? object->GetLifetime() : Engine::Lifetime::Unbound();
}

float Position(double elapsed, float duration) {
    if (!(duration > 0.0f)) {
        // No time to cover: the next step lands on the target.
        return 1.0f;
    }
    const double position = elapsed / static_cast<double>(duration);
    return std::isfinite(position) ? static_cast<float>(position) : 1.0f;
}

// One routine for the four: `get` and `set` read and write the element's value.
template <class Value, class Get, class Set>
Engine::Routine Animate(Engine::Lifetime lifetime, Get get, Set set, Value (*target)(const Value&), float duration) {
    const Value start = get();
    const Value end = target(start);
    double elapsed = 0.0;
    float position = 0.0f;
    for (bool first = true;; first = false) {
        if (!lifetime.IsAlive()) {
            co_return;
        }
        if (!first && position >= 1.0f) {
            set(end);
            co_return;
        }
        set(start + (end - start) * std::clamp(position, 0.0f, 1.0f));
        elapsed += Engine::Time::DeltaTime();
        position = Position(elapsed, duration);
        co_await Engine::NextFrame{};
    }
}

glm::vec3 FullScale(const glm::vec3&) {
    return glm::vec3(1.0f);
}
glm::vec3 NoScale(const glm::vec3&) {
    return glm::vec3(0.0f);
}
glm::vec4 Opaque(const glm::vec4& color) {
    return {color.r, color.g, color.b, 1.0f};
}
glm::vec4 Transparent(const glm::vec4& color) {
    return {color.r, color.g, color.b, 0.0f};
}

Engine::Routine Scale(IScaleTarget& transform, float duration, glm::vec3 (*target)(const glm::vec3&)) {
    IScaleTarget* element = &transform;
    return Animate<glm::vec3>(
        LifetimeOf(transform), [element] { return element->LocalScale(); },
        [element](const glm::vec3& scale) { element->SetLocalScale(scale); }, target, duration);
}

Engine::Routine Fade(IColorTarget& image, float duration, glm::vec4 (*target)(const glm::vec4&)) {
    IColorTarget* element = &image;
    return Animate<glm::vec4>(
        LifetimeOf(image), [element] { return element->Color(); },
        [element](const glm::vec4& color) { element->SetColor(color); }, target, duration);
}

} // namespace

namespace Extensions {

Engine::RoutineHandle Start(Engine::Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    auto* host = CoroutineManager::Instance();
    return host != nullptr ? host->StartRoutine(std::move(routine)) : Engine::RoutineHandle();
}

void Stop(Engine::RoutineHandle handle) {
    if (!handle.IsRunning()) {
        return;
    }
    if (auto* host = CoroutineManager::Instance()) {
        host->StopRoutine(handle);
    }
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
