#pragma once
// Templates by address: the template whose address is the name (the controller type's short name
// unless a name is given). Only asynchronous loads are supported; they complete on the main thread
// in a later frame. With this loader the synchronous mounts fail with its NotSupportedError. Keeps
// no state.

#include "UI/Framework/IUiLoader.h"

namespace QuillmereGames::RavenskCore {

class AddressableUiLoader : public IUiLoader {
public:
    using IUiLoader::Load;
    using IUiLoader::LoadAsync;

    /// Both throw NotSupportedError "Loading in line is not supported in Addressable systems".
    UiTemplate Load(const UiType& type) override;
    UiTemplate Load(const UiType& type, const std::string& name) override;
    void LoadAsync(const UiType& type, LoadCallback onLoad) override;
    void LoadAsync(const UiType& type, const std::string& name, LoadCallback onLoad) override;
};

} // namespace QuillmereGames::RavenskCore
