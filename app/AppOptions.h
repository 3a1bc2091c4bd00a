#pragma once
// The options common to every subcommand of `longshot`.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Longshot::App {

struct AppOptions {
    std::filesystem::path dataDir;
    std::optional<std::uint64_t> seed;
    bool offline = false;
    bool realtime = false;
    bool verbose = false;
};

} // namespace Longshot::App
