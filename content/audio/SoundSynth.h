#pragma once
// A small additive synthesizer for the game's generated sounds: tones made of harmonic (or
// inharmonic) partials with a pitch glide, vibrato and an attack-decay envelope, and filtered
// noise for clicks and thumps, mixed into one mono or stereo float buffer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundSynth {
public:
    struct Partial {
        float ratio = 1.0f;  // of the tone's frequency
        float gain = 1.0f;
    };
    struct Tone {
        float start = 0.0f;  // seconds
        float duration = 0.2f;
        float frequency = 440.0f;
        float endFrequency = 0.0f;  // 0: no glide
        std::vector<Partial> partials{{1.0f, 1.0f}};
        float attack = 0.005f;  // seconds to full level
        float decay = 0.0f;     // exponential decay time after the attack; 0 holds the level
        float release = 0.02f;  // fade at the end, against clicks
        float gain = 0.5f;
        float vibratoRate = 0.0f;   // Hz
        float vibratoDepth = 0.0f;  // fraction of the frequency
        float tremoloRate = 0.0f;   // Hz, amplitude wobble of full depth
        float pan = 0.0f;           // -1 left .. 1 right (stereo only)
    };
    struct Noise {
        float start = 0.0f;
        float duration = 0.05f;
        float attack = 0.001f;
        float decay = 0.02f;
        float gain = 0.5f;
        float brightness = 0.5f;  // 0..1: one-pole low-pass amount, 1 is unfiltered
        float pan = 0.0f;
        std::uint32_t seed = 0;  // 0: the synth's next seed
    };

    SoundSynth(float seconds, int channels = 1, int sampleRate = 22050);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Scales the whole buffer so that its loudest sample is `peak`.
    void Normalize(float peak = 0.8f);
    std::shared_ptr<engine::AudioClip> ToClip(std::string name) const;

    int SampleRate() const { return rate_; }

private:
    void Put(std::int64_t frame, float value, float pan);
    float Envelope(float t, float duration, float attack, float decay, float release) const;

    int channels_;
    int rate_;
    std::int64_t frames_;
    std::vector<float> samples_;
    std::uint32_t noiseSeed_ = 0x9E3779B9u;
};
