#pragma once
// A simulated partial-screen ad (banner, MREC). Every load starts afresh (clearing shown and
// destroyed) and raises LoadedStatusChanged; offline it fails at once; otherwise it waits as a
// full-screen load does. A pending wait is cancelled neither by Destroy nor by a further Load: each
// ends on its own and applies its outcome. A show needs no load: by its switch it marks the ad
// showing and raises Shown, or only logs. Hide acts only while showing; Destroy always acts. Main
// thread only.

#include <string>

#include "Ads/IAdPartialScreen.h"
#include "Ads/Simulated/DummyAd.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

class DummyPartialScreenAd : public DummyAd<IAdPartialScreen> {
public:
    AdEvent& Hidden() override { return hidden_; }
    AdEvent& Destroyed() override { return destroyed_; }
    bool IsDestroyed() const override { return isDestroyed_; }

    void Load() override;
    /// The tag is not used.
    void Show(const std::string& adTag) override;
    void Hide() override;
    void Destroy() override;

protected:
    explicit DummyPartialScreenAd(const DummyAdFormat& format) : DummyAd(format) {}

private:
    AdEvent hidden_;
    AdEvent destroyed_;
    bool isDestroyed_ = false;
};

} // namespace QuillmereGames::LumaraModule::Services::Dummy
