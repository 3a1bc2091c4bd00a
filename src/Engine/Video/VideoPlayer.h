#pragma once
// The engine's video player, standing in for a real one: nothing is decoded. A video is a local
// file named by `url` (a plain path; addresses with a scheme are refused). Preparing checks the
// file (it must exist, be a regular file, not be empty and not exceed MaxFileBytes) and completes
// in a later frame, either with the size the process-wide size table names for that path (1280 x
// 720 by default) or with an error message. Playing an unprepared player prepares it first and
// plays when prepared. Every call is recorded on the player. Main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace Engine {

class RenderTexture;

class VideoPlayer final : public Component {
public:
    static constexpr std::uintmax_t MaxFileBytes = 64ull * 1024 * 1024;
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
    /// The record keeps the latest calls, this many at most.
    static constexpr std::size_t RecordCapacity = 1024;

    /// One call on the player, as it is recorded.
    struct Call {
        enum class Kind { Prepare, Play, Pause, Stop, SetTargetTexture };
        Kind kind = Kind::Prepare;
        /// The url at the time of the call.
        std::string url;
    };

    /// Raised when preparation succeeds.
    Event<VideoPlayer*> prepareCompleted;
    /// Raised with the reason when preparation fails.
    Event<VideoPlayer*, const std::string&> errorReceived;

    bool isLooping = false;

    const std::string& Url() const { return url_; }
    /// A new url unprepares the player (and stops it).
    void SetUrl(std::string_view url);

    std::shared_ptr<RenderTexture> TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

    /// Starts checking the file; completes in a later frame. Nothing happens while already
    /// preparing or prepared.
    void Prepare();
    void Play();
    void Pause();
    /// Stops playback and unprepares the player.
    void Stop();

    bool IsPrepared() const { return state_ == State::Prepared || state_ == State::Playing || state_ == State::Paused; }
    bool IsPreparing() const { return state_ == State::Preparing; }
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    /// The prepared video's size; 0 before preparation succeeds.
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// The latest calls on this player, oldest first.
    const std::deque<Call>& Calls() const { return calls_; }

    /// The size the player reports for the video at `path` (after the file check).
    static void SetVideoSize(const std::filesystem::path& path, int width, int height);

protected:
    /// A disabled player stops, as a real one does.
    void OnDisable() override;

private:
    enum class State { Idle, Preparing, Prepared, Playing, Paused };

    void Record(Call::Kind kind);
    void StartPreparing();
    void FinishPreparing(std::uint64_t attempt);
    void Unprepare();

    std::string url_;
    std::shared_ptr<RenderTexture> targetTexture_;
    State state_ = State::Idle;
    bool playWhenPrepared_ = false;
    std::uint64_t attempt_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::deque<Call> calls_;
};

} // namespace Engine
