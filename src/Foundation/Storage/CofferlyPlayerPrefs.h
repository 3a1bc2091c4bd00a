#pragma once
// A Cofferly store kept as one Base64 text in the engine's preference store, under the key of the
// store's id. A save sets the text and commits the preference store in one transaction, so a crash
// leaves either the previous text or the new one, whole.

#include "Foundation/Storage/Cofferly.h"

namespace QuillmereGames {

class CofferlyPlayerPrefs final : public Cofferly {
public:
    CofferlyPlayerPrefs(std::string id, CofferlyErrorHandler onError, bool autosave);

    /// The first preference key for the aside copy of an unreadable text: the id followed by
    /// "_corrupt" (later copies take "_corrupt.2", ...).
    std::string CorruptKey() const;

protected:
    std::optional<std::string> WriteStoredForm(std::span<const std::uint8_t> storedForm) override;
    Engine::KeptAside::Placement WriteCorruptCopy(std::string_view unreadable) override;
    std::string CorruptCopyName() const override { return CorruptKey(); }
    std::string_view KindName() const override { return "CofferlyPlayerPrefs"; }
};

} // namespace QuillmereGames
