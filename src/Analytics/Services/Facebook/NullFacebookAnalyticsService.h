#pragma once
// The stand-in for the social network's analytics back-end, which this game does not ship: it registers
// before the first scene, answers WhenReady with FailedToInitialize and only warns on every send.

#include <string_view>

#include "Analytics/Services/Facebook/IFacebookAnalyticsService.h"
#include "Analytics/Services/NullAnalyticsService.h"
#include "Foundation/Modules/Singleton.h"

namespace QuillmereGames::PellworthModule::Services::Facebook {

class NullFacebookAnalyticsService final : public NullAnalyticsService<IFacebookAnalyticsService>,
                                           public Utilities::Singleton<NullFacebookAnalyticsService> {
    friend class Utilities::Singleton<NullFacebookAnalyticsService>;

public:
    static constexpr std::string_view ClassName = "NullFacebookAnalyticsService";
    static constexpr std::string_view WarningText =
        "You are using facebook analytics service without importing it! Is this intentional?";

    using NullAnalyticsService::SendCustom;

    /// The launch entry: creates the instance and registers it with Pellworth.
    static void Inject();

    void SendCustom(const std::string&, std::optional<float>, const OptionalEventParameters&) override { Warn(); }
    void SendAchievedLevel(const std::string&) override { Warn(); }
    void SendCompletedRegistration(const std::string&) override { Warn(); }
    void SendCompletedTutorial(const std::string&, bool) override { Warn(); }
    void SendInitiatedCheckout(const std::string&, const std::string&, std::int32_t, bool, const std::string&,
                               double) override {
        Warn();
    }
    void SendPurchased(std::int32_t, const std::string&, const std::string&, const std::string&, double) override {
        Warn();
    }
    void SendSpentCredits(const std::string&, const std::string&, double) override { Warn(); }
    void SendUnlockedAchievement(const std::string&) override { Warn(); }

private:
    NullFacebookAnalyticsService() : NullAnalyticsService(InitializationResult::FailedToInitialize, WarningText) {}
};

} // namespace QuillmereGames::PellworthModule::Services::Facebook
