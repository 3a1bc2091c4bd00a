/*
 * Reads, writes, moves, lists and deletes whole files through POSIX calls and std::filesystem,
 * turning file errors into results. Both readers share one template, and the writers funnel into
 * Write, which fills a temporary file, flushes and closes it, and only then gives it the target's
 * name by rename or by link. TempPathFor and TemporaryOwner must agree on the form of temporary
 * names, since the leftover sweep recognises other processes' files by it. StorageFaults is asked
 * before several steps, so that a failure can be forced there.
 */
#include "Engine/Storage/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "Engine/Storage/StorageFaults.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string Describe(std::string_view what, const fs::path& path, int error) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(error));
}

std::string Injected(std::string_view what, const fs::path& path) {
    return fmt::format("{} {}: injected failure", what, path.string());
}

// Reads a whole file through POSIX calls so that a read error is told apart from a missing file.
template <class Buffer>
std::optional<Buffer> ReadWhole(const fs::path& file, std::string* error) {
    // Cleared first, so that an empty result with an empty error means the file does not exist.
    if (error != nullptr) {
        error->clear();
    }
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && error != nullptr) {
            *error = Describe("Cannot open", file, errno);
        }
        return std::nullopt;
    }
    // Zeroed, so that after a failed fstat the S_ISDIR test below is false and the message carries
    // the system's error instead.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int code = errno;
        ::close(fd);
        if (error != nullptr) {
            *error = S_ISDIR(info.st_mode) ? fmt::format("Cannot read {}: it is a folder", file.string())
                                           : Describe("Cannot read", file, code);
        }
        return std::nullopt;
    }
    Buffer bytes;
    // The size from fstat is only a first guess. If it says 100 and 120 bytes arrive, the buffer
    // grows in the loop; if only 80 arrive, the last resize cuts it to 80.
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    char chunk[65536];
    while (true) {
        // Reads until end of file, so a file that grew since fstat is still read whole.
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            int code = errno;
            ::close(fd);
            if (error != nullptr) {
                *error = Describe("Cannot read", file, code);
            }
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        if (filled + static_cast<std::size_t>(got) > bytes.size()) {
            bytes.resize(filled + static_cast<std::size_t>(got));
        }
        std::memcpy(bytes.data() + filled, chunk, static_cast<std::size_t>(got));
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

// Loops because write may take fewer bytes than asked: if 4 of 10 go out, the next round starts 4
// further on with 6 left. An interrupted call is repeated, and an empty buffer succeeds without a
// call.
bool WriteFully(int fd, const char* data, std::size_t size, int& error) {
    while (size > 0) {
        ssize_t put = ::write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Used both to build and to recognise temporary names; a change to the name's form has to reach
// TempPathFor and TemporaryOwner together.
constexpr std::string_view TemporaryMark = ".tmp-";

// For "save.json" in process 4321 the first name is ".save.json.tmp-4321-0". The count keeps
// simultaneous writes of one process apart. The file sits beside its target because rename and
// link do not work across file systems.
fs::path TempPathFor(const fs::path& file) {
    static std::atomic<std::uint64_t> counter{0};
    auto name = fmt::format(".{}{}{}-{}", file.filename().string(), TemporaryMark, ::getpid(), counter.fetch_add(1));
    return file.parent_path() / name;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in a temporary file's name; nullopt when the name is not one.
std::optional<std::string_view> TemporaryOwner(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') {
        return std::nullopt;
    }
    // Searches from the end, as the target's own name may contain the mark. In ".a.tmp-12-3" the
    // mark is at 2, the rest is "12-3" and the owner is "12"; ".tmp-12-3" has its mark at 0 and is
    // rejected.
    const auto mark = name.rfind(TemporaryMark);
    // A target name of at least one character lies between the dot and the mark.
    if (mark == std::string_view::npos || mark < 2) {
        return std::nullopt;
    }
    const std::string_view numbers = name.substr(mark + TemporaryMark.size());
    const auto dash = numbers.find('-');
    if (dash == std::string_view::npos || !AllDigits(numbers.substr(0, dash)) || !AllDigits(numbers.substr(dash + 1))) {
        return std::nullopt;
    }
    return numbers.substr(0, dash);
}

// A failed sync of the folder is not reported as a failure of the replace (see the header).
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder but cannot be
    // opened as it is.
    auto path = folder.empty() ? fs::path(".") : folder;
    if (StorageFaults::ShouldFail(StorageStep::SyncFolder, path)) {
        return;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

FileResult Taken(const fs::path& file) {
    auto result = FileResult::Failed(fmt::format("Cannot create {}: the name is taken", file.string()));
    result.nameTaken = true;
    return result;
}

// How the finished temporary file takes the target's name.
enum class Placing { Replace, CreateOnly };

FileResult Write(const fs::path& file, const char* data, std::size_t size, Placing placing) {
    // A path that ends in a separator, such as "saves/", has no file name to put in place.
    if (file.filename().empty()) {
        return FileResult::Failed(fmt::format("Cannot write {}: not a file name", file.string()));
    }
    auto folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            return FileResult::Failed(fmt::format("Cannot create folder {}: {}", folder.string(), ec.message()));
        }
    }
    auto temp = TempPathFor(file);
    if (StorageFaults::ShouldFail(StorageStep::CreateTemp, file)) {
        return FileResult::Failed(Injected("Cannot create", temp));
    }
    // O_EXCL makes the call fail rather than reuse an existing file. Mode 0600 limits access to
    // the owner, and the target ends up with it too, because rename and link keep the file's mode.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return FileResult::Failed(Describe("Cannot create", temp, errno));
    }
    // Shared exit for failures once the temporary file exists: closes it if still open, removes it
    // and wraps the reason. Callers build the reason from errno in the argument, before close and
    // unlink can overwrite it.
    auto abandon = [&](std::string reason) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temp.c_str());
        return FileResult::Failed(std::move(reason));
    };
    int error = 0;
    if (StorageFaults::ShouldFail(StorageStep::Write, file)) {
        // A write that breaks off half way, as a full disk does.
        WriteFully(fd, data, size / 2, error);
        return abandon(Injected("Cannot write", temp));
    }
    if (!WriteFully(fd, data, size, error)) {
        return abandon(Describe("Cannot write", temp, error));
    }
    if (StorageFaults::ShouldFail(StorageStep::SyncFile, file)) {
        return abandon(Injected("Cannot sync", temp));
    }
    // The contents must reach the disk before the name changes; otherwise a power loss could leave
    // the new name on incomplete data.
    if (::fsync(fd) != 0) {
        return abandon(Describe("Cannot sync", temp, errno));
    }
    int closing = ::close(fd);
    // Cleared even when close failed, so that abandon does not close the same descriptor number
    // twice.
    fd = -1;
    if (closing != 0) {
        return abandon(Describe("Cannot close", temp, errno));
    }
    if (StorageFaults::ShouldFail(StorageStep::Rename, file)) {
        return abandon(Injected("Cannot replace", file));
    }
    if (placing == Placing::Replace) {
        if (::rename(temp.c_str(), file.c_str()) != 0) {
            return abandon(Describe("Cannot replace", file, errno));
        }
    } else {
        // A link, unlike a rename, fails when the name exists.
        if (::link(temp.c_str(), file.c_str()) != 0) {
            // Saved first, as the cleanup in abandon can change errno. Its own result is dropped
            // in favour of the one chosen below.
            int code = errno;
            abandon({});
            return code == EEXIST ? Taken(file) : FileResult::Failed(Describe("Cannot create", file, code));
        }
        ::unlink(temp.c_str());
    }
    // Reached with the data under the target's name; this sync is for the folder entry, which the
    // file's own fsync does not cover.
    SyncFolder(folder);
    return FileResult::Ok();
}

} // namespace

