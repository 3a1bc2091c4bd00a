/*
 * Maps the three look options onto the shared tuning asset through two helpers, which take the
 * asset's field and the factor between stored and shown values. Nothing is cached here, so a read
 * reflects whatever the asset holds at that moment, remote writes and edits included.
 */
#include "Game/Interface/MySROptions.h"

#include <algorithm>
#include <cmath>

#include "Game/Interface/GeneralSettings.h"
#include "Game/Interface/GeneralSettingsSO.h"

namespace Kestrine {

namespace {

// A stored 0.025 with scale 100 reads as 2.5. The result is not clamped, so an asset value outside
// the option's range shows as it is.
float Read(float GeneralSettingsSO::*field, float scale) {
    const auto settings = GeneralSettings::Settings();
    return settings ? (*settings).*field * scale : 0.0f;
}

void Write(float GeneralSettingsSO::*field, float value, MySROptions::Range range, float scale) {
    // std::clamp would let NaN through into the asset; infinities are refused here too instead of
    // becoming a range limit.
    if (!std::isfinite(value)) {
        return;
    }
    // The range is in shown units, so clamping comes before the division: 250 with range 0 to 100
    // and scale 100 becomes 100 and is stored as 1.0.
    if (const auto settings = GeneralSettings::Settings()) {
        (*settings).*field = std::clamp(value, range.min, range.max) / scale;
    }
}

} // namespace

MySROptions& MySROptions::Instance() {
    static MySROptions instance;
    return instance;
}

float MySROptions::ScopeSwerveSpeed() const {
    return Read(&GeneralSettingsSO::LookSensitivity, 100.0f);
}

void MySROptions::ScopeSwerveSpeed(float value) {
    Write(&GeneralSettingsSO::LookSensitivity, value, ScopeSwerveSpeedRange, 100.0f);
}

float MySROptions::FreelookSwerveSpeed() const {
    return Read(&GeneralSettingsSO::FreeLookSensitivity, 100.0f);
}

void MySROptions::FreelookSwerveSpeed(float value) {
    Write(&GeneralSettingsSO::FreeLookSensitivity, value, FreelookSwerveSpeedRange, 100.0f);
}

float MySROptions::SwerveSmooth() const {
    return Read(&GeneralSettingsSO::Smooth, 1.0f);
}

void MySROptions::SwerveSmooth(float value) {
    Write(&GeneralSettingsSO::Smooth, value, SwerveSmoothRange, 1.0f);
}

} // namespace Kestrine
