/*
 * Settles which pass phrase the stores of a data folder go by and records that choice on the first
 * run. Load drives it: ReadSettings sorts the settings file into one of four outcomes, and Load
 * then returns a phrase, refuses, or, only when the file is missing, has FirstSettings build the
 * content and CreateSettingsFile write it. Several steps wipe a copy of the phrase with
 * OPENSSL_cleanse once it has served, so their order matters.
 */
#include "Foundation/Storage/StorePassphrase.h"

#include "Engine/Device/DeviceLog.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/Files.h"
#include "Foundation/Storage/SecureRandom.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>

namespace QuillmereGames {

namespace {

namespace fs = std::filesystem;

// One random byte picks one symbol, and the bound below follows from the size of this set. With 62
// symbols, 256 % 62 is 8 and the bound is 248: byte 247 gives index 61, the '9', while byte 248 is
// drawn again.
constexpr std::string_view symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Random bytes at or above this bound would favour the first symbols; they are drawn again.
constexpr unsigned unbiasedBound = 256 - 256 % symbols.size();
// Makes the drawing end even if the source keeps giving unusable bytes. On average 124 of a pool's
// 128 bytes pass the bound, so one round nearly always yields the 100 symbols.
constexpr int maxDrawRounds = 16;

// Turns each usable random byte into one symbol until the phrase is complete. A failing source or
// too few usable bytes ends in nullopt, never in a shorter phrase.
std::optional<std::string> GeneratePhrase() {
    std::string phrase;
    // Reserved in full so that push_back does not reallocate and leave part of the phrase in freed
    // memory.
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

using Block = std::array<std::uint8_t, 32>;

std::string Hex(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

// Takes lower-case digits only, as Hex writes them; an upper-case 'A' gives -1 like any other
// character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The reverse of Hex. Accepts exactly 64 digits for the 32 bytes and refuses the whole text on a
// wrong length or one bad digit. The pair "a7" gives 10 * 16 + 7 = 167.
std::optional<Block> FromHex(std::string_view text) {
    Block block{};
    if (text.size() != block.size() * 2) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < block.size(); ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        block[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return block;
}

// Derives the digest that stands for the phrase in the settings file. FirstSettings and Load must
// both use it with the same salt: a changed iteration count or hash would turn each digest already
// recorded into a mismatch. The size is checked first because the library takes it as an int.
std::optional<Block> DigestOf(std::string_view phrase, const Block& salt) {
    Block digest{};
    if (phrase.size() > static_cast<std::size_t>(INT_MAX) ||
        PKCS5_PBKDF2_HMAC(phrase.data(), static_cast<int>(phrase.size()), salt.data(), static_cast<int>(salt.size()),
                          StorePassphrase::DigestIterations, EVP_sha256(), static_cast<int>(digest.size()),
                          digest.data()) != 1) {
        return std::nullopt;
    }
    return digest;
}

// The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both sides.
bool SamePhrase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Creates the settings file only where none exists (Files::WriteNew), readable by its owner only,
// whatever mode the link left.
Engine::FileResult CreateSettingsFile(const fs::path& target, std::string_view content) {
    auto created = Engine::Files::WriteNew(target, content);
    // Passed back unchanged, since Load reads nameTaken from it to tell a lost race from a real
    // failure.
    if (!created) {
        return created;
    }
    std::error_code code;
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, code);
    if (code) {
        return Engine::FileResult::Failed("cannot make it readable by its owner only: " + code.message());
    }
    return created;
}

// Only Missing lets Load create a file. Failed covers a file that exists but cannot be used, which
// must stay as it is.
enum class ReadOutcome { Missing, Phrase, EnvironmentRecord, Failed };

// What ReadSettings found: phrase belongs to Phrase, salt and digest to EnvironmentRecord, error
// to Failed. Copying is disabled so that the phrase is not duplicated by accident.
struct Settings {
    ReadOutcome outcome = ReadOutcome::Missing;
    std::string phrase;
    Block salt{};
    Block digest{};
    std::string error;

    Settings() = default;
    ~Settings() { OPENSSL_cleanse(phrase.data(), phrase.size()); }
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
};

// False for a missing key, another type and an empty string alike, so after a true result get_ref
// to a string on that key cannot throw.
bool IsNonEmptyString(const nlohmann::json& settings, std::string_view key) {
    const auto found = settings.find(std::string(key));
    return found != settings.end() && found->is_string() && !found->get_ref<const std::string&>().empty();
}

void ReadSettings(const fs::path& path, Settings& out) {
    std::error_code code;
    const auto status = fs::status(path, code);
    // Tested before the error code, because status may set the code too when the file does not
    // exist, and a first run must not count as a failure.
    if (status.type() == fs::file_type::not_found) {
        out.outcome = ReadOutcome::Missing;
        return;
    }
    // From here on an early return means Failed unless the outcome is set again, so those branches
    // only supply the error text.
    out.outcome = ReadOutcome::Failed;
    if (code || status.type() != fs::file_type::regular) {
        out.error = "it is not a readable file";
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.error = "it cannot be opened";
        return;
    }
    std::string text;
    // Asks for one byte more than allowed, so an oversized file shows without a size query: 65536
    // bytes pass, 65537 are refused below. A shorter file ends the read with the eof and fail bits
    // set, which is why only bad() counts as an error.
    text.resize(StorePassphrase::MaxSettingsFileSize + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        out.error = "it cannot be read";
        return;
    }
    if (text.size() > StorePassphrase::MaxSettingsFileSize) {
        out.error = "it is too large";
        return;
    }
    // Parse errors are not passed on: their text quotes the input, which holds the phrase.
    auto read = Engine::JsonReader::TryParse(text, nullptr, StorePassphrase::MaxSettingsFileSize);
    // Wiped ahead of the checks below, so that none of their returns leaves the raw text behind.
    OPENSSL_cleanse(text.data(), text.size());
    if (!read || !read->is_object()) {
        out.error = "it is not a JSON object";
        return;
    }
    auto& settings = *read;
    const auto phraseKey = std::string(StorePassphrase::SettingsKey);
    // A phrase in the file wins over a record beside it; source, salt and digest are then not
    // looked at.
    if (IsNonEmptyString(settings, StorePassphrase::SettingsKey)) {
        auto& stored = settings[phraseKey].get_ref<std::string&>();
        out.phrase = stored;
        OPENSSL_cleanse(stored.data(), stored.size());
        out.outcome = ReadOutcome::Phrase;
        return;
    }
    if (settings.contains(phraseKey) && settings[phraseKey].is_string()) {
        // An empty phrase string is cleansed like any other before the object goes.
        auto& stored = settings[phraseKey].get_ref<std::string&>();
        OPENSSL_cleanse(stored.data(), stored.size());
    }
    const auto source = settings.find(std::string(StorePassphrase::SourceKey));
    if (source != settings.end() && source->is_string() &&
        source->get_ref<const std::string&>() == StorePassphrase::EnvironmentVariable &&
        IsNonEmptyString(settings, StorePassphrase::SaltKey) &&
        IsNonEmptyString(settings, StorePassphrase::DigestKey)) {
        const auto salt = FromHex(settings[std::string(StorePassphrase::SaltKey)].get_ref<const std::string&>());
        const auto digest = FromHex(settings[std::string(StorePassphrase::DigestKey)].get_ref<const std::string&>());
        // Damaged hex falls through to the error below and stays Failed. Reporting Missing instead
        // would send Load down the first-run path.
        if (salt && digest) {
            out.salt = *salt;
            out.digest = *digest;
            out.outcome = ReadOutcome::EnvironmentRecord;
            return;
        }
    }
    out.error = fmt::format("it holds neither a non-empty \"{}\" string nor the record of a phrase from {}",
                            StorePassphrase::SettingsKey, StorePassphrase::EnvironmentVariable);
}

// The text goes both to the log and to the caller, so it must never contain the phrase.
StorePassphraseResult Failure(std::string error) {
    Engine::DeviceLog::Error(error);
    return {std::nullopt, std::move(error), PassphraseFailure::Unavailable};
}

// The argument names where the phrase came from the first time, not where the refused one came
// from.
StorePassphraseResult Mismatch(std::string_view recordedSource) {
    std::string error = fmt::format(fmt::runtime(StorePassphrase::MismatchText), recordedSource);
    Engine::DeviceLog::Error(error);
    return {std::nullopt, std::move(error), PassphraseFailure::Mismatch};
}

// The settings file's text for a first run: the generated phrase itself, or the record of the
// environment's phrase (a fresh salt and the digest); nullopt when the random source fails.
std::optional<std::string> FirstSettings(std::optional<std::string_view> environmentPhrase, std::string& generated) {
    nlohmann::json settings = nlohmann::json::object();
    if (environmentPhrase) {
        // A fresh salt makes the same phrase give different digests in different data folders.
        Block salt{};
        if (!SecureRandom::Fill(salt)) {
            return std::nullopt;
        }
        const auto digest = DigestOf(*environmentPhrase, salt);
        if (!digest) {
            return std::nullopt;
        }
        settings[std::string(StorePassphrase::SourceKey)] = StorePassphrase::EnvironmentVariable;
        settings[std::string(StorePassphrase::SaltKey)] = Hex(salt);
        settings[std::string(StorePassphrase::DigestKey)] = Hex(*digest);
        return settings.dump(4) + "\n";
    }
    auto phrase = GeneratePhrase();
    if (!phrase) {
        return std::nullopt;
    }
    generated = std::move(*phrase);
    settings[std::string(StorePassphrase::SettingsKey)] = generated;
    std::string content = settings.dump(4) + "\n";
    // Wiped only after dump, which still needs the value. The returned text holds the phrase as
    // well, and Load wipes that once the write is done.
    OPENSSL_cleanse(settings[std::string(StorePassphrase::SettingsKey)].get_ref<std::string&>().data(),
                    generated.size());
    return content;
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
    // Without this test a self-assignment would wipe the phrase before copying it.
    if (this != &other) {
        Wipe();
        phrase_ = other.phrase_;
        source_ = other.source_;
    }
    return *this;
}

StorePassphrase::StorePassphrase(StorePassphrase&& other) noexcept
    : phrase_(std::move(other.phrase_)), source_(other.source_) {
    // A moved-from string has unspecified content, so the source is emptied explicitly.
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

// The wipe must come before clear, which sets the size to 0 and would leave no bytes for it to
// cover.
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

// Lets the settings file decide. Without one, the given phrase is recorded as a digest or a new
// phrase is generated; with one, a given phrase must agree with it. A variable set to "abc" beside
// a file that holds "abd" gives Mismatch, while the same file without the variable simply gives
// "abd".
StorePassphraseResult StorePassphrase::Load(const fs::path& dataFolder,
                                            std::optional<std::string_view> environmentValue) {
    // An empty variable counts as unset, so it neither clashes with the file nor becomes the
    // phrase.
    const std::optional<std::string_view> environment =
        environmentValue && !environmentValue->empty() ? environmentValue : std::nullopt;
    const fs::path path = SettingsPath(dataFolder);
    // Dereferences environment, so it may be called only where that is set.
    const auto fromEnvironment = [&] {
        Engine::DeviceLog::Log(fmt::format("Store pass phrase {} taken from {}", Redacted, EnvironmentVariable));
        return StorePassphraseResult{StorePassphrase(std::string(*environment), PassphraseSource::Environment), {}};
    };

    // A first run that loses the race for the settings file to another one reads the winner's
    // file in the next round and goes by it.
    constexpr int rounds = 2;
    for (int round = 0; round < rounds; ++round) {
        Settings settings;
        ReadSettings(path, settings);
        switch (settings.outcome) {
        case ReadOutcome::Failed:
            // Replacing it would make every existing store unreadable; the owner has to look.
            return Failure(
                fmt::format("Store settings file {} is kept as it is and not used: {}", path.string(), settings.error));
        case ReadOutcome::Phrase:
            if (environment) {
                if (!SamePhrase(*environment, settings.phrase)) {
                    return Mismatch(SettingsFileName);
                }
                return fromEnvironment();
            }
            Engine::DeviceLog::Log(fmt::format("Store pass phrase {} read from {}", Redacted, path.string()));
            return {StorePassphrase(std::move(settings.phrase), PassphraseSource::SettingsFile), {}};
        case ReadOutcome::EnvironmentRecord: {
            // A digest cannot be turned back into a phrase, so without the variable there is
            // nothing to return.
            if (!environment) {
                return Mismatch(EnvironmentVariable);
            }
            const auto digest = DigestOf(*environment, settings.salt);
            if (!digest) {
                return Failure("Store pass phrase cannot be checked: the digest failed");
            }
            if (CRYPTO_memcmp(digest->data(), settings.digest.data(), digest->size()) != 0) {
                return Mismatch(EnvironmentVariable);
            }
            return fromEnvironment();
        }
        case ReadOutcome::Missing:
            break;
        }

        std::error_code code;
        fs::create_directories(dataFolder, code);
        if (code) {
            return Failure(
                fmt::format("Store settings folder {} cannot be created: {}", dataFolder.string(), code.message()));
        }
        std::string generated;
        auto content = FirstSettings(environment, generated);
        if (!content) {
            return Failure(environment
                               ? "Store pass phrase cannot be recorded: the secure random source or the digest failed"
                               : "Store pass phrase cannot be generated: the secure random source failed");
        }
        const auto created = CreateSettingsFile(path, *content);
        OPENSSL_cleanse(content->data(), content->size());
        if (!created) {
            // A phrase whose file was not created must not be used: a later run could not find it
            // again.
            OPENSSL_cleanse(generated.data(), generated.size());
        }
        if (created.nameTaken) {
            continue;
        }
        if (!created) {
            return Failure(fmt::format("Store settings file {} cannot be written: {}", path.string(), created.error));
        }
        if (environment) {
            Engine::DeviceLog::Log(
                fmt::format("Store pass phrase source {} recorded in {}", EnvironmentVariable, path.string()));
            return fromEnvironment();
        }
        Engine::DeviceLog::Log(fmt::format("Store pass phrase {} generated and kept in {}", Redacted, path.string()));
        // Only the run that created the file reports Generated; later runs read the same phrase as
        // SettingsFile.
        return {StorePassphrase(std::move(generated), PassphraseSource::Generated), {}};
    }
    // Reached when the file was missing at both reads and its name was nevertheless taken at both
    // writes.
    return Failure(
        fmt::format("Store settings file {} could not be settled: another run keeps changing it", path.string()));
}

} // namespace QuillmereGames
