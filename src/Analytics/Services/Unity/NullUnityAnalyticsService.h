/*
 * Implements IUnityAnalyticsService with sends that discard their arguments and call Warn.
 * Initialize, Ready, WhenReady and SendCustom are inherited from NullAnalyticsService, which
 * receives its outcome and warning text once, in the constructor, and has no way to change them
 * afterwards. Control therefore runs from Inject, which publishes the instance, to callers that
 * reach the overrides through the interface, and from there to the logger.
 */
#pragma once
// The stand-in for the engine vendor's analytics back-end, which this game does not ship: it registers
// before the first scene, answers WhenReady with Initialized and only warns on every send.

#include <string_view>

#include "Analytics/Services/NullAnalyticsService.h"
#include "Analytics/Services/Unity/IUnityAnalyticsService.h"
#include "Foundation/Modules/Singleton.h"

namespace QuillmereGames::PellworthModule::Services::Unity {

// Every pure virtual function of the interface needs an override here, since a class that is still
// abstract cannot be created as a singleton. Each override keyword makes the compiler reject a
// signature that has drifted from IUnityAnalyticsService.
class NullUnityAnalyticsService final : public NullAnalyticsService<IUnityAnalyticsService>,
                                        public Utilities::Singleton<NullUnityAnalyticsService> {
    // Lets the singleton base reach the private constructor, while other code cannot create a
    // second instance that way.
    friend class Utilities::Singleton<NullUnityAnalyticsService>;

public:
    static constexpr std::string_view ClassName = "NullUnityAnalyticsService";
    // Stored by the base as a view, which stays valid because the literal lives as long as the
    // program.
    static constexpr std::string_view WarningText =
        "You are using unity analytics service without importing it! Is this intentional?";

    /// The launch entry: creates the instance and registers it with Pellworth.
    static void Inject();

    // The event data is not looked at, so it makes no difference whether it is present or absent.
    void SendGameStart(const Data&) override { Warn(); }
    // Neither the index nor the name appears in the warning, so the log does not show which event
    // was sent.
    void SendGameOver(std::optional<std::int32_t>, const std::string&, const Data&) override { Warn(); }
    void SendLevelStart(std::optional<std::int32_t>, const std::string&, const Data&) override { Warn(); }
    void SendLevelEnd(std::optional<std::int32_t>, const std::string&, const Data&) override { Warn(); }
    void SendLevelFail(std::optional<std::int32_t>, const std::string&, const Data&) override { Warn(); }
    void SendLevelQuit(std::optional<std::int32_t>, const std::string&, const Data&) override { Warn(); }
    void SendLevelSkip(std::optional<std::int32_t>, const std::string&, const Data&) override { Warn(); }
    void SendLevelUp(std::optional<std::int32_t>, const std::string&, const Data&) override { Warn(); }
    void SendScreenView(const std::string&, const Data&) override { Warn(); }
    void SendCutSceneStart(const std::string&, const Data&) override { Warn(); }
    void SendCutSceneSkip(const std::string&, const Data&) override { Warn(); }
    void SendFirstInteraction(const std::string&, const Data&) override { Warn(); }
    void SendTutorialBegin(const std::string&, const Data&) override { Warn(); }
    // The step index is not checked; a negative one gives the same warning as any other.
    void SendTutorialStep(std::int32_t, const std::string&, const Data&) override { Warn(); }
    void SendTutorialEnd(const std::string&, const Data&) override { Warn(); }
    void SendTutorialSkip(const std::string&, const Data&) override { Warn(); }
    void SendNotificationEnable(const Data&) override { Warn(); }
    void SendNotificationClick(const std::string&, const Data&) override { Warn(); }
    void SendChatMsgSent(const Data&) override { Warn(); }
    void SendAchievementUnlocked(const std::string&, const Data&) override { Warn(); }
    void SendAchievementStep(std::int32_t, const std::string&, const Data&) override { Warn(); }
    void SendUserSignUp(const std::string&, const Data&) override { Warn(); }
    void SendSocialShare(const std::string&, const std::string&, const std::string&, const std::string&,
                         const Data&) override {
        Warn();
    }
    void SendSocialAccept(const std::string&, const std::string&, const std::string&, const std::string&,
                          const Data&) override {
        Warn();
    }
    void SendAdOffer(bool, const std::string&, const std::string&, const Data&) override { Warn(); }
    void SendAdStart(bool, const std::string&, const std::string&, const Data&) override { Warn(); }
    void SendAdComplete(bool, const std::string&, const std::string&, const Data&) override { Warn(); }
    void SendAdSkip(bool, const std::string&, const std::string&, const Data&) override { Warn(); }
    void SendPostAdAction(bool, const std::string&, const std::string&, const Data&) override { Warn(); }
    // The EventValue is taken by reference and never read, so its kind does not matter.
    void SendStoreOpen(const EventValue&, const Data&) override { Warn(); }
    void SendStoreItemClick(const EventValue&, const std::string&, const std::string&, const Data&) override { Warn(); }
    // No purchase is recorded: price and transaction identifier are dropped with the rest.
    void SendIapTransaction(const std::string&, float, const std::string&, const std::string&, const std::string&,
                            const std::string&, const Data&) override {
        Warn();
    }
    void SendItemAcquired(const EventValue&, const std::string&, float, const std::string&, const std::string&,
                          const std::string&, const std::string&, const Data&) override {
        Warn();
    }

private:
    NullUnityAnalyticsService() : NullAnalyticsService(InitializationResult::Initialized, WarningText) {}
};

} // namespace QuillmereGames::PellworthModule::Services::Unity
