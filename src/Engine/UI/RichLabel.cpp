/*
 * Reads tagged text into a list of visible glyphs, lays them on a grid of equal cells, and finds
 * the link under a screen point. Parse is the base of every query: it yields the glyphs and the
 * links, and a glyph names its link by index into that list. Layout returns one cell per glyph in
 * the same order, so the two lists are read side by side. Lines and FindIntersectingLink use the
 * same column count, which keeps hit tests in step with the reported lines. Nothing is kept
 * between calls, so the text, font size and rectangle may change freely.
 */
#include "Engine/UI/RichLabel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {

// Names must be lower case, since Parse lowers a tag's name before the lookup. Only link, br,
// noparse and sprite have an effect here; the others are just removed from the visible text. Keep
// the array size equal to the number of names: a spare slot would be an empty name, and "<>" would
// then count as a known tag.
constexpr std::array<std::string_view, 24> KnownTags = {
    "link",   "color",   "b",    "i",     "u",        "s",      "size",      "sprite",
    "font",   "alpha",   "mark", "br",    "noparse",  "sup",    "sub",       "align",
    "cspace", "voffset", "nobr", "style", "material", "indent", "lowercase", "uppercase"};

struct Glyph {
    std::string utf8;
    int link = -1; // index into the links, or -1
    bool lineBreak = false;
};

struct Parsed {
    std::vector<Glyph> glyphs;
    std::vector<RichTextLink> links;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking unsigned char matters: std::tolower is undefined for negative values, which bytes of
    // non-ASCII text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The lead byte's high bits give the length: 0xE2 shifted right by 4 is 0xE, so three bytes. The
// bytes that follow are not checked.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 1; // a stray byte shows as itself
}

// The value after '=' in a tag body, without surrounding quotes.
std::string TagValue(std::string_view body) {
    const auto eq = body.find('=');
    // A tag without '=' has an empty value, so a bare <link> still makes a link, with an empty id.
    if (eq == std::string_view::npos) {
        return {};
    }
    std::string_view value = body.substr(eq + 1);
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        const char quote = value.front();
        value.remove_prefix(1);
        const auto end = value.find(quote);
        // Without a closing quote `end` is npos, and the value is the rest of the body.
        return std::string(value.substr(0, end));
    }
    // An unquoted value stops at the first space: <link=a b> has the id "a".
    const auto end = value.find(' ');
    return std::string(value.substr(0, end));
}

Parsed Parse(std::string_view text, bool rich) {
    Parsed parsed;
    // One index rather than a stack: a second <link> before </link> takes over the glyphs that
    // follow, and a single </link> then ends it.
    int openLink = -1;
    bool noparse = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (rich && c == '<') {
            const auto close = text.find('>', i + 1);
            const auto nextOpen = text.find('<', i + 1);
            // A '<' opens a tag only if a '>' comes before the next '<'. In "1 < 2 <b>" the first
            // '<' is therefore shown as text and <b> is still recognised.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                const bool closing = !body.empty() && body.front() == '/';
                std::string_view nameView = closing ? body.substr(1) : body;
                const auto nameEnd = nameView.find_first_of("= ");
                const std::string name = Lower(nameView.substr(0, nameEnd));
                // A body such as "#ff0000" has no name in the list, so it is accepted by its first
                // character; whatever follows the '#' is not examined.
                const bool colourShortcut = !closing && !body.empty() && body.front() == '#';
                const bool known =
                    colourShortcut || std::find(KnownTags.begin(), KnownTags.end(), name) != KnownTags.end();
                // Inside <noparse> tags stay visible; the closing noparse tag is the one
                // exception, or the mode could not be left.
                if (known && (!noparse || (closing && name == "noparse"))) {
                    if (name == "noparse") {
                        noparse = !closing;
                    } else if (name == "br" && !closing) {
                        // A <br> belongs to no link even inside one, whereas a newline character
                        // in the text keeps the open link.
                        parsed.glyphs.push_back(Glyph{"\n", -1, true});
                    } else if (name == "sprite" && !closing) {
                        parsed.glyphs.push_back(Glyph{RichLabel::SpriteCharacter, openLink, false});
                    } else if (name == "link") {
                        if (closing) {
                            openLink = -1;
                        } else {
                            RichTextLink link;
                            link.id = TagValue(body);
                            // Provisional: it stands if the link turns out to have no characters,
                            // otherwise the pass at the end replaces it.
                            link.firstCharacter = parsed.glyphs.size();
                            parsed.links.push_back(std::move(link));
                            openLink = static_cast<int>(parsed.links.size()) - 1;
                        }
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // Cut to what is left, so a character broken off at the end of the text cannot carry `i`
        // past it.
        const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(c)), text.size() - i);
        Glyph glyph{std::string(text.substr(i, length)), openLink, c == '\n'};
        parsed.glyphs.push_back(std::move(glyph));
        i += length;
    }
    // Fills in the links from their glyphs. In <link=a>x<br>y</link> the break is not the link's,
    // so its text is "xy" and its count 2 although the glyphs span three positions; firstCharacter
    // plus characterCount is therefore not a reliable end.
    for (std::size_t g = 0; g < parsed.glyphs.size(); ++g) {
        const int link = parsed.glyphs[g].link;
        if (link >= 0) {
            auto& entry = parsed.links[static_cast<std::size_t>(link)];
            if (entry.characterCount == 0) {
                entry.firstCharacter = g;
            }
            entry.text += parsed.glyphs[g].utf8;
            ++entry.characterCount;
        }
    }
    return parsed;
}

