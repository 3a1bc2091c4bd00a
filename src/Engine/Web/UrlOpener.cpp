/*
 * Sorts addresses into browser, store or refused, then records and acts on the result. OpenURL
 * leaves the decision to Classify and hands over only what that accepts; Requests and OpenedUrls
 * read the same list that OpenURL appends to.
 */
#include "Engine/Web/UrlOpener.h"

#include <array>

#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Web/Browser.h"
#include "Engine/Web/WebRequest.h"

namespace Engine {

namespace {

constexpr std::string_view HttpsScheme = "https://";
// The stores' own schemes: the Play Store app and the App Store app.
constexpr std::array<std::string_view, 2> StoreSchemes{"market://", "itms-apps://"};

std::vector<UrlOpener::Request>& Recorded() {
    static std::vector<UrlOpener::Request> requests;
    static const bool registered = [] {
        ProcessState::Register("Engine.UrlOpener", [] { Recorded().clear(); });
        return true;
    }();
    (void)registered;
    return requests;
}

bool PlainText(std::string_view url) {
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // The space, 0x20, is refused with the control characters. Bytes from 0x80 up pass, which
        // needs the unsigned cast where char is signed.
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

} // namespace

UrlOpener::Target UrlOpener::Classify(std::string_view url) {
    // An address of exactly 2048 bytes passes this length check; 2049 is refused.
    if (url.empty() || url.size() > MaxLength || !PlainText(url)) {
        return Target::Refused;
    }
    if (url.starts_with(HttpsScheme)) {
        return WebRequest::CheckAddress(url).empty() ? Target::Browser : Target::Refused;
    }
    for (const std::string_view scheme : StoreSchemes) {
        if (url.starts_with(scheme) && url.size() > scheme.size()) {
            return Target::Store;
        }
    }
    return Target::Refused;
}

bool UrlOpener::OpenURL(std::string_view url) {
    const Target target = Classify(url);
    // Recorded before the switch, so refused addresses are kept too.
    Recorded().push_back(Request{std::string(url), target});
    switch (target) {
    case Target::Browser:
        Browser::OpenURL(url);
        return true;
    case Target::Store:
        DeviceLog::Log("Opening " + std::string(url) + " in the store");
        return true;
    case Target::Refused:
        break;
    }
    DeviceLog::Warning("Refused to open an address that is neither https nor a store's: " + std::string(url));
    return false;
}

const std::vector<UrlOpener::Request>& UrlOpener::Requests() {
    return Recorded();
}

std::vector<std::string> UrlOpener::OpenedUrls() {
    std::vector<std::string> opened;
    for (const Request& request : Recorded()) {
        if (request.Opened()) {
            opened.push_back(request.url);
        }
    }
    return opened;
}

} // namespace Engine
