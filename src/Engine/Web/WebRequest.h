#pragma once
// HTTP(S) requests (GET and HEAD) with text answers. A request is sent on a worker (Engine::Tasks)
// at once and completes on the main thread, through the dispatcher, in a later frame; never inside
// the call that made it. What a caller may rely on:
// - only https addresses are sent; plain http only to the loopback address 127.0.0.1 (local test
//   servers). Anything else is refused before it is sent, and so is a host under the reserved
//   ".invalid" domain, which never resolves (it fails the way an unknown host does);
// - TLS certificates and host names are always verified; no cookies are kept or sent; redirects
//   are followed (at most 5), to https addresses only;
// - the connect and total time limits and the body cap of WebRequestOptions hold; a body over the
//   cap is not kept;
// - a response outside 200..299 is a failure (ProtocolError) that still carries status and body;
// - Cancel() makes the request end as Cancelled, whatever the transfer did meanwhile.
// A routine can wait for a request: `WebResponse response = co_await WebRequest::Get(url);`.
// Create, read and cancel on the main thread.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/AsyncOperation.h"

namespace Engine {

enum class WebRequestResult {
    /// Not finished yet.
    InProgress,
    /// A response with a status in 200..299.
    Success,
    /// No response: no connection, an unknown host, a time limit, a TLS failure, a cut transfer.
    ConnectionError,
    /// A response with a status outside 200..299.
    ProtocolError,
    /// The response could not be taken as it came (a body over the cap).
    DataProcessingError,
    /// The address was not sent: not https (or http to 127.0.0.1), or not an address at all.
    Refused,
    /// Cancel() was called.
    Cancelled,
};

std::string_view ToString(WebRequestResult result);

enum class WebMethod { Get, Head };

struct WebRequestOptions {
    /// Seconds to set up the connection (TLS included).
    double connectTimeoutSeconds = 10.0;
    /// Seconds for the whole request.
    double timeoutSeconds = 30.0;
    /// Bytes of body kept at most; a longer body fails the request.
    std::size_t maxBodyBytes = 4u * 1024u * 1024u;
    /// Extra request headers (name, value).
    std::vector<std::pair<std::string, std::string>> headers;
};

struct WebResponse {
    WebRequestResult result = WebRequestResult::InProgress;
    /// The HTTP status of the last response; 0 when none came.
    long statusCode = 0;
    /// The Content-Type header as sent; empty when there was none.
    std::string contentType;
    /// The body as text (UTF-8 as the server sent it); empty for HEAD and failures without a response.
    std::string body;
    /// Why it failed; empty on success.
    std::string error;

    bool Succeeded() const { return result == WebRequestResult::Success; }
    /// The content type without its parameters and surrounding spaces ("text/html; charset=utf-8"
    /// gives "text/html"); case is kept.
    std::string MediaType() const;
};

class WebRequest final : public AsyncOperation {
public:
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    static std::shared_ptr<WebRequest> Head(std::string url, WebRequestOptions options = {});

    /// Why `url` would be refused; empty when it may be sent.
    static std::string CheckAddress(std::string_view url);

    const std::string& Url() const { return url_; }
    WebMethod Method() const { return method_; }
    const WebRequestOptions& Options() const { return options_; }

    /// The response; result InProgress until the request is done.
    const WebResponse& Response() const { return response_; }
    /// The same; what `co_await request` gives.
    const WebResponse& Result() const { return response_; }

    /// Stops the transfer; the request completes as Cancelled in a later frame (at once when it
    /// is already done, nothing changes). Main thread.
    void Cancel();
    bool CancelRequested() const { return cancelled_.load(); }

    /// Certificates to trust in place of the system's (a PEM bundle); empty: the system's. For tests
    /// with a local TLS server. Process state, cleared by the test reset.
    static void SetTrustedCertificates(std::filesystem::path bundle);
    /// Sends requests for `host`:`port` to the loopback address `address` ("127.0.0.1" or "::1") at
    /// `targetPort` (0: the same port) without asking the name service; the certificate is still
    /// checked against `host`. False (nothing changes) for any other address or a port outside
    /// 1..65535. For tests that stand a local server in for a configured host. Cleared by the test
    /// reset.
    static bool MapHost(std::string host, int port, std::string address, int targetPort = 0);
    /// Requests handed to the network so far (refused ones are not); for tests.
    static std::size_t SentCount();

    WebRequest(WebMethod method, std::string url, WebRequestOptions options);

private:
    static std::shared_ptr<WebRequest> Start(WebMethod method, std::string url, WebRequestOptions options);
    /// On the main thread.
    void Finish(WebResponse response);

    WebMethod method_;
    std::string url_;
    WebRequestOptions options_;
    WebResponse response_;
    std::atomic<bool> cancelled_{false};
};

} // namespace Engine
