#pragma once
// The game's one sound service, placed with the composition root and reached through
// EntryPoint::Instance()->AudioPooler(). It plays the sound table's effects flat or at a point
// (announcing each positional sound through OnSound, which is how the monster hears), plays the
// chosen music track, and sets the music and effect levels on the mixer.
//
// Faults the service guards against: an effect with no clip in the table logs once per type and
// stays silent (a positional one is then not announced either); a negative or NaN volume counts as
// 0, never as NaN decibels; a track number outside the list is ignored with a warning; when tracks
// are chosen faster than they load, only the newest choice plays.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/audio/Sound.h"
#include "game/audio/SoundType.h"

class AudioPooler : public engine::Component {
public:
    static constexpr std::string_view MUSIC = "musicVolume";
    static constexpr std::string_view SOUNDS = "soundsVolume";

    // ---- set by content ----
    engine::Ref<engine::AudioSource> _musicSource;
    engine::Ref<engine::AudioSource> _globalSource;
    std::vector<engine::Ref<engine::ParticleSystem>> _soundFx;  // shown where a positional sound plays
    std::vector<engine::Ref<engine::AudioSource>> _soundSources;
    std::vector<Sound> _sounds;  // the first entry of a type is the one used
    std::vector<engine::AssetRef<engine::AudioClip>> _musicClips;  // by the saved track number
    std::shared_ptr<engine::AudioMixer> gameAudioMixer;

    // The point of each positional sound that was played.
    engine::Event<glm::vec3> OnSound;

    // Plays the type's clip once on the flat source, over whatever it plays already.
    void PlaySound(SoundType soundType);
    // Plays the type's clip once at `point` on an idle pooled source, raises OnSound(point) and
    // shows an idle pooled effect there. With every pooled source busy nothing plays and nothing is
    // announced; with every effect busy the sound still plays and is announced.
    void PlaySound(SoundType soundType, const glm::vec3& point);

    // Starts the track at `index` once it has loaded; the current one plays on until then. A track
    // that failed to load silences the music until another is chosen.
    void ChangeMusicTrack(int index);
    void ChangeMusicVolume(float volume);
    void ChangeSoundsVolume(float volume);

    // Level in dB of a linear volume: min(sqrt(volume), 1) * 80 - 80; 0 and below (and NaN) give -80.
    static float ToDb(float volume);

    // Reads the saved settings: track, music volume, effects volume.
    void OnFirstFrame() override;

private:
    const Sound* Find(SoundType soundType);
    engine::Task<void> LoadTrack(int index, int request);
    void StartTrack(const std::shared_ptr<const engine::AudioClip>& clip);
    void SetLevel(std::string_view parameter, float volume);

    int musicRequest_ = 0;  // the newest ChangeMusicTrack; older loads are dropped when they land
    std::map<int, engine::AssetHandle<engine::AudioClip>> loadedTracks_;  // kept for the whole run
    std::vector<bool> warnedMissing_ = std::vector<bool>(kSoundTypeCount, false);
};
