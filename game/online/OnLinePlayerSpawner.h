#pragma once
// The match scene's spawner, a networked scene object under the master client's state authority.
// It keeps the networked choice of the monster and the movement gate `isSpawned` that every avatar
// controller reads (avatars stand still while it is 0). When the match rules have drawn the
// monster, Spawner asks every peer to spawn its own avatar (the monster at a random patrol point of
// the level, every hider at a random player spawn point), spawns the keys (one more than the goal)
// and the flasks at random points of the level, and reports the key goal; at the round's start it
// opens the gate and shows every peer its on-screen controls.
//
// A match is spawned once: a new master client after the old one left reads the drawn monster
// from `monsterRef` and neither spawns the pick-ups nor asks for avatars again, and each peer
// spawns its own avatar at most once, so RPC_Spawn may be sent again for a peer that came late.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Task.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/NetworkPrefabTable.h"
#include "engine/net/session/Networked.h"
#include "engine/net/session/Rpc.h"
#include "engine/net/wire/PlayerRef.h"
#include "game/game/PointList.h"

class Map;
namespace engine {
class NetworkObject;
}
namespace Network {
class OnlineThirdPersonController;
}

class OnLinePlayerSpawner : public engine::NetworkBehaviour {
public:
    // The templates of the pick-ups, in the template database and the network's template table.
    static constexpr const char* kKeyTemplate = "OnlineKey";
    static constexpr const char* kFlaskTemplate = "OnlineFlask";
    static constexpr const char* kBoosterTemplate = "OnlineBooster";

    static OnLinePlayerSpawner* Instance();
    // The movement gate is open: the spawner is spawned here and `isSpawned` is not 0.
    static bool MovementOpen();

    // (the key goal): raised once after the keys are spawned, on the spawning peer.
    engine::Event<int> OnSpawnKeys;
    // Never raised; kept for listeners of a player's spawn.
    engine::Event<int> OnSpawnPlayer;

    // ---- set in the scene ----
    engine::NetworkPrefabId peoplePlayerObject;
    engine::NetworkPrefabId monsterPlayerObject;
    engine::Ref<::Map> _map;

    // ---- replicated state ----
    engine::Networked<engine::PlayerRef> monsterRef{this};  // none until the monster is drawn
    engine::Networked<int> isSpawned{this};                 // 1 while the round runs

    // ---- remote calls, from the spawner's state authority, numbered in this order ----
    engine::Rpc<> RPC_ActivateHud{this, engine::RpcSources::StateAuthority, engine::RpcTargets::All,
                                  &OnLinePlayerSpawner::ActivateHud};
    engine::Rpc<engine::PlayerRef> RPC_Spawn{this, engine::RpcSources::StateAuthority,
                                             engine::RpcTargets::All, &OnLinePlayerSpawner::Spawn};

    // On the master client, once the monster is drawn: sets `monsterRef`, asks every peer for its
    // avatar, then spawns the keys and the flasks. Nothing when this match has a monster already
    // (a new master client) or when this peer is not the spawner's state authority.
    engine::Task<void> Spawner(engine::PlayerRef monster);
    // The round starts: on the state authority `isSpawned` := 1 and the controls are shown
    // everywhere; elsewhere nothing.
    void InformAboutStart();

    engine::Task<void> SpawnKeys();
    engine::Task<void> SpawnFlasks();
    // Not started by the match: it places local booster markers for a hider.
    engine::Task<void> SpawnBoosters();
    void AsyncSpawnerPlayer(engine::PlayerRef playerRef, glm::vec3 position, glm::quat rotation,
                            engine::NetworkPrefabId prefab);

    // The monster has been drawn for this match (read from the replicated state).
    bool MonsterDrawn() const { return !monsterRef.Get().IsNone(); }
    // This peer has asked for its own avatar.
    bool OwnAvatarRequested() const { return ownRequested_; }
    // The local player's avatar controller, once its avatar has spawned.
    Network::OnlineThirdPersonController* Controller() const;

    void OnCreate() override;

private:
    void ActivateHud();
    void Spawn(engine::PlayerRef monster);
    void SpawnedOwn(engine::NetworkObject* avatar, engine::PlayerRef playerRef);
    // Spawns the key's network template at each point (identity rotation, no input authority) and
    // constructs each pick-up, after loading the template through the object spawner.
    template <class PickUp>
    engine::Task<void> SpawnPickUps(const char* key, PointList points);

    static inline engine::PerWorld<engine::Ref<OnLinePlayerSpawner>> instance_;
    engine::Ref<Network::OnlineThirdPersonController> _controller;
    bool ownRequested_ = false;
    bool spawning_ = false;
};
