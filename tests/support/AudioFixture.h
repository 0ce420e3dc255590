#pragma once
// A headless world whose audio goes to a silent back end that tests can inspect, and small clips.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "support/WorldFixture.h"

namespace testing_support {

// A mono clip of `seconds` at 1000 frames a second, a quiet square wave.
inline std::shared_ptr<engine::AudioClip> TestClip(double seconds, std::string name = "clip") {
    const auto frames = static_cast<std::size_t>(std::llround(seconds * 1000.0));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) samples[i] = (i / 4) % 2 ? 0.25f : -0.25f;
    return engine::AudioClip::FromFloat(std::move(name), 1, 1000, std::move(samples));
}

template <class Base = WorldFixture>
class AudioFixtureOf : public Base {
protected:
    engine::SilentAudioBackend* speaker = nullptr;  // owned by the world's audio system
    engine::AudioSystem* audio = nullptr;

    void SetUp() override {
        Base::SetUp();
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        speaker = backend.get();
        audio = &engine::AudioSystem::Install(*this->world, std::move(backend));
    }
};
using AudioFixture = AudioFixtureOf<>;

}  // namespace testing_support
