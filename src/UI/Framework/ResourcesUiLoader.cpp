/*
 * Turns a template name into a UiTemplate by asking the prototype registry whether the prefixed
 * path exists. The immediate and the queued route end in the same lookup, so an unknown name gives
 * an empty template rather than an error.
 */
#include "UI/Framework/ResourcesUiLoader.h"

#include <utility>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Prototypes/Prototypes.h"

namespace QuillmereGames::RavenskCore {

namespace {

UiTemplate Find(const std::string& path) {
    return Engine::Prototypes::Has(path) ? UiTemplate{path} : UiTemplate{};
}

} // namespace

std::string ResourcesUiLoader::PathOf(const std::string& name) {
    // The folder is a string_view, which has no + with a literal, hence the std::string; "Shop"
    // gives "Ravensk/Shop".
    return std::string(DEFAULT_UI_FOLDER) + "/" + name;
}

UiTemplate ResourcesUiLoader::Load(const UiType& type) {
    return Load(type, type.name);
}

UiTemplate ResourcesUiLoader::Load(const UiType&, const std::string& name) {
    return Find(PathOf(name));
}

void ResourcesUiLoader::LoadAsync(const UiType& type, LoadCallback onLoad) {
    LoadAsync(type, type.name, std::move(onLoad));
}

// The task owns the built path and the moved callback, so neither reference argument has to
// outlive this call.
void ResourcesUiLoader::LoadAsync(const UiType&, const std::string& name, LoadCallback onLoad) {
    // The template is looked up when the load completes, as a resource read would find it then.
    Engine::MainThreadDispatcher::Enqueue([path = PathOf(name), onLoad = std::move(onLoad)] {
        if (onLoad) {
            onLoad(Find(path));
        }
    });
}

} // namespace QuillmereGames::RavenskCore
