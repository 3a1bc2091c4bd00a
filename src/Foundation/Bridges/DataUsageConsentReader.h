#pragma once
// The consent module as the SDK bridges read it: the default consent reader of the build.

#include <functional>
#include <string_view>

#include "Foundation/Bridges/IConsentReader.h"

namespace QuillmereGames {

class DataUsageConsentReader final : public IConsentReader {
public:
    bool Ready() const override;
    void WhenReady(std::function<void()> callback) override;
    ConsentAnswer GetConsent(std::string_view templateId) override;
    bool UserConsentIsYes() override;
    bool InEuropeEconomicArea() override;
    bool InCalifornia() override;
    void SubscribeConsentUpdated(std::function<void()> callback) override;
};

} // namespace QuillmereGames
