/*
 * Keeps the opened addresses in one process-wide list, which the first use registers with
 * ProcessState for clearing.
 */
#include "Engine/Web/Browser.h"

#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

namespace {

std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    static const bool registered = [] {
        ProcessState::Register("Engine.Browser", [] { Opened().clear(); });
        return true;
    }();
    (void)registered;
    return opened;
}

} // namespace

void Browser::OpenURL(std::string_view url) {
    if (url.empty()) {
        return;
    }
    Opened().emplace_back(url);
    DeviceLog::Log("Opening " + std::string(url) + " in the browser");
}

// Refers to the live list: later opens show up in it and a reset empties it, so copy it to keep a
// snapshot.
const std::vector<std::string>& Browser::OpenedUrls() {
    return Opened();
}

} // namespace Engine
