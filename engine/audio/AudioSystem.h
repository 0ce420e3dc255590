#pragma once
// A world's audio: the voices that play, their time and their mix, and the back end that renders
// them. Each world has at most one; it lives as long as its world.
//
// Time: voices advance on real (unscaled) time, so sounds and music go on at time scale 0 (the
// pause panels); they stand still while the audio is paused, which the AudioListener does when the
// application is paused. A voice started in a frame first advances in the next one. The system
// advances at the end of each frame (Phase::EndFrame): voices whose clip has ended are dropped, the
// others take their source's current settings and position.
//
// Mix of a voice: gain = volume x one-shot scale x mixer-group gains x distance gain, where the
// distance gain is blended by the spatial blend between 1 (2D) and min / clamp(distance, min, max)
// (3D, measured from the listener activated last; without one, from the world origin).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

namespace engine {

class AudioListener;
class AudioSource;
class World;

class AudioSystem {
public:
    // The world's audio system; the first call without Install makes a silent one.
    static AudioSystem& Of(World& world);
    // Gives the world `backend` (a null one means silent). Voices already playing move over to it
    // at their current point.
    static AudioSystem& Install(World& world, std::unique_ptr<AudioBackend> backend);
    // Install with the sound device when one opens; otherwise silent, saying so in one log line.
    static AudioSystem& InstallDevice(World& world);

    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& Backend() const { return *backend_; }

    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // A one-shot at a fixed point, fully 3D, routed to no mixer group, owned by no source.
    void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const glm::vec3& position,
                         float volume = 1.0f);

    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    // The listener that 3D voices are heard from: the one activated last, or nullptr.
    AudioListener* ActiveListener() const;

private:
    friend class AudioSource;
    friend class AudioListener;

    // What a voice sounds like; refreshed from its source each frame.
    struct Settings {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        float spatialBlend = 0.0f;
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
        std::shared_ptr<AudioMixerGroup> output;
        glm::vec3 position{0.0f};
    };
    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> owner;
        bool owned = false;
        bool main = false;  // the source's Play voice, as against its one-shots
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
        Settings settings;
        double position = 0;  // seconds into the clip
        std::uint64_t startFrame = 0;
    };

    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
    // The world's system if it has one; never makes one.
    static AudioSystem* Find(const World& world);

    // For AudioSource: a main voice replaces the source's previous one.
    void Start(AudioSource& owner, bool main, std::shared_ptr<const AudioClip> clip, float volumeScale);
    void StopVoices(const AudioSource& owner);
    bool IsPlaying(const AudioSource& owner) const;
    // For AudioListener.
    void AddListener(AudioListener& listener);
    void RemoveListener(const AudioListener& listener);

    void StartVoice(Voice voice);
    void StopAt(std::size_t index);
    void Advance();
    VoiceMix MixOf(const Voice& voice) const;
    static Settings SettingsOf(const AudioSource& source, bool main);

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioListener>> listeners_;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

}  // namespace engine