struct Cell {
    std::size_t line = 0;
    std::size_t column = 0;
    bool placed = false;
};

// Places every glyph on the fixed grid; line breaks and the spaces that wrap a line get no cell.
std::vector<Cell> Layout(const std::vector<Glyph>& glyphs, std::size_t columns) {
    // Cells start unplaced, and those of line breaks and dropped spaces stay so; callers must
    // check `placed` before using line or column.
    std::vector<Cell> cells(glyphs.size());
    std::size_t line = 0;
    std::size_t column = 0;
    std::size_t i = 0;
    while (i < glyphs.size()) {
        if (glyphs[i].lineBreak) {
            ++line;
            column = 0;
            ++i;
            continue;
        }
        if (glyphs[i].utf8 == " ") {
            if (column >= columns) {
                ++line;
                column = 0;
            } else {
                cells[i] = Cell{line, column++, true};
            }
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < glyphs.size() && !glyphs[end].lineBreak && glyphs[end].utf8 != " ") {
            ++end;
        }
        const std::size_t word = end - i;
        // A word that would overrun moves down whole, but only if it fits on a line of its own.
        // With 5 columns "ab abcdefgh" stays on the first line and is cut by the loop below into
        // "ab ab", "cdefg" and "h".
        if (column > 0 && column + word > columns && word <= columns) {
            ++line;
            column = 0;
        }
        for (; i < end; ++i) {
            if (column >= columns) {
                ++line;
                column = 0;
            }
            cells[i] = Cell{line, column++, true};
        }
    }
    return cells;
}

std::size_t ColumnsFor(float width, float advance) {
    // The negated tests also catch NaN. One column is the least, so a missing or empty rectangle
    // gives one character per line.
    if (!(advance > 0.0f) || !(width > 0.0f)) {
        return 1;
    }
    // The small addition keeps a width that is an exact multiple from losing a column to rounding:
    // 180 / 18 should give 10 even if the division comes out just below.
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(width / advance + 1e-4f)));
}

} // namespace

std::string RichLabel::ParsedText() const {
    std::string out;
    for (const auto& glyph : Parse(text, richText).glyphs) {
        out += glyph.utf8;
    }
    return out;
}

std::vector<RichTextLink> RichLabel::Links() const {
    return Parse(text, richText).links;
}

std::vector<std::string> RichLabel::Lines() const {
    const Parsed parsed = Parse(text, richText);
    const RectTransform* rect = GetRectTransform();
    const float advance = fontSize * CharacterWidth;
    const std::size_t columns = ColumnsFor(rect != nullptr ? rect->GetRect().size.x : 0.0f, advance);
    const auto cells = Layout(parsed.glyphs, columns);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].placed) {
            continue;
        }
        // Growing to the line's index leaves empty strings for blank lines: "a\n\nb" gives "a", ""
        // and "b". Breaks at the very end add no line, as no placed glyph follows them.
        if (lines.size() <= cells[i].line) {
            lines.resize(cells[i].line + 1);
        }
        lines[cells[i].line] += parsed.glyphs[i].utf8;
    }
    return lines;
}

int RichLabel::FindIntersectingLink(glm::vec2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return -1;
    }
    const Parsed parsed = Parse(text, richText);
    if (parsed.links.empty()) {
        return -1;
    }
    glm::vec2 local;
    // Working in local space makes the hit test follow the label's rotation and scale.
    if (!rect->LocalToWorld().Inverse(screenPoint, local)) {
        return -1;
    }
    const Rect area = rect->GetRect();
    const float advance = fontSize * CharacterWidth;
    const float lineHeight = fontSize * LineSpacing;
    if (!(advance > 0.0f) || !(lineHeight > 0.0f)) {
        return -1;
    }
    const auto cells = Layout(parsed.glyphs, ColumnsFor(area.size.x, advance));
    const float top = area.Max().y;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].placed || parsed.glyphs[i].link < 0) {
            continue;
        }
        const float x0 = area.min.x + static_cast<float>(cells[i].column) * advance;
        const float y1 = top - static_cast<float>(cells[i].line) * lineHeight;
        // Left and top edges belong to the cell, right and bottom ones to its neighbours, so
        // adjoining cells do not both claim a point. The rectangle's height is not tested: links
        // on lines below its bottom edge still respond.
        if (local.x >= x0 && local.x < x0 + advance && local.y <= y1 && local.y > y1 - lineHeight) {
            return parsed.glyphs[i].link;
        }
    }
    return -1;
}

} // namespace Engine
