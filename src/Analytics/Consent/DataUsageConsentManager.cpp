/*
 * Decides at start-up whether the player must be asked for consent, and answers consent questions
 * afterwards. Initialize waits for the privacy policy and then for the registered service, whose
 * result leads to the service's own form, to the default popup or straight to the end; these paths
 * meet in FinishInitialization, which reports the module's result once. A geo lookup runs beside
 * the default flow and leaves its outcome in geoArea_ and geoLocationFetchingFailed_. Service
 * updates are stored first and parsed into tcfMap_ afterwards, which the vendor questions read.
 */
#include "Analytics/Consent/DataUsageConsentManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "Analytics/Consent/ConsentPromptViewBase.h"
#include "Analytics/Consent/DataUsageConsentDebugger.h"
#include "Analytics/Consent/GeoLocationAnswer.h"
#include "Analytics/Privacy/PrivacyPolicy.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Object.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Web/WebRequest.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/TypeName.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Foundation/Runtime/TimeoutManager.h"
#include "Foundation/Storage/Cofferly.h"
#include "Platform/Tcf/TcStringReader.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::DataUsageConsentModule {

namespace {

using Utilities::EnumName;

// The module starts after the first scene's objects are set up; the start-up chain starts it.
[[maybe_unused]] const bool launchEntry =
    DataUsageConsentManager::DeclareLaunchEntry(ModuleLaunch::AfterSceneLoad, RemoteConfigRegistration::Skip);

// Ids 1 and 3 become "1, 3"; an empty list becomes empty text. The result goes into log lines
// only.
std::string JoinIds(const std::vector<std::int32_t>& ids) {
    std::string joined;
    for (const auto id : ids) {
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += std::to_string(id);
    }
    return joined;
}

UserResponse FromBool(bool value) {
    return value ? UserResponse::Yes : UserResponse::No;
}

// Matches the number against the known areas instead of casting it, so a stored number that fits
// none of them counts as no known area and CurrentArea falls back to the most protected one.
std::optional<Area> AreaFromNumber(std::int32_t number) {
    switch (number) {
    case static_cast<std::int32_t>(Area::Safe):
        return Area::Safe;
    case static_cast<std::int32_t>(Area::EuropeEconomicArea):
        return Area::EuropeEconomicArea;
    case static_cast<std::int32_t>(Area::California):
        return Area::California;
    default:
        return std::nullopt;
    }
}

std::string_view AreaLine(Area area) {
    switch (area) {
    case Area::EuropeEconomicArea:
        return "Current Area is EEA";
    case Area::California:
        return "Current Area is California";
    case Area::Safe:
        break;
    }
    return "Current Area is Safe";
}

// Whether the player refused every service the form let them refuse. The platform keeps its
// essential services consented whatever the player chose, so their entries are left out; a form
// that offered no choice (no map, or only essential services) counts as the acceptance of the form.
bool RefusedEveryChoice(const IDataUsageConsentService& service) {
    const auto map = service.ConsentMap();
    if (!map) {
        return false;
    }
    const auto essential = service.EssentialTemplateIds();
    // With an essential service granted and two others refused, the essential entry is skipped,
    // offeredChoice turns true and the result is true. Granting just one of the other two makes it
    // false at once. With essential entries alone, offeredChoice stays false.
    bool offeredChoice = false;
    for (const auto& [id, granted] : *map) {
        if (essential.contains(id)) {
            continue;
        }
        if (granted) {
            return false;
        }
        offeredChoice = true;
    }
    return offeredChoice;
}

} // namespace

DataUsageConsentManager::~DataUsageConsentManager() = default;

std::shared_ptr<Logging::ILog> DataUsageConsentManager::Logger() const {
    return Logging::LogManager::GetLogger(ClassName);
}

// --- service registration and the service's answers ---

