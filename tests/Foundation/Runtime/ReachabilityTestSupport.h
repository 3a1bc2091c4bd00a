#pragma once
// Taking the device off the network the way the foundation notices it: at its next poll.

#include "Engine/Core/Runtime.h"
#include "Engine/Device/Device.h"
#include "Foundation/Runtime/InternetConnectionManager.h"

namespace LongshotTests {

/// The device loses the network, and the frames run until the foundation has heard of it.
inline void GoOfflineAndWait() {
    QuillmereGames::InternetConnectionManager::Instance();
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Engine::Runtime::RunUntil(
        [] {
            return !QuillmereGames::InternetConnectionManager::IsReachable(
                QuillmereGames::InternetConnectionManager::NetworkReachability());
        },
        600);
}

} // namespace LongshotTests
