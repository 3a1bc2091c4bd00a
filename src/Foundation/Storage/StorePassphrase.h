#pragma once
// The pass phrase of the encrypted stores. It is a setting, never part of the source: taken from
// the environment variable "LONGSHOT_STORE_PASSPHRASE" when that is set and not empty, else from
// the settings file "store-settings.json" in the data folder; on the first run, when neither
// exists, a phrase of 100 random ASCII letters and digits is generated and kept in that file
// (created only when no such file exists, readable by the owner only, so that two first runs can
// never leave two phrases). Every build that reads the same stores must see the same phrase, so a
// settings file that exists but cannot be read is an error and is never replaced.
//
// The settings file also says where the phrase came from the first time: a file that holds the
// phrase is its source; a phrase first taken from the environment is recorded there as a salted
// digest only (never the phrase). A later run whose phrase does not match the record (the
// variable set to another phrase, set where the file holds one, or gone where it was recorded) is
// refused with Mismatch: opening the stores with it would make every one of them unreadable.
//
// The phrase is shown nowhere: printing or formatting a StorePassphrase gives "<redacted>", and
// only Reveal() hands out the text, for Encryptor::SetKeyPhrase.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace QuillmereGames {

enum class PassphraseSource { Environment, SettingsFile, Generated };

std::string_view ToString(PassphraseSource source);

struct StorePassphraseResult;

class StorePassphrase {
public:
    static constexpr std::string_view EnvironmentVariable = "LONGSHOT_STORE_PASSPHRASE";
    static constexpr std::string_view SettingsFileName = "store-settings.json";
    static constexpr std::string_view SettingsKey = "passphrase";
    static constexpr std::size_t GeneratedLength = 100;
    static constexpr std::string_view Redacted = "<redacted>";
    /// A settings file larger than this is not a settings file.
    static constexpr std::size_t MaxSettingsFileSize = 64 * 1024;
    /// The keys of the record of a phrase taken from the environment.
    static constexpr std::string_view SourceKey = "source";
    static constexpr std::string_view SaltKey = "salt";
    static constexpr std::string_view DigestKey = "digest";
    /// PBKDF2-HMAC-SHA256 rounds of the recorded digest: ten times the stores' own key
    /// derivation beside it, so the record makes no guess at the phrase cheaper than they do.
    static constexpr int DigestIterations = 10000;
    /// The text of a refusal; {} is where the phrase came from the first time (the variable's
    /// name, or the settings file's).
    static constexpr std::string_view MismatchText =
        "the store pass phrase differs from the one this data folder was written with (from {})";

    /// The phrase for the stores under `dataFolder`, reading the process environment.
    static StorePassphraseResult Load(const std::filesystem::path& dataFolder);
    /// The same with the environment variable's value given (nullopt: not set).
    static StorePassphraseResult Load(const std::filesystem::path& dataFolder,
                                      std::optional<std::string_view> environmentValue);
    static std::filesystem::path SettingsPath(const std::filesystem::path& dataFolder);

    StorePassphrase(std::string phrase, PassphraseSource source);
    ~StorePassphrase();
    StorePassphrase(const StorePassphrase& other);
    StorePassphrase& operator=(const StorePassphrase& other);
    StorePassphrase(StorePassphrase&& other) noexcept;
    StorePassphrase& operator=(StorePassphrase&& other) noexcept;

    const std::string& Reveal() const { return phrase_; }
    PassphraseSource Source() const { return source_; }
    /// Always "<redacted>".
    std::string ToString() const { return std::string(Redacted); }

private:
    void Wipe();

    std::string phrase_;
    PassphraseSource source_;
};

/// Why no phrase was had.
enum class PassphraseFailure {
    None,
    /// The settings file cannot be read or written, or no phrase could be generated.
    Unavailable,
    /// The phrase does not match the one the data folder was first written with.
    Mismatch,
};

struct StorePassphraseResult {
    /// Empty when the phrase could not be had; `error` then says why (never the phrase itself).
    std::optional<StorePassphrase> passphrase;
    std::string error;
    PassphraseFailure failure = PassphraseFailure::None;

    bool Ok() const { return passphrase.has_value(); }
};

inline std::ostream& operator<<(std::ostream& out, const StorePassphrase&) {
    return out << StorePassphrase::Redacted;
}

} // namespace QuillmereGames

template <>
struct fmt::formatter<QuillmereGames::StorePassphrase> : fmt::formatter<std::string_view> {
    template <typename FormatContext>
    auto format(const QuillmereGames::StorePassphrase&, FormatContext& context) const {
        return fmt::formatter<std::string_view>::format(QuillmereGames::StorePassphrase::Redacted, context);
    }
};
