#pragma once
// The two address records of the privacy configuration: HtmlUrl (a web page) and MarkdownUrl (a
// markdown text file). Each keeps its address and the outcome of its last check, which the
// authoring tool runs (Validate) and shows as a message box; the game itself checks addresses
// again before it uses them (SecureAddress), since an asset can be edited without the tool.
//
// Validate runs asynchronously: the first steps (trim, empty, https) inside the call, then a HEAD
// request whose answer is written into the record in a later frame, on the main thread. A record
// that is copied or destroyed meanwhile is not written to (the copy has its own checks).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Web/WebRequest.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::PrivacyPolicyPopup {

/// How the authoring tool presents a check's message.
enum class MessageType : int { None = 0, Info = 1, Warning = 2, Error = 3 };

constexpr auto EnumNameTable(MessageType) {
    return std::to_array<Utilities::EnumEntry<MessageType>>({{MessageType::None, "None"},
                                                             {MessageType::Info, "Info"},
                                                             {MessageType::Warning, "Warning"},
                                                             {MessageType::Error, "Error"}});
}

class UrlRecord {
public:
    static constexpr std::string_view NotYetValidated = "Not Yet Validated!";

    /// The last check passed.
    bool valid = false;
    /// The last check's message.
    std::string message{NotYetValidated};
    MessageType type = MessageType::Error;
    /// The address.
    std::string url;

    virtual ~UrlRecord() = default;

    operator const std::string&() const { return url; }
    explicit operator bool() const { return valid; }
    bool ShowErrorInfoBox() const { return !valid; }
    bool ShowSuccessInfoBox() const { return valid; }

    /// The media type the address must answer with.
    std::string_view MediaType() const { return mediaType_; }

    /// The authoring tool's check; see the header comment. Returns the HEAD request, or null when
    /// the check ended before sending one.
    std::shared_ptr<Engine::WebRequest> Validate();

    /// The address with white space around it removed.
    static std::string Trimmed(std::string_view url);
    /// The trimmed address when it is one the game may use (it begins with "https://" and is a
    /// valid address), else none.
    static std::optional<std::string> SecureAddress(std::string_view url);

protected:
    UrlRecord(std::string_view mediaType, std::string_view wrongTypeMessage)
        : mediaType_(mediaType), wrongTypeMessage_(wrongTypeMessage) {}
    UrlRecord(const UrlRecord& other);
    UrlRecord& operator=(const UrlRecord& other);

private:
    void TakeAnswer(const Engine::WebResponse& response);

    std::string_view mediaType_;
    std::string_view wrongTypeMessage_;
    // Answers check this before they write: a record gone since its check began is left alone.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

/// A web page address: must answer with "text/html".
class HtmlUrl final : public UrlRecord {
public:
    HtmlUrl() : UrlRecord("text/html", "Invalid URL! URL must return a html file!") {}
    explicit HtmlUrl(std::string address) : HtmlUrl() { url = std::move(address); }
};

/// A markdown text file address: must answer with "text/markdown".
class MarkdownUrl final : public UrlRecord {
public:
    MarkdownUrl() : UrlRecord("text/markdown", "Invalid URL! URL must return a markdown file!") {}
    explicit MarkdownUrl(std::string address) : MarkdownUrl() { url = std::move(address); }
};

/// Reads "url" and, when present, "valid", "message" and "type" (a number or a name).
void from_json(const nlohmann::json& json, UrlRecord& record);

} // namespace QuillmereGames::PrivacyPolicyPopup
