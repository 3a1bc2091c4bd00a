/*
 * Checks how names for files kept aside are built and searched. Name turns a base and a copy
 * number into a name; Place offers such names in turn to a callback until it answers Placed or
 * Failed, or the limit is reached.
 */
#include "Engine/Storage/KeptAside.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Engine {
namespace {

TEST(KeptAsideTest, TheFirstCopyTakesTheBaseNameAndLaterOnesANumber) {
    EXPECT_EQ(KeptAside::Name("preferences.sqlite.corrupt", 1), "preferences.sqlite.corrupt");
    EXPECT_EQ(KeptAside::Name("tuckery_corrupt", 2), "tuckery_corrupt.2");
    EXPECT_EQ(KeptAside::Name("/data/playerData.cofferly.corrupt", 17), "/data/playerData.cofferly.corrupt.17");
}

TEST(KeptAsideTest, ACopyGoesUnderTheFirstFreeName) {
    // With 4 taken and 3 free, the result must be 3: the search stops at the first gap and does
    // not continue from the highest number.
    const std::set<std::string> taken = {"x_corrupt", "x_corrupt.2", "x_corrupt.4"};
    std::vector<std::string> offered;
    auto placed = KeptAside::Place("x_corrupt", [&](const std::string& name, std::string&) {
        offered.push_back(name);
        return taken.contains(name) ? KeptAside::Attempt::Taken : KeptAside::Attempt::Placed;
    });
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed.name, "x_corrupt.3");
    EXPECT_EQ(offered, (std::vector<std::string>{"x_corrupt", "x_corrupt.2", "x_corrupt.3"}));
}

TEST(KeptAsideTest, AFailedAttemptEndsTheSearchWithItsReason) {
    int attempts = 0;
    auto placed = KeptAside::Place("x_corrupt", [&](const std::string&, std::string& error) {
        ++attempts;
        // The text written through the reference comes back as placed.error.
        error = "disk full";
        return KeptAside::Attempt::Failed;
    });
    EXPECT_FALSE(placed);
    EXPECT_EQ(placed.error, "disk full");
    EXPECT_EQ(placed.name, "");
    EXPECT_EQ(attempts, 1);
}

TEST(KeptAsideTest, TheSearchIsBounded) {
    int attempts = 0;
    auto placed = KeptAside::Place("x_corrupt", [&](const std::string&, std::string&) {
        ++attempts;
        return KeptAside::Attempt::Taken;
    });
    EXPECT_FALSE(placed);
    EXPECT_EQ(attempts, KeptAside::MaxCopies);
    // Copy 1 has no suffix, so a last name ending in .100 stands for 100 attempts.
    EXPECT_EQ(placed.error, "every aside name from x_corrupt to x_corrupt.100 is taken");
}

} // namespace
} // namespace Engine
