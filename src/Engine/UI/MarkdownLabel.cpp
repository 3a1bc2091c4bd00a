/*
 * Turns a subset of markdown into the tag text of a RichLabel and opens its links on click. Render
 * sorts each source line into a block (fence, heading, rule, list item or paragraph) and hands the
 * text to InlineRenderer, which writes emphasis, code and links into the same output string.
 * SetText keeps the source and fills the label. For a click the label gives a link index, and
 * FollowLink checks that address before the browser gets it, because rendering also accepts
 * addresses that are not https.
 */
#include "Engine/UI/MarkdownLabel.h"

#include <algorithm>
#include <cctype>

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Web/Browser.h"
#include "Engine/Web/WebRequest.h"

namespace Engine {

namespace {

/// Emphasis and links inside each other deeper than this are shown as written.
constexpr int MaxNesting = 8;
/// Characters a closing marker is looked for after its opening one; further away, the opening one
/// is shown as written. Keeps a downloaded text of many unmatched markers from costing n squared.
constexpr std::size_t MaxSpan = 1024;

/// `text` up to MaxSpan characters past `from`.
std::string_view Window(std::string_view text, std::size_t from) {
    // The view still begins at position 0 of the text, so an index found in it is valid in the
    // whole text too.
    return text.substr(0, std::min(text.size(), from + MaxSpan));
}

/// Source text as label text: a '<' is followed by an empty noparse pair, which keeps the label
/// from reading it as the start of a tag.
void AppendLiteral(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '<') {
            out += "<<noparse></noparse>";
        } else {
            out += c;
        }
    }
}

/// An address that can stand inside the link tag without ending it.
bool LinkableAddress(std::string_view address) {
    return !address.empty() && address.find_first_of("\"<> \t\r\n") == std::string_view::npos;
}

bool IsPunctuation(char c) {
    // The cast is needed because the cctype functions are undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    return std::ispunct(static_cast<unsigned char>(c)) != 0;
}
bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

/// Where the `marker` that closes one opening at `open` starts: emphasis opens before a non-space
/// and closes after one, so "2 * 3 * 4" stays as it is.
std::size_t ClosingMarker(std::string_view whole, std::size_t open, std::string_view marker) {
    const std::string_view text = Window(whole, open);
    const std::size_t inner = open + marker.size();
    if (inner >= text.size() || IsSpace(text[inner])) {
        return std::string_view::npos;
    }
    // Starting one past the first inner character demands at least one character between the
    // markers.
    for (std::size_t end = text.find(marker, inner + 1); end != std::string_view::npos;
         end = text.find(marker, end + 1)) {
        // A marker after a space is passed over and the search goes on: in "*a * b*" the one at 3
        // is skipped and 6 is returned.
        if (!IsSpace(text[end - 1])) {
            return end;
        }
    }
    return std::string_view::npos;
}

// Scans one run of inline text from left to right and appends to a string it holds by reference,
// which must outlive it. Plain characters gather in a buffer local to each Render call. Every
// construct flushes that buffer before writing its tag, or the text in front would land behind it.
// A marker that opens nothing falls through all the tests and is shown as written.
class InlineRenderer {
public:
    explicit InlineRenderer(std::string& out) : out_(out) {}

