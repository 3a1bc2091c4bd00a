#pragma once
// The store service's settings of a release, kept out of the shipped content: the Google Play public
// key that receipts are checked with (Base64 of its DER form, as the Play Console shows it) and
// whether receipts are checked at all. The key comes from the environment variable
// LONGSHOT_PLAY_PUBLIC_KEY when it is set and not empty, else from the untracked settings file
// "purchase-settings.json" in the data folder:
//
//     {"googlePlayPublicKey": "MIIBIjANBgkqh...", "validateReceipts": true}
//
// Both keys are optional; "validateReceipts" is true unless the file says false. A file that exists
// but does not read as such an object is reported (without quoting it) and none of its values is
// used. The key is never written to a log.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmereGames::TradwellModule {

struct PurchaseSettings {
    static constexpr std::string_view FileName = "purchase-settings.json";
    static constexpr std::string_view PublicKeyVariable = "LONGSHOT_PLAY_PUBLIC_KEY";
    static constexpr std::size_t MaxFileSize = 64 * 1024;

    /// The value of an environment variable; none when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    std::optional<std::string> googlePlayPublicKey;
    bool validateReceipts = true;
    /// What could not be read, one line each (no value is quoted).
    std::vector<std::string> problems;

    /// The settings for the data folder, from the process environment.
    static PurchaseSettings Load(const std::filesystem::path& dataFolder);
    static PurchaseSettings Load(const std::filesystem::path& dataFolder, const Environment& environment);
};

} // namespace QuillmereGames::TradwellModule
