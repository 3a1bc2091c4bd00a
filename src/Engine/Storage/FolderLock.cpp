#include "Engine/Storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

namespace Engine {

FolderLock FolderLock::TryAcquire(const std::filesystem::path& lockFile) {
    FolderLock lock;
    lock.outcome_ = Outcome::Failed;
    // Close-on-exec: a child the holder starts must not keep the claim after the holder ends.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // flock needs no write access: a lock file that is there already serves a read-only folder.
        fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        lock.error_ = fmt::format("Cannot open the lock file {}: {}", lockFile.string(), std::strerror(errno));
        return lock;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            lock.outcome_ = Outcome::Busy;
        } else {
            lock.error_ = fmt::format("Cannot lock {}: {}", lockFile.string(), std::strerror(code));
        }
        return lock;
    }
    lock.fd_ = fd;
    lock.outcome_ = Outcome::Held;
    return lock;
}

FolderLock::~FolderLock() {
    Release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_), error_(std::move(other.error_)) {
    other.outcome_ = Outcome::None;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = other.outcome_;
        error_ = std::move(other.error_);
        other.outcome_ = Outcome::None;
    }
    return *this;
}

void FolderLock::Release() {
    if (fd_ >= 0) {
        // Closing the only descriptor of the open file drops the flock.
        ::close(fd_);
        fd_ = -1;
    }
    if (outcome_ == Outcome::Held) {
        outcome_ = Outcome::None;
    }
}

} // namespace Engine
