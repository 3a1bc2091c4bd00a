#pragma once
// A text component that takes markdown source and shows it formatted, through the RichLabel on the
// same object: headings and emphasis become bold and italic, list items get a bullet, code stays as
// written, and links ([text](address) and <https://...>) become the label's links. Everything else
// is shown as text, tags included: the source never reaches the label as markup of its own.
// A tap on a link follows it in the browser only when its address is https; other links are shown
// but not followed. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RichLabel.h"

namespace Engine {

class MarkdownLabel final : public Component, public IPointerClickHandler {
public:
    /// The markdown source.
    const std::string& Text() const { return source_; }
    /// Keeps the source and writes its rendering into the RichLabel on this object (when there is one).
    void SetText(std::string markdown);

    /// The rich text that `markdown` renders to.
    static std::string Render(std::string_view markdown);
    /// Links of the shown text, in order; a link's id is its address.
    std::vector<RichTextLink> Links() const;
    /// Follows link `index`: opens its address in the browser when it is https; true when opened.
    bool FollowLink(std::size_t index);

    void OnPointerClick(PointerEventData& data) override;

private:
    RichLabel* Label() const;

    std::string source_;
};

} // namespace Engine
