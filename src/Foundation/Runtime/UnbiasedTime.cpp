/*
 * Reads the device clock in UTC and derives local time by adding the platform's offset for that
 * moment. Instance hands out one component, remembered in a handle that a process reset clears,
 * and builds it on demand; the conversions are static and need no instance.
 */
#include "Foundation/Runtime/UnbiasedTime.h"

#include <ctime>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Device/Device.h"

namespace QuillmereGames {

namespace {

Engine::Handle<UnbiasedTime>& Slot() {
    static Engine::Handle<UnbiasedTime> slot;
    static const bool registered = [] {
        Engine::ProcessState::Register("Foundation.UnbiasedTime", [] { slot.Reset(); });
        return true;
    }();
    (void)registered;
    return slot;
}

} // namespace

UnbiasedTime* UnbiasedTime::Instance() {
    auto& slot = Slot();
    // An object already marked for destruction counts as gone, so the caller gets a fresh one.
    if (UnbiasedTime* existing = slot.Get(); existing != nullptr && !existing->IsPendingDestroy()) {
        return existing;
    }
    // Nothing is created while the application quits, so callers must be ready for null.
    if (Engine::Application::IsQuitting()) {
        return nullptr;
    }
    auto* object = Engine::Object::Create(std::string(ObjectName));
    auto* created = object->AddComponent<UnbiasedTime>();
    Engine::Object::DontDestroyOnLoad(object);
    slot = Engine::Handle<UnbiasedTime>(created);
    return created;
}

std::chrono::seconds UnbiasedTime::UtcOffset(UtcTime utc) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    // When the platform cannot convert the time, the offset is 0 and local time equals UTC.
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::chrono::seconds(0);
    }
    return std::chrono::seconds(local.tm_gmtoff);
}

UnbiasedTime::LocalTime UnbiasedTime::ToLocal(UtcTime utc) {
    // The offset is looked up for the given time, not for the present, so daylight saving follows
    // the date. With an offset of 3600 seconds, 12:00 UTC becomes 13:00.
    return LocalTime((utc + UtcOffset(utc)).time_since_epoch());
}

UnbiasedTime::LocalTime UnbiasedTime::Now() const {
    return ToLocal(UtcNow());
}

UnbiasedTime::UtcTime UnbiasedTime::UtcNow() const {
    return Engine::Device::UtcNow();
}

} // namespace QuillmereGames
