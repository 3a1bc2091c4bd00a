#pragma once
// A local web server on 127.0.0.1 for tests of code that makes web requests. Plain HTTP, or TLS
// with a certificate made for the test (self-signed, for the names given and 127.0.0.1); the
// certificate is written to a PEM file that WebRequest::SetTrustedCertificates can trust. Add the
// handlers before Start. Handlers run on the server's threads; a handler that must answer late
// waits on the gate (Gate().Wait), which the test opens with Gate().Open(); every wait is bounded.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>

#include "Support/TempFolder.h"

namespace Testing {

/// A one-shot gate for handlers that answer late.
class ServerGate {
public:
    /// Waits until the gate is open, at most `limit`; true when it opened.
    bool Wait(std::chrono::milliseconds limit = std::chrono::seconds(10));
    void Open();

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

class LoopbackServer {
public:
    /// Plain HTTP.
    LoopbackServer();
    /// TLS with a certificate for `hostNames` (and 127.0.0.1).
    explicit LoopbackServer(std::vector<std::string> hostNames);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Http() { return *server_; }

    /// Binds to a free port on 127.0.0.1 and serves on a thread; returns once it takes requests.
    void Start();
    /// Opens the gate and stops serving (also done on destruction).
    void Stop();

    int Port() const { return port_; }
    /// "http://127.0.0.1:<port>" + path, or for TLS "https://<first host name>:<port>" + path.
    std::string Url(std::string_view path) const;
    /// The PEM file of the TLS certificate; empty for plain HTTP.
    const std::filesystem::path& CertificateFile() const { return certificate_; }
    /// Requests that reached the server.
    std::size_t RequestCount() const { return requests_.load(); }

    ServerGate& Gate() { return gate_; }

private:
    void CountRequests();

    TempFolder folder_;
    std::vector<std::string> hostNames_;
    std::filesystem::path certificate_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<std::size_t> requests_{0};
    ServerGate gate_;
};

/// Steps frames of `frameSeconds` (0: the driven clock stands still) until `done()` holds, waiting
/// a little (bounded) for worker tasks before each frame; at most `maxFrames` frames and `limit` of
/// wall time. True when done.
bool StepUntil(const std::function<bool()>& done, double frameSeconds = 0.0, int maxFrames = 2000,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

} // namespace Testing
