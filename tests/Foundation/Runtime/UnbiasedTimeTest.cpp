/*
 * Checks that UTC time comes from one engine object, made on demand, that follows the device clock
 * as frames run. DateTimeUtility and UnbiasedTime::Instance must give the same reading, and a
 * destroyed source is replaced at the next request.
 */
#include "Foundation/Runtime/DateTimeUtility.h"

#include <gtest/gtest.h>

#include <chrono>

#include "Engine/Core/Object.h"
#include "Engine/Device/Device.h"
#include "Support/RuntimeFixture.h"

namespace QuillmereGames {
namespace {

using namespace std::chrono_literals;

class UnbiasedTimeTest : public RuntimeFixture {};

TEST_F(UnbiasedTimeTest, IsOneObjectMadeOnFirstUse) {
    // Has to stand before the first Instance call, which creates the object.
    EXPECT_EQ(Engine::Object::Find("UnbiasedTimeSingleton"), nullptr);
    auto* source = UnbiasedTime::Instance();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetObject()->Name(), "UnbiasedTimeSingleton");
    EXPECT_EQ(UnbiasedTime::Instance(), source);
    // The result is not needed: the call shows that the utility uses the existing object instead
    // of adding a second.
    DateTimeUtility::UtcNow();
    EXPECT_EQ(Engine::Object::FindObjectsOfType<UnbiasedTime>().size(), 1u);
}

TEST_F(UnbiasedTimeTest, ReadsTheDeviceClockOnTheDrivenClock) {
    const auto start = std::chrono::sys_days{2026y / 3 / 14} + 9h;
    Engine::Device::SetUtcNow(start);
    EXPECT_EQ(DateTimeUtility::UtcNow(), start);
    // Four frames of half a second move the clock by exactly 2 seconds.
    Frames(4, 0.5);
    EXPECT_EQ(DateTimeUtility::UtcNow(), start + 2s);
    EXPECT_EQ(UnbiasedTime::Instance()->UtcNow(), start + 2s);
}

TEST_F(UnbiasedTimeTest, LocalTimeIsTheUtcTimeMovedByTheDeviceOffset) {
    const auto start = std::chrono::sys_days{2026y / 7 / 1} + 12h;
    Engine::Device::SetUtcNow(start);
    const auto local = DateTimeUtility::Now();
    // Local and UTC time points belong to different clocks and cannot be subtracted directly, so
    // their distances from the epoch are. No frame runs between the two reads, which leaves the
    // zone offset alone.
    const auto offset = local.time_since_epoch() - DateTimeUtility::UtcNow().time_since_epoch();
    // No zone on earth is more than 14 hours from UTC.
    EXPECT_LE(std::chrono::abs(offset), 14h);
    // Offsets are whole minutes: 5 h 30 min is 19800 seconds, and 19800 % 60 is 0.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(offset).count() % 60, 0);
}

TEST_F(UnbiasedTimeTest, AGoneSourceIsMadeAgain) {
    auto* first = UnbiasedTime::Instance();
    Engine::Object::DestroyImmediate(first->GetObject());
    auto* second = UnbiasedTime::Instance();
    ASSERT_NE(second, nullptr);
    // The state is checked and not the address, because new memory may lie where the first object
    // was.
    EXPECT_FALSE(second->IsPendingDestroy());
}

} // namespace
} // namespace QuillmereGames
