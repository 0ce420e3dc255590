#pragma once
// The match scene's spawner, a networked scene object under the master client's state authority:
// the networked choice of the monster and the movement gate `isSpawned` that every avatar
// controller reads (avatars stand still while it is 0).
//
// Until the match flow chooses the monster and asks the peers to spawn, it stands in for that: once
// its object spawns on a peer, the peer spawns its own avatar with itself as input authority (the
// master client's player as the monster, every other as a hider, each at a point of its own by join
// order) and registers it as its player object.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/NetworkPrefabTable.h"
#include "engine/net/session/Networked.h"
#include "engine/net/wire/PlayerRef.h"

class OnLinePlayerSpawner : public engine::NetworkBehaviour {
public:
    static OnLinePlayerSpawner* Instance();

    engine::Networked<engine::PlayerRef> monsterRef{this};
    engine::Networked<int> isSpawned{this};

    engine::NetworkPrefabId peoplePlayerObject;
    engine::NetworkPrefabId monsterPlayerObject;
    std::vector<glm::vec3> playerPoints;  // the hiders', one per join position (wrapping)
    glm::vec3 monsterPoint{0.0f};

    // The movement gate is open: the spawner is spawned here and `isSpawned` is not 0.
    static bool MovementOpen();

    void OnCreate() override;
    void OnSpawned() override;

private:
    void SpawnOwnAvatar();
    static inline engine::PerWorld<engine::Ref<OnLinePlayerSpawner>> instance_;
    bool spawnedOwn_ = false;
};
