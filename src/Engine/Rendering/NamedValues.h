#pragma once
// A set of named values of a few kinds (float, bool, vector, colour), as materials and
// post-processing settings keep them. Setting a name replaces its value and kind; reading a name
// that is missing or of another kind gives the kind's zero. Value type; main thread only.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec4.hpp>

#include "Engine/Math/Color.h"

namespace Engine {

class NamedValues {
public:
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    float GetFloat(std::string_view name) const { return Get<float>(name); }
    void SetBool(std::string_view name, bool value) { Set(name, value); }
    bool GetBool(std::string_view name) const { return Get<bool>(name); }
    void SetVector(std::string_view name, glm::vec4 value) { Set(name, value); }
    glm::vec4 GetVector(std::string_view name) const { return Get<glm::vec4>(name); }
    void SetColor(std::string_view name, Color value) { Set(name, value); }
    Color GetColor(std::string_view name) const { return Get<Color>(name); }

    /// True when `name` holds a value of any kind.
    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
    void Remove(std::string_view name);
    std::size_t Count() const { return values_.size(); }

    bool operator==(const NamedValues&) const = default;

private:
    using Value = std::variant<float, bool, glm::vec4, Color>;

    template <class T>
    void Set(std::string_view name, T value) {
        values_.insert_or_assign(std::string(name), Value(value));
    }
    template <class T>
    T Get(std::string_view name) const {
        const auto found = values_.find(name);
        if (found == values_.end()) {
            return T{};
        }
        const T* value = std::get_if<T>(&found->second);
        return value != nullptr ? *value : T{};
    }

    std::map<std::string, Value, std::less<>> values_;
};

} // namespace Engine