    void Render(std::string_view text, int depth, bool inLink) {
        std::string literal;
        auto flush = [&] {
            AppendLiteral(out_, literal);
            literal.clear();
        };
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            const std::string_view rest = text.substr(i);
            // An escaped punctuation character is taken as text and both characters are skipped,
            // so it opens nothing here. Before a letter the backslash itself stays visible.
            if (c == '\\' && i + 1 < text.size() && IsPunctuation(text[i + 1])) {
                literal += text[i + 1];
                i += 2;
                continue;
            }
            if (c == '`') {
                const auto end = Window(text, i).find('`', i + 1);
                if (end != std::string_view::npos) {
                    flush();
                    // Code bypasses Render, so markers inside it have no effect.
                    AppendLiteral(out_, text.substr(i + 1, end - i - 1));
                    i = end + 1;
                    continue;
                }
            }
            // Double markers are tried before single ones. If no double marker closes, the single
            // test below still gets its turn: "**a*" becomes italics around "*a".
            if (depth < MaxNesting && (rest.starts_with("**") || rest.starts_with("__"))) {
                const auto end = ClosingMarker(text, i, rest.substr(0, 2));
                if (end != std::string_view::npos) {
                    flush();
                    out_ += "<b>";
                    // Depths 0 to 7 may open tags; at depth 8 the markers stay text, which bounds
                    // the recursion.
                    Render(text.substr(i + 2, end - i - 2), depth + 1, inLink);
                    out_ += "</b>";
                    i = end + 2;
                    continue;
                }
            }
            // A single underscore after a letter or digit opens no italics, so snake_case_name
            // keeps its underscores.
            const bool intraword = c == '_' && i > 0 && IsWordCharacter(text[i - 1]);
            if (depth < MaxNesting && (c == '*' || c == '_') && !intraword) {
                const auto end = ClosingMarker(text, i, rest.substr(0, 1));
                if (end != std::string_view::npos) {
                    flush();
                    out_ += "<i>";
                    Render(text.substr(i + 1, end - i - 1), depth + 1, inLink);
                    out_ += "</i>";
                    i = end + 1;
                    continue;
                }
            }
            // For "[a](b)" close is 2 and end is 5, so the address is "b", the shown text "a", and
            // the scan resumes at 6. If a part is missing or the address is not linkable, the
            // bracket is plain text. The shown text is rendered with inLink set, which keeps links
            // from nesting.
            if (depth < MaxNesting && !inLink && c == '[') {
                const auto close = Window(text, i).find(']', i + 1);
                if (close != std::string_view::npos && close + 1 < text.size() && text[close + 1] == '(') {
                    const auto end = Window(text, close).find(')', close + 2);
                    if (end != std::string_view::npos) {
                        const std::string_view address = text.substr(close + 2, end - close - 2);
                        if (LinkableAddress(address)) {
                            flush();
                            out_ += "<link=\"" + std::string(address) + "\">";
                            Render(text.substr(i + 1, close - i - 1), depth + 1, true);
                            out_ += "</link>";
                            i = end + 1;
                            continue;
                        }
                    }
                }
            }
            // An address in angle brackets is its own shown text, so nothing recurses and no depth
            // test is needed. Any other '<' joins the literal text, where AppendLiteral stops it
            // from starting a tag.
            if (!inLink && c == '<') {
                const auto end = Window(text, i).find('>', i + 1);
                if (end != std::string_view::npos) {
                    const std::string_view address = text.substr(i + 1, end - i - 1);
                    if ((address.starts_with("https://") || address.starts_with("http://")) &&
                        LinkableAddress(address)) {
                        flush();
                        out_ += "<link=\"" + std::string(address) + "\">";
                        AppendLiteral(out_, address);
                        out_ += "</link>";
                        i = end + 1;
                        continue;
                    }
                }
            }
            literal += c;
            ++i;
        }
        flush();
    }

private:
    std::string& out_;
};

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Accepts three or more of one mark with only spaces between, such as "---" or "* * *".
bool IsRule(std::string_view line) {
    if (line.empty() || (line.front() != '-' && line.front() != '*' && line.front() != '_')) {
        return false;
    }
    int marks = 0;
    for (const char c : line) {
        if (c == line.front()) {
            ++marks;
        } else if (c != ' ') {
            return false;
        }
    }
    return marks >= 3;
}

/// The number and its ". " or ") " of an ordered list item; 0 when the line is none.
std::size_t OrderedMarker(std::string_view line) {
    std::size_t digits = 0;
    // The limit of nine digits leaves a tenth where the '.' or ')' is expected, so longer numbers
    // are no list marker. For "12. x" digits is 2 and the result is 4, the index of the text.
    while (digits < line.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(line[digits]))) {
        ++digits;
    }
    if (digits == 0 || digits + 1 >= line.size() || (line[digits] != '.' && line[digits] != ')') ||
        line[digits + 1] != ' ') {
        return 0;
    }
    return digits + 2;
}

} // namespace

