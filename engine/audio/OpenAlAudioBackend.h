#pragma once
// The sound device, through OpenAL Soft. Opened only when a device exists. Each voice is an
// OpenAL source relative to the listener, with OpenAL's own distance fading and Doppler off: the
// audio system hands it the finished gain and the direction. Clips are uploaded once as 16-bit
// buffers and freed once no voice holds them. Running out of device sources leaves a voice silent
// (logged once); its time is still kept by the audio system.
#include <AL/alc.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    // The default device, or nullptr when none opens.
    static std::unique_ptr<OpenAlAudioBackend> Open();
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    std::string_view Name() const override { return "OpenAL"; }
    void Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
               const VoiceMix& mix) override;
    void Update(VoiceId id, const VoiceMix& mix) override;
    void Stop(VoiceId id) override;
    void SetPaused(bool paused) override;

    // For tests: the device sources in use and the uploaded buffers.
    int SourceCount() const { return static_cast<int>(sources_.size()); }
    int BufferCount() const { return static_cast<int>(buffers_.size()); }
    // Whether the device reports the voice's source as playing.
    bool DevicePlaying(VoiceId id) const;

private:
    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void FreeUnusedBuffers();

    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_map<VoiceId, unsigned> sources_;
    std::vector<unsigned> idle_;  // stopped sources kept for reuse
    bool paused_ = false;
    bool warnedNoSource_ = false;
};

}  // namespace engine
