/*
 * Refuses both synchronous loads and answers asynchronous ones from a task queued on the main
 * thread, with the type's name as the address when none is given.
 */
#include "UI/Framework/AddressableUiLoader.h"

#include <utility>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Prototypes/Prototypes.h"
#include "UI/Framework/FrameworkErrors.h"

namespace QuillmereGames::RavenskCore {

UiTemplate AddressableUiLoader::Load(const UiType&) {
    throw NotSupportedError("Loading in line is not supported in Addressable systems");
}

UiTemplate AddressableUiLoader::Load(const UiType&, const std::string&) {
    throw NotSupportedError("Loading in line is not supported in Addressable systems");
}

void AddressableUiLoader::LoadAsync(const UiType& type, LoadCallback onLoad) {
    LoadAsync(type, type.name, std::move(onLoad));
}

void AddressableUiLoader::LoadAsync(const UiType&, const std::string& name, LoadCallback onLoad) {
    // The address is copied into the task, since the caller's string may be gone by then. An
    // address without a prototype yields an empty UiTemplate, not an error.
    Engine::MainThreadDispatcher::Enqueue([address = name, onLoad = std::move(onLoad)] {
        if (onLoad) {
            onLoad(Engine::Prototypes::Has(address) ? UiTemplate{address} : UiTemplate{});
        }
    });
}

} // namespace QuillmereGames::RavenskCore
