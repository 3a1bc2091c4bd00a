#pragma once
// How the privacy module shows its two documents.

#include <array>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::PrivacyPolicyPopup {

enum class RedirectMode : int {
    /// The texts are downloaded at start-up and shown in a popup.
    InGamePopup = 0,
    /// The document's web page opens in the device's browser; nothing is downloaded.
    OpenWebpage = 1,
};

constexpr auto EnumNameTable(RedirectMode) {
    return std::to_array<Utilities::EnumEntry<RedirectMode>>(
        {{RedirectMode::InGamePopup, "InGamePopup"}, {RedirectMode::OpenWebpage, "OpenWebpage"}});
}

} // namespace QuillmereGames::PrivacyPolicyPopup
