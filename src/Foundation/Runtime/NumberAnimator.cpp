/*
 * Counts a 32-bit number towards a target and hands each value on as text. UpdateValue records the
 * endpoints and arms the animation; Tick interpolates between them by the progress t_, and Show
 * formats the result and passes it to setText_. The label constructors wrap their label in such a
 * setter and delegate to the first constructor.
 */
#include "Foundation/Runtime/NumberAnimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/Handle.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RichLabel.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames {

namespace {

// Halves go to the even neighbour whatever the floating-point rounding mode is.
double RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1.0;
    }
    if (fraction < 0.5) {
        return floor;
    }
    // An exact half is decided by the parity of the floor: 2.5 gives 2, 3.5 gives 4, and -2.5 has
    // floor -3, which is odd, so it gives -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::int32_t ToInt32(double value) {
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // Clamping comes first because casting a double outside the 32-bit range is undefined
    // behaviour; a double holds both bounds exactly.
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

} // namespace

std::string NumberAnimator::DefaultFormatter(std::int32_t value) {
    return Utilities::Format("{0:n0}", value);
}

NumberAnimator::NumberAnimator(SetText setText, float updateDuration, TextFormatter formatter)
    : duration_(updateDuration), setText_(std::move(setText)),
      textFormatter_(formatter ? std::move(formatter) : TextFormatter(&NumberAnimator::DefaultFormatter)) {}

namespace {

template <class L>
NumberAnimator::SetText LabelText(L& label) {
    // Holds a handle instead of the reference, so an animator that outlives its label skips the
    // write.
    return [target = Engine::Handle<L>(&label)](const std::string& text) {
        if (target.GetLifetime().IsAlive()) {
            target->text = text;
        }
    };
}

} // namespace

NumberAnimator::NumberAnimator(Engine::Label& label, float updateDuration, TextFormatter formatter)
    : NumberAnimator(LabelText(label), updateDuration, std::move(formatter)) {}

NumberAnimator::NumberAnimator(Engine::RichLabel& label, float updateDuration, TextFormatter formatter)
    : NumberAnimator(LabelText(label), updateDuration, std::move(formatter)) {}

void NumberAnimator::InitializeValue(std::int32_t value) {
    animate_ = false;
    value_ = value;
    Show(value_);
}

void NumberAnimator::UpdateValue(std::int32_t value) {
    // Starting from value_ lets a new target set in mid-count carry on from the number reached,
    // without a jump.
    from_ = value_;
    to_ = value;
    t_ = 0.0f;
    animate_ = true;
}

void NumberAnimator::Tick(float deltaTime) {
    if (!animate_) {
        return;
    }
    if (t_ < 1.0f) {
        // In double, so that counts beyond float's 24-bit integers still show every digit right.
        const double position = std::clamp(static_cast<double>(t_), 0.0, 1.0);
        const double span = static_cast<double>(to_) - static_cast<double>(from_);
        value_ = ToInt32(RoundHalfToEven(static_cast<double>(from_) + span * position));
        // Shown before t_ advances, so the first tick repeats the starting value. From 0 to 100
        // over 1 second in steps of 0.25 the ticks show 0, 25, 50, 75, and the fifth shows 100
        // through the branch below.
        Show(value_);
        // A duration of zero (or a broken step) ends the animation on the next tick.
        const float step = duration_ > 0.0f && std::isfinite(deltaTime) ? deltaTime / duration_ : 1.0f;
        t_ += std::isfinite(step) ? step : 1.0f;
        return;
    }
    t_ = 1.0f;
    value_ = to_;
    Show(value_);
    animate_ = false;
}

void NumberAnimator::Show(std::int32_t value) {
    if (setText_) {
        setText_(textFormatter_(value));
    }
}

} // namespace QuillmereGames
