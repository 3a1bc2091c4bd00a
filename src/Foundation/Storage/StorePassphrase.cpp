#include "Foundation/Storage/StorePassphrase.h"

#include "Engine/Device/DeviceLog.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/Files.h"
#include "Foundation/Storage/SecureRandom.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace QuillmereGames {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Random bytes at or above this bound would favour the first symbols; they are drawn again.
constexpr unsigned unbiasedBound = 256 - 256 % symbols.size();
constexpr int maxDrawRounds = 16;

std::optional<std::string> GeneratePhrase() {
    std::string phrase;
    phrase.reserve(StorePassphrase::GeneratedLength);
    std::array<std::uint8_t, 128> pool{};
    for (int round = 0; round < maxDrawRounds && phrase.size() < StorePassphrase::GeneratedLength; ++round) {
        if (!SecureRandom::Fill(pool)) {
            break;
        }
        for (std::uint8_t byte : pool) {
            if (byte < unbiasedBound && phrase.size() < StorePassphrase::GeneratedLength) {
                phrase.push_back(symbols[byte % symbols.size()]);
            }
        }
    }
    OPENSSL_cleanse(pool.data(), pool.size());
    if (phrase.size() != StorePassphrase::GeneratedLength) {
        OPENSSL_cleanse(phrase.data(), phrase.size());
        return std::nullopt;
    }
    return phrase;
}

// Replaces the settings file as one step (Files::WriteAtomic) and keeps it readable by its owner
// only, whatever mode the replace left.
std::string WriteSettingsFile(const fs::path& target, std::string_view content) {
    const auto written = Engine::Files::WriteAtomic(target, content);
    if (!written) {
        return written.error;
    }
    std::error_code code;
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, code);
    if (code) {
        return "cannot make it readable by its owner only: " + code.message();
    }
    return {};
}

enum class ReadOutcome { Missing, Read, Failed };

ReadOutcome ReadSettings(const fs::path& path, std::string& phrase, std::string& error) {
    std::error_code code;
    const auto status = fs::status(path, code);
    if (status.type() == fs::file_type::not_found) {
        return ReadOutcome::Missing;
    }
    if (code || status.type() != fs::file_type::regular) {
        error = "it is not a readable file";
        return ReadOutcome::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "it cannot be opened";
        return ReadOutcome::Failed;
    }
    std::string text;
    text.resize(StorePassphrase::MaxSettingsFileSize + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        error = "it cannot be read";
        return ReadOutcome::Failed;
    }
    if (text.size() > StorePassphrase::MaxSettingsFileSize) {
        error = "it is too large";
        return ReadOutcome::Failed;
    }
    // Parse errors are not passed on: their text quotes the input, which holds the phrase.
    auto read = Engine::JsonReader::TryParse(text, nullptr, StorePassphrase::MaxSettingsFileSize);
    OPENSSL_cleanse(text.data(), text.size());
    const auto key = std::string(StorePassphrase::SettingsKey);
    if (!read || !read->is_object() || !read->contains(key) || !(*read)[key].is_string() ||
        (*read)[key].get_ref<const std::string&>().empty()) {
        error = fmt::format("it is not a JSON object with a non-empty \"{}\" string", StorePassphrase::SettingsKey);
        return ReadOutcome::Failed;
    }
    auto& settings = *read;
    phrase = settings[key].get<std::string>();
    auto& stored = settings[key].get_ref<std::string&>();
    OPENSSL_cleanse(stored.data(), stored.size());
    return ReadOutcome::Read;
}

StorePassphraseResult Failure(std::string error) {
    Engine::DeviceLog::Error(error);
    return {std::nullopt, std::move(error)};
}

} // namespace

std::string_view ToString(PassphraseSource source) {
    switch (source) {
    case PassphraseSource::Environment:
        return "Environment";
    case PassphraseSource::SettingsFile:
        return "SettingsFile";
    case PassphraseSource::Generated:
        return "Generated";
    }
    return "Unknown";
}

