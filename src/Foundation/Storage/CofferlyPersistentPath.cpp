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

Engine::KeptAside::Placement CofferlyPersistentPath::WriteCorruptCopy(std::string_view unreadable) {
    return Engine::KeptAside::Place(CorruptPath(), [unreadable](const std::string& name, std::string& error) {
        // A taken name costs a look, not a flushed write; the create-only write still decides a race.
        if (Engine::Files::Exists(name)) {
            return Engine::KeptAside::Attempt::Taken;
        }
        const auto written = Engine::Files::WriteNew(name, unreadable);
        if (written) {
            return Engine::KeptAside::Attempt::Placed;
        }
        error = written.error;
        return written.nameTaken ? Engine::KeptAside::Attempt::Taken : Engine::KeptAside::Attempt::Failed;
    });
}

} // namespace QuillmereGames
