/*
 * Tones and noise bursts are rendered sample by sample and summed into one interleaved float
 * buffer whose length the constructor fixes. Both Add overloads shape their signal with Envelope
 * and hand each sample to Put, which places it by channel and pan. Normalize scales whatever has
 * been mixed so far, so it belongs after the last Add and before ToClip; sounds added later would
 * not be held to its peak.
 */
#include "content/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

SoundSynth::SoundSynth(float seconds, int channels, int sampleRate)
    : channels_(channels),
      rate_(sampleRate),
      frames_(static_cast<std::int64_t>(std::ceil(seconds * sampleRate))),
      samples_(static_cast<std::size_t>(frames_ * channels), 0.0f) {}

// Attack, decay and release multiply, so they may overlap. With duration 0.2, release 0.02 and no
// decay, t = 0.19 leaves 0.01 s and gives 0.5.
float SoundSynth::Envelope(float t, float duration, float attack, float decay, float release) const {
    float level = attack > 0.0f && t < attack ? t / attack : 1.0f;
    if (decay > 0.0f && t > attack) level *= std::exp(-(t - attack) / decay);
    const float left = duration - t;
    if (release > 0.0f && left < release) level *= std::max(left, 0.0f) / release;
    return level;
}

void SoundSynth::Put(std::int64_t frame, float value, float pan) {
    // Frames outside the buffer are dropped, so a sound may run past either end.
    if (frame < 0 || frame >= frames_) return;
    const auto base = static_cast<std::size_t>(frame * channels_);
    if (channels_ == 1) {
        samples_[base] += value;
        return;
    }
    // Equal-power panning.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    // A centred pan gives an angle of pi/4 and about 0.707 on each side, so the power stays the
    // same as the pan changes.
    samples_[base] += value * std::cos(angle);
    samples_[base + 1] += value * std::sin(angle);
}

void SoundSynth::Add(const Tone& tone) {
    const auto first = static_cast<std::int64_t>(tone.start * rate_);
    const auto count = static_cast<std::int64_t>(tone.duration * rate_);
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    float partialsGain = 0.0f;
    for (const Partial& p : tone.partials) partialsGain += std::abs(p.gain);
    if (partialsGain <= 0.0f) return;
    double phase = 0.0;  // in cycles of the fundamental
    for (std::int64_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate_;
        const float along = tone.duration > 0.0f ? t / tone.duration : 0.0f;
        float f = tone.endFrequency > 0.0f
                      ? tone.frequency * std::pow(tone.endFrequency / tone.frequency, along)
                      : tone.frequency;
        if (tone.vibratoRate > 0.0f) f *= 1.0f + tone.vibratoDepth * std::sin(twoPi * tone.vibratoRate * t);
        // Phase is summed step by step rather than taken from f * t, so a glide or vibrato bends
        // the pitch without jumps in the wave.
        phase += static_cast<double>(f) / rate_;
        float v = 0.0f;
        for (const Partial& p : tone.partials)
            if (f * p.ratio < rate_ * 0.45f)  // no partial above what the rate can carry
                v += p.gain * std::sin(twoPi * static_cast<float>(std::fmod(phase * p.ratio, 1.0)));
        v /= partialsGain;
        float level = tone.gain * Envelope(t, tone.duration, tone.attack, tone.decay, tone.release);
        if (tone.tremoloRate > 0.0f) level *= 0.5f + 0.5f * std::cos(twoPi * tone.tremoloRate * t);
        Put(first + i, v * level, tone.pan);
    }
}

void SoundSynth::Add(const Noise& noise) {
    // Seed 0 takes the next number of the counter, so the order of unseeded bursts decides how
    // they sound.
    engine::RandomGenerator random(noise.seed ? noise.seed : noiseSeed_++);
    const auto first = static_cast<std::int64_t>(noise.start * rate_);
    const auto count = static_cast<std::int64_t>(noise.duration * rate_);
    const float alpha = std::clamp(noise.brightness, 0.01f, 1.0f);
    float filtered = 0.0f;
    for (std::int64_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate_;
        const float white = static_cast<float>(random.NextDouble()) * 2.0f - 1.0f;
        filtered += alpha * (white - filtered);
        Put(first + i, filtered * noise.gain * Envelope(t, noise.duration, noise.attack, noise.decay, 0.005f),
            noise.pan);
    }
}

void SoundSynth::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale by.
    if (loudest <= 0.0f) return;
    for (float& s : samples_) s *= peak / loudest;
}

std::shared_ptr<engine::AudioClip> SoundSynth::ToClip(std::string name) const {
    return engine::AudioClip::FromFloat(std::move(name), channels_, rate_, samples_);
}
