/*
 * Checks, sends and completes web requests with libcurl. Start parses the address, copies the
 * process-wide settings into a Prepared and posts Perform to a worker, which runs the blocking
 * transfer. Each outcome, including a refusal that sends nothing, returns through the main thread
 * dispatcher to Finish, which stores the response and completes the request. While a transfer
 * runs, the threads share the cancel flag, which Progress polls to stop it.
 */
#include "Engine/Web/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <mutex>

#include <curl/curl.h>
#include <fmt/format.h>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Web/HttpStatus.h"

namespace Engine {

namespace {

// A chain with a sixth redirect fails in curl and ends as a ConnectionError.
constexpr long MaxRedirects = 5;
constexpr std::string_view LoopbackAddress = "127.0.0.1";
constexpr std::string_view InvalidDomain = "invalid";

// MapHost keeps at most one entry for a host and port pair.
struct HostMapping {
    std::string host; // lower case
    int port = 0;
    std::string address;
    int targetPort = 0;
};

// The mutex guards the certificate path and the mappings; the counter is atomic and is used
// without the lock outside a reset.
struct WebSettings {
    std::mutex mutex;
    std::filesystem::path trusted;
    std::vector<HostMapping> mappings;
    std::atomic<std::size_t> sent{0};
};

WebSettings& Settings() {
    // Allocated once and never deleted, so it stays valid for calls made while static objects are
    // being destroyed at exit.
    static auto* settings = new WebSettings();
    static const bool registered = [] {
        ProcessState::Register("Engine.WebRequest", [] {
            auto& state = *settings;
            std::lock_guard lock(state.mutex);
            state.trusted.clear();
            state.mappings.clear();
            state.sent.store(0);
        });
        return true;
    }();
    (void)registered;
    return *settings;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

void InitializeCurl() {
    static std::once_flag once;
    // Both the starting thread and the workers get here, and curl's global setup has to be done
    // before its other calls.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// The parts of an address the checks need.
struct Address {
    std::string scheme; // lower case
    std::string host;   // lower case, IPv6 without brackets
    int port = 0;
    std::string error;
};

// Splits an address and decides whether it may be requested; an empty error means yes. Using
// curl's own parser keeps the check in line with how curl itself reads addresses.
Address ParseAddress(std::string_view url) {
    Address address;
    InitializeCurl();
    CURLU* handle = curl_url();
    if (handle == nullptr) {
        address.error = "Refused: the address could not be read";
        return address;
    }
    // curl needs a terminated string, which a string_view does not promise.
    const std::string text(url);
    if (text.empty() || curl_url_set(handle, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        curl_url_cleanup(handle);
        address.error = "Refused: not a valid address";
        return address;
    }
    // curl allocates each part, so it is copied out and then released with curl_free. A part that
    // is absent comes back as an empty string.
    auto part = [handle](CURLUPart which, unsigned int flags) {
        char* value = nullptr;
        std::string out;
        if (curl_url_get(handle, which, &value, flags) == CURLUE_OK && value != nullptr) {
            out = value;
        }
        curl_free(value);
        return out;
    };
    address.scheme = Lower(part(CURLUPART_SCHEME, 0));
    address.host = Lower(part(CURLUPART_HOST, 0));
    // Turns "[::1]" into "::1", the form MapHost stores, so that the two can be compared.
    if (address.host.size() >= 2 && address.host.front() == '[' && address.host.back() == ']') {
        address.host = address.host.substr(1, address.host.size() - 2);
    }
    const std::string port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    address.port = port.empty() ? 0 : std::atoi(port.c_str());
    curl_url_cleanup(handle);
    if (address.host.empty()) {
        address.error = "Refused: not a valid address";
    } else if (address.scheme == "http") {
        // The host is compared as text, so plain http to "localhost" is refused even though it
        // usually means the same machine.
        if (address.host != LoopbackAddress) {
            address.error = "Refused: only https addresses are allowed (plain http only to 127.0.0.1)";
        }
    } else if (address.scheme != "https") {
        address.error = "Refused: only https addresses are allowed";
    }
    return address;
}

// Matches the domain itself and names below it, with or without a final dot. In "a.invalid" the
// character before the suffix is a dot, so it matches; in "notinvalid" it is a "t", so it does
// not.
bool InInvalidDomain(const std::string& host) {
    std::string_view name = host;
    if (!name.empty() && name.back() == '.') {
        name.remove_suffix(1);
    }
    return name == InvalidDomain || (name.size() > InvalidDomain.size() && name.ends_with(InvalidDomain) &&
                                     name[name.size() - InvalidDomain.size() - 1] == '.');
}

long Milliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        // curl reads 0 as "no limit"; a limit of nothing is the shortest limit there is.
        return 1;
    }
    // Rounding up keeps tiny limits from becoming 0: 0.0004 seconds is 0.4 ms and becomes 1.
    // Values too large for long are capped, since converting them would be undefined.
    const double ms = std::ceil(seconds * 1000.0);
    return ms >= static_cast<double>(std::numeric_limits<long>::max()) ? std::numeric_limits<long>::max()
                                                                       : static_cast<long>(ms);
}

// The state curl's callbacks share. It lives on the stack of Perform, which outlasts the transfer.
struct Transfer {
    std::string body;
    std::size_t cap = 0;
    bool overCap = false;
    const WebRequest* request = nullptr;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Subtracting cannot wrap because the body never grows past the cap, whereas adding the sizes
    // could overflow. With a cap of 10 and 8 bytes stored, 2 more fit and 3 stop the transfer.
    if (bytes > transfer.cap - transfer.body.size()) {
        // curl reports the stop as a plain write error; the flag lets Perform name the real cause.
        transfer.overCap = true;
        return 0; // anything but `bytes` stops the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    // A non-zero result makes curl abort the transfer, so a cancelled request or stopping tasks do
    // not have to wait for the timeout.
    return (transfer.request->CancelRequested() || Tasks::StopRequested()) ? 1 : 0;
}

// A copy of the settings as they were at the start: the worker needs no lock, and later changes do
// not reach a request already under way.
struct Prepared {
    std::filesystem::path trusted;
    std::vector<std::string> connectTo;
    bool plainHttp = false;
};

/// On a worker: the whole transfer.
WebResponse Perform(const WebRequest& request, const Prepared& prepared);

} // namespace

std::string_view ToString(WebRequestResult result) {
    switch (result) {
    case WebRequestResult::InProgress:
        return "InProgress";
    case WebRequestResult::Success:
        return "Success";
    case WebRequestResult::ConnectionError:
        return "ConnectionError";
    case WebRequestResult::ProtocolError:
        return "ProtocolError";
    case WebRequestResult::DataProcessingError:
        return "DataProcessingError";
    case WebRequestResult::Refused:
        return "Refused";
    case WebRequestResult::Cancelled:
        return "Cancelled";
    }
    return "Unknown";
}

std::string WebResponse::MediaType() const {
    std::string_view type = contentType;
    // Drops parameters such as the charset: " text/html ; charset=utf-8" becomes "text/html" after
    // trimming. Without a semicolon, find returns npos and the whole text is kept.
    type = type.substr(0, type.find(';'));
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.front()))) {
        type.remove_prefix(1);
    }
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) {
        type.remove_suffix(1);
    }
    return std::string(type);
}

