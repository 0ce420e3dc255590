#pragma once
// The sound service as designers set it up: the mixer, the sources, the sound table and the music
// tracks.
namespace engine {
class AssetDatabase;
class Entity;
}  // namespace engine
class AudioPooler;

// Registers the music tracks under their keys (see MusicTracks()).
void RegisterAudioAssets(engine::AssetDatabase& database);

// Builds the AudioPooler as a child of `parent` (the composition root's object): a looping music
// source on the "Music" group, a flat source and a pool of positional sources on the "Sounds"
// group with as many spark effects, the mixer exposing "musicVolume" and "soundsVolume", the
// sound table, the references to the registered tracks, and an AudioListener that holds the audio
// while the application is paused.
AudioPooler* BuildAudioPooler(engine::Entity& parent);
