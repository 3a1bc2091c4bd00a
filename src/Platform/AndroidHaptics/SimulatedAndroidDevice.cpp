/*
 * Imitates the vibration side of an Android phone in memory: it keeps a table of platform objects,
 * checks each call's references, values and API level, and throws the Java exception a bad call
 * earns. Bridge operations run through Call, which records the call, applies scripted failures and
 * then runs the operation's own checks; Release alone bypasses it. Lookups return one lasting
 * object per name, while factories make effects and compositions that stay in the table until
 * released. An object's description is the chain of calls that built it, so the record of a
 * vibration shows what was played. Settings, failures, objects and the record share one mutex.
 */
#include "Platform/AndroidHaptics/SimulatedAndroidDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Engine/Core/Time.h"
#include "Platform/AndroidHaptics/AndroidVibrationConstants.h"

namespace Platform::AndroidHaptics {

namespace {

constexpr const char* IllegalArgument = "java.lang.IllegalArgumentException";
constexpr const char* IllegalState = "java.lang.IllegalStateException";
constexpr const char* NullPointer = "java.lang.NullPointerException";
constexpr const char* NoSuchMethod = "java.lang.NoSuchMethodError";
constexpr const char* ClassNotFound = "java.lang.ClassNotFoundException";
constexpr const char* ClassCast = "java.lang.ClassCastException";
constexpr const char* IndexOutOfBounds = "java.lang.ArrayIndexOutOfBoundsException";
// Used for scripted failures only; the checks in this device raise the more specific classes
// above.
constexpr const char* Runtime = "java.lang.RuntimeException";

constexpr std::string_view CompositionClass = "android.os.VibrationEffect$Composition";

std::string List(std::span<const std::int64_t> values) {
    return fmt::format("[{}]", fmt::join(values, ", "));
}
std::string List(std::span<const int> values) {
    return fmt::format("[{}]", fmt::join(values, ", "));
}

// The waveform checks of the platform: one amplitude per timing, no negative timing, at least one
// positive timing, amplitudes in range, and a repeat index inside the timings.
void CheckWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat) {
    if (timings.size() != amplitudes.size()) {
        throw PlatformException(IllegalArgument, "timing and amplitude arrays must be of equal length");
    }
    if (timings.empty()) {
        throw PlatformException(IllegalArgument, "a waveform needs at least one timing");
    }
    // Zeros are legal as single entries but not throughout: {0, 20} passes, while {0, 0} gets
    // through the loop and is rejected after it.
    bool positive = false;
    for (const std::int64_t timing : timings) {
        if (timing < 0) {
            throw PlatformException(IllegalArgument, fmt::format("timings must all be >= 0 (was {})", timing));
        }
        positive = positive || timing > 0;
    }
    if (!positive) {
        throw PlatformException(IllegalArgument, "at least one timing must be positive");
    }
    // Unlike in a one-shot, 0 is accepted here, as the silent part of a waveform. So -1, 0 and 255
    // pass, and 256 throws.
    for (const int amplitude : amplitudes) {
        if (amplitude != VibrationEffectApi::DEFAULT_AMPLITUDE &&
            (amplitude < 0 || amplitude > VibrationEffectApi::MAX_AMPLITUDE)) {
            throw PlatformException(
                IllegalArgument,
                fmt::format("amplitudes must all be DEFAULT_AMPLITUDE or between 0 and 255 (was {})", amplitude));
        }
    }
    // The size is cast to a signed type because -1, meaning no repeat, would otherwise be compared
    // as a huge unsigned number and rejected. Three timings allow -1, 0, 1 and 2.
    if (repeat < -1 || repeat >= static_cast<long long>(timings.size())) {
        throw PlatformException(IllegalArgument,
                                fmt::format("repeat index must be within the bounds of the timings (was {})", repeat));
    }
}

} // namespace

// The base class is initialised before the members, so what() is built from both strings while
// they are still intact; only afterwards are they moved into the fields.
PlatformException::PlatformException(std::string javaClass, std::string message)
    : std::runtime_error(javaClass + ": " + message), javaClass_(std::move(javaClass)), message_(std::move(message)) {}

// Settings.

void SimulatedAndroidDevice::SetSdkLevel(int level) {
    std::lock_guard lock(mutex_);
    sdkLevel_ = level;
}