std::string MarkdownLabel::Render(std::string_view markdown) {
    std::string out;
    InlineRenderer renderer(out);
    std::string paragraph;
    bool inFence = false;
    bool blankPending = false;
    // Blank lines are only noted and written when the next block starts, so several in a row give
    // one, and none appears at the start of the output.
    auto startBlock = [&] {
        if (blankPending && !out.empty()) {
            out += '\n';
        }
        blankPending = false;
    };
    // Consecutive text lines are collected and rendered as one string, which lets emphasis run
    // across a source line break. Every other kind of block calls this first to keep the output in
    // source order.
    auto flushParagraph = [&] {
        if (paragraph.empty()) {
            return;
        }
        startBlock();
        renderer.Render(paragraph, 0, false);
        out += '\n';
        paragraph.clear();
    };

    std::size_t start = 0;
    while (start <= markdown.size()) {
        const std::size_t end = markdown.find('\n', start);
        const std::string_view raw =
            TrimRight(markdown.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // Moving past the size ends the loop after the last line, which may be empty.
        start = end == std::string_view::npos ? markdown.size() + 1 : end + 1;
        const std::string_view line = TrimLeft(raw);

        if (line.starts_with("```") || line.starts_with("~~~")) {
            flushParagraph();
            if (!inFence) {
                startBlock();
            }
            inFence = !inFence;
            continue;
        }
        if (inFence) {
            // Uses raw, not line, to keep the indentation of code. A fence that is never closed
            // runs to the end of the text.
            AppendLiteral(out, raw);
            out += '\n';
            continue;
        }
        if (line.empty()) {
            // The flush must come before the flag is set, because it consumes the flag; the other
            // way round the blank line would land above the paragraph.
            flushParagraph();
            blankPending = true;
            continue;
        }
        std::size_t level = 0;
        // Counting up to seven lets a line with too many marks fail the test below and become
        // paragraph text, as does "#tag" for want of a space.
        while (level < line.size() && level < 7 && line[level] == '#') {
            ++level;
        }
        if (level >= 1 && level <= 6 && (level == line.size() || line[level] == ' ')) {
            flushParagraph();
            startBlock();
            std::string_view title = TrimLeft(line.substr(level));
            // Drops a closing run of marks: "## Title ##" gives "Title".
            while (!title.empty() && title.back() == '#') {
                title.remove_suffix(1);
            }
            out += "<b>";
            renderer.Render(TrimRight(title), 0, false);
            out += "</b>\n";
            continue;
        }
        // Tested before list items, since "- - -" also begins like a bullet. A rule is shown only
        // as a blank line.
        if (IsRule(line)) {
            flushParagraph();
            blankPending = true;
            continue;
        }
        if (line.size() >= 2 && (line[0] == '-' || line[0] == '*' || line[0] == '+') && line[1] == ' ') {
            flushParagraph();
            startBlock();
            out += "\xE2\x80\xA2 ";
            renderer.Render(TrimLeft(line.substr(2)), 0, false);
            out += '\n';
            continue;
        }
        if (const std::size_t marker = OrderedMarker(line); marker > 0) {
            flushParagraph();
            startBlock();
            AppendLiteral(out, line.substr(0, marker));
            renderer.Render(TrimLeft(line.substr(marker)), 0, false);
            out += '\n';
            continue;
        }
        // A quote loses its first '>' and otherwise joins the paragraph like plain text.
        std::string_view text = line;
        if (text.starts_with('>')) {
            text = TrimLeft(text.substr(1));
        }
        if (!paragraph.empty()) {
            paragraph += ' ';
        }
        paragraph += text;
    }
    // The last paragraph may have no blank line after it to flush it.
    flushParagraph();
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

// The source is stored even when there is no RichLabel, but then nothing is rendered. Rich text is
// switched on so that the label reads the tags.
void MarkdownLabel::SetText(std::string markdown) {
    source_ = std::move(markdown);
    if (RichLabel* label = Label()) {
        label->text = Render(source_);
        label->richText = true;
    }
}

RichLabel* MarkdownLabel::Label() const {
    return GetObject() != nullptr ? GetComponent<RichLabel>() : nullptr;
}

std::vector<RichTextLink> MarkdownLabel::Links() const {
    if (const RichLabel* label = Label()) {
        return label->Links();
    }
    return {};
}

// The index counts in the order of Links(), and the link's id is the address that Render put in
// the tag. Returns false for an index out of range and for an address that is refused; a plain
// http link is therefore shown but not opened.
bool MarkdownLabel::FollowLink(std::size_t index) {
    const auto links = Links();
    if (index >= links.size()) {
        return false;
    }
    const std::string& address = links[index].id;
    if (!address.starts_with("https://") || !WebRequest::CheckAddress(address).empty()) {
        DeviceLog::Warning("A link that is not https is not followed: " + address);
        return false;
    }
    Browser::OpenURL(address);
    return true;
}

void MarkdownLabel::OnPointerClick(PointerEventData& data) {
    if (const RichLabel* label = Label()) {
        const int index = label->FindIntersectingLink(data.position);
        // A negative index means no link was hit and must be ruled out before the cast to an
        // unsigned type.
        if (index >= 0) {
            FollowLink(static_cast<std::size_t>(index));
        }
    }
}

} // namespace Engine
