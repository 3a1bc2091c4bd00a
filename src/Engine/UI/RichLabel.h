#pragma once
// A rich-text label. Its text is kept verbatim, tags included; the label also reads the tags it
// knows (link, color, b, i, u, s, size, sprite, font, alpha, mark, br, noparse and the like) to tell
// the visible text and where each link lies. Unknown or malformed tags are shown as text.
//
// With nothing drawn, positions come from a fixed layout: every visible character (a sprite counts
// as one) takes a cell of fontSize x CharacterWidth wide and fontSize x LineSpacing high, lines
// start at the top left of the rectangle and wrap at spaces (a word longer than a line is cut), and
// "\n" or <br> breaks a line. Size tags do not change that layout. Main thread only.

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/UI/Graphic.h"

namespace Engine {

struct RichTextLink {
    std::string id;                 // the tag's value: <link="id"> or <link=id>
    std::string text;               // the visible text inside the link
    std::size_t firstCharacter = 0; // index among the visible characters
    std::size_t characterCount = 0;
};

class RichLabel final : public Graphic {
public:
    static constexpr float CharacterWidth = 0.5f;
    static constexpr float LineSpacing = 1.2f;
    /// The visible stand-in for a sprite tag in the parsed text (U+FFFC).
    static constexpr const char* SpriteCharacter = "\xEF\xBF\xBC";

    std::string text;
    std::string font;
    float fontSize = 36.0f;
    bool richText = true;

    /// The visible text: tags the label knows are taken out, a sprite becomes SpriteCharacter.
    std::string ParsedText() const;
    /// Links in text order.
    std::vector<RichTextLink> Links() const;
    /// The index in Links() of the link under `screenPoint`, or -1.
    int FindIntersectingLink(glm::vec2 screenPoint) const;
    /// The lines of the fixed layout, as visible text.
    std::vector<std::string> Lines() const;
};

} // namespace Engine
