/*
 * Gives each send of IGameAnalyticsService a body that drops its arguments and calls Warn. The
 * rest of the behaviour, meaning Initialize, Ready, WhenReady and SendCustom, comes from
 * NullAnalyticsService, which the private constructor supplies with a fixed outcome and a fixed
 * text. That base is a template deriving from the interface it is given, so interface, shared
 * behaviour and this class form one inheritance chain and no virtual inheritance is needed.
 */
#pragma once
// The stand-in for the game-analytics back-end, which this game does not ship: it registers
// before the first scene, answers WhenReady with FailedToInitialize and only warns on every send.

#include <string_view>

#include "Analytics/Services/GameAnalytics/IGameAnalyticsService.h"
#include "Analytics/Services/NullAnalyticsService.h"
#include "Foundation/Modules/Singleton.h"

namespace QuillmereGames::PellworthModule::Services::GameAnalytics {

// Has to override every pure virtual function of the interface. A new overload in
// IGameAnalyticsService leaves this class abstract, and creating its instance stops compiling
// until a matching override is added here.
class NullGameAnalyticsService final : public NullAnalyticsService<IGameAnalyticsService>,
                                       public Utilities::Singleton<NullGameAnalyticsService> {
    // The constructor is private, so the singleton base needs friendship to create the instance.
    friend class Utilities::Singleton<NullGameAnalyticsService>;

public:
    // Also the name under which the launch entry is registered; Register is given a std::string
    // copy of it.
    static constexpr std::string_view ClassName = "NullGameAnalyticsService";
    // The base keeps only a view of this text, not a copy, so the characters must outlive the
    // instance. A string literal does, as it lasts for the whole run.
    static constexpr std::string_view WarningText =
        "You are using game analytics service without importing it! Is this intentional?";

    /// The launch entry: creates the instance and registers it with Pellworth.
    static void Inject();

    // The parameters are unnamed because nothing reads them. No state remembers an earlier
    // warning, so ten sends call Warn ten times.
    void SendDesignEvent(const Text&) override { Warn(); }
    void SendDesignEvent(const Text&, float) override { Warn(); }
    void SendDesignEvent(const Text&, const Fields&) override { Warn(); }
    void SendDesignEvent(const Text&, float, const Fields&) override { Warn(); }
    void SendBusinessEvent(const Text&, std::int32_t, const Text&, const Text&, const Text&) override { Warn(); }
    void SendBusinessEvent(const Text&, std::int32_t, const Text&, const Text&, const Text&, const Fields&) override {
        Warn();
    }
    // The severity makes no difference: Critical leads to the same warning as Debug, and the
    // message itself is not written.
    void SendErrorEvent(ErrorSeverity, const Text&) override { Warn(); }
    void SendErrorEvent(ErrorSeverity, const Text&, const Fields&) override { Warn(); }
    void SendResourceEvent(ResourceFlowType, const Text&, float, const Text&, const Text&) override { Warn(); }
    void SendResourceEvent(ResourceFlowType, const Text&, float, const Text&, const Text&, const Fields&) override {
        Warn();
    }
    void SendAdEvent(AdAction, AdType, const Text&, const Text&) override { Warn(); }
    void SendAdEvent(AdAction, AdType, const Text&, const Text&, std::int64_t) override { Warn(); }
    void SendAdEvent(AdAction, AdType, const Text&, const Text&, AdError) override { Warn(); }
    void SendAdEvent(AdAction, AdType, const Text&, const Text&, const Fields&) override { Warn(); }
    void SendAdEvent(AdAction, AdType, const Text&, const Text&, std::int64_t, const Fields&) override { Warn(); }
    void SendAdEvent(AdAction, AdType, const Text&, const Text&, AdError, const Fields&) override { Warn(); }
    void SendProgressionEvent(ProgressionStatus, const Text&) override { Warn(); }
    void SendProgressionEvent(ProgressionStatus, const Text&, std::int32_t) override { Warn(); }
    void SendProgressionEvent(ProgressionStatus, const Text&, const Text&) override { Warn(); }
    void SendProgressionEvent(ProgressionStatus, const Text&, const Text&, std::int32_t) override { Warn(); }
    void SendProgressionEvent(ProgressionStatus, const Text&, const Fields&) override { Warn(); }
    void SendProgressionEvent(ProgressionStatus, const Text&, const Text&, const Text&) override { Warn(); }
    void SendProgressionEvent(ProgressionStatus, const Text&, std::int32_t, const Fields&) override { Warn(); }
    void SendProgressionEvent(ProgressionStatus, const Text&, const Text&, const Text&, std::int32_t) override {
        Warn();
    }
    void SendProgressionEvent(ProgressionStatus, const Text&, const Text&, const Fields&) override { Warn(); }
    void SendProgressionEvent(ProgressionStatus, const Text&, const Text&, std::int32_t, const Fields&) override {
        Warn();
    }
    void SendProgressionEvent(ProgressionStatus, const Text&, const Text&, const Text&, const Fields&) override {
        Warn();
    }
    void SendProgressionEvent(ProgressionStatus, const Text&, const Text&, const Text&, std::int32_t,
                              const Fields&) override {
        Warn();
    }
    // The revenue is dropped like the strings; nothing is added up or kept for later.
    void SendImpressionEvent(const Text&, const Text&, const Text&, const Text&, const Text&, double, const Text&,
                             const Text&, const Text&, const Text&) override {
        Warn();
    }

private:
    // With this outcome a callback given to WhenReady runs before WhenReady returns and receives
    // FailedToInitialize, which agrees with Ready being false.
    NullGameAnalyticsService() : NullAnalyticsService(InitializationResult::FailedToInitialize, WarningText) {}
};

} // namespace QuillmereGames::PellworthModule::Services::GameAnalytics
