#pragma once
// A number shown in a text element that counts from the value it shows to a new one over a fixed
// time, advanced by its owner once per frame (Tick). Intermediate values round halves to the even
// neighbour; the last tick always shows the target exactly. Main thread only.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "Foundation/Modules/Delegate.h"

namespace Engine {
class Label;
class RichLabel;
} // namespace Engine

namespace QuillmereGames {

/// A text element the animator can write to: anything with SetText taking a text.
template <class T>
concept TextElement = requires(T& element, const std::string& text) {
    element.SetText(text);
};

class NumberAnimator {
public:
    using SetText = std::function<void(const std::string&)>;
    using TextFormatter = std::function<std::string(std::int32_t)>;

    /// The integer with group separators and no decimals ("12,345").
    static std::string DefaultFormatter(std::int32_t value);

    /// Writes through `setText`; `formatter` empty means DefaultFormatter.
    NumberAnimator(SetText setText, float updateDuration, TextFormatter formatter = {});

    /// Writes the text of a plain label or of a rich-text label (while the label lives).
    NumberAnimator(Engine::Label& label, float updateDuration, TextFormatter formatter = {});
    NumberAnimator(Engine::RichLabel& label, float updateDuration, TextFormatter formatter = {});

    /// Writes to any other element with SetText. An element with a lifetime of its own is written
    /// only while it is alive.
    template <TextElement T>
    NumberAnimator(T& element, float updateDuration, TextFormatter formatter = {})
        : NumberAnimator(BindText(element), updateDuration, std::move(formatter)) {}

    /// Shows `value` at once and stops any animation.
    void InitializeValue(std::int32_t value);
    /// Animates from the value shown now to `value`; nothing changes on screen until the next Tick.
    void UpdateValue(std::int32_t value);
    /// Advances the animation by `deltaTime` seconds and shows the value reached.
    void Tick(float deltaTime);

    std::int32_t Value() const { return value_; }
    void Value(std::int32_t value) { value_ = value; }
    bool IsAnimating() const { return animate_; }
    float Duration() const { return duration_; }

private:
    template <class T>
    static SetText BindText(T& element) {
        if constexpr (Utilities::HasLifetime<T>) {
            return [target = &element, lifetime = element.GetLifetime()](const std::string& text) {
                if (lifetime.IsAlive()) {
                    target->SetText(text);
                }
            };
        } else {
            return [target = &element](const std::string& text) { target->SetText(text); };
        }
    }

    void Show(std::int32_t value);

    float duration_;
    SetText setText_;
    TextFormatter textFormatter_;
    bool animate_ = false;
    std::int32_t from_ = 0;
    std::int32_t to_ = 0;
    float t_ = 0.0f;
    std::int32_t value_ = 0;
};

} // namespace QuillmereGames
