/*
 * Plays one randomly picked clip from the footstep list on the source, and stays silent when the
 * list is empty.
 */
#include "game/audio/Footstep.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void Footstep::PlayFootstep() {
    if (_footsteps.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(_footsteps.size()));
    if (!_source) {
        engine::Log::Warning(engine::Str("Footstep '", Name(), "': no audio source"));
        return;
    }
    _source->PlayOneShot(_footsteps[static_cast<std::size_t>(index)]);
}
