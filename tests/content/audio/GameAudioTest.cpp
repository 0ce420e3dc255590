// The sound service as content builds it: every effect plays, the first track loops, the volumes
// reach the mixer.
#include <gtest/gtest.h>

#include "content/audio/GameAudio.h"
#include "content/audio/GameSounds.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/audio/AudioPooler.h"
#include "support/AudioFixture.h"

namespace {
class BuiltPooler : public testing_support::AudioFixture {
protected:
    engine::ScopedAssets assets;
};
}  // namespace

TEST_F(BuiltPooler, PlaysEveryEffectAndLoopsTheFirstTrack) {
    engine::LogCapture log;
    RegisterAudioAssets(assets.Database());
    AudioPooler* pooler = BuildAudioPooler(*world->CreateEntity("EntryPoint"));
    Steps(2);  // start without a composition root: default settings, track 0 loads
    ASSERT_TRUE(pooler->_musicSource->IsPlaying());
    EXPECT_EQ(pooler->_musicSource->clip->Name(), "SunnySteps");
    EXPECT_TRUE(pooler->_musicSource->loop);

    int announced = 0;
    auto sub = pooler->OnSound.Subscribe([&](glm::vec3) { ++announced; });
    for (int t = 0; t < kSoundTypeCount; ++t) {
        pooler->PlaySound(SoundType(t));
        pooler->PlaySound(SoundType(t), glm::vec3(0.0f, 0.0f, float(t)));
    }
    // Eight pooled sources: the last two positional sounds find every source busy.
    EXPECT_EQ(announced, 8);
    EXPECT_EQ(audio->VoiceCount(), 1 + kSoundTypeCount + 8);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no clip"));

    world->SetApplicationPaused(true);  // the pooler's own listener holds the audio
    EXPECT_TRUE(audio->Paused());
    world->SetApplicationPaused(false);

    pooler->ChangeMusicVolume(0.0f);
    EXPECT_EQ(*pooler->gameAudioMixer->GetFloat("musicVolume"), -80.0f);
    pooler->ChangeMusicTrack(1);
    Step();
    EXPECT_EQ(pooler->_musicSource->clip->Name(), "CreepyCrawl");
}
