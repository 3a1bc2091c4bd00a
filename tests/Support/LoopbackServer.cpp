/*
 * Serves HTTP or TLS requests from a background thread and steps the engine while a test waits for
 * the answers. The TLS constructor makes a key and a self-signed certificate, writes the
 * certificate to a PEM file and hands both to the server. Start binds the port before the thread
 * begins to listen, so Url is usable once Start returns. Stop opens the gate before it joins the
 * thread, and the destructor calls Stop again.
 */
#include "Support/LoopbackServer.h"

#include <cstdio>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Tasks.h"

namespace Testing {

namespace {

// Owns both OpenSSL objects and frees them when an exception leaves the constructor halfway; the
// free functions accept null.
struct KeyAndCertificate {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    ~KeyAndCertificate() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

void AddExtension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr) {
        throw std::runtime_error("certificate extension");
    }
    X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores a copy, so this one still has to be freed.
    X509_EXTENSION_free(extension);
}

/// A self-signed certificate for the names and 127.0.0.1, valid for a day.
void MakeCertificate(KeyAndCertificate& made, const std::vector<std::string>& names) {
    made.key = EVP_EC_gen("P-256");
    made.certificate = X509_new();
    if (made.key == nullptr || made.certificate == nullptr) {
        throw std::runtime_error("test certificate");
    }
    X509* certificate = made.certificate;
    // Version numbers count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starts an hour in the past, so a small clock difference does not make the certificate not
    // yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, made.key);
    X509_NAME* subject = X509_get_subject_name(certificate);
    // Needs at least one name; the TLS constructor puts in "localhost" when its list is empty.
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(names.front().c_str()), -1, -1, 0);
    X509_set_issuer_name(certificate, subject);
    std::string alternatives = "IP:127.0.0.1";
    for (const auto& name : names) {
        alternatives += ",DNS:" + name;
    }
    AddExtension(certificate, NID_subject_alt_name, alternatives);
    AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, NID_key_usage, "critical,digitalSignature,keyCertSign");
    // "hash" derives the identifier from the public key, so the key must be set before this.
    AddExtension(certificate, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers every field and extension set above.
    if (X509_sign(certificate, made.key, EVP_sha256()) == 0) {
        throw std::runtime_error("test certificate signature");
    }
}

} // namespace

bool ServerGate::Wait(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // The predicate handles a gate opened before the wait as well as spurious wakeups; on timeout
    // it returns the current state.
    return opened_.wait_for(lock, limit, [this] { return open_; });
}

void ServerGate::Open() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    opened_.notify_all();
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    CountRequests();
}

LoopbackServer::LoopbackServer(std::vector<std::string> hostNames) : hostNames_(std::move(hostNames)) {
    if (hostNames_.empty()) {
        hostNames_.push_back("localhost");
    }
    KeyAndCertificate made;
    MakeCertificate(made, hostNames_);
    certificate_ = folder_ / "loopback.pem";
    std::FILE* file = std::fopen(certificate_.c_str(), "w");
    if (file == nullptr || PEM_write_X509(file, made.certificate) == 0) {
        if (file != nullptr) {
            std::fclose(file);
        }
        throw std::runtime_error("test certificate file");
    }
    std::fclose(file);
    // The server takes its own references.
    server_ = std::make_unique<httplib::SSLServer>(made.certificate, made.key);
    CountRequests();
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::CountRequests() {
    server_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        // Runs before routing, so requests that match no handler count too; Unhandled lets routing
        // go on. The counter is atomic because handlers run on several threads.
        requests_.fetch_add(1);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // One request per connection, so an idle kept-alive connection does not hold a server thread
    // while Stop joins.
    server_->set_keep_alive_max_count(1);
}

void LoopbackServer::Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("the loopback server could not bind");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Listening begins on the other thread, and httplib's stop() acts on a running server, so
    // Start waits for that state.
    while (!server_->is_running() && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
}

void LoopbackServer::Stop() {
    // A handler waiting on the gate would otherwise hold up the join until its limit ran out.
    gate_.Open();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string LoopbackServer::Url(std::string_view path) const {
    // An empty name list marks plain HTTP, since the TLS constructor leaves at least one name.
    if (hostNames_.empty()) {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    return "https://" + hostNames_.front() + ":" + std::to_string(port_) + std::string(path);
}

bool StepUntil(const std::function<bool()>& done, double frameSeconds, int maxFrames, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        // Gives workers up to 20 ms of real time before the frame. With the defaults, 2000 full
        // waits would take 40 s, so the 20 s limit ends such a run first.
        Engine::Tasks::WaitIdle(std::chrono::milliseconds(20));
        Engine::Runtime::Step(frameSeconds);
    }
    // One more check, because the last frame may have fulfilled the condition.
    return done();
}

} // namespace Testing
