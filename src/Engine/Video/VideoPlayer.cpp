/*
 * Simulates a player as a small state machine around a file check. Prepare and Play move an idle
 * player to Preparing and queue FinishPreparing on the main thread dispatcher; that checks the
 * file, fills in the size and moves on to Prepared, or to Playing when Play was asked for. Stop, a
 * new url and disabling return to Idle through Unprepare, which raises the attempt number so that
 * work queued earlier is ignored. The size table is shared by all players.
 */
#include "Engine/Video/VideoPlayer.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "Engine/Core/Handle.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Rendering/RenderTexture.h"

namespace Engine {

namespace {

std::map<std::string, std::pair<int, int>>& SizeTable() {
    static std::map<std::string, std::pair<int, int>> table;
    // The static makes the registration happen once, on first use of the table.
    static const bool registered = [] {
        ProcessState::Register("Engine.VideoPlayer", [] { SizeTable().clear(); });
        return true;
    }();
    (void)registered;
    return table;
}

std::string TableKey(const std::filesystem::path& path) {
    // Only the text is normalised, the disk is not consulted: "clips/./a.mp4" and
    // "clips/x/../a.mp4" share the key "clips/a.mp4", but a relative and an absolute path to one
    // file stay different keys.
    return path.lexically_normal().string();
}

// A url is a plain local path: the stand-in has no network and no other kind of source, and a
// path with control characters or a scheme is a fault of whoever built it.
std::string CheckUrl(const std::string& url) {
    if (url.empty()) {
        return "No video url is set";
    }
    for (const char c : url) {
        // Without the cast, bytes of non-ASCII names could be negative where char is signed and
        // would count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return "Video url holds a control character";
        }
    }
    if (url.find("://") != std::string::npos) {
        return fmt::format("Video url is not a local file: {}", url);
    }
    return {};
}

// The file check of a preparation; empty when the file can be played.
std::string CheckFile(const std::string& url) {
    if (std::string fault = CheckUrl(url); !fault.empty()) {
        return fault;
    }
    std::error_code code;
    // The overloads taking an error code report failures through it instead of throwing, so a bad
    // path ends as an error message.
    const auto status = std::filesystem::status(url, code);
    if (code || !std::filesystem::exists(status)) {
        return fmt::format("Video file {} does not exist", url);
    }
    if (!std::filesystem::is_regular_file(status)) {
        return fmt::format("Video file {} is not a file", url);
    }
    const auto size = std::filesystem::file_size(url, code);
    if (code) {
        return fmt::format("Video file {} cannot be read: {}", url, code.message());
    }
    if (size == 0) {
        return fmt::format("Video file {} is empty", url);
    }
    if (size > VideoPlayer::MaxFileBytes) {
        return fmt::format("Video file {} is {} bytes, more than {}", url, size, VideoPlayer::MaxFileBytes);
    }
    return {};
}

} // namespace

void VideoPlayer::SetVideoSize(const std::filesystem::path& path, int width, int height) {
    // Each side is at least 1, because 0 is what an unprepared player reports.
    SizeTable()[TableKey(path)] = {std::max(width, 1), std::max(height, 1)};
}

void VideoPlayer::SetUrl(std::string_view url) {
    if (url == url_) {
        return;
    }
    // A preparation under way for the old url must not complete with the new one. Setting the same
    // url returned above and leaves playback alone.
    Unprepare();
    url_ = std::string(url);
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    targetTexture_ = std::move(texture);
    Record(Call::Kind::SetTargetTexture);
    if (IsPlaying() && targetTexture_) {
        // Play creates the texture only when playback starts, so one swapped in during playback
        // has to be created here.
        targetTexture_->Create();
    }
}

void VideoPlayer::Prepare() {
    Record(Call::Kind::Prepare);
    StartPreparing();
}

void VideoPlayer::Play() {
    Record(Call::Kind::Play);
    if (IsPrepared()) {
        state_ = State::Playing;
        if (targetTexture_) {
            targetTexture_->Create();
        }
        return;
    }
    // Set before StartPreparing, which does nothing if a preparation is already running; the flag
    // alone then makes that attempt play when it completes.
    playWhenPrepared_ = true;
    StartPreparing();
}

void VideoPlayer::Pause() {
    Record(Call::Kind::Pause);
    if (state_ == State::Playing) {
        state_ = State::Paused;
    }
}

void VideoPlayer::Stop() {
    Record(Call::Kind::Stop);
    Unprepare();
}

void VideoPlayer::OnDisable() {
    // Bypasses Stop, so the record holds no call that nobody made.
    Unprepare();
}

void VideoPlayer::Record(Call::Kind kind) {
    if (calls_.size() == RecordCapacity) {
        calls_.pop_front();
    }
    calls_.push_back(Call{kind, url_});
}

void VideoPlayer::StartPreparing() {
    if (state_ != State::Idle) {
        return;
    }
    state_ = State::Preparing;
    // The number tells attempts apart where the state cannot: Prepare takes 1, Stop raises it to
    // 2, a second Prepare takes 3. The action queued with 1 then finds the state Preparing but is
    // dropped, as 1 is not 3.
    const std::uint64_t attempt = ++attempt_;
    // Preparation completes in a later frame, as a real player's does; a player destroyed or
    // stopped by then hears nothing.
    MainThreadDispatcher::Enqueue([self = Handle<VideoPlayer>(this), attempt] {
        if (VideoPlayer* player = self.Get(); player != nullptr && !player->IsPendingDestroy()) {
            player->FinishPreparing(attempt);
        }
    });
}

void VideoPlayer::FinishPreparing(std::uint64_t attempt) {
    if (attempt != attempt_ || state_ != State::Preparing) {
        return;
    }
    if (std::string fault = CheckFile(url_); !fault.empty()) {
        // The state is settled before the event, so a handler may set another url or prepare
        // again; nothing is written after it.
        state_ = State::Idle;
        playWhenPrepared_ = false;
        errorReceived.Raise(this, fault);
        return;
    }
    const auto& table = SizeTable();
    const auto size = table.find(TableKey(url_));
    // The size is in place before prepareCompleted is raised, so handlers can read it.
    width_ = size == table.end() ? DefaultWidth : size->second.first;
    height_ = size == table.end() ? DefaultHeight : size->second.second;
    state_ = State::Prepared;
    // Taken and cleared before the handlers run, so the wish to play does not outlive this
    // attempt.
    const bool play = std::exchange(playWhenPrepared_, false);
    prepareCompleted.Raise(this);
    // A handler may have played, stopped or pointed the player elsewhere meanwhile.
    if (play && state_ == State::Prepared) {
        state_ = State::Playing;
        if (targetTexture_) {
            targetTexture_->Create();
        }
    }
}

void VideoPlayer::Unprepare() {
    ++attempt_;
    state_ = State::Idle;
    playWhenPrepared_ = false;
    width_ = 0;
    height_ = 0;
}

} // namespace Engine
