#pragma once
// The game's text lookup: the localization module's main service, empty when the key (or the
// service) is missing. Main thread only.

#include <string>
#include <string_view>
#include <utility>

#include "Engine/UI/Label.h"

#include "UI/Localization/Polyglen.h"

namespace Kestrine {

/// The text of `key`, or empty.
inline std::string LocalizedText(std::string_view key) {
    std::string text;
    auto* polyglen = QuillmereGames::Localization::Polyglen::Instance();
    auto* service = polyglen != nullptr ? polyglen->MainService() : nullptr;
    if (key.empty() || service == nullptr || !service->TryGet(key, text)) {
        text.clear();
    }
    return text;
}

/// Puts `key`'s text with "%x%" replaced by `value` on `label`, in the special font; the text is
/// empty when the key is missing.
inline void SetLocalized(Engine::Label* label, std::string_view key, const std::string& value) {
    if (label == nullptr) {
        return;
    }
    std::string text = LocalizedText(key);
    for (auto at = text.find("%x%"); at != std::string::npos; at = text.find("%x%", at + value.size())) {
        text.replace(at, 3, value);
    }
    label->text = std::move(text);
    label->font = QuillmereGames::Localization::Polyglen::SpecialFont();
}

} // namespace Kestrine
