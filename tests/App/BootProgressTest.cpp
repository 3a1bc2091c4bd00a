/*
 * Checks the text that BootProgress writes, by giving it a temporary stdio file and reading back
 * what arrived. The second constructor argument picks the mode: false gives plain lines, true
 * redraws one bar in place with escape codes. The static Bar renders the bar alone, and the
 * terminal test builds its expected bytes from it.
 */
#include "BootProgress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Support/TempFile.h"

namespace Longshot::App {
namespace {

using Testing::Written;

TEST(BootProgressTest, PlainOutputPrintsALineEachTimeTheProgressPassesAQuarter) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    BootProgress progress(file, false);
    // 0.1 and 0.45 print nothing because they stay in the quarter already reported, while 0.6
    // crosses 0.5; a repeated value prints nothing either.
    for (const float value : {0.0f, 0.1f, 0.3f, 0.3f, 0.45f, 0.6f, 0.99f, 1.0f, 1.0f}) {
        progress.Progress(value);
    }
    progress.Line("Tuckery initialized in 0 seconds: Initialized");
    progress.Finish();
    progress.Progress(1.0f);
    EXPECT_EQ(Written(file), "loading 0%\nloading 30%\nloading 60%\nloading 99%\nloading 100%\n"
                             "Tuckery initialized in 0 seconds: Initialized\n");
    std::fclose(file);
}

TEST(BootProgressTest, OnATerminalTheBarIsRedrawnInPlaceBelowThePrintedLines) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    BootProgress progress(file, true);
    progress.Progress(0.5f);
    progress.Line("step");
    // A value above 1 is drawn as the full bar.
    progress.Progress(2.0f);
    progress.Finish();
    const std::string half = BootProgress::Bar(0.5f);
    const std::string full = BootProgress::Bar(1.0f);
    EXPECT_EQ(Written(file), "\r\x1b[2K" + half + "\r\x1b[2Kstep\n\r\x1b[2K" + half + "\r\x1b[2K" + full + "\n");
    std::fclose(file);
}

TEST(BootProgressTest, TheBarFillsInThirtiethsAndShowsWholePercent) {
    EXPECT_EQ(BootProgress::Bar(0.0f), "loading [------------------------------]   0%");
    EXPECT_EQ(BootProgress::Bar(0.5f), "loading [###############---------------]  50%");
    // 13/14 of 30 cells is 27.86 and of 100 is 92.86; both are cut down, to 27 and 92.
    EXPECT_EQ(BootProgress::Bar(13.0f / 14.0f), "loading [###########################---]  92%");
    EXPECT_EQ(BootProgress::Bar(1.0f), "loading [##############################] 100%");
    EXPECT_EQ(BootProgress::Bar(-1.0f), BootProgress::Bar(0.0f));
}

} // namespace
} // namespace Longshot::App