void DataUsageConsentManager::RegisterService(IDataUsageConsentService* service) {
    auto& self = Instance();
    // The first service registered is kept and later ones are ignored, so the line logged below
    // names the kept service, not necessarily the one passed in. The manager stores a plain
    // pointer and does not delete it, so the service has to outlive its use here.
    if (self.service_ == nullptr) {
        self.service_ = service;
    }
    if (self.service_ != nullptr) {
        self.Logger()->Debug("Registering Service: " + Utilities::TypeNameOf(*self.service_));
    }
}

IDataUsageConsentService* DataUsageConsentManager::Service() {
    return Instance().service_;
}

bool DataUsageConsentManager::IsConsentRequiredInThisLocationFromCmp() {
    const auto* service = Service();
    // No service means no requirement. GetConsent relies on this: without a service it answers
    // Yes, and past that check it can use service_ without testing it again.
    return service != nullptr && service->IsConsentRequiredInThisLocation();
}

bool DataUsageConsentManager::ShouldCollectConsentFromCmp() {
    const auto* service = Service();
    return service != nullptr && service->ShouldCollectConsent();
}

// Without a service this is empty text; the form, log and callback calls that follow do nothing in
// that case, so callers need no check of their own.
std::string DataUsageConsentManager::CountryCode() {
    const auto* service = Service();
    return service != nullptr ? service->CountryCode() : std::string();
}

std::string DataUsageConsentManager::RegionCode() {
    const auto* service = Service();
    return service != nullptr ? service->RegionCode() : std::string();
}

void DataUsageConsentManager::ShowBasicConsentForm() {
    if (auto* service = Service()) {
        service->ShowBasicConsentForm();
    }
}

void DataUsageConsentManager::ShowAdvancedConsentForm() {
    if (auto* service = Service()) {
        service->ShowAdvancedConsentForm();
    }
}

void DataUsageConsentManager::LogTCFData() {
    if (auto* service = Service()) {
        service->LogTCFData();
    }
}

void DataUsageConsentManager::LogACData() {
    if (auto* service = Service()) {
        service->LogACData();
    }
}

void DataUsageConsentManager::AddBasicConsentFormClosed(const FormCallback& callback) {
    if (auto* service = Service()) {
        service->AddBasicConsentFormClosed(callback);
    }
}

void DataUsageConsentManager::RemoveBasicConsentFormClosed(const FormCallback& callback) {
    if (auto* service = Service()) {
        service->RemoveBasicConsentFormClosed(callback);
    }
}

void DataUsageConsentManager::AddAdvancedConsentFormClosed(const FormCallback& callback) {
    if (auto* service = Service()) {
        service->AddAdvancedConsentFormClosed(callback);
    }
}

void DataUsageConsentManager::RemoveAdvancedConsentFormClosed(const FormCallback& callback) {
    if (auto* service = Service()) {
        service->RemoveAdvancedConsentFormClosed(callback);
    }
}

Utilities::GameEvent<>& DataUsageConsentManager::ConsentUpdated() {
    return Instance().consentUpdated_;
}

std::optional<Platform::Tcf::TcModel> DataUsageConsentManager::TcfMap() {
    return Instance().tcfMap_;
}

bool DataUsageConsentManager::IsATTRequired() {
    // A fixed answer: the flows below go on to finish or to open the popup without a tracking
    // step.
    return false;
}

UserAdTrackingState DataUsageConsentManager::UserAdTracking() {
    return UserAdTrackingState::Unknown;
}

bool DataUsageConsentManager::GeoLocationFetchingFailed() {
    return Instance().geoLocationFetchingFailed_;
}

// --- the stored answers ---

UserResponse DataUsageConsentManager::UserConsent() {
    // A key that was never written reads as 0 and passes through the same conversion as a stored
    // number. This overall answer lives in the engine's preferences under its own key, apart from
    // the map, TC string and area kept in Store().
    return UserResponseFromNumber(Engine::Preferences::GetInt(UserConsentKey, 0));
}

void DataUsageConsentManager::SetUserConsent(UserResponse response) {
    Engine::Preferences::SetInt(UserConsentKey, static_cast<std::int32_t>(response));
    // The answer decides what may be collected from now on; it must survive a crash.
    Engine::Preferences::Save();
    Instance().Logger()->InfoFormat("Setting user consent as {0}", response);
}

