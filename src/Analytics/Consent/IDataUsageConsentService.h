#pragma once
// The contract of a consent-management platform's adapter, as the consent module holds it: the
// player's region and per-template consent as the platform sees them, the IAB TCF v2 consent
// string, and the platform's own forms. A service registers itself with
// DataUsageConsentManager::RegisterService before the first scene; the module starts it and waits
// for it through WhenReady.
//
// A service is also a foundation service (Service<...>), which supplies Ready, Initialize and
// WhenReady; the adapter forwards these three members to its base:
//
//     class UsercentricsDataUsageConsentService
//         : public Service<UsercentricsDataUsageConsentService, DataUsageConsentManager, DataUsageConsentConfig,
//                          DataUsageConsentDebugger>,
//           public IDataUsageConsentServiceOf<UsercentricsDataUsageConsentServiceConfig> {
//         bool Ready() const override { return Service::Ready(); }
//         void Initialize() override { Service::Initialize(); }
//         void WhenReady(ReadyCallback callback) override { Service::WhenReady(std::move(callback)); }
//         ...
//     };
//
// The module reads and subscribes on the main thread; a service hands its platform's callbacks to
// the main thread before it raises its events.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "Analytics/Consent/Area.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/InitializationResult.h"

namespace QuillmereGames::DataUsageConsentModule {

/// The marker every consent service's configuration carries.
class IDataUsageConsentServiceConfig {
public:
    virtual ~IDataUsageConsentServiceConfig() = default;
};

class IDataUsageConsentService {
public:
    using Callback = Utilities::Delegate<void()>;
    using ReadyCallback = Utilities::Delegate<void(InitializationResult)>;
    using ConsentMapType = std::map<std::string, bool>;

    virtual ~IDataUsageConsentService() = default;

    /// The service finished its start successfully.
    virtual bool Ready() const = 0;
    /// The service's configuration, through the marker type; null when it has none.
    virtual std::shared_ptr<IDataUsageConsentServiceConfig> ServiceConfig() const = 0;
    /// The platform requires a consent banner at the player's location.
    virtual bool IsConsentRequiredInThisLocation() const = 0;
    /// The platform wants the consent form shown now.
    virtual bool ShouldCollectConsent() const = 0;

    /// The first-layer form was closed.
    virtual void AddBasicConsentFormClosed(const Callback& callback) = 0;
    virtual void RemoveBasicConsentFormClosed(const Callback& callback) = 0;
    /// The second-layer form was closed.
    virtual void AddAdvancedConsentFormClosed(const Callback& callback) = 0;
    virtual void RemoveAdvancedConsentFormClosed(const Callback& callback) = 0;
    /// The service's consent data changed.
    virtual void AddConsentUpdated(const Callback& callback) = 0;
    virtual void RemoveConsentUpdated(const Callback& callback) = 0;

    /// The region as the platform sees it; empty when the platform gives none.
    virtual std::optional<Area> CurrentArea() const = 0;
    /// Consent per consent-platform template id; empty (none) when the platform has no map.
    virtual std::optional<ConsentMapType> ConsentMap() const = 0;
    /// The template ids in ConsentMap of the platform's essential services: the platform keeps them
    /// consented whatever the player chooses, so their entries say nothing about the player.
    virtual std::set<std::string> EssentialTemplateIds() const = 0;
    /// The IAB TCF v2 consent string; empty when there is none.
    virtual std::string TCString() const = 0;
    /// The additional-consent string.
    virtual std::string ACString() const = 0;
    /// The player's country and region as the platform reports them.
    virtual std::string CountryCode() const = 0;
    virtual std::string RegionCode() const = 0;

    /// Starts the service.
    virtual void Initialize() = 0;
    /// Calls back once with the start's outcome: at once when there is one, else at the outcome.
    virtual void WhenReady(ReadyCallback callback) = 0;
    virtual void ShowBasicConsentForm() = 0;
    virtual void ShowAdvancedConsentForm() = 0;
    /// Write the platform's TCF data, and its additional-consent data, to the log.
    virtual void LogTCFData() = 0;
    virtual void LogACData() = 0;
};

/// A consent service with its own configuration type.
template <class TConfig>
class IDataUsageConsentServiceOf : public IDataUsageConsentService {
    static_assert(std::is_base_of_v<IDataUsageConsentServiceConfig, TConfig>,
                  "a consent service's configuration carries IDataUsageConsentServiceConfig");

public:
    /// The configuration in its own type; null when there is none.
    virtual std::shared_ptr<TConfig> TypedServiceConfig() const = 0;
    std::shared_ptr<IDataUsageConsentServiceConfig> ServiceConfig() const final { return TypedServiceConfig(); }
};

} // namespace QuillmereGames::DataUsageConsentModule
