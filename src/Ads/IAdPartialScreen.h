#pragma once
// An ad that shares the screen (banner, MREC): it can be hidden and destroyed.

#include "Ads/IAd.h"

namespace QuillmereGames::LumaraModule {

class IAdPartialScreen : public IAd {
public:
    virtual AdEvent& Hidden() = 0;
    virtual AdEvent& Destroyed() = 0;
    virtual bool IsDestroyed() const = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

} // namespace QuillmereGames::LumaraModule