WebRequest::WebRequest(WebMethod method, std::string url, WebRequestOptions options)
    : method_(method), url_(std::move(url)), options_(std::move(options)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    return Start(WebMethod::Get, std::move(url), std::move(options));
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url, WebRequestOptions options) {
    return Start(WebMethod::Head, std::move(url), std::move(options));
}

// Runs the same check as Start without sending anything; an empty result means the address is
// accepted.
std::string WebRequest::CheckAddress(std::string_view url) {
    return ParseAddress(url).error;
}

void WebRequest::SetTrustedCertificates(std::filesystem::path bundle) {
    auto& settings = Settings();
    std::lock_guard lock(settings.mutex);
    // Applies to requests started from now on. An empty path leaves curl's default certificates in
    // use, as Perform then sets no bundle.
    settings.trusted = std::move(bundle);
}

bool WebRequest::MapHost(std::string host, int port, std::string address, int targetPort) {
    // Only the two loopback literals are accepted, so a mapping cannot point a host at another
    // machine.
    if (address != "127.0.0.1" && address != "::1") {
        return false;
    }
    if (targetPort == 0) {
        targetPort = port;
    }
    // A colon in the host would break the "host:port:address:port" entries that Start builds from
    // the mappings.
    if (host.empty() || host.find(':') != std::string::npos || port <= 0 || port > 65535 || targetPort <= 0 ||
        targetPort > 65535) {
        return false;
    }
    auto& settings = Settings();
    std::lock_guard lock(settings.mutex);
    // ParseAddress lowers its hosts too, so a mapping for "API.test" is found for "api.test".
    host = Lower(host);
    // A new mapping replaces the one for the same host and port.
    std::erase_if(settings.mappings,
                  [&](const HostMapping& mapping) { return mapping.host == host && mapping.port == port; });
    settings.mappings.push_back(HostMapping{std::move(host), port, std::move(address), targetPort});
    return true;
}