std::optional<std::string> Files::ReadAll(const fs::path& file, std::string* error) {
    return ReadWhole<std::string>(file, error);
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const fs::path& file, std::string* error) {
    return ReadWhole<std::vector<std::uint8_t>>(file, error);
}

FileResult Files::WriteAtomic(const fs::path& file, std::string_view bytes) {
    return Write(file, bytes.data(), bytes.size(), Placing::Replace);
}

FileResult Files::WriteAtomic(const fs::path& file, std::span<const std::uint8_t> bytes) {
    return Write(file, reinterpret_cast<const char*>(bytes.data()), bytes.size(), Placing::Replace);
}

FileResult Files::WriteNew(const fs::path& file, std::string_view bytes) {
    return Write(file, bytes.data(), bytes.size(), Placing::CreateOnly);
}

FileResult Files::MoveNew(const fs::path& from, const fs::path& to) {
    if (StorageFaults::ShouldFail(StorageStep::Rename, to)) {
        return FileResult::Failed(Injected("Cannot move", from));
    }
    // The kernel checks the name and renames in one step, so another process cannot take the name
    // in between as it could after a separate existence test.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        int code = errno;
        if (code == EEXIST) {
            return Taken(to);
        }
        // These two codes mean that the flag or the call is not supported, so the link below is
        // tried; other errors are final.
        if (code != EINVAL && code != ENOSYS) {
            return FileResult::Failed(
                fmt::format("Cannot move {} to {}: {}", from.string(), to.string(), std::strerror(code)));
        }
        // A file system without the no-replace rename: a link fails on a taken name too.
        if (::link(from.c_str(), to.c_str()) != 0) {
            code = errno;
            return code == EEXIST ? Taken(to)
                                  : FileResult::Failed(fmt::format("Cannot move {} to {}: {}", from.string(),
                                                                   to.string(), std::strerror(code)));
        }
        ::unlink(from.c_str());
    }
    SyncFolder(to.parent_path());
    return FileResult::Ok();
}

