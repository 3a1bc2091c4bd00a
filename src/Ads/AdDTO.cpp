/*
 * Stamps a new record and does its unit and time conversions.
 */
#include "Ads/AdDTO.h"

#include "Engine/Core/Guid.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace QuillmereGames::LumaraModule {

AdDTO::AdDTO() : UID(Engine::Guid::NewText()), StartLoadingTime(DateTimeUtility::UtcNow()) {
    // Copied rather than read again, so a new record's duration is exactly 0.
    EndLoadingTime = StartLoadingTime;
}

void AdDTO::SetEcpm(double revenue) {
    ecpm_ = revenue * 100000.0;
}

double AdDTO::LoadingDuration() const {
    return std::chrono::duration<double>(EndLoadingTime - StartLoadingTime).count();
}

} // namespace QuillmereGames::LumaraModule