std::size_t WebRequest::SentCount() {
    return Settings().sent.load();
}

void WebRequest::Cancel() {
    if (!IsDone()) {
        // Only sets a flag. Progress sees it during the transfer, and Finish checks it again for a
        // cancel that comes after the transfer ended.
        cancelled_.store(true);
    }
}

std::shared_ptr<WebRequest> WebRequest::Start(WebMethod method, std::string url, WebRequestOptions options) {
    auto request = std::make_shared<WebRequest>(method, std::move(url), std::move(options));
    const Address address = ParseAddress(request->url_);
    // Even results known at once are queued, so the caller has the request in hand before it
    // completes. The action holds a reference that keeps the request alive until then.
    auto finishLater = [](std::shared_ptr<WebRequest> target, WebRequestResult result, std::string error) {
        MainThreadDispatcher::Enqueue([target = std::move(target), result, error = std::move(error)]() mutable {
            WebResponse response;
            response.result = result;
            response.error = std::move(error);
            target->Finish(std::move(response));
        });
    };
    if (!address.error.empty()) {
        finishLater(request, WebRequestResult::Refused, address.error);
        return request;
    }

    auto prepared = std::make_shared<Prepared>();
    prepared->plainHttp = address.scheme == "http";
    bool mapped = false;
    {
        auto& settings = Settings();
        std::lock_guard lock(settings.mutex);
        prepared->trusted = settings.trusted;
        for (const auto& mapping : settings.mappings) {
            // IPv6 addresses need brackets, or their colons would read as separators: "::1" mapped
            // from port 443 to 8443 gives "host:443:[::1]:8443".
            const std::string target =
                mapping.address.find(':') != std::string::npos ? "[" + mapping.address + "]" : mapping.address;
            prepared->connectTo.push_back(
                fmt::format("{}:{}:{}:{}", mapping.host, mapping.port, target, mapping.targetPort));
            // The port has to match as well: a mapping for 443 does not cover the same host on
            // 8443.
            mapped = mapped || (mapping.host == address.host && mapping.port == address.port);
        }
    }
    // A mapped host is let through, because curl then connects to the loopback address and needs
    // no name lookup.
    if (InInvalidDomain(address.host) && !mapped) {
        // The reserved domain never resolves; asking the name service would only cost time.
        finishLater(request, WebRequestResult::ConnectionError, "Could not resolve host: " + address.host);
        return request;
    }

    // Counted when handed to a worker, so refused addresses and unmapped names in the reserved
    // domain are left out.
    Settings().sent.fetch_add(1);
    Tasks::Post([request, prepared]() mutable {
        // The worker's reference moves into the dispatcher's action, so the request is only ever
        // released on the main thread.
        auto target = std::move(request);
        WebResponse response;
        // Without the catch, an exception such as a failed allocation would skip the Finish below
        // and leave the request open for ever.
        try {
            response = Perform(*target, *prepared);
        } catch (const std::exception& error) {
            response = WebResponse{};
            response.result = WebRequestResult::ConnectionError;
            response.error = error.what();
        }
        MainThreadDispatcher::Enqueue([target = std::move(target), response = std::move(response)]() mutable {
            target->Finish(std::move(response));
        });
    });
    return request;
}

