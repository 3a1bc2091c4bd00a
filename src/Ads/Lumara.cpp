#include "Ads/Lumara.h"

#include <string>
#include <utility>

#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames::LumaraModule {

std::shared_ptr<Logging::ILog> Lumara::Logger() const {
    return Logging::LogManager::GetLogger(ClassName);
}

void Lumara::RegisterService(MediationService* service) {
    auto& self = Instance();
    if (self.service_ == nullptr) {
        self.service_ = service;
    }
    if (self.service_ != nullptr) {
        self.Logger()->Debug(std::string(RegisteringServiceLine) + Utilities::TypeNameOf(*self.service_));
    }
}

Lumara::MediationService* Lumara::Service() {
    return Instance().service_;
}

void Lumara::Initialize(SetResult setResult) {
    _setResultCallback = std::move(setResult);
    if (service_ == nullptr) {
        SetFailureReason(Reason::NoService);
        _setResultCallback(InitializationResult::FailedToInitialize);
        Logger()->Error(NoServiceLine);
        return;
    }
    Logger()->Debug(std::string(InitializingServiceLine) + Utilities::TypeNameOf(*service_));
    service_->Initialize();
    service_->WhenReady(Utilities::Delegate<void(InitializationResult)>([this](InitializationResult result) {
                            OnServiceReady(result);
                        }).BoundTo(Utilities::LifetimeGuard(alive_)));
}

void Lumara::OnServiceReady(InitializationResult result) {
    if (result == InitializationResult::FailedToInitialize) {
        Logger()->Error(Utilities::TypeNameOf(*service_) + std::string(ServiceFailedSuffix));
    }
    _setResultCallback(result);
}

} // namespace QuillmereGames::LumaraModule
