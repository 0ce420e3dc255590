#pragma once
// A mixer: a tree of groups under "Master", and named parameters that expose group volumes in
// decibels so that game code can set them without knowing the groups (SetFloat/GetFloat).
// A mixer is designer data shared by whoever routes sources to it or sets its parameters.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer {
public:
    explicit AudioMixer(std::string name = "Mixer");

    const std::string& Name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& Master() const { return groups_.front(); }
    // A new group under `parent` (under Master when none is given).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // The first group of that name, or nullptr.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    // Exposes the volume of `group` under `parameter`. A name already exposed, or a group of
    // another mixer, is refused with an error.
    bool ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
    // Sets an exposed parameter in decibels (clamped to the group range). False, with a warning,
    // for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view parameter, float decibels);
    // The parameter's value in decibels; empty for an unknown name.
    std::optional<float> GetFloat(std::string_view parameter) const;

private:
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;  // Master first
    std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> exposed_;
};

}  // namespace engine