StorePassphrase::StorePassphrase(std::string phrase, PassphraseSource source)
    : phrase_(std::move(phrase)), source_(source) {}

StorePassphrase::~StorePassphrase() {
    Wipe();
}

StorePassphrase::StorePassphrase(const StorePassphrase& other) = default;

StorePassphrase& StorePassphrase::operator=(const StorePassphrase& other) {
    if (this != &other) {
        Wipe();
        phrase_ = other.phrase_;
        source_ = other.source_;
    }
    return *this;
}

StorePassphrase::StorePassphrase(StorePassphrase&& other) noexcept
    : phrase_(std::move(other.phrase_)), source_(other.source_) {
    other.Wipe();
}

StorePassphrase& StorePassphrase::operator=(StorePassphrase&& other) noexcept {
    if (this != &other) {
        Wipe();
        phrase_ = std::move(other.phrase_);
        source_ = other.source_;
        other.Wipe();
    }
    return *this;
}

void StorePassphrase::Wipe() {
    OPENSSL_cleanse(phrase_.data(), phrase_.size());
    phrase_.clear();
}

fs::path StorePassphrase::SettingsPath(const fs::path& dataFolder) {
    return dataFolder / SettingsFileName;
}

StorePassphraseResult StorePassphrase::Load(const fs::path& dataFolder) {
    const char* value = std::getenv(std::string(EnvironmentVariable).c_str());
    return Load(dataFolder, value != nullptr ? std::optional<std::string_view>(value) : std::nullopt);
}

StorePassphraseResult StorePassphrase::Load(const fs::path& dataFolder,
                                            std::optional<std::string_view> environmentValue) {
    if (environmentValue && !environmentValue->empty()) {
        Engine::DeviceLog::Log(fmt::format("Store pass phrase {} taken from {}", Redacted, EnvironmentVariable));
        return {StorePassphrase(std::string(*environmentValue), PassphraseSource::Environment), {}};
    }

    const fs::path path = SettingsPath(dataFolder);
    std::string phrase;
    std::string error;
    switch (ReadSettings(path, phrase, error)) {
    case ReadOutcome::Read:
        Engine::DeviceLog::Log(fmt::format("Store pass phrase {} read from {}", Redacted, path.string()));
        return {StorePassphrase(std::move(phrase), PassphraseSource::SettingsFile), {}};
    case ReadOutcome::Failed:
        // Replacing it would make every existing store unreadable; the owner has to look.
        return Failure(fmt::format("Store settings file {} is kept as it is and not used: {}", path.string(), error));
    case ReadOutcome::Missing:
        break;
    }

    std::error_code code;
    fs::create_directories(dataFolder, code);
    if (code) {
        return Failure(
            fmt::format("Store settings folder {} cannot be created: {}", dataFolder.string(), code.message()));
    }
    auto generated = GeneratePhrase();
    if (!generated) {
        return Failure("Store pass phrase cannot be generated: the secure random source failed");
    }
    nlohmann::json settings = nlohmann::json::object();
    settings[std::string(SettingsKey)] = *generated;
    std::string content = settings.dump(4) + "\n";
    const std::string writeError = WriteSettingsFile(path, content);
    OPENSSL_cleanse(content.data(), content.size());
    OPENSSL_cleanse(settings[std::string(SettingsKey)].get_ref<std::string&>().data(), generated->size());
    if (!writeError.empty()) {
        OPENSSL_cleanse(generated->data(), generated->size());
        return Failure(fmt::format("Store settings file {} cannot be written: {}", path.string(), writeError));
    }
    Engine::DeviceLog::Log(fmt::format("Store pass phrase {} generated and kept in {}", Redacted, path.string()));
    return {StorePassphrase(std::move(*generated), PassphraseSource::Generated), {}};
}

} // namespace QuillmereGames
