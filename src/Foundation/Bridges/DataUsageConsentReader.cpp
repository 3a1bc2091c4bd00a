/*
 * Answers the bridges' consent questions by forwarding them to DataUsageConsentManager and
 * reducing its enums to the bridges' own terms. The reader holds no state, so an answer reflects
 * the manager at the moment of the call.
 */
#include "Foundation/Bridges/DataUsageConsentReader.h"

#include <memory>
#include <utility>

#include "Analytics/Consent/DataUsageConsentManager.h"

namespace QuillmereGames {

namespace {

using DataUsageConsentModule::Area;
using DataUsageConsentModule::DataUsageConsentManager;
using DataUsageConsentModule::UserResponse;

ConsentAnswer AnswerOf(UserResponse response) {
    switch (response) {
    case UserResponse::Yes:
        return ConsentAnswer::Yes;
    case UserResponse::No:
        return ConsentAnswer::No;
    case UserResponse::Unknown:
        break;
    }
    // A value outside the enum lands here too, so nothing unrecognised counts as consent.
    return ConsentAnswer::Unknown;
}

// The bridges of this build read consent from the consent module.
const bool wired = [] {
    // Works in any static initialization order, because BridgeHook creates the factory's storage
    // on first use; the reader itself is made later, by Current().
    ConsentReaders::SetDefault([] { return std::make_shared<DataUsageConsentReader>(); });
    return true;
}();

} // namespace

bool DataUsageConsentReader::Ready() const {
    return DataUsageConsentManager::Instance().Ready();
}

void DataUsageConsentReader::WhenReady(std::function<void()> callback) {
    // The result is dropped, so a caller that must tell success from failure asks Ready()
    // afterwards.
    DataUsageConsentManager::Instance().WhenReady(
        [callback = std::move(callback)](InitializationResult) { callback(); });
}

ConsentAnswer DataUsageConsentReader::GetConsent(std::string_view templateId) {
    return AnswerOf(DataUsageConsentManager::GetConsent(templateId));
}

bool DataUsageConsentReader::UserConsentIsYes() {
    // Unknown gives false just as No does.
    return DataUsageConsentManager::UserConsent() == UserResponse::Yes;
}

bool DataUsageConsentReader::InEuropeEconomicArea() {
    return DataUsageConsentManager::CurrentArea() == Area::EuropeEconomicArea;
}

bool DataUsageConsentReader::InCalifornia() {
    return DataUsageConsentManager::CurrentArea() == Area::California;
}

void DataUsageConsentReader::SubscribeConsentUpdated(std::function<void()> callback) {
    DataUsageConsentManager::ConsentUpdated().Subscribe(std::move(callback));
}

} // namespace QuillmereGames
