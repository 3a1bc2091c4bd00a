/*
 * Brings a file from the web or from a local path into the data folder under a new name. Fetch and
 * Copy both return the download at once and finish it in a completion callback, which ends in Keep
 * or Fail. Either way Complete runs once, after path_ or error_ has been set, so whoever is
 * notified finds the outcome in place.
 */
#include "Engagement/Heraldine/FileDownload.h"

#include <optional>
#include <utility>

#include "Engine/Core/Guid.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Files.h"
#include "Engine/Web/WebRequest.h"

namespace QuillmereGames::HeraldineModule {

namespace {

/// What a copy read: the bytes, or why there are none.
struct Read {
    std::optional<std::string> bytes;
    std::string error;
};

// Checks the size before reading, so an oversized file is never loaded into memory. The error_code
// overload turns a missing or unreadable file into a reason instead of an exception.
Read ReadCapped(const std::filesystem::path& source, std::size_t maxBytes) {
    std::error_code failed;
    const auto size = std::filesystem::file_size(source, failed);
    if (failed) {
        return {std::nullopt, failed.message()};
    }
    if (size > maxBytes) {
        return {std::nullopt, "the file is larger than " + std::to_string(maxBytes) + " bytes"};
    }
    Read read;
    read.bytes = Engine::Files::ReadAll(source, &read.error);
    // No bytes and no error text is reported as a missing file, so a failed read always carries a
    // reason.
    if (!read.bytes && read.error.empty()) {
        read.error = "the file does not exist";
    }
    return read;
}

} // namespace

FileDownload::FileDownload(std::string address, std::string extension)
    : address_(std::move(address)), extension_(std::move(extension)) {}

std::shared_ptr<FileDownload> FileDownload::Fetch(std::string address, std::string extension, Limits limits) {
    // The address is copied here because the request below takes it by move.
    auto download = std::make_shared<FileDownload>(address, std::move(extension));
    Engine::WebRequestOptions options;
    options.connectTimeoutSeconds = limits.connectSeconds;
    options.timeoutSeconds = limits.totalSeconds;
    options.maxBodyBytes = limits.maxBytes;
    options.headers = {{"referer", "http://" + Engine::Device::ApplicationId()}};
    auto request = Engine::WebRequest::Get(std::move(address), std::move(options));
    // The callback holds the shared pointer, so the download outlives a caller that drops its own
    // before the request ends.
    request->OnCompleted([download, maxBytes = limits.maxBytes](Engine::AsyncOperation& operation) {
        const auto& response = static_cast<Engine::WebRequest&>(operation).Response();
        if (!response.Succeeded()) {
            std::string reason(Engine::ToString(response.result));
            // Builds the reason from the parts that exist: a result R with status 404 and error E
            // reads "R 404: E", and with status 0 and no error just "R".
            if (response.statusCode != 0) {
                reason += " " + std::to_string(response.statusCode);
            }
            if (!response.error.empty()) {
                reason += ": " + response.error;
            }
            download->Fail(std::move(reason));
            return;
        }
        download->Keep(response.body, maxBytes);
    });
    return download;
}

std::shared_ptr<FileDownload> FileDownload::Copy(std::string address, std::filesystem::path source,
                                                 std::string extension, Limits limits) {
    auto download = std::make_shared<FileDownload>(std::move(address), std::move(extension));
    // Reading runs as a task; writing the new file is left to Keep, in the completion callback.
    auto read = Engine::Tasks::Run([source = std::move(source), maxBytes = limits.maxBytes] {
        return ReadCapped(source, maxBytes);
    });
    read->OnCompleted([download, read, maxBytes = limits.maxBytes](Engine::AsyncOperation&) {
        // Two failures are told apart: the task itself failed, or it ran and found no bytes to
        // return.
        if (!read->Succeeded()) {
            download->Fail(read->ErrorMessage());
            return;
        }
        Read result = read->Result();
        if (!result.bytes) {
            download->Fail(std::move(result.error));
            return;
        }
        download->Keep(std::move(*result.bytes), maxBytes);
    });
    return download;
}

void FileDownload::Keep(std::string bytes, std::size_t maxBytes) {
    // Empty content counts as a failure, so a completed download with a path never points to an
    // empty file.
    if (bytes.empty()) {
        Fail("the answer is empty");
        return;
    }
    // Repeats the limit on the bytes actually received, since a source file can grow between the
    // size check and the read.
    if (bytes.size() > maxBytes) {
        Fail("the answer is larger than " + std::to_string(maxBytes) + " bytes");
        return;
    }
    // A new GUID for each file keeps downloads of the same address from overwriting each other.
    // The extension is appended as given, so it has to bring its own dot.
    const auto path = Engine::DataFolder::Path() / (Engine::Guid::NewText() + extension_);
    if (const auto written = Engine::Files::WriteAtomic(path, bytes); !written) {
        Fail(written.error);
        return;
    }
    // Set only after the write has succeeded, so a failed write leaves no path behind.
    path_ = path.string();
    Complete();
}

void FileDownload::Fail(std::string reason) {
    error_ = std::move(reason);
    Complete();
}

} // namespace QuillmereGames::HeraldineModule