int SimulatedAndroidDevice::SdkLevel() const {
    std::lock_guard lock(mutex_);
    return sdkLevel_;
}

void SimulatedAndroidDevice::SetHasVibrator(bool hasVibrator) {
    std::lock_guard lock(mutex_);
    hasVibrator_ = hasVibrator;
}

void SimulatedAndroidDevice::SetHasAmplitudeControl(bool hasAmplitudeControl) {
    std::lock_guard lock(mutex_);
    hasAmplitudeControl_ = hasAmplitudeControl;
}

void SimulatedAndroidDevice::SetHapticFeedbackAnswer(bool answer) {
    std::lock_guard lock(mutex_);
    hapticFeedbackAnswer_ = answer;
}

// The key is the name each operation passes to Call, such as "forName" or "SDK_INT". Overloads
// share a name, so failing "vibrate" fails all three forms. A second failure for the same name
// replaces the message, and it stays in force until ClearFailures.
void SimulatedAndroidDevice::FailCalls(std::string method, std::string message) {
    std::lock_guard lock(mutex_);
    failures_[std::move(method)] = std::move(message);
}

void SimulatedAndroidDevice::ClearFailures() {
    std::lock_guard lock(mutex_);
    failures_.clear();
}

// The record.

std::vector<DeviceCall> SimulatedAndroidDevice::CallRecords() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> SimulatedAndroidDevice::Calls() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    texts.reserve(calls_.size());
    for (const auto& call : calls_) {
        texts.push_back(call.text);
    }
    return texts;
}

std::vector<std::string> SimulatedAndroidDevice::Calls(CallKind kind) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const auto& call : calls_) {
        if (call.kind == kind) {
            texts.push_back(call.text);
        }
    }
    return texts;
}

// Takes no lock here because OutputRecords locks the mutex itself and returns copies.
std::vector<std::string> SimulatedAndroidDevice::Outputs() const {
    std::vector<std::string> texts;
    for (const auto& call : OutputRecords()) {
        texts.push_back(call.text);
    }
    return texts;
}

std::vector<DeviceCall> SimulatedAndroidDevice::OutputRecords() const {
    std::lock_guard lock(mutex_);
    std::vector<DeviceCall> outputs;
    for (const auto& call : calls_) {
        // Rejected calls are left out, but accepted ones stay even when nobody could feel them: a
        // vibration on a phone without a motor is listed with felt false.
        if (call.kind == CallKind::Output && !call.threw) {
            outputs.push_back(call);
        }
    }
    return outputs;
}

// Counts only what callers must release. The activity, view, service and class objects live on and
// would otherwise hide a leak; when every effect and composition has been let go, the result is 0.
std::size_t SimulatedAndroidDevice::LiveObjects() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& entry) {
        return entry.second.kind == ObjectKind::Effect || entry.second.kind == ObjectKind::Composition;
    }));
}

// Empties the record only. Live objects, settings and scripted failures remain, so references
// obtained earlier can still be used.
void SimulatedAndroidDevice::ClearRecord() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// Helpers.

template <class Body>
auto SimulatedAndroidDevice::Call(std::string_view method, CallKind kind, std::string text, Body&& body) {
    // Held until the body returns, so the bodies and the private helpers they use work on the
    // shared state without locking again.
    std::lock_guard lock(mutex_);
    DeviceCall call;
    call.text = std::move(text);
    call.kind = kind;
    call.realTime = Engine::Time::UnscaledTime();
    // The record is added before anything can fail, so a rejected call appears in it too, marked
    // as having thrown.
    calls_.push_back(std::move(call));
    // The body receives this index so that it can set felt on its own record once its checks have
    // passed.
    const std::size_t index = calls_.size() - 1;
    // A failure scripted for this method wins over one scripted for AnyCall. Either one throws
    // before the body runs, so the call changes no object and its arguments are not checked.
    auto failure = failures_.find(method);
    if (failure == failures_.end()) {
        failure = failures_.find(AnyCall);
    }
    if (failure != failures_.end()) {
        calls_[index].threw = true;
        throw PlatformException(Runtime, failure->second);
    }
    try {
        // The body's result is passed straight through, which lets one helper serve calls that
        // return a reference, a number, a bool or nothing.
        return body(index);
    } catch (const PlatformException&) {
        calls_[index].threw = true;
        throw;
    }
}