Cofferly& DataUsageConsentManager::Store() {
    // The store is opened on first use and shared by later calls.
    if (!store_) {
        store_ = Cofferly::PlayerPrefs(std::string(StoreId), nullptr, false);
    }
    return *store_;
}

DataUsageConsentManager::ConsentMapType DataUsageConsentManager::StoredConsentMap() {
    try {
        // This is the map saved at the last consent update, not the service's live one that
        // GetConsent asks. A value of another type is logged and read as an empty map.
        return Instance().Store().Get<ConsentMapType>(ConsentMapKey);
    } catch (const CofferlyTypeMismatch& error) {
        Instance().Logger()->Error("The stored consent map is unreadable.", error);
        return {};
    }
}

std::string DataUsageConsentManager::StoredTcString() {
    try {
        // An unreadable entry comes back as empty text, which ParseTcString handles like a string
        // that was never stored.
        return Instance().Store().Get<std::string>(TcStringKey);
    } catch (const CofferlyTypeMismatch& error) {
        Instance().Logger()->Error("The stored TC string is unreadable.", error);
        return {};
    }
}

std::optional<Area> DataUsageConsentManager::KnownGeoArea() {
    // The area looked up in this run wins over the stored one. A stored area is returned without
    // being copied into geoArea_, because GeoLookupSaidSafe must see only what this run's lookup
    // found.
    if (geoArea_) {
        return geoArea_;
    }
    try {
        if (Store().Has(GeoAreaKey)) {
            return AreaFromNumber(Store().Get<std::int32_t>(GeoAreaKey));
        }
    } catch (const CofferlyTypeMismatch& error) {
        Logger()->Error("The stored area is unreadable.", error);
    }
    return std::nullopt;
}

Area DataUsageConsentManager::CurrentArea() {
    auto& self = Instance();
    // The service's own area comes first, then this run's lookup, then the stored area. If the
    // service has none and an earlier run stored Safe, the result is Safe.
    if (self.service_ != nullptr) {
        if (const auto area = self.service_->CurrentArea()) {
            return *area;
        }
    }
    // Without any known area the player is treated as one the law protects most.
    return self.KnownGeoArea().value_or(Area::EuropeEconomicArea);
}

// --- consent questions ---

bool DataUsageConsentManager::GeoLookupSaidSafe() const {
    // An empty geoArea_ does not equal Safe, so before the lookup has answered this is false. A
    // later failure also makes it false, even though geoArea_ keeps its value.
    return !geoLocationFetchingFailed_ && geoArea_ == Area::Safe;
}

std::optional<UserResponse> DataUsageConsentManager::AnswerWhileServiceNotReady(const std::string& subject) {
    // No value means the caller should go on with its normal checks: either there is no service,
    // or it is ready. While a registered service is still starting, the answer is Yes only on this
    // run's lookup saying Safe and Unknown otherwise.
    if (service_ == nullptr || service_->Ready()) {
        return std::nullopt;
    }
    if (GeoLookupSaidSafe()) {
        Logger()->Debug("Consent service is not ready and the current area is Safe. Returning Yes for " + subject);
        return UserResponse::Yes;
    }
    Logger()->Warn("Consent service is not ready. Returning Unknown for " + subject);
    return UserResponse::Unknown;
}

