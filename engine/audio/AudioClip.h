#pragma once
// A sound held in memory: interleaved PCM frames, mono or stereo, as 16-bit integers or floats.
// Clips cannot change once made; they are shared by the sources and voices that play them (and by
// the asset database, which registers them as AudioClip).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class SampleFormat { Int16, Float32 };

class AudioClip {
public:
    // `samples` are interleaved (left, right, left, ... for stereo). Channels other than 1 or 2,
    // a sample rate of 0 or a sample count that is not a whole number of frames are refused
    // with an error: the result is then an empty clip of that name.
    static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels, int sampleRate,
                                                std::vector<std::int16_t> samples);
    // Float samples are kept as they are; [-1, 1] is full scale.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                                std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    SampleFormat Format() const { return format_; }
    std::int64_t Frames() const { return frames_; }
    double Length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
    bool Empty() const { return frames_ == 0; }

    // One sample as a float at full scale 1, whatever the stored format.
    float Sample(std::int64_t frame, int channel) const;
    // The stored samples: one of the two is empty, by Format().
    const std::vector<std::int16_t>& Int16Samples() const { return int16_; }
    const std::vector<float>& FloatSamples() const { return float_; }

private:
    AudioClip() = default;
    static bool Valid(const std::string& name, int channels, int sampleRate, std::size_t count);
    template <class T>
    static std::shared_ptr<AudioClip> Make(std::string name, int channels, int sampleRate,
                                           std::vector<T> samples);

    std::string name_;
    int channels_ = 1;
    int sampleRate_ = 0;
    SampleFormat format_ = SampleFormat::Int16;
    std::int64_t frames_ = 0;
    std::vector<std::int16_t> int16_;
    std::vector<float> float_;
};

}  // namespace engine
