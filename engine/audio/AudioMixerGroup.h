#pragma once
// One group of a mixer: a volume in decibels applied to every source routed to it and to its
// child groups. Groups are made by their AudioMixer and shared with the sources that route to them.
#include <memory>
#include <string>

namespace engine {

// A group's volume range. The bottom of the range is silence, not merely quiet.
inline constexpr float kMinDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// Linear gain of a level in decibels: 0 dB is 1, -6 dB about 0.5, kMinDecibels and below 0.
float DecibelsToGain(float decibels);

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), parent_(std::move(parent)) {}

    const std::string& Name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& Parent() const { return parent_; }

    float VolumeDb() const { return volumeDb_; }
    // Clamped to [kMinDecibels, kMaxDecibels]; a value that is not a number is refused (logged).
    void SetVolumeDb(float decibels);

    // The linear gain of this group and every group above it.
    float Gain() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0.0f;
};

}  // namespace engine
