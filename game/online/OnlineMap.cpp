#include "game/online/OnlineMap.h"

#include <utility>

#include "engine/core/PerWorld.h"

namespace {

engine::PerWorld<engine::Ref<OnlineMap>> gInstance;

}  // namespace

OnlineMap* OnlineMap::Instance() { return gInstance->Get(); }

void OnlineMap::OnCreate() { *gInstance = this; }

// The reference is cleared when this map goes with its scene, so no later reader meets a map that
// is gone (a newer map keeps its own).
void OnlineMap::OnDestroyed() {
    if (gInstance->Get() == this) gInstance->Reset();
}

engine::Task<void> OnlineMap::Construct(int peopleCount, engine::Ref<GameplayHUD> gameplayHUD) {
    return builder_.Construct(peopleCount, std::move(gameplayHUD));
}
