/*
 * Plays voices by pairing each voice id with an OpenAL source and each clip with an uploaded
 * buffer. Open sets up the device and the current context that the other calls act on. Start drops
 * the buffers of expired clips, finds or uploads the one it needs, takes an idle source or
 * generates one, and files it under the voice id. Update and SetPaused reach the source through
 * that map, and Stop returns it to the idle list. Stop and the destructor detach sources from
 * their buffers, because OpenAL refuses to delete a buffer that is still attached.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<std::int16_t> AsInt16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

void Apply(ALuint source, const VoiceMix& mix) {
    // OpenAL rejects a negative gain or a pitch of zero and would keep the old value, so both are
    // brought into range: pitch 0 becomes 0.01.
    alSourcef(source, AL_GAIN, std::max(mix.gain, 0.0f));
    alSourcef(source, AL_PITCH, std::clamp(mix.pitch, 0.01f, 100.0f));
    alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    // OpenAL looks down -Z; ours looks down +Z.
    alSource3f(source, AL_POSITION, mix.direction.x, mix.direction.y, -mix.direction.z);
}
}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("OpenAL: the device opened but gave no context");
        return nullptr;
    }
    // These act on the current context, so they follow alcMakeContextCurrent. The gain in VoiceMix
    // already includes distance; OpenAL's own model would fade it a second time.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info(Str("OpenAL: playing on ", name ? name : "the default device"));
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    alcMakeContextCurrent(context_);
    // Busy sources join the idle ones so that one loop releases both, before the buffers they may
    // hold are deleted.
    for (auto& [id, source] : sources_) idle_.push_back(source);
    for (ALuint source : idle_) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    // A context must not be current when it is destroyed, and the device closes only after its
    // context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    // The key is a bare address, which a new clip can reuse after an old one dies; comparing the
    // locked pointer keeps it from getting the old clip's sound.
    if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.id;
    ALuint id = 0;
    // Clears any earlier error, so that the check below reports on alGenBuffers alone.
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const std::vector<std::int16_t> converted =
        clip->Format() == SampleFormat::Float32 ? AsInt16(clip->FloatSamples()) : std::vector<std::int16_t>{};
    const std::vector<std::int16_t>& pcm =
        clip->Format() == SampleFormat::Float32 ? converted : clip->Int16Samples();
    alBufferData(id, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error(Str("OpenAL: clip '", clip->Name(), "' could not be uploaded"));
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, id};
    return id;
}

void OpenAlAudioBackend::FreeUnusedBuffers() {
    // A clip nobody holds is no longer played by any voice, and stopped sources let go of their buffers.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudioBackend::Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                               const VoiceMix& mix) {
    FreeUnusedBuffers();
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return;
    ALuint source = 0;
    if (!idle_.empty()) {
        source = idle_.back();
        idle_.pop_back();
    } else {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!warnedNoSource_) Log::Warning("OpenAL: out of device sources; further sounds are silent");
            warnedNoSource_ = true;
            return;
        }
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // The buffer goes on before the offset, which is a position within it; an offset set before
    // alSourcePlay is where playing begins.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(source, mix);
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
    alSourcePlay(source);
    // Playing and then pausing leaves the source in AL_PAUSED, the state SetPaused looks for when
    // it resumes.
    if (paused_) alSourcePause(source);
    sources_[id] = source;
}

void OpenAlAudioBackend::Update(VoiceId id, const VoiceMix& mix) {
    auto it = sources_.find(id);
    if (it != sources_.end()) Apply(it->second, mix);
}

void OpenAlAudioBackend::Stop(VoiceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    // Lets go of the buffer, so that FreeUnusedBuffers can delete it while this source sits idle.
    alSourcei(it->second, AL_BUFFER, 0);
    idle_.push_back(it->second);
    sources_.erase(it);
}

void OpenAlAudioBackend::SetPaused(bool paused) {
    paused_ = paused;
    for (auto& [id, source] : sources_) {
        ALint state = 0;
        // The state is asked first because alSourcePlay on a source that has run to its end would
        // start it again from the beginning.
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(source);
        if (!paused && state == AL_PAUSED) alSourcePlay(source);
    }
}

bool OpenAlAudioBackend::DevicePlaying(VoiceId id) const {
    auto it = sources_.find(id);
    if (it == sources_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace engine
