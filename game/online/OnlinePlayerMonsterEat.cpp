/*
 * Reports a hider that touches the monster's trigger, and finds who owns the monster.
 * OnTriggerEnter asks the hider's OnlinePlayerDie whether the local peer may report, and that
 * check comes back to MonsterOwner here.
 */
#include "game/online/OnlinePlayerMonsterEat.h"

#include "engine/core/World.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/physics/Collider.h"
#include "game/online/OnlinePlayerDie.h"

engine::PlayerRef OnlinePlayerMonsterEat::MonsterOwner(engine::World& world) {
    for (const OnlinePlayerMonsterEat* eat : world.FindObjectsOfType<OnlinePlayerMonsterEat>(true)) {
        // A monster whose network object is not valid is passed over, so the first valid one found
        // decides.
        const engine::NetworkObject* object = engine::NetworkObject::Of(*eat);
        if (object && object->IsValid()) return object->StateAuthority();
    }
    return engine::PlayerRef::None();
}

void OnlinePlayerMonsterEat::OnTriggerEnter(engine::Collider& other) {
    const engine::NetworkObject* object = engine::NetworkObject::Of(other);
    OnlinePlayerDie* die = object ? object->GetBehaviour<OnlinePlayerDie>() : nullptr;
    if (!die || !die->IsSpawned()) return;
    const engine::PlayerRef hider = die->StateAuthority();
    // Only these two peers' reports are taken; others would be refused everywhere.
    const engine::NetworkRunner* runner = die->Runner();
    if (runner && die->MayReport(runner->LocalPlayer())) die->RPC_PlayerDie(hider);
    // Raised even on a peer that sent no report: it marks the touch, not an accepted catch.
    OnEat.Invoke();
}
