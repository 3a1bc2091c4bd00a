#include "Engine/Storage/DataFolder.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Storage/SafeName.h"

namespace Engine {

namespace {

struct FolderState {
    std::mutex mutex;
    std::optional<std::filesystem::path> path;
    std::atomic<std::uint64_t> generation{1};
};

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
    std::lock_guard lock(state.mutex);
    state.path = folder;
    state.generation.fetch_add(1);
}

std::filesystem::path DataFolder::Path() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.path ? *state.path : DefaultPath();
}

std::filesystem::path DataFolder::DefaultPath() {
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

void DataFolder::Reset() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.path.reset();
    state.generation.fetch_add(1);
}

} // namespace Engine