// Ids only count up and are not reused, so a reference kept after Release cannot come to mean a
// newer object; Expect reports it as stale.
PlatformObject SimulatedAndroidDevice::NewObject(ObjectKind kind, std::string description) {
    const PlatformObject object{nextId_++};
    objects_[object.id] = Object{kind, std::move(description), 0};
    return object;
}

// Kind and description together are the key. Looking up the same class twice therefore gives the
// same id, and repeated lookups do not make the table grow.
PlatformObject SimulatedAndroidDevice::Singleton(ObjectKind kind, std::string_view description) {
    for (const auto& [id, object] : objects_) {
        if (object.kind == kind && object.description == description) {
            return PlatformObject{id};
        }
    }
    return NewObject(kind, std::string(description));
}

// Tells two mistakes apart: a null reference raises NullPointerException, while a released id or
// an object of another kind raises IllegalArgumentException. The returned reference points into
// the table and is good only while that entry exists.
const SimulatedAndroidDevice::Object& SimulatedAndroidDevice::Expect(PlatformObject object, ObjectKind kind,
                                                                     std::string_view method) const {
    if (!object) {
        throw PlatformException(NullPointer, fmt::format("{} called with a null reference", method));
    }
    const auto found = objects_.find(object.id);
    if (found == objects_.end() || found->second.kind != kind) {
        throw PlatformException(IllegalArgument, fmt::format("{} called with a stale or wrong reference", method));
    }
    return found->second;
}

void SimulatedAndroidDevice::ExpectEffectClass(PlatformObject effectClass, std::string_view method) const {
    const Object& found = Expect(effectClass, ObjectKind::Class, method);
    // The kind alone is not enough, because ClassForName also hands out other classes. Calling
    // createOneShot on the Build$VERSION class passes Expect and fails here as a missing method.
    if (found.description != AndroidNames::VibrationEffectClass) {
        throw PlatformException(NoSuchMethod,
                                fmt::format("no static method {} in class {}", method, found.description));
    }
}

// A missing method is reported the way Java does when code calls one the system lacks. At level
// 28, createPredefined needs 29 and throws; at 29 it goes on.
void SimulatedAndroidDevice::RequireLevel(int level, std::string_view method) const {
    if (sdkLevel_ < level) {
        throw PlatformException(NoSuchMethod,
                                fmt::format("{} needs API level {}, the system has {}", method, level, sdkLevel_));
    }
}

void SimulatedAndroidDevice::CheckAmplitude(int amplitude, bool zeroAllowed) const {
    // With zeroAllowed false, -1 and 1 to 255 pass and 0 throws. The limit also goes into the
    // message, so the text matches the rule applied.
    const int lowest = zeroAllowed ? 0 : 1;
    if (amplitude != VibrationEffectApi::DEFAULT_AMPLITUDE &&
        (amplitude < lowest || amplitude > VibrationEffectApi::MAX_AMPLITUDE)) {
        throw PlatformException(IllegalArgument,
                                fmt::format("amplitude must either be DEFAULT_AMPLITUDE, or between {} and 255 "
                                            "inclusive (was {})",
                                            lowest, amplitude));
    }
}

// Never throws, so a call with a bad reference can still be put into words for the record before
// its checks reject it. A released id 7 reads "released#7".
std::string SimulatedAndroidDevice::Describe(PlatformObject object) const {
    if (!object) {
        return "null";
    }
    const auto found = objects_.find(object.id);
    return found == objects_.end() ? fmt::format("released#{}", object.id) : found->second.description;
}

bool SimulatedAndroidDevice::FeedbackKnown(int feedbackConstant) const {
    switch (feedbackConstant) {
    case HapticFeedbackApi::LONG_PRESS:
    case HapticFeedbackApi::VIRTUAL_KEY:
    // KEYBOARD_PRESS has the same value, 3, and a second case for it would not compile. It is
    // therefore known at every level.
    case HapticFeedbackApi::KEYBOARD_TAP:
    case HapticFeedbackApi::CLOCK_TICK:
    case HapticFeedbackApi::CONTEXT_CLICK:
        return true;
    case HapticFeedbackApi::KEYBOARD_RELEASE:
    case HapticFeedbackApi::VIRTUAL_KEY_RELEASE:
    case HapticFeedbackApi::TEXT_HANDLE_MOVE:
        return sdkLevel_ >= AndroidApiLevel::KeyboardFeedback;
    case HapticFeedbackApi::GESTURE_START:
    case HapticFeedbackApi::GESTURE_END:
    case HapticFeedbackApi::CONFIRM:
    case HapticFeedbackApi::REJECT:
        // At level 29 these four are unknown and the feedback call answers false instead of
        // throwing.
        return sdkLevel_ >= AndroidApiLevel::Composition;
    default:
        return false;
    }
}