UserResponse DataUsageConsentManager::GetConsent(std::string_view templateID) {
    auto& self = Instance();
    const std::string id(templateID);
    if (const auto early = self.AnswerWhileServiceNotReady(id)) {
        return *early;
    }
    const auto logger = self.Logger();
    // The location is tested before the map, so where consent is not required the answer is Yes
    // even for an id the map lists as refused.
    if (!IsConsentRequiredInThisLocationFromCmp()) {
        logger->Debug("Consent not required in this location from CMP. Returning Yes for " + id);
        return UserResponse::Yes;
    }
    const auto map = self.service_->ConsentMap();
    if (!map) {
        logger->Warn("ConsentMap is null. Returning Unknown");
        return UserResponse::Unknown;
    }
    if (const auto found = map->find(id); found != map->end()) {
        logger->DebugFormat("Consent for {0} is {1}", id, found->second);
        return FromBool(found->second);
    }
    // A missing id is reported as Unknown rather than No, so callers can tell an unlisted service
    // from a refused one.
    logger->Warn("Consent for " + id + " is not found in ConsentMap. Returning Unknown");
    return UserResponse::Unknown;
}

UserResponse DataUsageConsentManager::GetConsent(std::int32_t vendorID, const std::vector<std::int32_t>& purposeIDs) {
    auto& self = Instance();
    const std::string purposes = JoinIds(purposeIDs);
    if (const auto early =
            self.AnswerWhileServiceNotReady("vendor " + std::to_string(vendorID) + " and purposes " + purposes)) {
        return *early;
    }
    const auto logger = self.Logger();
    if (!IsConsentRequiredInThisLocationFromCmp()) {
        logger->DebugFormat(
            "Consent not required in this location from CMP. Returning Yes for vendor {0} and purposes {1}", vendorID,
            purposes);
        return UserResponse::Yes;
    }
    // tcfMap_ is empty until a TC string has been parsed, and again after one that could not be
    // read.
    if (!self.tcfMap_) {
        logger->WarnFormat("TcfMap is null. Returning Unknown for vendor {0} and purposes {1}", vendorID, purposes);
        return UserResponse::Unknown;
    }
    const auto& core = self.tcfMap_->core;
    const bool hasConsent = core.vendorConsents.Contains(vendorID);
    const bool hasInterest = core.vendorLegitimateInterests.Contains(vendorID);
    // A vendor found in neither list gets No, not Unknown: the string was read and does not name
    // it.
    if (!hasConsent && !hasInterest) {
        logger->WarnFormat("Vendor {0} isn't in the vendor consents list or vendor legitimate interests list. "
                           "Returning No for vendor {1} and purposes {2}",
                           vendorID, vendorID, purposes);
        return UserResponse::No;
    }
    bool answer = false;
    // Every purpose has to be covered, each by consent or by legitimate interest, and only through
    // a list the vendor itself is in. Take a vendor with consent only, purpose 1 consented and
    // purpose 3 under legitimate interest: asking for 1 and 3 sets answer to true, then purpose 3
    // fails because hasInterest is false, and the result is No. An empty purpose list never enters
    // the loop and also gives No.
    for (const auto purpose : purposeIDs) {
        if (hasConsent && core.purposesConsent.Contains(purpose)) {
            logger->DebugFormat("Vendor {0} has consent for purpose id {1}", vendorID, purpose);
            answer = true;
        } else if (hasInterest && core.purposesLITransparency.Contains(purpose)) {
            logger->DebugFormat("Vendor {0} has legitimate interest for purpose id {1}", vendorID, purpose);
            answer = true;
        } else {
            logger->WarnFormat("Vendor {0} doesn't have consent or legitimate interest for purpose id {1}", vendorID,
                               purpose);
            // Stopping here matters, because a later purpose that is covered would set answer back
            // to true.
            answer = false;
            break;
        }
    }
    logger->DebugFormat("Returning {0} for vendor {1} and purposes {2}", answer, vendorID, purposes);
    return FromBool(answer);
}

// --- start-up ---

void DataUsageConsentManager::Initialize(SetResult setResult) {
    // Stored before the first wait, since FinishInitialization does nothing while this is empty
    // and a flow that finished at once would otherwise go unreported.
    pendingResult_ = std::move(setResult);
    if (auto* localization = Localization::Polyglen::Instance()) {
        localization->Initialize();
    }
    auto& privacy = PrivacyPolicyPopup::PrivacyPolicy::Instance();
    if (!privacy.Ready()) {
        Logger()->Warn("PrivacyPolicy is required for DataUsageConsentManager. Will continue after PrivacyPolicy "
                       "initialization");
    }
    // The wait ends whether or not the privacy policy succeeded; ContinueInitialization ignores
    // the result it is handed.
    privacy.WhenReady(ReadyCallback(this, &DataUsageConsentManager::ContinueInitialization));
}

