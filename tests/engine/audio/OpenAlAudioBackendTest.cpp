// The OpenAL back end, when a device opens. Tests ask OpenAL Soft for its null output (unless
// ALSOFT_DRIVERS says otherwise): it needs no sound card and makes no noise, yet runs the back end
// for real. OpenAL reads the setting once, before its first call.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "support/AudioFixture.h"

using testing_support::TestClip;

namespace {
std::unique_ptr<engine::OpenAlAudioBackend> OpenDevice() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    return engine::OpenAlAudioBackend::Open();
}
}  // namespace

TEST(OpenAlAudioBackend, PlaysPausesStopsAndFreesBuffersNobodyHolds) {
    auto device = OpenDevice();
    if (!device) GTEST_SKIP() << "no OpenAL device opens here, not even OpenAL Soft's null output";

    auto clip = TestClip(2.0);
    engine::VoiceMix mix;
    mix.direction = {1, 0, 0};
    device->Start(1, clip, 0.5, mix);
    device->Start(2, clip, 0.0, engine::VoiceMix{});
    EXPECT_EQ(device->SourceCount(), 2);
    EXPECT_EQ(device->BufferCount(), 1);  // one upload per clip
    EXPECT_TRUE(device->DevicePlaying(1));

    device->SetPaused(true);
    EXPECT_FALSE(device->DevicePlaying(1));
    device->Start(3, TestClip(1.0), 0.0, engine::VoiceMix{});  // starts held
    EXPECT_FALSE(device->DevicePlaying(3));
    device->SetPaused(false);
    EXPECT_TRUE(device->DevicePlaying(1));
    EXPECT_TRUE(device->DevicePlaying(3));

    device->Update(1, engine::VoiceMix{0.5f, 1.5f, true, {0, 0, 1}});
    device->Stop(1);
    device->Stop(2);
    device->Stop(3);
    EXPECT_EQ(device->SourceCount(), 0);
    EXPECT_FALSE(device->DevicePlaying(1));
    clip.reset();
    device->Start(4, TestClip(0.5), 0.0, engine::VoiceMix{});  // the unheld buffers go first
    EXPECT_EQ(device->BufferCount(), 1);
}

class OpenAlWorld : public testing_support::WorldFixture {};

TEST_F(OpenAlWorld, ASourcePlaysThroughTheDevice) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto* speaker =
        dynamic_cast<engine::OpenAlAudioBackend*>(&engine::AudioSystem::InstallDevice(*world).Backend());
    if (!speaker) GTEST_SKIP() << "no OpenAL device opens here, not even OpenAL Soft's null output";
    auto* s = world->CreateEntity()->AddComponent<engine::AudioSource>();
    s->clip = TestClip(0.3);
    s->Play();
    EXPECT_EQ(speaker->SourceCount(), 1);
    Steps(4, 0.1);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(speaker->SourceCount(), 0);
}