bool SimulatedAndroidDevice::PrimitiveKnown(int primitiveId) const {
    switch (primitiveId) {
    case CompositionApi::PRIMITIVE_CLICK:
    case CompositionApi::PRIMITIVE_QUICK_RISE:
    case CompositionApi::PRIMITIVE_SLOW_RISE:
    case CompositionApi::PRIMITIVE_QUICK_FALL:
    case CompositionApi::PRIMITIVE_TICK:
        // No level test is needed, since StartComposition already demands the level that
        // introduced these.
        return true;
    case CompositionApi::PRIMITIVE_NOOP:
    case CompositionApi::PRIMITIVE_THUD:
    case CompositionApi::PRIMITIVE_SPIN:
    case CompositionApi::PRIMITIVE_LOW_TICK:
        // At level 30 a composition can be started, yet adding one of these still throws; from 31
        // it is accepted.
        return sdkLevel_ >= AndroidApiLevel::MoreCompositionPrimitives;
    default:
        return false;
    }
}

// Lookups.

int SimulatedAndroidDevice::SdkInt() {
    return Call("SDK_INT", CallKind::Lookup, "SDK_INT", [&](std::size_t) { return sdkLevel_; });
}

PlatformObject SimulatedAndroidDevice::CurrentActivity() {
    return Call("currentActivity", CallKind::Lookup, "currentActivity",
                [&](std::size_t) { return Singleton(ObjectKind::Activity, "activity"); });
}

PlatformObject SimulatedAndroidDevice::PlayerView(PlatformObject activity) {
    return Call("playerView", CallKind::Lookup, "playerView", [&](std::size_t) {
        Expect(activity, ObjectKind::Activity, "playerView");
        return Singleton(ObjectKind::View, "view");
    });
}

PlatformObject SimulatedAndroidDevice::GetSystemService(PlatformObject context, std::string_view name) {
    return Call("getSystemService", CallKind::Lookup, fmt::format("getSystemService({})", name), [&](std::size_t) {
        // The context must be the activity. A name other than "vibrator" is no error and gives the
        // null reference, which callers have to test for.
        Expect(context, ObjectKind::Activity, "getSystemService");
        // Every phone has the service; one without a motor answers hasVibrator() with false.
        return name == AndroidNames::VibratorService ? Singleton(ObjectKind::VibratorService, "vibrator")
                                                     : PlatformObject{};
    });
}

PlatformObject SimulatedAndroidDevice::ClassForName(std::string_view className) {
    return Call("forName", CallKind::Lookup, fmt::format("forName({})", className), [&](std::size_t) {
        // A class exists only from the level that brought it. At level 25 looking up
        // VibrationEffect throws ClassNotFoundException; from 26 it succeeds, and the composition
        // class follows at 30.
        const bool known =
            className == AndroidNames::BuildVersionClass ||
            (className == AndroidNames::VibrationEffectClass && sdkLevel_ >= AndroidApiLevel::VibrationEffect) ||
            (className == CompositionClass && sdkLevel_ >= AndroidApiLevel::Composition);
        if (!known) {
            throw PlatformException(ClassNotFound, std::string(className));
        }
        return Singleton(ObjectKind::Class, className);
    });
}

PlatformObject SimulatedAndroidDevice::Cast(PlatformObject source, PlatformObject targetClass) {
    return Call("cast", CallKind::Lookup, fmt::format("cast({}, {})", Describe(source), Describe(targetClass)),
                [&](std::size_t) {
                    // Checked before the source, so a bad target class throws even when the source
                    // is null.
                    const Object& target = Expect(targetClass, ObjectKind::Class, "cast");
                    if (!source) {
                        return PlatformObject{};
                    }
                    const auto found = objects_.find(source.id);
                    // A released source is not found and so counts as no effect, which ends in
                    // ClassCastException just like an object of the wrong kind.
                    const bool isEffect = found != objects_.end() && found->second.kind == ObjectKind::Effect;
                    if (!isEffect || target.description != AndroidNames::VibrationEffectClass) {
                        throw PlatformException(
                            ClassCast, fmt::format("cannot cast {} to {}", Describe(source), target.description));
                    }
                    // The cast makes no new object: both references carry one id, and a single
                    // Release ends both.
                    return source;
                });
}

