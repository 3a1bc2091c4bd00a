#include "Foundation/Storage/CofferlyUtils.h"

#include "Engine/Core/Tasks.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/SafeName.h"
#include "Foundation/Storage/Base64.h"
#include "Foundation/Storage/BinaryRecordReader.h"
#include "Foundation/Storage/BinaryRecordWriter.h"
#include "Foundation/Storage/Encryptor.h"
#include "Foundation/Storage/StorePassphrase.h"

#include <fmt/format.h>

#include <filesystem>

namespace QuillmereGames {

namespace {

bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

CofferlyDecodeResult Failed(std::string reason) {
    return {StoredMap{}, std::move(reason)};
}

} // namespace

bool CofferlyUtils::IsValidFileId(std::string_view id) {
    if (id.empty() || id.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : id) {
        if (!IsIdCharacter(c)) {
            return false;
        }
    }
    return Engine::IsSafeFileName(id);
}

std::string CofferlyUtils::GetPersistentPath(std::string_view filename) {
    if (!IsValidFileId(filename)) {
        throw std::invalid_argument(fmt::format(
            "\"{}\" cannot name a store file: use letters, digits, '.', '_' and '-' only, without \"..\"", filename));
    }
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    return fmt::format("{0}{1}{2}.cofferly", Engine::DataFolder::Path().string(), separator, filename);
}

std::vector<std::uint8_t> CofferlyUtils::ReadFromDisk(const std::string& path) {
    std::string error;
    auto bytes = Engine::Files::ReadAllBytes(path, &error);
    if (!error.empty()) {
        throw std::runtime_error(error);
    }
    return bytes.has_value() ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

std::shared_ptr<Engine::AsyncResult<std::vector<std::uint8_t>>> CofferlyUtils::ReadFromDiskAsync(std::string path) {
    return Engine::Tasks::Run([path = std::move(path)] { return ReadFromDisk(path); });
}

std::vector<std::uint8_t> CofferlyUtils::SerializeMap(const StoredMap& map) {
    auto written = BinaryRecordWriter::Write(map);
    if (!written) {
        throw CofferlySerializationError(written.Message());
    }
    return std::move(written).Value();
}

StoredMap CofferlyUtils::DeserializeMap(std::span<const std::uint8_t> bytes) {
    auto read = BinaryRecordReader::Read(bytes);
    if (!read) {
        throw CofferlySerializationError(read.Message());
    }
    return std::move(read).Value();
}

bool CofferlyUtils::EnsureKeyPhrase() {
    if (Encryptor::HasKeyPhrase()) {
        return true;
    }
    // Load writes its own line on failure; the phrase itself is never logged.
    auto loaded = StorePassphrase::Load(Engine::DataFolder::Path());
    if (!loaded.Ok()) {
        return false;
    }
    Encryptor::SetKeyPhrase(loaded.passphrase->Reveal());
    return true;
}

CofferlyDecodeResult CofferlyUtils::Decode(std::span<const std::uint8_t> storedForm) {
    auto plain = Encryptor::Decrypt(storedForm);
    if (!plain) {
        return Failed(std::string(plain.Message()));
    }
    auto read = BinaryRecordReader::Read(plain.Value());
    if (!read) {
        return Failed(read.Message());
    }
    return {std::move(read).Value(), {}};
}

CofferlyDecodeResult CofferlyUtils::Decode(std::string_view storedText) {
    const auto storedForm = Base64::Decode(storedText);
    if (!storedForm) {
        return Failed(std::string(storedForm.Message()));
    }
    return Decode(std::span<const std::uint8_t>(storedForm.Value()));
}

} // namespace QuillmereGames
