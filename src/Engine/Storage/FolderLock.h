#pragma once
// An exclusive claim on a folder between processes, held for the life of the object: an flock on
// a lock file in the folder. The kernel drops the claim when the holder ends, however it ends, so
// a killed process never leaves the folder locked. The lock file itself stays in place: removing
// it would let a newcomer lock a fresh file while a waiter still holds the old one. Two claims in
// one process conflict just as two processes do.

#include <filesystem>
#include <string>

namespace Engine {

class FolderLock {
public:
    enum class Outcome {
        None,   // never claimed, or given up
        Held,   // this object holds the folder
        Busy,   // another holder has it; nothing was changed
        Failed, // the lock file could not be opened or locked; see Error()
    };

    /// Not holding anything.
    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Claims the folder that holds `lockFile` once, without waiting; the lock file is created
    /// when missing (the folder must exist).
    static FolderLock TryAcquire(const std::filesystem::path& lockFile);

    Outcome State() const { return outcome_; }
    bool Held() const { return outcome_ == Outcome::Held; }
    /// Why it failed; empty unless State() is Failed.
    const std::string& Error() const { return error_; }

    /// Gives the claim up now; State() is None afterwards.
    void Release();

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::None;
    std::string error_;
};

} // namespace Engine