// The vibrator service.

bool SimulatedAndroidDevice::HasVibrator(PlatformObject vibrator) {
    return Call("hasVibrator", CallKind::Lookup, "hasVibrator()", [&](std::size_t) {
        Expect(vibrator, ObjectKind::VibratorService, "hasVibrator");
        return hasVibrator_;
    });
}

bool SimulatedAndroidDevice::HasAmplitudeControl(PlatformObject vibrator) {
    return Call("hasAmplitudeControl", CallKind::Lookup, "hasAmplitudeControl()", [&](std::size_t) {
        Expect(vibrator, ObjectKind::VibratorService, "hasAmplitudeControl");
        RequireLevel(AndroidApiLevel::VibrationEffect, "hasAmplitudeControl");
        // A phone without a motor answers false here even when amplitude control was switched on
        // in the settings.
        return hasVibrator_ && hasAmplitudeControl_;
    });
}

void SimulatedAndroidDevice::Vibrate(PlatformObject vibrator, PlatformObject effect) {
    // The effect's description becomes part of the record, so vibrating a 20 ms one-shot of
    // default amplitude reads "vibrate(createOneShot(20, -1))".
    Call("vibrate", CallKind::Output, fmt::format("vibrate({})", Describe(effect)), [&](std::size_t index) {
        Expect(vibrator, ObjectKind::VibratorService, "vibrate");
        RequireLevel(AndroidApiLevel::VibrationEffect, "vibrate(VibrationEffect)");
        // A composition is not accepted until Compose has turned it into an effect. Vibrating does
        // not use the effect up; the caller still has to release it.
        Expect(effect, ObjectKind::Effect, "vibrate");
        calls_[index].felt = hasVibrator_;
    });
}

void SimulatedAndroidDevice::Vibrate(PlatformObject vibrator, std::int64_t milliseconds) {
    Call("vibrate", CallKind::Output, fmt::format("vibrate({})", milliseconds), [&](std::size_t index) {
        Expect(vibrator, ObjectKind::VibratorService, "vibrate");
        // From level 26 the legacy call is a one-shot of the default amplitude underneath.
        if (sdkLevel_ >= AndroidApiLevel::VibrationEffect && milliseconds <= 0) {
            throw PlatformException(IllegalArgument, fmt::format("timing must be positive (was {})", milliseconds));
        }
        // The second condition matters only below level 26, where a duration of 0 is accepted and
        // recorded but not felt. From 26 on it has already thrown above.
        calls_[index].felt = hasVibrator_ && milliseconds > 0;
    });
}

void SimulatedAndroidDevice::Vibrate(PlatformObject vibrator, std::span<const std::int64_t> pattern, int repeat) {
    Call("vibrate", CallKind::Output, fmt::format("vibrate({}, {})", List(pattern), repeat), [&](std::size_t index) {
        Expect(vibrator, ObjectKind::VibratorService, "vibrate");
        // The cast keeps -1 from turning into a large unsigned value. With an empty pattern only
        // -1 passes; a repeat of 0 throws with "length=0; index=0".
        if (repeat < -1 || repeat >= static_cast<long long>(pattern.size())) {
            throw PlatformException(IndexOutOfBounds, fmt::format("length={}; index={}", pattern.size(), repeat));
        }
        calls_[index].felt = hasVibrator_;
    });
}

void SimulatedAndroidDevice::Cancel(PlatformObject vibrator) {
    // Recorded as an output, so it shows in Outputs in its place among the vibrations it stops.
    Call("cancel", CallKind::Output, "cancel()", [&](std::size_t index) {
        Expect(vibrator, ObjectKind::VibratorService, "cancel");
        calls_[index].felt = hasVibrator_;
    });
}

// Factories.

