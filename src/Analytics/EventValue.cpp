/*
 * Turns an event value into text by visiting its variant with TextOf, which has an overload for
 * each kind of alternative.
 */
#include "Analytics/EventValue.h"

namespace QuillmereGames::PellworthModule {

namespace {

// An exact overload wins over the template, so a char prints as a character while the 8-bit
// integers print as numbers: char 65 gives "A", std::int8_t 65 gives "65".
struct TextOf {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool value) const { return std::string(Utilities::BoolText(value)); }
    std::string operator()(char value) const { return std::string(1, value); }
    std::string operator()(float value) const { return Utilities::FloatText(value); }
    std::string operator()(double value) const { return Utilities::DoubleText(value); }
    std::string operator()(const std::string& value) const { return value; }
    std::string operator()(const EnumerationValue& value) const { return value.name; }
    std::string operator()(const ObjectValue& value) const { return value.text; }
    template <class I>
    std::string operator()(I value) const {
        // Widening by signedness keeps the full range of unsigned 64-bit values.
        if constexpr (std::is_signed_v<I>) {
            return std::to_string(static_cast<long long>(value));
        } else {
            return std::to_string(static_cast<unsigned long long>(value));
        }
    }
};

} // namespace

std::string EventValue::ToString() const {
    return std::visit(TextOf{}, value_);
}

} // namespace QuillmereGames::PellworthModule
