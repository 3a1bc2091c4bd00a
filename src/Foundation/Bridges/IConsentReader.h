#pragma once
// What the SDK bridges ask the consent module, one operation per question: whether it is ready,
// waiting for its outcome, the consent of one consent-platform template, whether the player's
// overall answer is yes, which privacy region the player is in, and consent changes. The consent
// module provides the reader and installs it in ConsentReaders; until it does, the bridge steps
// that need consent wait.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "Foundation/Bridges/BridgeHook.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames {

/// A consent answer; collection is switched on only for Yes.
enum class ConsentAnswer : std::int32_t { Unknown = 0, Yes = 1, No = 2 };

constexpr auto EnumNameTable(ConsentAnswer) {
    return std::to_array<Utilities::EnumEntry<ConsentAnswer>>(
        {{ConsentAnswer::Unknown, "Unknown"}, {ConsentAnswer::Yes, "Yes"}, {ConsentAnswer::No, "No"}});
}

class IConsentReader {
public:
    virtual ~IConsentReader() = default;

    /// The consent module has started successfully.
    virtual bool Ready() const = 0;
    /// Calls back once the consent module has an outcome, whichever (at once when it has one).
    virtual void WhenReady(std::function<void()> callback) = 0;
    /// Consent for one consent-platform template.
    virtual ConsentAnswer GetConsent(std::string_view templateId) = 0;
    /// The player's overall answer is Yes.
    virtual bool UserConsentIsYes() = 0;
    /// The player is in the European Economic Area.
    virtual bool InEuropeEconomicArea() = 0;
    /// The player is in California.
    virtual bool InCalifornia() = 0;
    /// Calls `callback` after every later consent update, for the rest of the process.
    virtual void SubscribeConsentUpdated(std::function<void()> callback) = 0;
};

using ConsentReaders = BridgeHook<IConsentReader>;

} // namespace QuillmereGames