void DataUsageConsentManager::ContinueInitialization(InitializationResult) {
    Logger()->InfoFormat("User Response: {0}", UserConsent());
    InitializeService();
}

void DataUsageConsentManager::InitializeService() {
    const auto logger = Logger();
    if (service_ == nullptr) {
        logger->Warn("No service registered. Continuing with default consent flow...");
        DefaultConsentFlow();
        return;
    }
    logger->Debug("Initializing Service: " + Utilities::TypeNameOf(*service_));
    // Subscribed before Initialize so that an update raised while the service starts is already
    // stored and parsed.
    service_->AddConsentUpdated(FormCallback(this, &DataUsageConsentManager::ServiceOnConsentUpdated));
    service_->Initialize();
    service_->WhenReady(ReadyCallback(this, &DataUsageConsentManager::OnServiceReady));
}

void DataUsageConsentManager::OnServiceReady(InitializationResult result) {
    const auto logger = Logger();
    if (result == InitializationResult::FailedToInitialize) {
        logger->Warn("Service failed to initialize. Continuing with default consent flow...");
        // With no fresh update from the service, the string stored by an earlier run is the
        // remaining source for tcfMap_.
        ParseTcString();
        DefaultConsentFlow();
        return;
    }
    // Only failure and success move the start-up on; another result leaves pendingResult_ in
    // place.
    if (result != InitializationResult::Initialized) {
        return;
    }
    logger->DebugFormat("Consent required from CMP: {0}", ShouldCollectConsentFromCmp());
    logger->DebugFormat("Consent collected from CMP: {0}", IsConsentRequiredInThisLocationFromCmp());
    // The service's request is tested before the stored answer, so a player who answered in an
    // earlier run still sees the form when the service wants consent collected again.
    if (ShouldCollectConsentFromCmp()) {
        logger->Debug("Consent required from CMP. Starting CMP Consent Flow...");
        CmpConsentFlow();
        return;
    }
    if (const auto consent = UserConsent(); consent != UserResponse::Unknown) {
        logger->Debug("UserConsent is already given: " + EnumName(consent) + ". Finishing initialization...");
        FinishInitialization();
        return;
    }
    logger->Debug("Consent not required from CMP and UserConsent is unknown. Starting Default Consent Flow...");
    DefaultConsentFlow();
}

void DataUsageConsentManager::CmpConsentFlow() {
    const auto logger = Logger();
    logger->Debug("CMP Consent Flow started");
    logger->Debug("Showing Basic Consent Form...");
    // Added before the form is shown, so that a form which closes at once is still noticed.
    service_->AddBasicConsentFormClosed(FormCallback(this, &DataUsageConsentManager::OnBasicConsentFormClosed));
    ShowBasicConsentForm();
}

void DataUsageConsentManager::OnBasicConsentFormClosed() {
    // The handler removes itself first, or a form opened later, for example from the diagnostics
    // panel, would run this start-up step again. The callback passed for removal is built from the
    // same object and method as the one that was added.
    if (service_ != nullptr) {
        service_->RemoveBasicConsentFormClosed(FormCallback(this, &DataUsageConsentManager::OnBasicConsentFormClosed));
    }
    const auto logger = Logger();
    logger->Debug("Basic Consent Form Closed");
    // An overall answer that already exists is kept as it is; the form then changes only what
    // reaches the manager through consent updates.
    if (const auto consent = UserConsent(); consent != UserResponse::Unknown) {
        logger->Debug("Before CMP, UserConsent is already given: " + EnumName(consent) +
                      ". Finishing initialization...");
        FinishInitialization();
        return;
    }
    // Only a refusal of each optional service counts as No. A form that granted one of three
    // optional services gives Yes, and so does one that left no map.
    SetUserConsent(service_ != nullptr && RefusedEveryChoice(*service_) ? UserResponse::No : UserResponse::Yes);
    logger->Debug("ATT is not required. Finishing initialization...");
    FinishInitialization();
}

