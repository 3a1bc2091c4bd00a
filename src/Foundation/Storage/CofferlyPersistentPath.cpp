#include "Foundation/Storage/CofferlyPersistentPath.h"

#include "Engine/Storage/Files.h"
#include "Foundation/Storage/CofferlyUtils.h"

namespace QuillmereGames {

CofferlyPersistentPath::CofferlyPersistentPath(std::string id, std::string path, CofferlyErrorHandler onError,
                                               bool autosave)
    : Cofferly(std::move(id), std::move(onError), autosave), path_(std::move(path)) {}

std::string CofferlyPersistentPath::CorruptPath() const {
    return path_ + std::string(CofferlyUtils::CorruptSuffix);
}

std::optional<std::string> CofferlyPersistentPath::WriteStoredForm(std::span<const std::uint8_t> storedForm) {
    const auto written = Engine::Files::WriteAtomic(path_, storedForm);
    if (!written) {
        return written.error;
    }
    return std::nullopt;
}

std::optional<std::string> CofferlyPersistentPath::WriteCorruptCopy(std::string_view unreadable) {
    const auto written = Engine::Files::WriteAtomic(CorruptPath(), unreadable);
    if (!written) {
        return written.error;
    }
    return std::nullopt;
}

} // namespace QuillmereGames
