#pragma once
// A simulated full-screen ad (interstitial, rewarded video, app-open). A load is ignored while one
// is running or an ad is loaded; offline it fails at once (FailedToLoad, nothing logged); otherwise
// it waits the format's delay in real seconds (read when the wait starts; 0, or a negative delay
// after a warning, completes inside Load) and then succeeds or fails by the format's switch (read
// when the wait ends). A show clears IsLoaded whatever happens, succeeds or fails by its switch, and
// raises within the call Shown and Closed, or FailedToShow, then LoadedStatusChanged; IsShowing
// stays false. Main thread only.

#include <string>

#include "Ads/IAdFullScreen.h"
#include "Ads/Simulated/DummyAd.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

class DummyFullScreenAd : public DummyAd<IAdFullScreen> {
public:
    AdEvent& FailedToShow() override { return failedToShow_; }
    AdClosedEvent& Closed() override { return closed_; }

    void Load() override;
    /// The tag is not used.
    void Show(const std::string& adTag) override;

protected:
    explicit DummyFullScreenAd(const DummyAdFormat& format) : DummyAd(format) {}

private:
    AdEvent failedToShow_;
    AdClosedEvent closed_;
};

} // namespace QuillmereGames::LumaraModule::Services::Dummy
