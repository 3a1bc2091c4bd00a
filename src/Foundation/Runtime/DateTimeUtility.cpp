#include "Foundation/Runtime/DateTimeUtility.h"

#include "Engine/Device/Device.h"

namespace QuillmereGames {

UnbiasedTime::LocalTime DateTimeUtility::Now() {
    const auto* source = UnbiasedTime::Instance();
    return source != nullptr ? source->Now() : UnbiasedTime::ToLocal(Engine::Device::UtcNow());
}

UnbiasedTime::UtcTime DateTimeUtility::UtcNow() {
    const auto* source = UnbiasedTime::Instance();
    return source != nullptr ? source->UtcNow() : Engine::Device::UtcNow();
}

} // namespace QuillmereGames