namespace {

WebResponse Perform(const WebRequest& request, const Prepared& prepared) {
    InitializeCurl();
    WebResponse response;
    const WebRequestOptions& options = request.Options();
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.result = WebRequestResult::ConnectionError;
        response.error = "The web client could not be set up";
        return response;
    }
    Transfer transfer;
    transfer.cap = options.maxBodyBytes;
    transfer.request = &request;
    // curl writes into this buffer during the transfer, so it must live as long as the handle is
    // in use.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    curl_slist* connectTo = nullptr;
    for (const auto& [name, value] : options.headers) {
        // curl_slist_append copies the text, so the temporary string may go away.
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    for (const auto& entry : prepared.connectTo) {
        connectTo = curl_slist_append(connectTo, entry.c_str());
    }

    curl_easy_setopt(curl, CURLOPT_URL, request.Url().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, prepared.plainHttp ? "http,https" : "https");
    // Redirects may lead only to https, even when the first address was plain http on the
    // loopback.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MaxRedirects);
    // Transfers run on worker threads, where curl's use of signals for timeouts could disturb the
    // rest of the process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The device's own settings, not the environment of whoever started the process.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!prepared.trusted.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, prepared.trusted.c_str());
        // Clearing the certificate directory as well leaves the bundle as the one source of
        // trusted certificates.
        curl_easy_setopt(curl, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
    const auto cap = options.maxBodyBytes > static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max())
                         ? std::numeric_limits<curl_off_t>::max()
                         : static_cast<curl_off_t>(options.maxBodyBytes);
    // Lets curl give up early when the server announces a larger body. WriteBody still counts the
    // bytes, which covers bodies of unannounced length and a cap of 0, which curl takes as no
    // limit.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, cap);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // curl calls the progress function only when this option is 0, and cancelling depends on it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Longshot/" LONGSHOT_VERSION);
    if (headers != nullptr) {
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    if (connectTo != nullptr) {
        // Changes only where the connection goes: the Host header and the name checked in the
        // certificate stay those of the address.
        curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo);
    }
    if (request.Method() == WebMethod::Head) {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }

    const CURLcode code = curl_easy_perform(curl);
    // Stays 0 when no response arrived.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* contentType = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr) {
        // The text belongs to the curl handle and is copied before the cleanup below.
        response.contentType = contentType;
    }
    response.statusCode = status;
    if (code == CURLE_OK) {
        // An error status is still a completed transfer for curl, so a 404 arrives here too and
        // keeps its body.
        response.body = std::move(transfer.body);
        if (IsSuccessStatus(status)) {
            response.result = WebRequestResult::Success;
        } else {
            response.result = WebRequestResult::ProtocolError;
            response.error = fmt::format("HTTP {} ({})", status, HttpStatusName(status));
        }
    } else if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        response.result = WebRequestResult::DataProcessingError;
        response.error = fmt::format("The body is larger than {} bytes", options.maxBodyBytes);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        // Reached for a cancelled request and for stopping tasks alike, since Progress gives the
        // same answer for both.
        response.result = WebRequestResult::Cancelled;
        response.error = "Request aborted";
    } else {
        response.result = WebRequestResult::ConnectionError;
        // curl does not fill the buffer for each failure, so the general text for the code stands
        // in.
        response.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
    }

    // The handle only refers to the lists, so they are freed after the transfer and not before.
    curl_slist_free_all(headers);
    curl_slist_free_all(connectTo);
    curl_easy_cleanup(curl);
    return response;
}

} // namespace

void WebRequest::Finish(WebResponse response) {
    if (IsDone()) {
        return;
    }
    // A cancel can come between the end of the transfer and this call; it wins, and the finished
    // response is dropped.
    if (cancelled_.load()) {
        response = WebResponse{};
        response.result = WebRequestResult::Cancelled;
        response.error = "Request aborted";
    }
    // Stored before Complete, so the response is in place once the request counts as done.
    response_ = std::move(response);
    Complete();
}

} // namespace Engine
