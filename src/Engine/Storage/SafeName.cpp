#include "Engine/Storage/SafeName.h"

#include <string>

namespace Engine {

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool IsSafeRelativePath(std::string_view relative) {
    if (relative.empty()) {
        return false;
    }
    // Each part between separators must be a safe name; an empty part (leading, trailing or
    // doubled '/') is refused with the rest. The number of parts is bounded by the length.
    std::size_t start = 0;
    while (true) {
        auto end = relative.find('/', start);
        auto part = relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!IsSafeFileName(part)) {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& folder, std::string_view relative) {
    if (!IsSafeRelativePath(relative)) {
        return std::nullopt;
    }
    auto base = folder.lexically_normal();
    auto joined = (base / std::filesystem::path(std::string(relative))).lexically_normal();
    // The parts are already safe; this guards against a folder path whose own form would let the
    // result climb out (a folder given as "a/.." and the like).
    auto inside = joined.lexically_relative(base);
    if (inside.empty() || inside.is_absolute() || *inside.begin() == "..") {
        return std::nullopt;
    }
    return joined;
}

} // namespace Engine
