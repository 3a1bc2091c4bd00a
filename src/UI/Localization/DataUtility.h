#pragma once
// Helpers for preparing localization content: the digest that identifies a shipped language file
// and the reader of language sheets, the tab-separated tables the data stores are imported from.
//
// A sheet's first row is its header: field 0 is the key column's title, every further field the
// English name of a language. Each later row is one key: field 0 the key, field i the text in the
// language of header column i. Fields are split at one separator character, without quoting or
// escapes; empty fields are kept. Problems go to the device log as errors and skip the offending
// column or row.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace QuillmereGames::Localization {

class LanguageConfig;

/// Key -> language code -> text.
using DataStoreMap = std::map<std::string, std::map<std::string, std::string>, std::less<>>;

class DataUtility {
public:
    /// MD5 of the file's bytes as 32 lowercase hexadecimal digits; empty when the file does not
    /// exist or cannot be read.
    static std::string Md5(const std::filesystem::path& absolutePath);
    /// MD5 of `bytes` as 32 lowercase hexadecimal digits.
    static std::string Md5OfBytes(std::string_view bytes);

    /// Reads the sheet at `path` into `output`, with the languages of the module's configuration
    /// (only its active ones when `onlyActiveLanguages`). Keys `output` holds already are reported
    /// and skipped.
    static void Parse(const std::filesystem::path& path, char seperator, bool onlyActiveLanguages,
                      DataStoreMap& output);
    /// The same with a given configuration.
    static void Parse(const std::filesystem::path& path, char seperator, bool onlyActiveLanguages, DataStoreMap& output,
                      const LanguageConfig& config);
    /// The same for the sheet's text.
    static void ParseSheet(std::string_view sheet, char seperator, bool onlyActiveLanguages, DataStoreMap& output,
                           const LanguageConfig& config);
};

} // namespace QuillmereGames::Localization
