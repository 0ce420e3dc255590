// PCM clips in both sample formats.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using engine::AudioClip;

// Builds clips from 16-bit integers and from floats and reads them back with Sample(frame,
// channel), on one scale for both: 16384 reads as 0.5 and -32768 as -1. Samples are interleaved,
// so six values in two channels make three frames. Malformed input yields an empty clip and a
// logged error, so callers get an object back either way.
TEST(AudioClip, BothFormatsReadAtFullScaleOne) {
    auto pcm = AudioClip::FromInt16("pcm", 2, 8000, {0, 16384, -32768, 32767, 100, -100});
    EXPECT_EQ(pcm->Format(), engine::SampleFormat::Int16);
    EXPECT_EQ(pcm->Frames(), 3);
    EXPECT_DOUBLE_EQ(pcm->Length(), 3.0 / 8000.0);
    EXPECT_FLOAT_EQ(pcm->Sample(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(pcm->Sample(1, 0), -1.0f);
    EXPECT_EQ(pcm->Sample(3, 0), 0.0f);  // past the end
    EXPECT_EQ(pcm->Sample(0, 2), 0.0f);  // no third channel

    auto floats = AudioClip::FromFloat("floats", 1, 44100, std::vector<float>(44100, 0.25f));
    EXPECT_EQ(floats->Format(), engine::SampleFormat::Float32);
    EXPECT_DOUBLE_EQ(floats->Length(), 1.0);
    EXPECT_FLOAT_EQ(floats->Sample(44099, 0), 0.25f);
    EXPECT_EQ(floats->Name(), "floats");
}

TEST(AudioClip, MalformedInputGivesAnEmptyClipAndAnError) {
    engine::LogCapture log;
    EXPECT_TRUE(AudioClip::FromFloat("surround", 6, 48000, std::vector<float>(60))->Empty());
    EXPECT_TRUE(AudioClip::FromInt16("no rate", 1, 0, {1, 2, 3})->Empty());
    EXPECT_TRUE(AudioClip::FromInt16("half frame", 2, 8000, {1, 2, 3})->Empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    // Built again only after the errors were counted, since this call logs another one.
    EXPECT_DOUBLE_EQ(AudioClip::FromInt16("half frame", 2, 8000, {1, 2, 3})->Length(), 0.0);
}