void DataUsageConsentManager::DefaultConsentFlow() {
    const auto logger = Logger();
    logger->Debug("Default Consent Flow started");
    // A lookup is needed only when no service can name the area. It is started here and not waited
    // for: the flow goes straight on, and the answer reaches CurrentArea when it arrives.
    if (service_ == nullptr || !service_->CurrentArea()) {
        logger->Debug("Current Area is not determined yet. Fetching GDPR status...");
        // The seven seconds count from here, not from the moment the request is sent.
        if (auto* timeouts = TimeoutManager::Instance()) {
            timeouts->CreateContext(std::string(TimeoutContext), GeoLocationTimeoutSeconds);
        }
        FetchGeoLocation();
    }
    // Finishing here can come before the lookup's answer. A failure found right away, such as no
    // connection, has already set geoLocationFetchingFailed_ and turns the result into
    // FailedToInitialize.
    if (const auto consent = UserConsent(); consent != UserResponse::Unknown) {
        logger->Debug("UserConsent is already given: " + EnumName(consent) + ". Finishing initialization...");
        FinishInitialization();
        return;
    }
    logger->Debug("ATT is not required. Opening Default Popup...");
    OpenDefaultPopup([this] { FinishInitialization(); });
}

void DataUsageConsentManager::OpenDefaultPopup(std::function<void()> onDismissed) {
    Logger()->Debug("Opening Default Popup...");
    // Creating the prompt is put off to the main-thread queue, so it does not happen inside the
    // callback that led here. The manager may be gone when the queue reaches this entry, hence the
    // lifetime check before this is used.
    Engine::MainThreadDispatcher::Enqueue([this, alive = GetLifetime(), onDismissed = std::move(onDismissed)] {
        if (alive.IsAlive()) {
            ShowDefaultPopup(onDismissed);
        }
    });
}

void DataUsageConsentManager::ShowDefaultPopup(const std::function<void()>& onDismissed) {
    const auto logger = Logger();
    const auto config = Config();
    const std::string path = config ? config->DefaultPopupPrefab : std::string();
    // A prompt that cannot appear must not hold the start-up forever; the answer stays Unknown.
    const auto cannotOpen = [&](const std::string& why) {
        logger->Error("The default popup cannot be opened: " + why + ". Finishing initialization...");
        onDismissed();
    };
    if (path.empty()) {
        cannotOpen("no prompt template is configured");
        return;
    }
    Engine::Object* root = Engine::Prototypes::Instantiate(path);
    if (root == nullptr) {
        cannotOpen("the prompt template " + path + " could not be created");
        return;
    }
    auto* prompt = root->GetComponent<ConsentPromptViewBase>();
    if (prompt == nullptr) {
        // From here on the prompt object exists, so each failure has to destroy it before
        // reporting, or it would stay in the scene with nothing listening to it.
        Engine::Object::Destroy(root);
        cannotOpen("the prompt template " + path + " has no ConsentPromptViewBase");
        return;
    }
    try {
        prompt->Initialize();
    } catch (const std::exception& error) {
        Engine::Object::Destroy(root);
        cannotOpen("the prompt failed to initialize (" + std::string(error.what()) + ")");
        return;
    }
    // Set only after Initialize has succeeded, so a failed prompt never holds a callback that
    // could finish the start-up a second time. The root is kept as a handle because it may already
    // be destroyed when the dismissal comes.
    prompt->OnPromptDismissed = [this, alive = GetLifetime(), instance = Engine::Handle<Engine::Object>(root),
                                 onDismissed] {
        if (!alive.IsAlive()) {
            return;
        }
        Logger()->Info("Dismissed at prompt instantiated at OpenDefaultPopup");
        // Runs before the destruction because destroying the root also destroys the slot that
        // holds this lambda. NotifyPromptDismissed calls a copy of it, which keeps the captured
        // values alive until the end.
        onDismissed();
        if (auto* object = instance.Get()) {
            Engine::Object::Destroy(object);
        }
    };
}

