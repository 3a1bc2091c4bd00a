/*
 * Checks the stored deep link URL and the event for links opened while running. Setting the URL
 * only stores it, whereas opening a link stores it and raises the event. Both the URL and the
 * subscribers are static and last until the process reset.
 */
#include "Engine/Core/DeepLinks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/ProcessState.h"
#include "Support/RuntimeFixture.h"

namespace {

class DeepLinksTest : public RuntimeFixture {};

TEST_F(DeepLinksTest, AnOpenedLinkBecomesTheAbsoluteUrlAndIsRaised) {
    EXPECT_EQ(Engine::DeepLinks::AbsoluteURL(), "");
    std::vector<std::string> heard;
    Engine::DeepLinks::Activated().Subscribe([&heard](const std::string& url) { heard.push_back(url); });
    Engine::DeepLinks::SetAbsoluteURL("longshot://start");
    EXPECT_TRUE(heard.empty()) << "the cold-start URL is read, not raised";
    Engine::DeepLinks::Open("longshot://armory?skin=3");
    EXPECT_EQ(heard, std::vector<std::string>{"longshot://armory?skin=3"});
    EXPECT_EQ(Engine::DeepLinks::AbsoluteURL(), "longshot://armory?skin=3");
}

TEST_F(DeepLinksTest, TheResetForgetsTheUrlAndTheSubscribers) {
    int heard = 0;
    Engine::DeepLinks::Activated().Subscribe([&heard](const std::string&) { ++heard; });
    Engine::DeepLinks::SetAbsoluteURL("longshot://start");
    Engine::ProcessState::ResetAll();
    EXPECT_EQ(Engine::DeepLinks::AbsoluteURL(), "");
    // Opened after the reset, so a subscriber that had survived would be counted here.
    Engine::DeepLinks::Open("longshot://later");
    EXPECT_EQ(heard, 0);
}

} // namespace