PlatformObject SimulatedAndroidDevice::CreatePredefined(PlatformObject effectClass, int effectId) {
    // Kept in a local because it is used twice: Call gets a copy for the record, and the new
    // effect takes the same words as its description.
    const std::string text = fmt::format("createPredefined({})", effectId);
    return Call("createPredefined", CallKind::Effect, text, [&](std::size_t) {
        ExpectEffectClass(effectClass, "createPredefined");
        RequireLevel(AndroidApiLevel::PredefinedEffect, "createPredefined");
        switch (effectId) {
        case VibrationEffectApi::EFFECT_CLICK:
        case VibrationEffectApi::EFFECT_DOUBLE_CLICK:
        case VibrationEffectApi::EFFECT_TICK:
        case VibrationEffectApi::EFFECT_HEAVY_CLICK:
            break;
        default:
            // The accepted ids are not contiguous: 0, 1, 2 and 5 pass, while 3 and 4 end here.
            throw PlatformException(IllegalArgument, fmt::format("Unknown prebaked effect type (value={})", effectId));
        }
        return NewObject(ObjectKind::Effect, text);
    });
}

PlatformObject SimulatedAndroidDevice::CreateOneShot(PlatformObject effectClass, std::int64_t milliseconds,
                                                     int amplitude) {
    const std::string text = fmt::format("createOneShot({}, {})", milliseconds, amplitude);
    return Call("createOneShot", CallKind::Effect, text, [&](std::size_t) {
        // There is no separate level check, because the class reference this requires can be
        // looked up only from level 26 on.
        ExpectEffectClass(effectClass, "createOneShot");
        if (milliseconds <= 0) {
            throw PlatformException(IllegalArgument, fmt::format("timing must be positive (was {})", milliseconds));
        }
        // A one-shot of amplitude 0 would be silent, so 0 is refused here although a waveform may
        // contain it.
        CheckAmplitude(amplitude, false);
        return NewObject(ObjectKind::Effect, text);
    });
}

PlatformObject SimulatedAndroidDevice::CreateWaveform(PlatformObject effectClass, std::span<const std::int64_t> timings,
                                                      int repeat) {
    const std::string text = fmt::format("createWaveform({}, {})", List(timings), repeat);
    return Call("createWaveform", CallKind::Effect, text, [&](std::size_t) {
        ExpectEffectClass(effectClass, "createWaveform");
        // Pairing every timing with -1 lets both overloads share one set of checks. The lengths
        // and amplitudes then match by construction, leaving only the timings and the repeat index
        // to fail.
        const std::vector<int> defaults(timings.size(), VibrationEffectApi::DEFAULT_AMPLITUDE);
        CheckWaveform(timings, defaults, repeat);
        return NewObject(ObjectKind::Effect, text);
    });
}

PlatformObject SimulatedAndroidDevice::CreateWaveform(PlatformObject effectClass, std::span<const std::int64_t> timings,
                                                      std::span<const int> amplitudes, int repeat) {
    const std::string text = fmt::format("createWaveform({}, {}, {})", List(timings), List(amplitudes), repeat);
    return Call("createWaveform", CallKind::Effect, text, [&](std::size_t) {
        ExpectEffectClass(effectClass, "createWaveform");
        CheckWaveform(timings, amplitudes, repeat);
        return NewObject(ObjectKind::Effect, text);
    });
}

PlatformObject SimulatedAndroidDevice::StartComposition(PlatformObject effectClass) {
    return Call("startComposition", CallKind::Effect, "startComposition()", [&](std::size_t) {
        ExpectEffectClass(effectClass, "startComposition");
        RequireLevel(AndroidApiLevel::Composition, "startComposition");
        // The description starts as this call and gains a piece with each primitive added, so it
        // ends up telling the whole composition.
        return NewObject(ObjectKind::Composition, "startComposition()");
    });
}