void DataUsageConsentManager::FinishInitialization() {
    // Several paths end here, and only the first has a pending result to deliver; later calls
    // return at once.
    if (!pendingResult_) {
        return;
    }
    // The member is emptied before the call, so a call back into this method from setResult finds
    // nothing pending. The explicit reset is needed because a moved-from std::function is left in
    // an unspecified state.
    auto setResult = std::move(pendingResult_);
    pendingResult_ = {};
    // Reports what is known at this moment: a lookup still under way counts as success, and its
    // later failure does not change the result already given.
    setResult(geoLocationFetchingFailed_ ? InitializationResult::FailedToInitialize
                                         : InitializationResult::Initialized);
}

// --- geo lookup ---

void DataUsageConsentManager::FetchGeoLocation() {
    const auto logger = Logger();
    logger->Debug("Checking connection...");
    if (!InternetConnectionManager::IsReachable(InternetConnectionManager::NetworkReachability())) {
        EndFetchGdprRoutineWithFailure("No internet");
        return;
    }
    logger->Debug("Connected to network!");
    logger->Debug("Request geolocation check for EEA");
    // Problems with the configuration, the address or the timeout manager are thrown, so they
    // share one exit below that cancels the request and records the failure.
    try {
        const auto config = Config();
        if (!config) {
            throw std::runtime_error("DataUsageConsentConfig is missing");
        }
        const auto method = config->GeoLocationDetectionMethod;
        const std::string address = config->GeoLocationDetectionAddress(method);
        if (address.empty()) {
            throw std::runtime_error("no address is configured for " + EnumName(method));
        }
        Engine::WebRequestOptions options;
        options.maxBodyBytes = GeoAnswerMaxBytes;
        // Each request takes a new number and carries it in its callback. If request 1 times out,
        // the counter moves to 2, and a late answer that still carries 1 is dropped in
        // OnDownloadStringCompleted.
        const auto generation = ++geoRequestGeneration_;
        geoRequest_ = Engine::WebRequest::Get(address, options);
        geoRequest_->OnCompleted(
            [this, generation, method](Engine::AsyncOperation& operation) {
                OnDownloadStringCompleted(generation, method, static_cast<Engine::WebRequest&>(operation).Response());
            },
            GetLifetime());
        auto* timeouts = TimeoutManager::Instance();
        if (timeouts == nullptr) {
            throw std::runtime_error("the timeout manager is gone");
        }
        // Listens on the context that DefaultConsentFlow created under the same name; that has to
        // happen before this method is called.
        timeouts->StartListeningForTimeout(std::string(TimeoutContext),
                                           TimeoutManager::Callback(this, &DataUsageConsentManager::OnTimeout));
    } catch (const std::exception& error) {
        // A request already sent no longer counts.
        ++geoRequestGeneration_;
        geoRequest_.reset();
        EndFetchGdprRoutineWithFailure("Request error - " + std::string(error.what()));
    }
}

void DataUsageConsentManager::OnDownloadStringCompleted(std::uint64_t generation, GeoLocationDetectionURL method,
                                                        const Engine::WebResponse& response) {
    // Drops the answer of a request that was given up or replaced, before it can touch the timeout
    // or the state of a newer one.
    if (generation != geoRequestGeneration_ || !geoRequest_) {
        return;
    }
    // An answer has arrived, so the time limit no longer applies, whether the answer turns out
    // usable or not.
    StopListeningForTimeout();
    geoRequest_.reset();
    if (!response.Succeeded()) {
        const std::string error =
            response.error.empty() ? std::string(Engine::ToString(response.result)) : response.error;
        EndFetchGdprRoutineWithFailure(Utilities::Format("Request error - {0} with {1}", error, method));
        return;
    }
    const auto answer = ReadGeoLocationAnswer(method, response.body);
    // A response that arrived but names no area is a failed lookup too, with the parser's own
    // reason.
    if (!answer.area) {
        EndFetchGdprRoutineWithFailure(answer.error);
        return;
    }
    const auto logger = Logger();
    logger->Info("Request Finished (" + response.body + ")");
    logger->Info(AreaLine(*answer.area));
    // The area and the cleared flag go together: GeoLookupSaidSafe needs both, and a success has
    // to undo an earlier failure in the same run.
    geoArea_ = answer.area;
    geoLocationFetchingFailed_ = false;
    // Kept for the runs whose lookup fails.
    Store().Set(GeoAreaKey, static_cast<std::int32_t>(*answer.area));
    Store().Save();
}

