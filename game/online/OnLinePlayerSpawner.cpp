#include "game/online/OnLinePlayerSpawner.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"

OnLinePlayerSpawner* OnLinePlayerSpawner::Instance() { return instance_->Get(); }

bool OnLinePlayerSpawner::MovementOpen() {
    const OnLinePlayerSpawner* spawner = Instance();
    return spawner && spawner->IsSpawned() && spawner->isSpawned.Get() != 0;
}

void OnLinePlayerSpawner::OnCreate() { *instance_ = this; }

void OnLinePlayerSpawner::OnSpawned() {
    if (HasStateAuthority() && Runner()) monsterRef = Runner()->MasterClient();
    SpawnOwnAvatar();
}

void OnLinePlayerSpawner::SpawnOwnAvatar() {
    engine::NetworkRunner* runner = Runner();
    if (!runner || spawnedOwn_) return;
    spawnedOwn_ = true;
    const engine::PlayerRef me = runner->LocalPlayer();
    const bool monster = me == runner->MasterClient();
    glm::vec3 point = monsterPoint;
    if (!monster && !playerPoints.empty()) {
        const auto& players = runner->ActivePlayers();
        const auto at = std::find(players.begin(), players.end(), me);
        const std::size_t index = static_cast<std::size_t>(at - players.begin());
        point = playerPoints[index % playerPoints.size()];
    }
    // Once the scene has loaded here (the spawner's own spawn may come first).
    runner->SpawnAsync(monster ? monsterPlayerObject : peoplePlayerObject, point, glm::quat(1, 0, 0, 0), me,
                       {}, [me](engine::NetworkSpawnOp op) {
                           engine::NetworkObject* avatar = op.Object();
                           if (!avatar) {
                               engine::Log::Error("OnLinePlayerSpawner: the avatar could not be spawned");
                               return;
                           }
                           if (engine::NetworkRunner* r = avatar->Runner()) r->SetPlayerObject(me, avatar);
                       });
}