bool Files::IsTemporaryName(std::string_view name) {
    return TemporaryOwner(name).has_value();
}

LeftoverSweep Files::RemoveLeftoverTemporaries(const fs::path& folder) {
    // The data folder is shallow; anything deeper is not ours to sweep.
    constexpr int maxDepth = 8;
    // Kept as text because TemporaryOwner returns the digits from the name, not a number.
    const std::string self = std::to_string(::getpid());
    LeftoverSweep sweep;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // An error from opening or advancing the walk ends the loop and stays in ec for the check
    // after it. Errors about a single entry go to statusError, so they do not stop the walk.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        // Direct entries have depth 0. A folder found at depth 8 is not entered, though files at
        // that depth are still examined.
        if (it.depth() >= maxDepth) {
            it.disable_recursion_pending();
        }
        std::error_code statusError;
        // is_regular_file follows links, so a link to a regular file passes it and needs the
        // second test to be skipped.
        if (!it->is_regular_file(statusError) || it->is_symlink(statusError)) {
            continue;
        }
        const std::string name = it->path().filename().string();
        const auto owner = TemporaryOwner(name);
        if (!owner || *owner == self) {
            continue;
        }
        if (::unlink(it->path().c_str()) == 0) {
            sweep.removed.push_back(it->path());
        } else if (errno != ENOENT) {
            sweep.errors.push_back(Describe("Cannot remove", it->path(), errno));
        }
    }
    // A missing folder simply has no leftovers, so it gives an empty sweep without an error.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        sweep.errors.push_back(fmt::format("Cannot look through {}: {}", folder.string(), ec.message()));
    }
    return sweep;
}

FileResult Files::Delete(const fs::path& file) {
    std::error_code ec;
    // Looks at the entry itself, not through a link, so a link whose target is gone still exists
    // here and is removed.
    auto status = fs::symlink_status(file, ec);
    if (ec || !fs::exists(status)) {
        return FileResult::Ok();
    }
    // fs::remove would also delete an empty folder, so folders are turned away first.
    if (fs::is_directory(status)) {
        return FileResult::Failed(fmt::format("Cannot delete {}: it is a folder", file.string()));
    }
    fs::remove(file, ec);
    if (ec) {
        return FileResult::Failed(fmt::format("Cannot delete {}: {}", file.string(), ec.message()));
    }
    return FileResult::Ok();
}

FileResult Files::DeleteFolder(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) {
        return FileResult::Failed(fmt::format("Cannot delete {}: {}", folder.string(), ec.message()));
    }
    return FileResult::Ok();
}

FileResult Files::CreateFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // is_directory overwrites ec, so the message uses its error if there is one; a clear ec means
    // that the path exists as something other than a folder.
    if (ec || !fs::is_directory(folder, ec)) {
        return FileResult::Failed(
            fmt::format("Cannot create folder {}: {}", folder.string(), ec ? ec.message() : "a file is in the way"));
    }
    return FileResult::Ok();
}

bool Files::Exists(const fs::path& path) {
    // The overload with an error code answers false on an error instead of throwing; the two
    // checks below work the same way.
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<std::string> Files::List(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return names;
    }
    // A failed increment ends the listing, and the names gathered so far are still sorted and
    // returned. The sort is needed because the iterator promises no order.
    for (const auto end = fs::directory_iterator(); it != end; it.increment(ec)) {
        if (ec) {
            break;
        }
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Engine
