#pragma once
// Errors of the command that are not the command line's fault.

#include <stdexcept>

namespace Longshot::App {

/// The environment (the data folder, the file system) keeps the command from running: exit status 1,
/// where bad input on the command line gives 2.
struct EnvironmentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace Longshot::App
