#include "Engine/Storage/DataFolder.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Storage/SafeName.h"

namespace Engine {

namespace {

struct Refusal {
    std::filesystem::path standIn;
    DataFolder::RefusalHandler refused;
};

struct FolderState {
    std::mutex mutex;
    std::optional<std::filesystem::path> path;
    // Starts at 1 and grows with each SetPath or Reset, even when the folder stays the same. Being
    // atomic, it can be read by Generation without the mutex.
    std::atomic<std::uint64_t> generation{1};
    // Not part of the reset between tests: test support refuses the default for the whole run.
    std::optional<Refusal> refusal;
};

// The default folder or a folder inside it, compared by their normal forms (a trailing separator
// or a "." does not hide it) and, where both exist, by what they are on disk.
bool IsWithinDefault(const std::filesystem::path& folder) {
    auto normal = [](const std::filesystem::path& path) {
        std::error_code ignored;
        auto result = std::filesystem::absolute(path, ignored).lexically_normal();
        // A normalised "/a/b/" has an empty last part; taking its parent gives "/a/b", which
        // equals the form without the separator.
        return result.has_filename() ? result : result.parent_path();
    };
    const auto root = normal(DataFolder::DefaultPath());
    std::error_code ec;
    if (std::filesystem::equivalent(folder, root, ec)) {
        return true;
    }
    const auto candidate = normal(folder);
    // Compares whole path parts, not text: with the root /h/longshot, /h/longshot/x matches all
    // the root's parts and is inside, while /h/longshot2 differs at the last part.
    return std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end()).first == root.end();
}

// The handler runs outside the folder's lock, so that it may look at the folder itself.
void Report(const DataFolder::RefusalHandler& refused, const std::filesystem::path& withheld) {
    if (refused) {
        refused(withheld);
    }
}

FolderState& State() {
    static FolderState state;
    static const bool registered = [] {
        ProcessState::Register("Engine.DataFolder", [] { DataFolder::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

void DataFolder::SetPath(const std::filesystem::path& folder) {
    auto& state = State();
    DataFolder::RefusalHandler refused;
    {
        std::lock_guard lock(state.mutex);
        state.path = folder;
        if (state.refusal && IsWithinDefault(folder)) {
            state.path = state.refusal->standIn;
            // Copied under the lock and called after it. It stays empty when nothing was refused,
            // and Report then does nothing.
            refused = state.refusal->refused;
        }
        state.generation.fetch_add(1);
    }
    Report(refused, folder);
}

std::filesystem::path DataFolder::Path() {
    auto& state = State();
    DataFolder::RefusalHandler refused;
    std::filesystem::path standIn;
    {
        std::lock_guard lock(state.mutex);
        if (state.path) {
            return *state.path;
        }
        if (!state.refusal) {
            // DefaultPath must not take the folder's lock: the mutex is held here and is not
            // recursive.
            return DefaultPath();
        }
        standIn = state.refusal->standIn;
        refused = state.refusal->refused;
    }
    Report(refused, DefaultPath());
    return standIn;
}

std::filesystem::path DataFolder::DefaultPath() {
    // Only an absolute value counts; an empty or relative one falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "longshot";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "longshot";
    }
    return std::filesystem::path("longshot-data");
}

std::uint64_t DataFolder::Generation() {
    return State().generation.load();
}

FileResult DataFolder::EnsureExists() {
    return Files::CreateFolder(Path());
}

std::filesystem::path DataFolder::StreamingAssetsPath() {
    return Assets::ContentRoot() / "StreamingAssets";
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view relative) {
    return JoinInside(Path(), relative);
}

std::optional<std::filesystem::path> DataFolder::ResolveStreamingAsset(std::string_view relative) {
    return JoinInside(StreamingAssetsPath(), relative);
}

void DataFolder::RefuseDefault(std::filesystem::path standIn, RefusalHandler refused) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.refusal = Refusal{std::move(standIn), std::move(refused)};
}

void DataFolder::AllowDefault() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.refusal.reset();
}

void DataFolder::Reset() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.refusal) {
        state.path = state.refusal->standIn;
    } else {
        state.path.reset();
    }
    state.generation.fetch_add(1);
}

} // namespace Engine
