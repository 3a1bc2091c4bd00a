#pragma once
// The engine's bridge to the Android platform objects that vibrate the phone: the current activity
// and the engine's player view, the system vibrator service, the class android.os.VibrationEffect
// with its static factories, the view's haptic feedback and effect compositions. Each operation is
// one platform call under the platform's own name (see AndroidVibrationConstants.h for the
// numbers). A call the platform rejects throws PlatformException, as a platform call raises a Java
// exception; callers decide what a failure means. Main thread only.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::AndroidHaptics {

/// A reference to a platform object, held by the caller until it calls Release. The empty reference
/// (id 0) is the platform's null.
struct PlatformObject {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const PlatformObject& other) const = default;
};

/// An exception the platform raised: its Java class ("java.lang.IllegalArgumentException") and
/// message. what() is "<class>: <message>".
class PlatformException : public std::runtime_error {
public:
    PlatformException(std::string javaClass, std::string message);

    const std::string& JavaClass() const { return javaClass_; }
    const std::string& Message() const { return message_; }

private:
    std::string javaClass_;
    std::string message_;
};

class IAndroidVibrationBridge {
public:
    virtual ~IAndroidVibrationBridge() = default;

    // Lookups.

    /// "android.os.Build$VERSION".SDK_INT: the system's API level.
    virtual int SdkInt() = 0;
    /// The current activity, from the engine's player class.
    virtual PlatformObject CurrentActivity() = 0;
    /// The engine's player view, a field of the activity.
    virtual PlatformObject PlayerView(PlatformObject activity) = 0;
    /// context.getSystemService(name); null when the system has no such service.
    virtual PlatformObject GetSystemService(PlatformObject context, std::string_view name) = 0;
    /// java.lang.Class.forName(className).
    virtual PlatformObject ClassForName(std::string_view className) = 0;
    /// targetClass.cast(source): the same object seen as that class (null stays null).
    virtual PlatformObject Cast(PlatformObject source, PlatformObject targetClass) = 0;

    // The vibrator service.

    virtual bool HasVibrator(PlatformObject vibrator) = 0;
    /// Level 26 and above.
    virtual bool HasAmplitudeControl(PlatformObject vibrator) = 0;
    /// vibrate(VibrationEffect): level 26 and above.
    virtual void Vibrate(PlatformObject vibrator, PlatformObject effect) = 0;
    /// The legacy vibrate(long milliseconds).
    virtual void Vibrate(PlatformObject vibrator, std::int64_t milliseconds) = 0;
    /// The legacy vibrate(long[] pattern, int repeat).
    virtual void Vibrate(PlatformObject vibrator, std::span<const std::int64_t> pattern, int repeat) = 0;
    virtual void Cancel(PlatformObject vibrator) = 0;

    // Static factories of android.os.VibrationEffect, called on its class object (level 26 and
    // above; createPredefined 29, startComposition 30).

    virtual PlatformObject CreatePredefined(PlatformObject effectClass, int effectId) = 0;
    virtual PlatformObject CreateOneShot(PlatformObject effectClass, std::int64_t milliseconds, int amplitude) = 0;
    virtual PlatformObject CreateWaveform(PlatformObject effectClass, std::span<const std::int64_t> timings,
                                          int repeat) = 0;
    virtual PlatformObject CreateWaveform(PlatformObject effectClass, std::span<const std::int64_t> timings,
                                          std::span<const int> amplitudes, int repeat) = 0;
    virtual PlatformObject StartComposition(PlatformObject effectClass) = 0;

    // VibrationEffect.Composition.

    virtual void AddPrimitive(PlatformObject composition, int primitiveId) = 0;
    virtual void AddPrimitive(PlatformObject composition, int primitiveId, float scale) = 0;
    virtual void AddPrimitive(PlatformObject composition, int primitiveId, float scale, int delay) = 0;
    virtual PlatformObject Compose(PlatformObject composition) = 0;

    // The view.

    /// performHapticFeedback(feedbackConstant): the platform's answer.
    virtual bool PerformHapticFeedback(PlatformObject view, int feedbackConstant) = 0;
    /// performHapticFeedback(feedbackConstant, flags).
    virtual bool PerformHapticFeedback(PlatformObject view, int feedbackConstant, int flags) = 0;

    /// Lets go of a reference (an effect or composition made for one call); unknown or null
    /// references are ignored.
    virtual void Release(PlatformObject object) = 0;
};

} // namespace Platform::AndroidHaptics
