#pragma once
// A sound as the engine knows it: a name and a length in seconds. No samples are kept; sources play
// a clip for its length. Shared by pointer; main thread only.

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AudioClip {
public:
    /// Non-finite or negative lengths count as 0.
    AudioClip(std::string name, float length);
    static std::shared_ptr<AudioClip> Make(std::string name, float length) {
        return std::make_shared<AudioClip>(std::move(name), length);
    }

    /// The clip record at a resource path, {"length": seconds}, named after the path's last part;
    /// null when there is no record or its length is not a number (an error goes to the device log).
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }

private:
    std::string name_;
    float length_ = 0.0f;
};

} // namespace Engine
