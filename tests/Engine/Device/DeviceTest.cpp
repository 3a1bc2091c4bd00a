/*
 * Checks the simulated device: its fixed application facts, its default settings, the setters that
 * override them, and its clock. Settings are process-wide, so the first fixture resets them around
 * each test. The clock tests use the runtime fixture instead, because the clock moves forward with
 * stepped frames. Language names and codes are checked by a parameterised suite, one row per
 * language.
 */
#include "Engine/Device/Device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Support/RuntimeFixture.h"

namespace Engine {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ProcessState::ResetAll(); }
    void TearDown() override { ProcessState::ResetAll(); }
};

TEST_F(DeviceTest, ApplicationFacts) {
    EXPECT_EQ(Device::ApplicationId(), "com.fernhollow.longshot");
    EXPECT_EQ(Device::Version(), "1.0.0");
    EXPECT_EQ(Device::ProductName(), "Longshot");
}

TEST_F(DeviceTest, DefaultsAreThoseOfAnAndroidPhoneOnline) {
    EXPECT_EQ(Device::Platform(), RuntimePlatform::Android);
    EXPECT_TRUE(Device::IsMobilePlatform());
    EXPECT_EQ(Device::DisplayRefreshRate().numerator, 60u);
    EXPECT_EQ(Device::DisplayRefreshRate().denominator, 1u);
    EXPECT_EQ(Device::Language(), SystemLanguage::English);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Device::AdvertisingIdProvider(), nullptr);
    EXPECT_EQ(Device::Model(), "Google Pixel 7");
    EXPECT_EQ(Device::OperatingSystem(), "Android OS 14 / API-34 (UQ1A.240205.004/11269751)");
}

TEST_F(DeviceTest, SettingsHoldUntilTheProcessReset) {
    Device::SetPlatform(RuntimePlatform::Other);
    // A fractional rate kept as a ratio: 60000 / 1001 is about 59.94, which a whole number of
    // hertz could not express.
    Device::SetDisplayRefreshRate({60000, 1001});
    Device::SetLanguage(SystemLanguage::Turkish);
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    Device::SetModel("samsung SM-A546B");
    Device::SetOperatingSystem("Android OS 13 / API-33");

    EXPECT_EQ(Device::Model(), "samsung SM-A546B");
    EXPECT_EQ(Device::OperatingSystem(), "Android OS 13 / API-33");
    EXPECT_FALSE(Device::IsMobilePlatform());
    EXPECT_NEAR(Device::DisplayRefreshRate().Value(), 59.94, 0.001);
    EXPECT_EQ(Device::Language(), SystemLanguage::Turkish);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);

    // The reset brings back the defaults, so an override made in one test cannot leak into the
    // next.
    ProcessState::ResetAll();
    EXPECT_EQ(Device::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(Device::Language(), SystemLanguage::English);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Device::Model(), "Google Pixel 7");
    EXPECT_EQ(Device::OperatingSystem(), "Android OS 14 / API-34 (UQ1A.240205.004/11269751)");
}

TEST_F(DeviceTest, IPhoneIsMobile) {
    Device::SetPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(Device::IsMobilePlatform());
    EXPECT_EQ(ToString(Device::Platform()), "IPhonePlayer");
}

TEST_F(DeviceTest, RefreshRateWithZeroDenominatorIsZero) {
    // Plain floating-point division would give infinity, so a zero denominator has to be handled
    // separately. The extra parentheses keep the comma inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ((RefreshRate{60, 0}.Value()), 0.0);
}

TEST_F(DeviceTest, ReachabilityKeepsThePlatformNumbersAndNames) {
    // The numeric values are pinned along with the name, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(NetworkReachability::NotReachable), 0);
    EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaCarrierDataNetwork), 1);
    EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork), 2);
    EXPECT_EQ(ToString(NetworkReachability::ReachableViaCarrierDataNetwork), "ReachableViaCarrierDataNetwork");
}

TEST_F(DeviceTest, ReachabilitySetOnOneThreadIsSeenOnAnother) {
    // The value written differs from both the reset default and the starting value of seen, so
    // neither can make the test pass by accident.
    std::thread writer([] { Device::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork); });
    // Joining the writer before starting the reader fixes the order: this checks that the setting
    // is shared between threads, not how it behaves under simultaneous access.
    writer.join();
    NetworkReachability seen = NetworkReachability::NotReachable;
    std::thread reader([&] { seen = Device::InternetReachability(); });
    reader.join();
    EXPECT_EQ(seen, NetworkReachability::ReachableViaCarrierDataNetwork);
}

// One row of the table. The name is used twice, as the expected ToString result and as the test's
// suffix, so it must be unique and hold only letters, digits or underscores.
struct LanguageCase {
    SystemLanguage language;
    const char* name;
    const char* code;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failure would print the row as raw bytes.
void PrintTo(const LanguageCase& param, std::ostream* out) {
    *out << param.name;
}

class LanguageCodeTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageCodeTest, SystemLanguageHasItsLocaleCode) {
    EXPECT_EQ(ToString(GetParam().language), GetParam().name);
    EXPECT_EQ(LanguageCode(GetParam().language), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageCodeTest,
    ::testing::Values(LanguageCase{SystemLanguage::English, "English", "en"},
                      LanguageCase{SystemLanguage::Turkish, "Turkish", "tr"},
                      LanguageCase{SystemLanguage::Portuguese, "Portuguese", "pt"},
                      LanguageCase{SystemLanguage::Japanese, "Japanese", "ja"},
                      LanguageCase{SystemLanguage::Norwegian, "Norwegian", "no"},
                      LanguageCase{SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh-Hans"},
                      LanguageCase{SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh-Hant"},
                      LanguageCase{SystemLanguage::Unknown, "Unknown", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Engine

namespace Engine {
namespace {

class DeviceClockTest : public RuntimeFixture {};

TEST_F(DeviceClockTest, TheClockRunsOnTheDrivenRealTime) {
    // A fixed start, 438,000 hours after the clock's epoch, so the expected readings do not depend
    // on when the test runs.
    const auto start = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    Device::SetUtcNow(start);
    EXPECT_EQ(Device::UtcNow(), start);

    Time::SetTimeScale(0.0); // game time stops; the device clock does not
    Runtime::Step(0.5);
    Runtime::Step(1.0);
    // 0.5 + 1.0 = 1.5 seconds, in spite of the zero time scale. The step lengths are exact in
    // binary, so no rounding builds up.
    EXPECT_DOUBLE_EQ(std::chrono::duration<double>(Device::UtcNow() - start).count(), 1.5);

    // Setting it later moves what it reads now, and it runs on from there.
    Device::SetUtcNow(start);
    Runtime::Step(0.25);
    // Only the step since the last set counts: 0.25, not the 1.75 seconds stepped in total.
    EXPECT_DOUBLE_EQ(std::chrono::duration<double>(Device::UtcNow() - start).count(), 0.25);
}

TEST_F(DeviceClockTest, AtLaunchItReadsTheWallClock) {
    const auto before = std::chrono::system_clock::now();
    Runtime::ResetForTests();
    // Nothing has set the clock since the reset, so the reading must fall between the wall-clock
    // times taken just before and just after it.
    const auto read = Device::UtcNow();
    EXPECT_GE(read, before);
    EXPECT_LE(read, std::chrono::system_clock::now());
}

} // namespace
} // namespace Engine
