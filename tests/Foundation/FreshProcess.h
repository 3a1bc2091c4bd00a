#pragma once
// Every test of the foundation starts from a fresh process state: registries, global levels and
// loaded assets as at launch.

#include <gtest/gtest.h>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/ProcessState.h"

namespace LongshotTests {

class FreshProcess : public ::testing::Test {
protected:
    void SetUp() override { Engine::ProcessState::ResetAll(); }
    void TearDown() override { Engine::ProcessState::ResetAll(); }
};

} // namespace LongshotTests
