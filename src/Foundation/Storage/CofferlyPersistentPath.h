#pragma once
// A Cofferly store kept as one file, "<id>.cofferly" in the persistent data folder, holding the
// stored form itself. A save replaces the file atomically (temporary file, flush, rename), so a
// crash leaves either the previous file or the new one, whole.

#include "Foundation/Storage/Cofferly.h"

namespace QuillmereGames {

class CofferlyPersistentPath final : public Cofferly {
public:
    /// `path`: CofferlyUtils::GetPersistentPath(id), fixed at the opening, so that the store is
    /// written back where it was read.
    CofferlyPersistentPath(std::string id, std::string path, CofferlyErrorHandler onError, bool autosave);

    const std::string& Path() const { return path_; }
    /// The first aside name of an unreadable file: the path followed by ".corrupt" (later copies
    /// take ".corrupt.2", ...).
    std::string CorruptPath() const;

protected:
    std::optional<std::string> WriteStoredForm(std::span<const std::uint8_t> storedForm) override;
    Engine::KeptAside::Placement WriteCorruptCopy(std::string_view unreadable) override;
    std::string CorruptCopyName() const override { return CorruptPath(); }
    std::string_view KindName() const override { return "CofferlyPersistentPath"; }

private:
    std::string path_;
};

} // namespace QuillmereGames