void DataUsageConsentManager::OnTimeout() {
    StopListeningForTimeout();
    // No request means the answer was already handled or the lookup already failed, so there is
    // nothing left to time out.
    if (!geoRequest_) {
        return;
    }
    // The request is left to end by itself; its answer is ignored.
    ++geoRequestGeneration_;
    geoRequest_.reset();
    EndFetchGdprRoutineWithFailure("request time out");
}

void DataUsageConsentManager::StopListeningForTimeout() {
    if (auto* timeouts = TimeoutManager::Instance()) {
        // Has to name the same context, object and method that FetchGeoLocation used when it
        // started listening.
        timeouts->StopListeningForTimeout(std::string(TimeoutContext),
                                          TimeoutManager::Callback(this, &DataUsageConsentManager::OnTimeout));
    }
}

void DataUsageConsentManager::EndFetchGdprRoutineWithFailure(const std::string& reason) {
    Logger()->Error("GDPR fetching failed. Reason: " + reason);
    // The area of the last successful lookup stays: a failed lookup says nothing about where the
    // player is.
    geoLocationFetchingFailed_ = true;
}

// --- consent updates ---

void DataUsageConsentManager::ServiceOnConsentUpdated() {
    if (service_ == nullptr) {
        return;
    }
    auto& store = Store();
    // The string is stored before parsing because ParseTcString reads it from the store, not from
    // the service. Subscribers are told last, so they find the stored values and tcfMap_ already
    // brought up to date.
    store.Set(TcStringKey, service_->TCString());
    store.Save();
    // A service without a map is stored as an empty map, so the previous choices do not linger in
    // the store.
    store.Set(ConsentMapKey, service_->ConsentMap().value_or(ConsentMapType{}));
    store.Save();
    ParseTcString();
    Logger()->Debug("Consent updated. TCString: " + StoredTcString());
    consentUpdated_.RaiseEach([this] {
        try {
            // The handler rethrows the exception being handled to learn its type, so it may run
            // only inside a catch block; a bare throw with no active exception ends the process.
            throw;
        } catch (const std::exception& error) {
            Logger()->Error("A ConsentUpdated subscriber failed.", error);
        } catch (...) {
            Logger()->Error("A ConsentUpdated subscriber failed.");
        }
    });
}

void DataUsageConsentManager::ParseTcString() {
    const auto logger = Logger();
    const std::string tcString = StoredTcString();
    // An empty string returns before tcfMap_ is touched, whereas an unreadable one clears it
    // further down.
    if (tcString.empty()) {
        logger->Error("TCString is null or empty");
        return;
    }
    auto read = Platform::Tcf::TcStringReader::Read(tcString);
    if (!read.Ok()) {
        // Vendor questions have no answer until a readable string arrives.
        tcfMap_.reset();
        logger->Error("TCString could not be read. Reason: " + read.error);
        return;
    }
    tcfMap_ = std::move(read.model);
    // Turning the whole model into indented JSON is work worth doing only when the debug line will
    // be written.
    if (logger->IsDebugEnabled()) {
        logger->Debug(Platform::Tcf::ToJson(*tcfMap_).dump(4));
    }
}

} // namespace QuillmereGames::DataUsageConsentModule
