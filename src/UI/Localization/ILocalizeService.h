#pragma once
// The localization module's main service. It is a text helper too, so that callers look texts up
// on it directly: Polyglen::Instance()->MainService()->TryGet(key, text).

#include "UI/Localization/ILocalizeHelper.h"

namespace QuillmereGames::Localization {

class ILocalizeService : public virtual ILocalizeHelper {
public:
    /// Raises Polyglen's OnLanguageChange with the active language code when it has listeners.
    virtual void InvokeLanguageChangeWhenReady() = 0;
};

} // namespace QuillmereGames::Localization
