#pragma once
// An interface element that shows a texture as it is (a downloaded picture, a video's render
// target), with the graphic's colour and raycast flag; the component's enabled flag switches it.
// It only refers to the texture: whoever made the texture owns it, and a destroyed texture leaves
// the element holding an empty one. Main thread only.

#include <memory>

#include "Engine/UI/Graphic.h"

namespace Engine {

class Texture;

class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;

    /// The texture shown: null without one or once it has been destroyed.
    Texture* MainTexture() const;
};

} // namespace Engine
