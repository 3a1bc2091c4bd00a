/*
 * Checks how the look options write to and read from the shared settings asset: the two speeds are
 * stored as hundredths, the smoothing value as it is. Every test goes through the singleton
 * options object and compares with the asset that GeneralSettings hands out, or with the log when
 * that asset has been removed.
 */
#include "Game/Interface/MySROptions.h"

#include <gtest/gtest.h>

#include <limits>

#include "Engine/Assets/Assets.h"
#include "Engine/Device/DeviceLog.h"
#include "Game/Interface/GeneralSettings.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Support/RuntimeFixture.h"

namespace Kestrine {
namespace {

class MySROptionsTest : public RuntimeFixture {};

TEST_F(MySROptionsTest, OptionsWriteTheLoadedAssetClampedToTheirRanges) {
    using Setter = void (MySROptions::*)(float);
    struct Case {
        const char* name;
        // The setters share their names with the getters, so this pointer type is what picks the
        // overload taking a float.
        Setter set;
        float value;
        float GeneralSettingsSO::*field;
        float stored;
    };
    // NaN compares false with both ends of a range, so its row expects the write to leave the
    // preset 8 alone.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"scope 5", &MySROptions::ScopeSwerveSpeed, 5.0f, &GeneralSettingsSO::LookSensitivity, 0.05f},
        {"scope above", &MySROptions::ScopeSwerveSpeed, 150.0f, &GeneralSettingsSO::LookSensitivity, 1.0f},
        {"scope below", &MySROptions::ScopeSwerveSpeed, -3.0f, &GeneralSettingsSO::LookSensitivity, 0.0f},
        {"freelook 40", &MySROptions::FreelookSwerveSpeed, 40.0f, &GeneralSettingsSO::FreeLookSensitivity, 0.4f},
        {"smooth 12", &MySROptions::SwerveSmooth, 12.0f, &GeneralSettingsSO::Smooth, 12.0f},
        {"smooth above", &MySROptions::SwerveSmooth, 25.0f, &GeneralSettingsSO::Smooth, 20.0f},
        {"not a number", &MySROptions::SwerveSmooth, nan, &GeneralSettingsSO::Smooth, 8.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::ResetForTests();
        // Fetched again after each reset, so that a row is compared with the asset of its own run.
        auto settings = GeneralSettings::Settings();
        ASSERT_NE(settings, nullptr);
        (*settings).Smooth = 8.0f;
        (MySROptions::Instance().*c.set)(c.value);
        EXPECT_FLOAT_EQ((*settings).*c.field, c.stored);
    }
}

TEST_F(MySROptionsTest, OptionsReadTheLookValuesScaled) {
    auto settings = GeneralSettings::Settings();
    ASSERT_NE(settings, nullptr);
    settings->LookSensitivity = 0.03f;
    settings->FreeLookSensitivity = 0.07f;
    settings->Smooth = 6.0f;
    // Reading multiplies by 100, the reverse of the write: 0.03 stored reads as 3.
    EXPECT_FLOAT_EQ(MySROptions::Instance().ScopeSwerveSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(MySROptions::Instance().FreelookSwerveSpeed(), 7.0f);
    EXPECT_FLOAT_EQ(MySROptions::Instance().SwerveSmooth(), 6.0f);
}

TEST_F(MySROptionsTest, WithoutTheAssetOptionsReadZeroAndTheMissingFileIsReported) {
    Engine::Assets::Remove(GeneralSettings::ResourcePath);
    Engine::LogCapture log;
    EXPECT_EQ(MySROptions::Instance().ScopeSwerveSpeed(), 0.0f);
    MySROptions::Instance().SwerveSmooth(3.0f);
    // One line comes from the read and one from the write, so neither access fails silently.
    EXPECT_EQ(log.Count(GeneralSettings::MissingLine), 2u);
}

} // namespace
} // namespace Kestrine
