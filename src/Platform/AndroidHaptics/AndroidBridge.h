#pragma once
// Where the system finds the Android vibration bridge. On our machines the phone is a
// SimulatedAndroidDevice with its defaults until a test or the app installs another one; a build
// for a real phone installs its platform bridge here instead. Reset between tests. Main thread.

#include <memory>

#include "Platform/AndroidHaptics/IAndroidVibrationBridge.h"

namespace Platform::AndroidHaptics {

class AndroidBridge {
public:
    /// The installed bridge; a default simulated device when none was installed. Never null.
    static std::shared_ptr<IAndroidVibrationBridge> Current();
    /// Installs `bridge`; null puts a fresh default simulated device back.
    static void Set(std::shared_ptr<IAndroidVibrationBridge> bridge);
};

} // namespace Platform::AndroidHaptics
