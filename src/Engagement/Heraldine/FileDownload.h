#pragma once
// One promotion file brought into the data folder: downloaded over https (the web client's rules:
// https only, redirects included, time limits, a body cap) or copied from the packaged-assets
// folder. The bytes go to a temporary file that is renamed to a fresh GUID name (+ extension)
// directly in the data folder. Only a whole, non-empty answer of 2xx is kept: any other outcome
// leaves no file, and Path() stays empty. Completes on the main thread in a later frame. Main
// thread only.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Core/AsyncOperation.h"

namespace QuillmereGames::HeraldineModule {

class FileDownload final : public Engine::AsyncOperation {
public:
    /// Limits of one download.
    struct Limits {
        std::size_t maxBytes = 0;
        double connectSeconds = 10.0;
        double totalSeconds = 30.0;
    };

    /// Fetches `address` with the header "referer" = "http://" + the application identifier.
    static std::shared_ptr<FileDownload> Fetch(std::string address, std::string extension, Limits limits);
    /// Copies `source` (a file of the packaged-assets folder, checked by the caller).
    static std::shared_ptr<FileDownload> Copy(std::string address, std::filesystem::path source,
                                              std::string extension, Limits limits);

    const std::string& Address() const { return address_; }
    /// The file written; empty when nothing was kept.
    const std::string& Path() const { return path_; }
    /// Why nothing was kept; empty on success.
    const std::string& Error() const { return error_; }

    FileDownload(std::string address, std::string extension);

private:
    void Keep(std::string bytes, std::size_t maxBytes);
    void Fail(std::string reason);

    std::string address_;
    std::string extension_;
    std::string path_;
    std::string error_;
};

} // namespace QuillmereGames::HeraldineModule
