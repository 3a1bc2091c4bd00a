#pragma once

#include <cstdio>
#include <string>

#include "AppOptions.h"

namespace Longshot::App {

/// What one boot came to, read before the runtime was shut down.
struct BootOutcome {
    int exitStatus = 1;
    /// Build index of the active scene when the boot ended; -1 when there was none.
    int activeSceneIndex = -1;
    /// The start-up's aggregate result ("Initialized" or the failure string); empty when it did not end.
    std::string aggregateResult;
    /// Whether the player data had decided the session (first, update or returning).
    bool sessionDecided = false;
    bool firstSession = false;
    bool updated = false;
    std::string previousVersion;
    /// Whether the consent prompt came up (and was answered as the options say).
    bool consentAsked = false;
    /// The stored overall consent answer ("Yes", "No", "Unknown") when the boot ended.
    std::string storedConsent;
};

/// `longshot boot`: runs the launch entries, opens the start-up scene and runs the start-up chain
/// on the driven clock with the simulated services, showing the progress and every step's outcome
/// on `out`, until the game scene is active (exit status 0). A consent prompt that comes up is
/// answered as the player would, by tapping the button `options.consent` names. A chain that
/// cannot run or does not finish gives status 1 with the reason on `err`.
BootOutcome Boot(const AppOptions& options, std::FILE* out, std::FILE* err);

/// The loaded level as the boot and the play report it: "level 1: record 1 "Level/Level 1" on
/// "TerrainDatas/Terrain 1", 3 stations, 10 bullets, started" (a safari level names its safari
/// record and terrain).
std::string LevelStartText();

/// Boot on stdout and stderr; returns the process exit status.
int RunBoot(const AppOptions& options);

} // namespace Longshot::App
