#pragma once
// The default loader: templates by resource path, "Ravensk/" + name (the controller type's short
// name unless a name is given). Asynchronous loads complete on the main thread in a later frame.
// Keeps no state.

#include <string_view>

#include "UI/Framework/IUiLoader.h"

namespace QuillmereGames::RavenskCore {

class ResourcesUiLoader : public IUiLoader {
public:
    /// The resource folder that holds the screen templates.
    static constexpr std::string_view DEFAULT_UI_FOLDER = "Ravensk";

    using IUiLoader::Load;
    using IUiLoader::LoadAsync;

    UiTemplate Load(const UiType& type) override;
    UiTemplate Load(const UiType& type, const std::string& name) override;
    void LoadAsync(const UiType& type, LoadCallback onLoad) override;
    void LoadAsync(const UiType& type, const std::string& name, LoadCallback onLoad) override;

    /// "Ravensk/" + name.
    static std::string PathOf(const std::string& name);
};

} // namespace QuillmereGames::RavenskCore
