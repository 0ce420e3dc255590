/*
 * Turns decibel volumes into linear gain and multiplies it up the chain of parents.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float DecibelsToGain(float decibels) {
    if (!(decibels > kMinDecibels)) return 0.0f;  // NaN counts as silence too
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixerGroup::SetVolumeDb(float decibels) {
    if (std::isnan(decibels)) {
        Log::Warning(Str("AudioMixerGroup '", name_, "': a volume that is not a number was refused"));
        return;
    }
    volumeDb_ = std::clamp(decibels, kMinDecibels, kMaxDecibels);
}

// Gains multiply as decibels add: -20 dB under a -20 dB parent gives 0.1 * 0.1 = 0.01. A parent at
// the minimum silences everything below it.
float AudioMixerGroup::Gain() const {
    float gain = DecibelsToGain(volumeDb_);
    for (const AudioMixerGroup* g = parent_.get(); g; g = g->parent_.get())
        gain *= DecibelsToGain(g->volumeDb_);
    return gain;
}

}  // namespace engine
