// The sound service: the volume law on the mixer, flat and pooled positional effects with their
// announcements, missing clips, and music track changes that load on later frames.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "support/AudioFixture.h"
#include "support/GameFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using testing_support::TestClip;

TEST(AudioPoolerToDb, SquareRootLawInDecibels) {
    struct Case {
        float volume, db;
    };
    for (const Case& c :
         {Case{1, 0}, Case{4, 0}, Case{0.25f, -40}, Case{0.4f, -29.404f}, Case{0.01f, -72}, Case{0, -80},
          Case{-0.5f, -80}, Case{std::numeric_limits<float>::quiet_NaN(), -80}}) {
        const float db = AudioPooler::ToDb(c.volume);
        EXPECT_FALSE(std::isnan(db)) << c.volume;
        EXPECT_NEAR(db, c.db, 1e-3f) << c.volume;
    }
}

namespace {
class Pooler : public testing_support::AudioFixtureOf<testing_support::GameFixture> {
protected:
    engine::ScopedAssets assets;
    std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>("Game");
    std::vector<std::shared_ptr<engine::AudioClip>> tracks{TestClip(5, "Track0"), TestClip(6, "Track1"),
                                                           TestClip(7, "Track2"), TestClip(8, "Track3")};
    std::shared_ptr<engine::AudioClip> coin = TestClip(0.5, "coin"), branch = TestClip(0.5, "branch");
    AudioPooler* pooler = nullptr;

    // A pooler with `poolSize` positional sources, one effect and clips for TakeCoin and Branch, past
    // its first frame.
    void Build(int poolSize = 2, engine::Entity* parent = nullptr) {
        for (std::size_t i = 0; i < tracks.size(); ++i)
            assets.Database().Register<engine::AudioClip>(tracks[i]->Name(), [t = tracks[i]] { return t; });
        auto music = mixer->AddGroup("Music"), sounds = mixer->AddGroup("Sounds");
        mixer->ExposeVolume("musicVolume", music);
        mixer->ExposeVolume("soundsVolume", sounds);

        engine::Entity* e = world->CreateEntity("AudioPooler", parent);
        pooler = e->AddComponent<AudioPooler>();
        pooler->gameAudioMixer = mixer;
        pooler->_musicSource = world->CreateEntity("Music", e)->AddComponent<engine::AudioSource>();
        pooler->_musicSource->loop = true;
        pooler->_musicSource->output = music;
        pooler->_globalSource = world->CreateEntity("Flat", e)->AddComponent<engine::AudioSource>();
        pooler->_globalSource->output = sounds;
        for (int i = 0; i < poolSize; ++i) {
            auto* s = world->CreateEntity("Placed", e)->AddComponent<engine::AudioSource>();
            s->spatialBlend = 1;
            s->output = sounds;
            pooler->_soundSources.emplace_back(s);
        }
        pooler->_soundFx.emplace_back(
            world->CreateEntity("Puff", e)->AddComponent<engine::ParticleSystem>());  // one effect: soon busy
        pooler->_sounds = {
            {coin, SoundType::TakeCoin}, {branch, SoundType::Branch}, {TestClip(1), SoundType::Branch}};
        for (const char* key : {"Track0", "Track1", "Track2", "Track3", "NoSuchTrack"})
            pooler->_musicClips.emplace_back(key);
        Step();  // first frame: the default settings start track 0 loading
    }
    // The clip the music source plays, or nullptr.
    const engine::AudioClip* Playing() {
        for (const auto& t : tracks)
            if (!speaker->VoicesOf(*t).empty()) return t.get();
        return nullptr;
    }
    int MusicVoices() {
        int n = 0;
        for (const auto& t : tracks) n += static_cast<int>(speaker->VoicesOf(*t).size());
        return n;
    }
};
}  // namespace

TEST_F(Pooler, VolumesReachTheMixerAndNeverBecomeNotANumber) {
    Build();
    EXPECT_NEAR(*mixer->GetFloat("musicVolume"), -29.404f, 1e-3f);  // the fresh record's 0.4
    EXPECT_FLOAT_EQ(*mixer->GetFloat("soundsVolume"), 0.0f);
    pooler->ChangeMusicVolume(0.25f);
    pooler->ChangeSoundsVolume(-0.3f);
    EXPECT_FLOAT_EQ(*mixer->GetFloat("musicVolume"), -40.0f);
    EXPECT_FLOAT_EQ(*mixer->GetFloat("soundsVolume"), -80.0f);
    pooler->PlaySound(SoundType::TakeCoin);
    EXPECT_EQ(speaker->VoicesOf(*coin).front()->mix.gain, 0.0f);  // silenced, not NaN
}

TEST_F(Pooler, FlatEffectsOfOneTypeOverlap) {
    Build();
    pooler->PlaySound(SoundType::TakeCoin);
    Step(0.1);
    pooler->PlaySound(SoundType::TakeCoin);
    EXPECT_EQ(speaker->VoicesOf(*coin).size(), 2u);
    EXPECT_EQ(speaker->VoicesOf(*coin).front()->mix.direction, glm::vec3(0));  // heard the same everywhere
}

