/*
 * Registers the music tracks as assets and builds the entity tree that plays audio. One mixer
 * feeds two groups, music and sounds, and each source is routed to one of them, so the two exposed
 * volumes act independently. The pooler receives its sources, effects, sound table and track
 * references here, and is returned once they are all set.
 */
#include "content/audio/GameAudio.h"

#include <memory>

#include "content/audio/GameSounds.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioPooler.h"

namespace {
constexpr int kPositionalSources = 8;

// A small ring of pale sparks thrown out where a sound is made.
void MakeSoundPuff(engine::ParticleSystem& puff) {
    // Emission is a single burst: the continuous rate is zero, and the burst of 12 exactly fills
    // the particle limit.
    puff.duration = 0.3f;
    puff.startLifetime = 0.5f;
    puff.startSpeed = 1.5f;
    puff.startSize = 0.08f;
    puff.startColor = {1.0f, 0.95f, 0.7f, 0.8f};
    puff.emissionRate = 0.0f;
    puff.burstCount = 12;
    puff.maxParticles = 12;
    puff.shapeRadius = 0.1f;
}
}  // namespace

void RegisterAudioAssets(engine::AssetDatabase& database) {
    // Passes the function that makes the track, not a finished clip.
    for (const MusicTrack& track : MusicTracks()) database.Register<engine::AudioClip>(track.key, track.make);
}

AudioPooler* BuildAudioPooler(engine::Entity& parent) {
    engine::Scene& scene = parent.GetScene();
    engine::Entity* root = scene.CreateEntity("AudioPooler", &parent);
    auto* pooler = root->AddComponent<AudioPooler>();
    // Kept with the root: it holds the audio while the application is paused, and 3D sounds are
    // heard from it until a level's camera brings its own listener.
    root->AddComponent<engine::AudioListener>();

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

    // Each pass adds one source and one effect, so index i in `_soundSources` and in `_soundFx`
    // belong to the same slot. Keep the two lists equally long.
    for (int i = 0; i < kPositionalSources; ++i) {
        auto* placed = scene.CreateEntity("SoundSource", root)->AddComponent<engine::AudioSource>();
        placed->output = sounds;
        placed->spatialBlend = 1.0f;
        placed->minDistance = 2.0f;
        placed->maxDistance = 40.0f;
        pooler->_soundSources.emplace_back(placed);
        auto* puff = scene.CreateEntity("SoundFx", root)->AddComponent<engine::ParticleSystem>();
        MakeSoundPuff(*puff);
        pooler->_soundFx.emplace_back(puff);
    }

    pooler->_sounds = MakeSoundTable();
    // The keys come from the same list RegisterAudioAssets uses, so a track added there is both
    // registered and referenced.
    for (const MusicTrack& track : MusicTracks()) pooler->_musicClips.emplace_back(track.key);
    return pooler;
}
