#pragma once
// What the system calls of Firebase Analytics: the collection switch, the consent state of the
// four consent types, the user id and user properties, and events by name with parameters of three
// kinds (text, 64-bit integer, double), together with the SDK's predefined event and parameter
// names. No call returns a result; a call may raise an error (the SDK's own failure).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform::Firebase {

/// One event parameter as the SDK takes it.
class Parameter {
public:
    using Value = std::variant<std::string, std::int64_t, double>;

    Parameter(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}
    Parameter(std::string name, const char* value) : name_(std::move(name)), value_(std::string(value)) {}
    Parameter(std::string name, std::int64_t value) : name_(std::move(name)), value_(value) {}
    Parameter(std::string name, double value) : name_(std::move(name)), value_(value) {}

    const std::string& Name() const { return name_; }
    const Value& GetValue() const { return value_; }
    /// The value as text: the text itself, decimal digits, or the shortest round-trip form.
    std::string ValueText() const;

    friend bool operator==(const Parameter&, const Parameter&) = default;

private:
    std::string name_;
    Value value_;
};

enum class ConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Granted, Denied };

std::string_view ConsentTypeName(ConsentType type);
std::string_view ConsentStatusName(ConsentStatus status);

/// The SDK's predefined event and parameter names.
struct FirebaseAnalyticsNames {
    static constexpr std::string_view EventAdImpression = "ad_impression";
    static constexpr std::string_view EventAppOpen = "app_open";
    static constexpr std::string_view EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr std::string_view EventLevelEnd = "level_end";
    static constexpr std::string_view EventLevelStart = "level_start";
    static constexpr std::string_view EventLevelUp = "level_up";
    static constexpr std::string_view EventScreenView = "screen_view";
    static constexpr std::string_view EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr std::string_view EventTutorialBegin = "tutorial_begin";
    static constexpr std::string_view EventTutorialComplete = "tutorial_complete";

    static constexpr std::string_view ParameterAdFormat = "ad_format";
    static constexpr std::string_view ParameterAdPlatform = "ad_platform";
    static constexpr std::string_view ParameterAdSource = "ad_source";
    static constexpr std::string_view ParameterAdUnitName = "ad_unit_name";
    static constexpr std::string_view ParameterCharacter = "character";
    static constexpr std::string_view ParameterCurrency = "currency";
    static constexpr std::string_view ParameterItemId = "item_id";
    static constexpr std::string_view ParameterItemName = "item_name";
    static constexpr std::string_view ParameterLevel = "level";
    static constexpr std::string_view ParameterLevelName = "level_name";
    static constexpr std::string_view ParameterPrice = "price";
    static constexpr std::string_view ParameterScreenClass = "screen_class";
    static constexpr std::string_view ParameterScreenName = "screen_name";
    static constexpr std::string_view ParameterSuccess = "success";
    static constexpr std::string_view ParameterValue = "value";
    static constexpr std::string_view ParameterVirtualCurrencyName = "virtual_currency_name";
};

class IFirebaseAnalytics {
public:
    virtual ~IFirebaseAnalytics() = default;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    /// Sets the given consent types in one call; types left out keep their state.
    virtual void SetConsent(const std::map<ConsentType, ConsentStatus>& consent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;
    /// An event without a parameter list.
    virtual void LogEvent(const std::string& name) = 0;
    /// An event with a parameter list (which may be empty), sent in the order given.
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

/// Where the system finds Firebase Analytics: a SimulatedFirebaseAnalytics until a test or the app
/// installs another. Reset between tests. Thread-safe.
class FirebaseAnalytics {
public:
    /// Never null.
    static std::shared_ptr<IFirebaseAnalytics> Current();
    /// Null puts a fresh simulated one back.
    static void Set(std::shared_ptr<IFirebaseAnalytics> analytics);
};

} // namespace Platform::Firebase