TEST_F(Pooler, PositionalEffectsUseIdleSourcesAndAreAnnouncedOnlyWhenTheyPlay) {
    Build(2);
    std::vector<glm::vec3> heard;
    auto sub = pooler->OnSound.Subscribe([&](glm::vec3 p) { heard.push_back(p); });
    const glm::vec3 a{1, 0, 2}, b{-3, 0, 4}, c{5, 0, 5};

    pooler->PlaySound(SoundType::Branch, a);
    pooler->PlaySound(SoundType::Branch, b);
    pooler->PlaySound(SoundType::Branch, c);           // every source busy: dropped, not announced
    EXPECT_EQ(heard, (std::vector<glm::vec3>{a, b}));  // the second played with the effect busy
    EXPECT_TRUE(pooler->_soundFx[0]->IsPlaying());
    EXPECT_EQ(pooler->_soundFx[0]->Transform().Position(), a);
    ASSERT_EQ(speaker->VoicesOf(*branch).size(), 2u);  // the first Branch entry is the one used
    EXPECT_EQ(pooler->_soundSources[1]->Transform().Position(), b);
    EXPECT_TRUE(pooler->_soundSources[1]->IsPlaying());  // the busy ones were not cut off

    Step(0.6);  // both sounds have ended; the effect runs for a second
    pooler->PlaySound(SoundType::Branch, c);
    EXPECT_EQ(heard.back(), c);
    EXPECT_EQ(pooler->_soundSources[0]->Transform().Position(), c);
    EXPECT_EQ(pooler->_soundFx[0]->Transform().Position(), a);
}

TEST_F(Pooler, ATypeWithoutAClipLogsOnceAndStaysSilent) {
    Build();
    LogCapture log;
    int heard = 0;
    auto sub = pooler->OnSound.Subscribe([&](glm::vec3) { ++heard; });
    pooler->PlaySound(SoundType::Monster);
    pooler->PlaySound(SoundType::Monster, glm::vec3(1));
    pooler->PlaySound(SoundType::Victory);
    EXPECT_EQ(audio->VoiceCount(), MusicVoices());  // nothing but the music
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Monster"));
}

TEST_F(Pooler, MusicStartsOnTheLoadingFrameAndTheOldTrackPlaysUntilThen) {
    Build();
    EXPECT_EQ(MusicVoices(), 0);
    Step();  // the load completes
    EXPECT_EQ(Playing(), tracks[0].get());
    pooler->ChangeMusicTrack(1);
    EXPECT_EQ(Playing(), tracks[0].get());
    Step();
    EXPECT_EQ(Playing(), tracks[1].get());
    EXPECT_EQ(MusicVoices(), 1);
    EXPECT_TRUE(speaker->VoicesOf(*tracks[1]).front()->mix.loop);
}

TEST_F(Pooler, WhenTracksChangeFasterThanTheyLoadOnlyTheNewestPlays) {
    Build();  // track 0 is loading
    pooler->ChangeMusicTrack(2);
    pooler->ChangeMusicTrack(1);
    for (int i = 0; i < 3; ++i) {
        Step();
        EXPECT_NE(Playing(), tracks[0].get());
        EXPECT_NE(Playing(), tracks[2].get());
    }
    EXPECT_EQ(Playing(), tracks[1].get());
    // A track loaded before starts at once, and a slower load that lands later is dropped.
    pooler->ChangeMusicTrack(0);  // loaded earlier and kept
    EXPECT_EQ(Playing(), tracks[0].get());
    pooler->ChangeMusicTrack(3);  // never loaded
    pooler->ChangeMusicTrack(1);
    EXPECT_EQ(Playing(), tracks[1].get());
    Steps(3);
    EXPECT_EQ(Playing(), tracks[1].get());
    EXPECT_EQ(MusicVoices(), 1);
}

TEST_F(Pooler, TrackNumbersOutsideTheListAreIgnoredWithAWarning) {
    Build();
    Step();
    LogCapture log;
    pooler->ChangeMusicTrack(5);
    pooler->ChangeMusicTrack(-1);
    Steps(2);
    EXPECT_EQ(Playing(), tracks[0].get());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(Pooler, ATrackThatFailsToLoadSilencesTheMusic) {
    Build();
    Step();
    LogCapture log;
    pooler->ChangeMusicTrack(4);  // its key is not registered
    Step();
    EXPECT_EQ(MusicVoices(), 0);
    EXPECT_FALSE(pooler->_musicSource->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchTrack"));
    pooler->ChangeMusicTrack(0);
    EXPECT_EQ(Playing(), tracks[0].get());
}

TEST_F(Pooler, StartAppliesTheSavedTrackAndVolumes) {
    for (const char* name : {"Boot", "Menu", "House"}) world->RegisterScene(name, [](engine::Scene&) {});
    world->SetBuildList({"Boot"});
    store->SetString("Progress", R"({"settings":{"music":0.25,"sounds":0.01,"trackNumber":2}})");
    engine::Entity* root = world->CreateEntity("EntryPoint");
    root->AddComponent<EntryPoint>();
    Build(2, root);  // with the root, so it survives the first scene load
    Step();
    EXPECT_FLOAT_EQ(*mixer->GetFloat("musicVolume"), -40.0f);
    EXPECT_FLOAT_EQ(*mixer->GetFloat("soundsVolume"), -72.0f);
    EXPECT_EQ(Playing(), tracks[2].get());
}