// Serves the three AddPrimitive overloads. A null scale or delay means the overload has no such
// argument, so its check is skipped and the text leaves it out.
void SimulatedAndroidDevice::AddElement(PlatformObject composition, int primitiveId, std::string arguments,
                                        const float* scale, const int* delay) {
    Call("addPrimitive", CallKind::Effect, fmt::format("addPrimitive({})", arguments), [&](std::size_t) {
        Expect(composition, ObjectKind::Composition, "addPrimitive");
        if (!PrimitiveKnown(primitiveId)) {
            throw PlatformException(IllegalArgument, fmt::format("primitiveId {} is not supported", primitiveId));
        }
        // Written as a negated range so that NaN is refused too: both comparisons are false for
        // it, whereas testing for below 0 or above 1 would let it through.
        if (scale != nullptr && !(*scale >= 0.0f && *scale <= 1.0f)) {
            throw PlatformException(IllegalArgument, fmt::format("scale must be between 0 and 1 (was {})", *scale));
        }
        if (delay != nullptr && *delay < 0) {
            throw PlatformException(IllegalArgument, fmt::format("delay must be >= 0 (was {})", *delay));
        }
        // Expect gives only a const view, so the entry is fetched again for writing. It surely
        // exists by now, and since every check comes first, a rejected primitive leaves the
        // composition as it was.
        Object& building = objects_[composition.id];
        building.description += fmt::format(".addPrimitive({})", arguments);
        ++building.elements;
    });
}

void SimulatedAndroidDevice::AddPrimitive(PlatformObject composition, int primitiveId) {
    AddElement(composition, primitiveId, fmt::format("{}", primitiveId), nullptr, nullptr);
}

void SimulatedAndroidDevice::AddPrimitive(PlatformObject composition, int primitiveId, float scale) {
    AddElement(composition, primitiveId, fmt::format("{}, {}", primitiveId, scale), &scale, nullptr);
}

void SimulatedAndroidDevice::AddPrimitive(PlatformObject composition, int primitiveId, float scale, int delay) {
    // The pointers refer to this function's parameters, which outlive the call because AddElement
    // finishes before it returns.
    AddElement(composition, primitiveId, fmt::format("{}, {}, {}", primitiveId, scale, delay), &scale, &delay);
}

PlatformObject SimulatedAndroidDevice::Compose(PlatformObject composition) {
    return Call("compose", CallKind::Effect, "compose()", [&](std::size_t) {
        const Object& found = Expect(composition, ObjectKind::Composition, "compose");
        // Only accepted primitives are counted, so a composition whose additions were all rejected
        // still counts as empty.
        if (found.elements == 0) {
            throw PlatformException(IllegalState, "Composition must have at least one element to compose.");
        }
        // The composition is not consumed. It and the new effect are separate objects, and each
        // needs its own Release.
        return NewObject(ObjectKind::Effect, found.description + ".compose()");
    });
}

// The view.

bool SimulatedAndroidDevice::PerformHapticFeedback(PlatformObject view, int feedbackConstant) {
    return Call("performHapticFeedback", CallKind::Output, fmt::format("performHapticFeedback({})", feedbackConstant),
                [&](std::size_t index) {
                    Expect(view, ObjectKind::View, "performHapticFeedback");
                    // An unknown constant is no error: the answer is false and felt stays false.
                    // The motor setting plays no part here; the scripted answer decides for known
                    // constants.
                    const bool performed = hapticFeedbackAnswer_ && FeedbackKnown(feedbackConstant);
                    calls_[index].felt = performed;
                    return performed;
                });
}

bool SimulatedAndroidDevice::PerformHapticFeedback(PlatformObject view, int feedbackConstant, int flags) {
    return Call("performHapticFeedback", CallKind::Output,
                fmt::format("performHapticFeedback({}, {})", feedbackConstant, flags), [&](std::size_t index) {
                    Expect(view, ObjectKind::View, "performHapticFeedback");
                    // The flags appear in the recorded text but do not change the answer.
                    const bool performed = hapticFeedbackAnswer_ && FeedbackKnown(feedbackConstant);
                    calls_[index].felt = performed;
                    return performed;
                });
}

void SimulatedAndroidDevice::Release(PlatformObject object) {
    // Works without Call, so a scripted failure, even one for AnyCall, cannot stop a caller from
    // cleaning up.
    std::lock_guard lock(mutex_);
    const auto found = objects_.find(object.id);
    // Lookups hand out long-lived references; only effects and compositions are let go.
    if (found == objects_.end() ||
        (found->second.kind != ObjectKind::Effect && found->second.kind != ObjectKind::Composition)) {
        // Ignored references leave no trace in the record, so releasing an effect twice shows one
        // release.
        return;
    }
    // Must come before the erase, because the description is read from the entry about to go.
    calls_.push_back(DeviceCall{fmt::format("release({})", found->second.description), CallKind::Effect,
                                Engine::Time::UnscaledTime(), false, false});
    objects_.erase(found);
}

} // namespace Platform::AndroidHaptics
