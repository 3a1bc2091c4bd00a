#pragma once
// How `longshot boot` shows the loading progress and the lines it prints meanwhile. On a terminal
// the progress is one bar redrawn in place, and other lines are printed above it; elsewhere (a
// pipe, a file) it is a few plain lines, one each time the progress passes a quarter. Lines may
// come from any thread.

#include <cstdio>
#include <mutex>
#include <string>

namespace Longshot::App {

class BootProgress {
public:
    static constexpr int BarWidth = 30;
    /// Plain output prints a line at 0, 25, 50, 75 and 100 percent.
    static constexpr int PlainSteps = 4;

    BootProgress(std::FILE* out, bool terminal);

    /// A new progress value (0 to 1; values outside are clamped, a non-number is ignored).
    void Progress(float value);
    /// Prints one line of text, keeping the bar below it.
    void Line(const std::string& text);
    /// Ends the bar's line (on a terminal); nothing is redrawn after it.
    void Finish();

    /// The bar as drawn for a value ("loading [#####-----]  50%").
    static std::string Bar(float value);

private:
    void DrawBar();

    std::mutex mutex_;
    std::FILE* out_;
    bool terminal_;
    bool finished_ = false;
    bool barShown_ = false;
    float value_ = 0.0f;
    int plainPrinted_ = -1;
};

} // namespace Longshot::App
