#pragma once
// Names that come from data (store ids, language codes, remote values) are checked here before
// they become paths, so that no value can reach outside the folder it is meant for.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

/// One path component: not empty, not "." or "..", no '/', '\\' or NUL. A name that passes can
/// only ever name an entry directly inside the folder it is joined to.
bool IsSafeFileName(std::string_view name);

/// A relative path of safe file names separated by single '/' ("Languages/en.txt"); no leading,
/// trailing or doubled separator.
bool IsSafeRelativePath(std::string_view relative);

/// `folder` / `relative` when `relative` is a safe relative path whose result stays inside
/// `folder`; empty otherwise.
std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& folder, std::string_view relative);

} // namespace Engine
