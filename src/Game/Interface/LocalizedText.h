#pragma once
// The game's text lookup: the localization module's main service, empty when the key (or the
// service) is missing. Main thread only.

#include <string>
#include <string_view>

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

} // namespace Kestrine
