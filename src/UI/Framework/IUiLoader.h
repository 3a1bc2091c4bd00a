#pragma once
// Finds screen templates for the registry, synchronously or in a later frame. Each operation is for
// one controller type; the forms without a name use the type's short name. Call the typed forms
// (Load<WinController>()); a loader implements the four slots that take the UiType.

#include <functional>
#include <string>

#include "UI/Framework/UiTemplate.h"

namespace QuillmereGames::RavenskCore {

class IUiLoader {
public:
    using LoadCallback = std::function<void(const UiTemplate&)>;

    virtual ~IUiLoader() = default;

    /// The template, or empty.
    virtual UiTemplate Load(const UiType& type) = 0;
    virtual UiTemplate Load(const UiType& type, const std::string& name) = 0;
    /// `onLoad` later receives the template or empty (when given).
    virtual void LoadAsync(const UiType& type, LoadCallback onLoad) = 0;
    virtual void LoadAsync(const UiType& type, const std::string& name, LoadCallback onLoad) = 0;

    template <class TController>
    UiTemplate Load() {
        return Load(UiType::Of<TController>());
    }
    template <class TController>
    UiTemplate Load(const std::string& name) {
        return Load(UiType::Of<TController>(), name);
    }
    template <class TController>
    void LoadAsync(LoadCallback onLoad) {
        LoadAsync(UiType::Of<TController>(), std::move(onLoad));
    }
    template <class TController>
    void LoadAsync(const std::string& name, LoadCallback onLoad) {
        LoadAsync(UiType::Of<TController>(), name, std::move(onLoad));
    }
};

} // namespace QuillmereGames::RavenskCore
