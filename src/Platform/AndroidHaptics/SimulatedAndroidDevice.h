#pragma once
// Stands where an Android phone's vibration objects stand. It answers as the platform does at the
// API level it is set to: what a level does not have (VibrationEffect below 26, createPredefined
// below 29, compositions below 30, newer feedback constants and primitives) is missing there
// (NoSuchMethodError, ClassNotFoundException, or false from performHapticFeedback), and the
// factories check their arguments as the platform documents (IllegalArgumentException). It can be
// set to any level, to have no vibrator, to lack amplitude control, and to make any call throw.
// Every call is recorded with the runtime's real time (Engine::Time::UnscaledTime), so tests can
// see what the phone was asked to do and when. Effects and compositions the caller does not
// release stay counted in LiveObjects. Main thread, like the platform objects it stands for; the
// record may be read from any thread.

#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/AndroidHaptics/IAndroidVibrationBridge.h"

namespace Platform::AndroidHaptics {

enum class CallKind {
    /// Reads and lookups: SDK_INT, currentActivity, playerView, getSystemService, forName, cast,
    /// hasVibrator, hasAmplitudeControl.
    Lookup,
    /// Building effects: the create* factories, startComposition, addPrimitive, compose, release.
    Effect,
    /// What the phone does: vibrate, cancel, performHapticFeedback.
    Output,
};

/// One call as the device saw it.
struct DeviceCall {
    /// The call with its arguments as the platform would show them: "createOneShot(150, -1)",
    /// "vibrate(createPredefined(0))", "vibrate(150)", "performHapticFeedback(0, 2)". An effect
    /// argument is written as the calls that built it.
    std::string text;
    CallKind kind = CallKind::Lookup;
    /// Engine::Time::UnscaledTime() when the call came in.
    double realTime = 0.0;
    /// The call raised a platform exception (and had no effect).
    bool threw = false;
    /// For an output: the user felt it (a vibration on a phone with a vibrator, a feedback the view
    /// performed, a cancel).
    bool felt = false;
};

class SimulatedAndroidDevice final : public IAndroidVibrationBridge {
public:
    /// A recent phone unless set: level 34, with a vibrator that has amplitude control.
    static constexpr int DefaultSdkLevel = 34;
    /// The name FailCalls takes to make every call throw.
    static constexpr std::string_view AnyCall = "*";

    SimulatedAndroidDevice() = default;
    SimulatedAndroidDevice(const SimulatedAndroidDevice&) = delete;
    SimulatedAndroidDevice& operator=(const SimulatedAndroidDevice&) = delete;

    // Settings.

    void SetSdkLevel(int level);
    int SdkLevel() const;
    void SetHasVibrator(bool hasVibrator);
    /// Takes effect on a phone with a vibrator at level 26 or above.
    void SetHasAmplitudeControl(bool hasAmplitudeControl);
    /// What performHapticFeedback answers for a constant the level knows (true unless set).
    void SetHapticFeedbackAnswer(bool answer);
    /// Every later call of the platform method `method` ("createPredefined", "vibrate",
    /// "performHapticFeedback", "SDK_INT", ... or AnyCall) throws java.lang.RuntimeException with
    /// `message`, until ClearFailures.
    void FailCalls(std::string method, std::string message = "simulated platform failure");
    void ClearFailures();

    // The record.

    std::vector<DeviceCall> CallRecords() const;
    /// The texts of every call, in order.
    std::vector<std::string> Calls() const;
    std::vector<std::string> Calls(CallKind kind) const;
    /// The texts of the outputs that went through (calls of kind Output that did not throw).
    std::vector<std::string> Outputs() const;
    /// Those outputs with their real times and whether they were felt.
    std::vector<DeviceCall> OutputRecords() const;
    /// Effects and compositions handed out and not released yet.
    std::size_t LiveObjects() const;
    void ClearRecord();

    // IAndroidVibrationBridge.

    int SdkInt() override;
    PlatformObject CurrentActivity() override;
    PlatformObject PlayerView(PlatformObject activity) override;
    PlatformObject GetSystemService(PlatformObject context, std::string_view name) override;
    PlatformObject ClassForName(std::string_view className) override;
    PlatformObject Cast(PlatformObject source, PlatformObject targetClass) override;
    bool HasVibrator(PlatformObject vibrator) override;
    bool HasAmplitudeControl(PlatformObject vibrator) override;
    void Vibrate(PlatformObject vibrator, PlatformObject effect) override;
    void Vibrate(PlatformObject vibrator, std::int64_t milliseconds) override;
    void Vibrate(PlatformObject vibrator, std::span<const std::int64_t> pattern, int repeat) override;
    void Cancel(PlatformObject vibrator) override;
    PlatformObject CreatePredefined(PlatformObject effectClass, int effectId) override;
    PlatformObject CreateOneShot(PlatformObject effectClass, std::int64_t milliseconds, int amplitude) override;
    PlatformObject CreateWaveform(PlatformObject effectClass, std::span<const std::int64_t> timings,
                                  int repeat) override;
    PlatformObject CreateWaveform(PlatformObject effectClass, std::span<const std::int64_t> timings,
                                  std::span<const int> amplitudes, int repeat) override;
    PlatformObject StartComposition(PlatformObject effectClass) override;
    void AddPrimitive(PlatformObject composition, int primitiveId) override;
    void AddPrimitive(PlatformObject composition, int primitiveId, float scale) override;
    void AddPrimitive(PlatformObject composition, int primitiveId, float scale, int delay) override;
    PlatformObject Compose(PlatformObject composition) override;
    bool PerformHapticFeedback(PlatformObject view, int feedbackConstant) override;
    bool PerformHapticFeedback(PlatformObject view, int feedbackConstant, int flags) override;
    void Release(PlatformObject object) override;

private:
    enum class ObjectKind { Activity, View, VibratorService, Class, Effect, Composition };

    struct Object {
        ObjectKind kind = ObjectKind::Effect;
        /// For a class its name; for an effect or composition the calls that built it.
        std::string description;
        /// Elements added to a composition.
        int elements = 0;
    };

    // Each platform call: records it, throws when a failure is set for it, else runs `body`.
    template <class Body>
    auto Call(std::string_view method, CallKind kind, std::string text, Body&& body);

    PlatformObject NewObject(ObjectKind kind, std::string description);
    const Object& Expect(PlatformObject object, ObjectKind kind, std::string_view method) const;
    void ExpectEffectClass(PlatformObject effectClass, std::string_view method) const;
    void RequireLevel(int level, std::string_view method) const;
    void CheckAmplitude(int amplitude, bool zeroAllowed) const;
    std::string Describe(PlatformObject object) const;
    PlatformObject Singleton(ObjectKind kind, std::string_view description);
    bool FeedbackKnown(int feedbackConstant) const;
    bool PrimitiveKnown(int primitiveId) const;
    void AddElement(PlatformObject composition, int primitiveId, std::string arguments, const float* scale,
                    const int* delay);

    mutable std::mutex mutex_;
    int sdkLevel_ = DefaultSdkLevel;
    bool hasVibrator_ = true;
    bool hasAmplitudeControl_ = true;
    bool hapticFeedbackAnswer_ = true;
    std::map<std::string, std::string, std::less<>> failures_;
    std::vector<DeviceCall> calls_;
    std::map<std::uint64_t, Object> objects_;
    std::uint64_t nextId_ = 1;
};

} // namespace Platform::AndroidHaptics
