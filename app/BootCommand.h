#pragma once

#include "AppOptions.h"

namespace Longshot::App {

/// `longshot boot`: launches the system to its first scene and reports each step on stdout.
/// Returns the process exit status.
int RunBoot(const AppOptions& options);

} // namespace Longshot::App
