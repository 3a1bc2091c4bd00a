#pragma once
// A material: a name and the named shader properties callers set on it ("_Color", "_Distance",
// "_Position", ...). Copying gives an independent material. Nothing is rendered; the values are
// what tests and the command read. Shared by pointer between renderers; main thread only.

#include <memory>
#include <string>

#include "Engine/Rendering/NamedValues.h"

namespace Engine {

class Material : public NamedValues {
public:
    static constexpr std::string_view ColorProperty = "_Color";

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}
    static std::shared_ptr<Material> Make(std::string name) { return std::make_shared<Material>(std::move(name)); }
    /// An independent copy of `source`.
    static std::shared_ptr<Material> Copy(const Material& source) { return std::make_shared<Material>(source); }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// The main colour ("_Color"); white until set.
    Color GetMainColor() const { return Has(ColorProperty) ? GetColor(ColorProperty) : Color::White(); }
    void SetMainColor(Color color) { SetColor(ColorProperty, color); }

private:
    std::string name_;
};

} // namespace Engine
