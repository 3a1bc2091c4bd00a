#pragma once
// The game's entries for the debug options panel: three look values of the tuning asset, in the
// category "Game". They read and write the loaded asset in memory (nothing is saved); the camera
// takes them at the next level load. Written values are clamped to the option's range first;
// values that are not numbers are refused. Without the tuning asset reads give 0 and writes do
// nothing. Nothing connects the options to a panel in this build. Main thread only.

#include <string_view>

#include "Foundation/Modules/SingletonBehaviour.h"

namespace Kestrine {

class MySROptions {
public:
    static constexpr std::string_view Category = "Game";

    struct Range {
        float min;
        float max;
    };
    static constexpr Range ScopeSwerveSpeedRange{0.0f, 100.0f};
    static constexpr Range FreelookSwerveSpeedRange{0.0f, 100.0f};
    static constexpr Range SwerveSmoothRange{0.0f, 20.0f};

    static MySROptions& Instance();

    /// LookSensitivity × 100.
    float ScopeSwerveSpeed() const;
    void ScopeSwerveSpeed(float value);
    /// FreeLookSensitivity × 100.
    float FreelookSwerveSpeed() const;
    void FreelookSwerveSpeed(float value);
    /// Smooth.
    float SwerveSmooth() const;
    void SwerveSmooth(float value);

private:
    MySROptions() = default;
};

/// The game scene's holder of the debug options; it does nothing of its own yet.
class GameSROptions : public QuillmereGames::Utilities::SingletonBehaviour<GameSROptions> {
public:
    static constexpr std::string_view ClassName = "GameSROptions";
};

} // namespace Kestrine
