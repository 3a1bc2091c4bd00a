/*
 * Checks the table that links layer numbers to names, and the bit masks built from it. Layer n is
 * bit n of a 32-bit mask, and names registered on top of the built-in ones last until the reset.
 */
#include "Engine/Core/Layers.h"

#include <gtest/gtest.h>

#include "Support/RuntimeFixture.h"

using namespace Engine;

class LayersTest : public RuntimeFixture {};

TEST_F(LayersTest, BuiltInAndRegisteredNamesMakeMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Animal"), -1);
    ASSERT_TRUE(Layers::Register(8, "Animal"));
    ASSERT_TRUE(Layers::Register(9, "Terrain"));
    EXPECT_EQ(Layers::LayerToName(9), "Terrain");
    // The unknown name adds no bit, so the mask is 256 + 512 = 768.
    const LayerMask mask = LayerMask::GetMask({"Animal", "Terrain", "Nonesuch"});
    EXPECT_EQ(mask.value, (1u << 8) | (1u << 9));
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE(mask.Contains(0));
    // Layer 40 has no bit in the mask, so the answer is false and not that of some wrapped bit.
    EXPECT_FALSE(mask.Contains(40));
    EXPECT_EQ(LayerMask::Of(-1), LayerMask::Nothing());
}

TEST_F(LayersTest, RefusedRegistrationsLeaveTheTableAlone) {
    ASSERT_TRUE(Layers::Register(8, "Animal"));
    EXPECT_TRUE(Layers::Register(8, "Animal")); // the same name again is fine
    struct Case {
        int layer;
        const char* name;
    };
    // Layers 5 and 0 already have names, 32 and -1 are out of range, Animal already belongs to
    // layer 8, and an empty name is refused.
    for (const Case c : {Case{5, "Water"}, Case{0, "Ground"}, Case{32, "Far"}, Case{-1, "Neg"}, Case{9, "Animal"},
                         Case{10, ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Layers::Register(c.layer, c.name));
    }
    EXPECT_EQ(Layers::LayerToName(5), "UI");
    EXPECT_EQ(Layers::LayerToName(9), "");
    EXPECT_EQ(Layers::NameToLayer("Animal"), 8);
}

TEST_F(LayersTest, TheResetRestoresTheBuiltInNames) {
    ASSERT_TRUE(Layers::Register(12, "Organ"));
    Runtime::ResetForTests();
    EXPECT_EQ(Layers::NameToLayer("Organ"), -1);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
}
