/*
 * Holds a flat list of groups, linked to each other by parent, and a map from parameter names to
 * those groups. The constructor puts Master in first, and AddGroup and ExposeVolume accept only
 * groups found in the list, so neither ties in a group of another mixer. SetFloat and GetFloat
 * reach a group's volume through the map alone.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // Master() returns the front of the list, so this group must exist from the start and stay
    // first.
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    if (!parent || std::find(groups_.begin(), groups_.end(), parent) == groups_.end()) {
        if (parent)
            Log::Error(
                Str("AudioMixer '", name_, "': group '", name, "' put under Master: its parent is not ours"));
        parent = Master();
    }
    groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent)));
    return groups_.back();
}

// AddGroup does not check for repeated names; the group added earliest is returned.
std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->Name() == name) return g;
    return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
    if (std::find(groups_.begin(), groups_.end(), group) == groups_.end()) {
        Log::Error(Str("AudioMixer '", name_, "': '", parameter, "' names a group of another mixer"));
        return false;
    }
    // Checked first because emplace would keep the old entry without saying so.
    if (exposed_.count(parameter)) {
        Log::Error(Str("AudioMixer '", name_, "': '", parameter, "' is exposed already"));
        return false;
    }
    exposed_.emplace(std::move(parameter), group);
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) {
        Log::Warning(Str("AudioMixer '", name_, "': no parameter '", parameter, "'"));
        return false;
    }
    // SetVolumeDb refuses NaN as well but returns nothing, so checking here lets the caller get
    // false.
    if (std::isnan(decibels)) {
        Log::Warning(Str("AudioMixer '", name_, "': '", parameter, "' refused a value that is not a number"));
        return false;
    }
    it->second->SetVolumeDb(decibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return std::nullopt;
    return it->second->VolumeDb();
}

}  // namespace engine
