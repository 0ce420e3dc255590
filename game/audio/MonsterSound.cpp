/*
 * One endless routine, started on the first frame, waits a random pause, draws a random clip,
 * plays it once and waits out its length before pausing again.
 */
#include "game/audio/MonsterSound.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void MonsterSound::OnFirstFrame() {
    if (clips.empty() || !audioSource) {
        engine::Log::Warning(engine::Str("MonsterSound '", Name(),
                                         "': ", clips.empty() ? "no clips" : "no audio source",
                                         "; the monster stays quiet"));
        return;
    }
    StartRoutine(Growl());
}

engine::Routine MonsterSound::Growl() {
    while (true) {
        co_await engine::WaitSeconds{engine::Random::Range(period.x, period.y)};
        currentClip =
            clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
        // The source can go before the monster (a part of its model destroyed): nothing left to play on.
        if (!audioSource) co_return;
        if (currentClip) audioSource->PlayOneShot(currentClip);
        // Waiting out the clip keeps growls from overlapping: a 2 s clip followed by a 5 s pause
        // puts 7 s between two starts.
        co_await engine::WaitSeconds{currentClip ? static_cast<float>(currentClip->Length()) : 0.0f};
    }
}
