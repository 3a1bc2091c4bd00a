/*
 * Computes MD5 digests as hexadecimal text and turns separator-delimited sheets into maps from key
 * to the texts of each language. The Parse overloads form a chain: the first fetches the module's
 * configuration, the second reads the file, and ParseSheet works on the text alone. A failure in
 * the first two is logged and leaves the output as it was. Nothing is kept between calls, so
 * several sheets can be gathered into one output map, where the first row stored for a key wins.
 */
#include "UI/Localization/DataUtility.h"

#include <array>
#include <vector>

#include <openssl/evp.h>

#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Files.h"
#include "UI/Localization/LanguageConfig.h"
#include "UI/Localization/LanguageFile.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::Localization {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Returns at least one field even for an empty line, which is why ParseSheet may read fields[0]
// unchecked. With ';' as the separator, "a;;b" gives "a", "" and "b", and "a;" gives "a" and "".
// The fields are views into the characters of `line` and must not outlive them.
std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(at + 1);
    }
}

} // namespace

std::string DataUtility::Md5OfBytes(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        return {};
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    // Each byte gives two digits, high half first: 0xAF becomes "af", so the 16 bytes of an MD5
    // become 32 digits.
    for (unsigned int i = 0; i < length; ++i) {
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 0x0F];
    }
    return text;
}

std::string DataUtility::Md5(const std::filesystem::path& absolutePath) {
    auto bytes = Engine::Files::ReadAll(absolutePath);
    if (!bytes) {
        return {};
    }
    return Md5OfBytes(*bytes);
}

void DataUtility::Parse(const std::filesystem::path& path, char seperator, bool onlyActiveLanguages,
                        DataStoreMap& output) {
    auto config = Polyglen::Config();
    if (!config) {
        Engine::DeviceLog::Error("LanguageConfig does not exist.");
        return;
    }
    Parse(path, seperator, onlyActiveLanguages, output, *config);
}

void DataUtility::Parse(const std::filesystem::path& path, char seperator, bool onlyActiveLanguages,
                        DataStoreMap& output, const LanguageConfig& config) {
    std::string error;
    auto sheet = Engine::Files::ReadAll(path, &error);
    if (!sheet) {
        // An empty `error` is taken to mean that there is no such file, so the message is made
        // here.
        Engine::DeviceLog::Error(error.empty() ? "Cannot find the language sheet " + path.string() : error);
        return;
    }
    ParseSheet(*sheet, seperator, onlyActiveLanguages, output, config);
}

void DataUtility::ParseSheet(std::string_view sheet, char seperator, bool onlyActiveLanguages, DataStoreMap& output,
                             const LanguageConfig& config) {
    // Pointers into the configuration's own list, valid while that list is unchanged. With
    // `onlyActiveLanguages`, an inactive language is no candidate, so its column is reported as
    // not valid and skipped.
    std::vector<const Locale*> candidates;
    if (onlyActiveLanguages) {
        candidates = config.ActiveLocales();
    } else {
        for (const auto& locale : config.Locales()) {
            candidates.push_back(&locale);
        }
    }
    if (sheet.substr(0, Utf8Bom.size()) == Utf8Bom) {
        sheet.remove_prefix(Utf8Bom.size());
    }

    // Field index to language code. A header of "Key", "English", "Foo", "German" with codes en
    // and de gives {1: en, 3: de}: the rejected column leaves a gap, and later columns keep their
    // own index.
    std::map<std::size_t, std::string> columns;
    auto mapped = [&](const std::string& code) {
        for (const auto& [index, mappedCode] : columns) {
            if (mappedCode == code) {
                return true;
            }
        }
        return false;
    };

    std::string_view rest = sheet;
    while (!rest.empty()) {
        const std::string_view line = LanguageFile::TakeLine(rest);
        if (line.empty()) {
            continue;
        }
        const auto fields = Split(line, seperator);
        if (columns.empty()) {
            // A header that yields no column leaves the map empty: the next row is a header again.
            for (std::size_t i = 1; i < fields.size(); ++i) {
                const std::string field(fields[i]);
                const Locale* found = nullptr;
                for (const Locale* candidate : candidates) {
                    if (candidate->EnglishName == field) {
                        found = candidate;
                        break;
                    }
                }
                if (found == nullptr) {
                    Engine::DeviceLog::Error(field + " title is not a valid language.");
                } else if (mapped(found->Identifier.Code)) {
                    Engine::DeviceLog::Error(field + " title not unique.");
                } else {
                    columns.emplace(i, found->Identifier.Code);
                }
            }
            continue;
        }
        const std::string key(fields[0]);
        // This also catches keys that `output` held before the call; the row is dropped whole,
        // without merging its texts.
        if (output.contains(key)) {
            Engine::DeviceLog::Error(key + " key not unique.");
            continue;
        }
        std::map<std::string, std::string> texts;
        // A row shorter than the header simply lacks the missing languages, and fields without a
        // mapped column are ignored. An empty field under a mapped column is stored as an empty
        // text.
        for (std::size_t i = 1; i < fields.size(); ++i) {
            if (auto column = columns.find(i); column != columns.end()) {
                texts.emplace(column->second, std::string(fields[i]));
            }
        }
        output.emplace(key, std::move(texts));
    }
}

} // namespace QuillmereGames::Localization
