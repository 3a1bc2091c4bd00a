/*
 * Checks the web addresses of the privacy configuration and reads their records from JSON.
 * Validate trims and tests the address at once, then sends a HEAD request whose response
 * TakeAnswer turns into valid, type and message. SecureAddress does its own check on a plain
 * string and changes no record.
 */
#include "Analytics/Privacy/UrlRecord.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "Engine/Web/HttpStatus.h"

namespace QuillmereGames::PrivacyPolicyPopup {

// The token alive_ is left out on purpose, so the copy makes a new one. A shared token would
// outlive the source record, and a pending answer would then write through a pointer to a
// destroyed record.
UrlRecord::UrlRecord(const UrlRecord& other)
    : valid(other.valid), message(other.message), type(other.type), url(other.url), mediaType_(other.mediaType_),
      wrongTypeMessage_(other.wrongTypeMessage_) {}

// The expected media type and its message are not assigned: they belong to the kind of record, not
// to its contents.
UrlRecord& UrlRecord::operator=(const UrlRecord& other) {
    valid = other.valid;
    message = other.message;
    type = other.type;
    url = other.url;
    return *this;
}

std::string UrlRecord::Trimmed(std::string_view url) {
    while (!url.empty() && std::isspace(static_cast<unsigned char>(url.front()))) {
        url.remove_prefix(1);
    }
    while (!url.empty() && std::isspace(static_cast<unsigned char>(url.back()))) {
        url.remove_suffix(1);
    }
    return std::string(url);
}

std::optional<std::string> UrlRecord::SecureAddress(std::string_view url) {
    std::string address = Trimmed(url);
    if (!address.starts_with("https://") || !Engine::WebRequest::CheckAddress(address).empty()) {
        return std::nullopt;
    }
    return address;
}

std::shared_ptr<Engine::WebRequest> UrlRecord::Validate() {
    valid = false;
    type = MessageType::Info;
    message = "Validating...";
    url = Trimmed(url);
    if (url.empty()) {
        valid = false;
        type = MessageType::Error;
        message = "Invalid URL! URL cannot be empty!";
        return nullptr;
    }
    if (!url.starts_with("https://")) {
        valid = false;
        type = MessageType::Error;
        message = "Invalid URL! URL must start with 'https://'";
        return nullptr;
    }
    Engine::WebRequestOptions options;
    options.headers = {{"Accept", std::string(mediaType_)}};
    auto request = Engine::WebRequest::Head(url, options);
    std::weak_ptr<char> alive = alive_;
    request->OnCompleted([this, alive](Engine::AsyncOperation& operation) {
        // Must come before any use of the captured record, which may be gone by now.
        if (alive.expired()) {
            return;
        }
        TakeAnswer(static_cast<Engine::WebRequest&>(operation).Response());
    });
    return request;
}

void UrlRecord::TakeAnswer(const Engine::WebResponse& response) {
    // Every failing path reports the address as invalid.
    valid = false;
    type = MessageType::Error;
    // Status 0 means that no HTTP response came. The media type is tested before the status, so
    // for a markdown record a 404 sent as text/html gives the wrong-type message, while a 404 sent
    // as text/markdown gives the status message.
    if (response.statusCode == 0) {
        message = "Invalid URL. Exception: " + response.error;
        return;
    }
    if (response.contentType.empty()) {
        message = "Invalid URL. Exception: The response has no content type";
        return;
    }
    if (response.MediaType() != mediaType_) {
        message = std::string(wrongTypeMessage_);
        return;
    }
    if (Engine::IsSuccessStatus(response.statusCode)) {
        valid = true;
        type = MessageType::Info;
        message = "Valid URL!";
        return;
    }
    message = "Invalid URL. Request responded with status code: " + Engine::HttpStatusName(response.statusCode);
}

void from_json(const nlohmann::json& json, UrlRecord& record) {
    // The short form sets the address alone; as with keys absent from an object, the other fields
    // keep their values.
    if (json.is_string()) {
        record.url = json.get<std::string>();
        return;
    }
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "an address record must be an object or a string", &json);
    }
    if (const auto it = json.find("url"); it != json.end()) {
        record.url = it->is_null() ? std::string() : it->get<std::string>();
    }
    if (const auto it = json.find("valid"); it != json.end()) {
        record.valid = it->get<bool>();
    }
    if (const auto it = json.find("message"); it != json.end()) {
        record.message = it->get<std::string>();
    }
    if (const auto it = json.find("type"); it != json.end()) {
        // A name such as "Error" and the number 3 give the same type; an unknown name throws.
        if (it->is_string()) {
            const auto type = Utilities::ParseEnum<MessageType>(it->get<std::string>());
            if (!type) {
                throw nlohmann::json::type_error::create(302, "an address record's type must be a message kind", &*it);
            }
            record.type = *type;
        } else {
            record.type = static_cast<MessageType>(it->get<int>());
        }
    }
}

} // namespace QuillmereGames::PrivacyPolicyPopup
