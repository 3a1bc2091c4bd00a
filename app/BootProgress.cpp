/*
 * Draws loading progress either as a bar redrawn on one terminal line or as a few plain percentage
 * lines, mixed with other text. One mutex guards the output and the drawing state, and DrawBar
 * relies on its caller holding it. After Finish, progress is dropped while text lines still print.
 */
#include "BootProgress.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Longshot::App {

namespace {

// The small addend keeps a product that float rounding left a hair under a whole number from
// losing one percent.
int Percent(float value) {
    return static_cast<int>(std::floor(value * 100.0f + 1e-4f));
}

} // namespace

BootProgress::BootProgress(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}

std::string BootProgress::Bar(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    const int filled = std::clamp(static_cast<int>(std::floor(clamped * BarWidth + 1e-4f)), 0, BarWidth);
    return fmt::format("loading [{}{}] {:3}%", std::string(filled, '#'), std::string(BarWidth - filled, '-'),
                       Percent(clamped));
}

void BootProgress::Progress(float value) {
    if (std::isnan(value)) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (finished_) {
        return;
    }
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (terminal_) {
        DrawBar();
        return;
    }
    const int step = static_cast<int>(std::floor(value_ * PlainSteps + 1e-4f));
    // A jump over several quarters prints one line: from 0.1 to 0.8 the step goes from 0 to 3 and
    // only "loading 80%" appears.
    if (step > plainPrinted_) {
        plainPrinted_ = step;
        fmt::print(out_, "loading {}%\n", Percent(value_));
        std::fflush(out_);
    }
}

void BootProgress::Line(const std::string& text) {
    std::lock_guard lock(mutex_);
    if (terminal_ && barShown_ && !finished_) {
        // Clear the bar, print the line, draw the bar again below it.
        fmt::print(out_, "\r\x1b[2K{}\n", text);
        DrawBar();
        return;
    }
    fmt::print(out_, "{}\n", text);
    std::fflush(out_);
}

void BootProgress::Finish() {
    std::lock_guard lock(mutex_);
    if (finished_) {
        return;
    }
    finished_ = true;
    if (terminal_ && barShown_) {
        fmt::print(out_, "\n");
        std::fflush(out_);
    }
}

void BootProgress::DrawBar() {
    fmt::print(out_, "\r\x1b[2K{}", Bar(value_));
    std::fflush(out_);
    barShown_ = true;
}

} // namespace Longshot::App
