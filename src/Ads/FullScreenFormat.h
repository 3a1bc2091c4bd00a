#pragma once
// The shape the interstitial and the app-open ad share: a full-screen format object (AdFormat) with
// a show spacing kept as a next show time in the module's store. A first session's Initialize sets
// it to now + the first-session cap; a close sets it to now + the show cap, but only with the
// format's auto-load-after-close switch on, which also reloads after a close and after a show
// failure outside the spacing. A show during the spacing is refused as a show failure (FailedToShow,
// the warning with the seconds left, then Capped) without asking the network. Closed always
// carries true.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Ads/AdFormat.h"
#include "Ads/IAdCapHandler.h"
#include "Ads/IAdFullScreen.h"

namespace QuillmereGames::LumaraModule {

struct FullScreenFormatTraits : AdFormatTraits<IAdFullScreen> {
    /// The store key of the next show time.
    std::string_view nextShowTimeKey;
    /// Before the next show time in the Debug line.
    std::string_view nextShowTimeLine;
    /// With the seconds left of the spacing.
    std::string_view cappedLine;
    /// The capped line is an Error, not a warning.
    bool cappedIsError;
    std::string_view autoLoadAfterCloseLine;
    bool LumaraConfig::*autoLoadAfterClose;
    /// Seconds.
    std::int32_t LumaraConfig::*firstShowCap;
    std::int32_t LumaraConfig::*showCap;
};

class FullScreenFormat : public AdFormat<IAdFullScreen>, public IAdCapHandler {
public:
    AdEvent& FailedToShow() override { return failedToShow_; }
    AdClosedEvent& Closed() override { return closed_; }
    AdEvent& Capped() override { return capped_; }

    /// Disabled: the disabled line only. Otherwise subscribes to the network object and, in a first
    /// session, starts the first-session spacing; the next show time goes to the Debug log.
    void Initialize() override;
    /// Disabled or showing: only the Info line, no event. During the spacing: the show failure
    /// without the network. Otherwise the network's Show with the tag (empty: no placement), whether
    /// or not an ad is loaded.
    void Show(const std::string& adTag) override;

    /// The stored next show time; now when none is stored.
    UtcTime NextShowTime() const override;
    void NextShowTime(UtcTime value) override;
    /// Seconds from now to the next show time, with fraction; negative once it has passed.
    double Cooldown() const override;
    bool IsCapped() const override { return Cooldown() > 0.0; }

protected:
    explicit FullScreenFormat(const FullScreenFormatTraits& traits) : AdFormat(traits), fullScreen_(traits) {}

    /// After Shown is raised.
    virtual void AfterShown() {}
    /// After a close's spacing is set, before Closed is raised.
    virtual void BeforeClosedRaised() {}

private:
    void OnNetworkShown(const std::shared_ptr<AdDTO>& data);
    void OnNetworkFailedToShow();
    void OnNetworkClosed(const bool& ignored);
    void LogNextShowTime() const;
    bool AutoLoadAfterClose() const;

    const FullScreenFormatTraits& fullScreen_;
    AdEvent failedToShow_;
    AdClosedEvent closed_;
    AdEvent capped_;
};

} // namespace QuillmereGames::LumaraModule
