/*
 * Keeps the per-world provider slot in step with the component's creation and destruction, and
 * passes runner callbacks to event subscribers.
 */
#include "game/online/NetworkEventsProvider.h"

#include "engine/core/Entity.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"

namespace {
engine::PerWorld<engine::Ref<NetworkEventsProvider>> gInstance;
}

NetworkEventsProvider* NetworkEventsProvider::Instance() { return gInstance->Get(); }

void NetworkEventsProvider::OnCreate() {
    // Destroys the whole entity, so the older runner on it goes too.
    if (NetworkEventsProvider* older = Instance(); older && older != this)
        engine::Destroy(&older->GetEntity());
    *gInstance = this;
    engine::DontDestroyOnLoad(&GetEntity());
}

void NetworkEventsProvider::OnDestroyed() {
    // A replaced provider may end after its successor took the slot; the check keeps that newer
    // entry.
    if (gInstance->Get() == this) gInstance->Reset();
}

// Forwarded as received: nothing is filtered or remembered here.
void NetworkEventsProvider::PlayerJoined(engine::PlayerRef player) { OnPlayerJoined(player); }
void NetworkEventsProvider::PlayerLeft(engine::PlayerRef player) { OnPlayerLeft(player); }
void NetworkEventsProvider::SceneLoadStart(const engine::NetworkSceneInfo& scene) { OnSceneLoadStart(scene); }
void NetworkEventsProvider::SceneLoadDone(const engine::NetworkSceneInfo& scene) { OnSceneLoadDone(scene); }
