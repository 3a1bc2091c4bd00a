/*
 * Builds a one-cell terrain with known corner heights, samples it through a component on a moved
 * object, and then feeds the TerrainData factories grids they must turn down. Each sample goes
 * from world coordinates to the cell's triangle and back up by the object's own height.
 */
#include "Engine/Terrain/Terrain.h"

#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Terrain/TerrainData.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

class TerrainTest : public RuntimeFixture {};

TEST_F(TerrainTest, SampleHeightFollowsTheCellTriangles) {
    // One cell of 10 x 10 with corner heights h00 = 0, h10 = 4, h01 = 2, h11 = 10.
    auto data = TerrainData::Create(2, 10.0f, 10.0f, {0.0f, 4.0f, 2.0f, 10.0f});
    ASSERT_NE(data, nullptr);
    Object* object = Object::Create("ground");
    // A position away from the origin on all three axes shows that sampling takes world x and z
    // and returns a world height: local (5, 0) is asked for at (105, -50) and gives 5 + 2 = 7.
    object->GetTransform().SetPosition({100, 5, -50});
    auto* terrain = object->AddComponent<Terrain>(data);
    struct Case {
        float x, z, height;
    };
    const std::vector<Case> cases = {
        {0, 0, 0},      {10, 0, 4},     {0, 10, 2},   {10, 10, 10},
        {5, 0, 2},      {0, 5, 1},      {2, 2, 1.2f}, // lower triangle: 0 + 4 * 0.2 + 2 * 0.2
        {8, 8, 7.2f},                                 // upper: 10 + (2 - 10) * 0.2 + (4 - 10) * 0.2
        {5, 5, 3},                                    // on the diagonal both agree
        {-20, 0, 0},    {30, 30, 10},                 // outside: the nearest edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.z);
        EXPECT_NEAR(terrain->SampleHeight(100 + c.x, -50 + c.z), 5 + c.height, 1e-4f);
    }
    EXPECT_EQ(data->MinHeight(), 0.0f);
    EXPECT_EQ(data->MaxHeight(), 10.0f);
    EXPECT_FLOAT_EQ(data->CellSizeX(), 10.0f);
}

TEST_F(TerrainTest, MalformedGridsAreRefused) {
    // In turn: one sample per side spans no cell, 8 heights do not fill 3 x 3, a zero width, a NaN
    // height, and a resolution one past the limit.
    EXPECT_EQ(TerrainData::Create(1, 10, 10, {0.0f}), nullptr);
    EXPECT_EQ(TerrainData::Create(3, 10, 10, std::vector<float>(8, 0.0f)), nullptr);
    EXPECT_EQ(TerrainData::Create(2, 0, 10, std::vector<float>(4, 0.0f)), nullptr);
    EXPECT_EQ(TerrainData::Create(2, 10, 10, {0.0f, 1.0f, std::nanf(""), 0.0f}), nullptr);
    EXPECT_EQ(TerrainData::Flat(TerrainData::MaxResolution + 1, 10, 10), nullptr);
    auto flat = TerrainData::Flat(5, 8, 4);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->Heights().size(), 25u);
    // Five samples per side make four cells, so a depth of 4 gives 4 / 4 = 1.
    EXPECT_FLOAT_EQ(flat->CellSizeZ(), 1.0f);
}
