#pragma once
// The shape the banner and the MREC share: a partial-screen format object (AdFormat) with guarded
// show, hide and destroy requests. It keeps no visibility of its own: it always asks the network
// object. Destroy does not look at Enabled, so it still removes the ad while no-ads is active.

#include <memory>
#include <string>
#include <string_view>

#include "Ads/AdFormat.h"
#include "Ads/IAdPartialScreen.h"

namespace QuillmereGames::LumaraModule {

struct PartialScreenFormatTraits : AdFormatTraits<IAdPartialScreen> {
    std::string_view alreadyHiddenLine;
    std::string_view alreadyDestroyedLine;
    /// Shows the ad once loaded; null: never by itself.
    bool LumaraConfig::*autoShowAfterLoad;
};

class PartialScreenFormat : public AdFormat<IAdPartialScreen> {
public:
    AdEvent& Hidden() override { return hidden_; }
    AdEvent& Destroyed() override { return destroyed_; }
    bool IsDestroyed() const override;

    /// Disabled: the disabled line only. Otherwise subscribes to the network object; no load.
    void Initialize() override;
    /// Disabled: the disabled line; showing: the already-showing line; otherwise the network's
    /// Show with the tag, whether or not an ad is loaded.
    void Show(const std::string& adTag) override;
    /// Disabled: the disabled line, and the ad stays on screen; not showing: the already-hidden line.
    void Hide() override;
    /// Destroyed: the already-destroyed line; otherwise the network's Destroy (nothing without one).
    void Destroy() override;

protected:
    explicit PartialScreenFormat(const PartialScreenFormatTraits& traits) : AdFormat(traits), partial_(traits) {}

private:
    void AfterLoaded() override;
    void OnNetworkShown(const std::shared_ptr<AdDTO>& data);
    void OnNetworkHidden();
    void OnNetworkDestroyed();

    const PartialScreenFormatTraits& partial_;
    AdEvent hidden_;
    AdEvent destroyed_;
};

} // namespace QuillmereGames::LumaraModule
