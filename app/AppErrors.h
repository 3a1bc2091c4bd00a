#pragma once
// Failures of what `longshot` runs on rather than of what it was told: the data folder in use by
// another run, a folder it cannot use. main() reports them as "longshot: <what>" with exit
// status 1; bad input keeps status 2.

#include <stdexcept>

namespace Longshot::App {

struct EnvironmentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace Longshot::App
