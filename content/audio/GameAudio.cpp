#include "content/audio/GameAudio.h"

#include <memory>

#include "content/audio/GameSounds.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioPooler.h"

namespace {
constexpr int kPositionalSources = 8;
}

void RegisterAudioAssets(engine::AssetDatabase& database) {
    for (const MusicTrack& track : MusicTracks()) database.Register<engine::AudioClip>(track.key, track.make);
}

AudioPooler* BuildAudioPooler(engine::Entity& parent) {
    engine::Scene& scene = parent.GetScene();
    engine::Entity* root = scene.CreateEntity("AudioPooler", &parent);
    auto* pooler = root->AddComponent<AudioPooler>();

    auto mixer = std::make_shared<engine::AudioMixer>("GameAudioMixer");
    auto music = mixer->AddGroup("Music");
    auto sounds = mixer->AddGroup("Sounds");
    mixer->ExposeVolume(std::string(AudioPooler::MUSIC), music);
    mixer->ExposeVolume(std::string(AudioPooler::SOUNDS), sounds);
    pooler->gameAudioMixer = mixer;

    auto* musicSource = scene.CreateEntity("MusicSource", root)->AddComponent<engine::AudioSource>();
    musicSource->loop = true;
    musicSource->output = music;
    pooler->_musicSource = musicSource;

    auto* flat = scene.CreateEntity("GlobalSource", root)->AddComponent<engine::AudioSource>();
    flat->output = sounds;
    pooler->_globalSource = flat;

    for (int i = 0; i < kPositionalSources; ++i) {
        auto* placed = scene.CreateEntity("SoundSource", root)->AddComponent<engine::AudioSource>();
        placed->output = sounds;
        placed->spatialBlend = 1.0f;
        placed->minDistance = 2.0f;
        placed->maxDistance = 40.0f;
        pooler->_soundSources.emplace_back(placed);
    }

    pooler->_sounds = MakeSoundTable();
    for (const MusicTrack& track : MusicTracks()) pooler->_musicClips.emplace_back(track.key);
    return pooler;
}
