/*
 * Checks PCM samples and moves them into a clip that cannot change afterwards. FromInt16 and
 * FromFloat both go through Make, which asks Valid before it stores anything but the name and
 * format. A refused clip keeps zero frames, so Empty() is true and Sample returns silence for it,
 * and callers get a usable pointer rather than null.
 */
#include "engine/audio/AudioClip.h"

#include <type_traits>

#include "engine/core/Log.h"

namespace engine {

bool AudioClip::Valid(const std::string& name, int channels, int sampleRate, std::size_t count) {
    if (channels != 1 && channels != 2) {
        Log::Error(Str("AudioClip '", name, "': ", channels, " channels; only mono and stereo are played"));
        return false;
    }
    if (sampleRate <= 0) {
        Log::Error(Str("AudioClip '", name, "': sample rate ", sampleRate, " is not positive"));
        return false;
    }
    // Runs after the channel check, so the divisor is 1 or 2. Five stereo samples leave a
    // remainder of 1 and are refused.
    if (count % static_cast<std::size_t>(channels) != 0) {
        Log::Error(Str("AudioClip '", name, "': ", count, " samples are not whole frames of ", channels));
        return false;
    }
    return true;
}

template <class T>
std::shared_ptr<AudioClip> AudioClip::Make(std::string name, int channels, int sampleRate,
                                           std::vector<T> samples) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->format_ = std::is_same_v<T, float> ? SampleFormat::Float32 : SampleFormat::Int16;
    if (Valid(name, channels, sampleRate, samples.size())) {
        clip->channels_ = channels;
        clip->sampleRate_ = sampleRate;
        clip->frames_ = static_cast<std::int64_t>(samples.size()) / channels;
        if constexpr (std::is_same_v<T, float>)
            clip->float_ = std::move(samples);
        else
            clip->int16_ = std::move(samples);
    }
    // Moved last because Valid still needs the name for its messages.
    clip->name_ = std::move(name);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels, int sampleRate,
                                                std::vector<std::int16_t> samples) {
    return Make(std::move(name), channels, sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                std::vector<float> samples) {
    return Make(std::move(name), channels, sampleRate, std::move(samples));
}

float AudioClip::Sample(std::int64_t frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    // Frame 3, channel 1 of a stereo clip is sample 3 * 2 + 1 = 7.
    const std::size_t i = static_cast<std::size_t>(frame) * channels_ + channel;
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just below 1.
    return format_ == SampleFormat::Float32 ? float_[i] : int16_[i] / 32768.0f;
}

}  // namespace engine
