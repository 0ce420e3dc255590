// Mixer groups, their decibel volumes and the exposed parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

using engine::AudioMixer;
using engine::DecibelsToGain;

// Follows a volume from an exposed name to its group and on to the gain that sounds are multiplied
// by. ExposeVolume ties a name to one group of the same mixer, SetFloat and GetFloat reach the
// group through that name, and Gain multiplies the group's factor with those of its ancestors up
// to the master. Unknown names and NaN are refused and change nothing, while numbers out of range
// are clamped.
TEST(AudioMixer, DecibelsToGainTable) {
    struct Case {
        float db, gain;
    };
    // The gain is 10^(dB/20), so -20 gives 0.1. From -80 down it is exactly 0, where the formula
    // would still give 0.0001. The small constant in the tolerance leaves room around the expected
    // zeros.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{-20.0f, 0.1f}, Case{-6.0206f, 0.5f}, Case{20.0f, 10.0f},
                          Case{-79.9f, 1.0116e-4f}, Case{-80.0f, 0.0f}, Case{-200.0f, 0.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}})
        EXPECT_NEAR(DecibelsToGain(c.db), c.gain, c.gain * 1e-3f + 1e-7f) << c.db << " dB";
}

TEST(AudioMixer, ExposedParametersSetAndReadTheirGroupInDecibels) {
    AudioMixer mixer;
    auto music = mixer.AddGroup("Music");
    // GetFloat returns an optional that is dereferenced unchecked further down, so the test must
    // stop here if the name was not bound.
    ASSERT_TRUE(mixer.ExposeVolume("musicVolume", music));

    EXPECT_TRUE(mixer.SetFloat("musicVolume", -29.4f));
    EXPECT_FLOAT_EQ(*mixer.GetFloat("musicVolume"), -29.4f);
    EXPECT_FLOAT_EQ(music->VolumeDb(), -29.4f);
    // Out of range values are clamped to the group's range.
    mixer.SetFloat("musicVolume", -300.0f);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("musicVolume"), engine::kMinDecibels);
    mixer.SetFloat("musicVolume", 50.0f);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("musicVolume"), engine::kMaxDecibels);
}

TEST(AudioMixer, RefusesUnknownNamesNotANumberAndForeignGroups) {
    engine::LogCapture log;
    AudioMixer mixer, other;
    auto sounds = mixer.AddGroup("Sounds");
    mixer.ExposeVolume("soundsVolume", sounds);
    mixer.SetFloat("soundsVolume", -10.0f);

    // One letter short of the exposed name: a near match does not count.
    EXPECT_FALSE(mixer.SetFloat("soundVolume", -3.0f));
    EXPECT_FALSE(mixer.GetFloat("soundVolume").has_value());
    // NaN compares false with both ends of a range, so clamping by comparison alone would not
    // catch it.
    EXPECT_FALSE(mixer.SetFloat("soundsVolume", std::nanf("")));
    EXPECT_FLOAT_EQ(*mixer.GetFloat("soundsVolume"), -10.0f);  // the bad value changed nothing
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);

    EXPECT_FALSE(mixer.ExposeVolume("soundsVolume", mixer.Master()));  // the name is taken
    EXPECT_FALSE(mixer.ExposeVolume("other", other.Master()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST(AudioMixer, GroupGainIncludesEveryGroupAbove) {
    AudioMixer mixer;
    auto effects = mixer.AddGroup("Effects");
    auto steps = mixer.AddGroup("Steps", effects);
    mixer.Master()->SetVolumeDb(-6.0206f);
    effects->SetVolumeDb(-20.0f);
    // The master gives 0.5 and Effects 0.1; Steps is left at its default, a factor of 1, so the
    // product is 0.05.
    EXPECT_NEAR(steps->Gain(), 0.05f, 1e-4f);
    EXPECT_EQ(mixer.FindGroup("Steps"), steps);
    EXPECT_EQ(steps->Parent(), effects);
    effects->SetVolumeDb(engine::kMinDecibels);
    EXPECT_EQ(steps->Gain(), 0.0f);  // the bottom of the range silences everything below it
}
