#pragma once
// The networked identity of an entity tree: placed on the root of a template (spawned at run time)
// or of a scene's entity (created on every peer with its networked scene). It owns the object's
// replicated state (ReplicatedState.h) and knows its state authority (the one peer whose writes
// replicate) and its input authority (the player whose input drives it, or none).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/NetworkPrefabTable.h"
#include "engine/net/session/ReplicatedState.h"
#include "engine/net/wire/NetworkId.h"
#include "engine/net/wire/PlayerRef.h"

namespace engine {

class NetworkRunner;

class NetworkObject : public Component {
public:
    NetworkId Id() const { return id_; }
    // Spawned on this peer and not despawned.
    bool IsValid() const { return attached_ && runner_; }
    // Valid, and its spawn callbacks have run.
    bool IsSpawned() const { return IsValid() && spawned_; }
    NetworkRunner* Runner() const { return runner_.Get(); }
    bool IsSceneObject() const { return id_.IsSceneObject(); }
    NetworkPrefabId Prefab() const { return prefab_; }

    PlayerRef StateAuthority() const { return stateAuthority_; }
    PlayerRef InputAuthority() const { return inputAuthority_; }
    bool HasStateAuthority() const;
    bool HasInputAuthority() const;

    // Set on a template: when its state authority leaves, the object moves to the new master client
    // instead of being despawned. Scene objects always move.
    void SetMoveToNewMaster(bool move) { moveToNewMaster_ = move; }
    bool MoveToNewMaster() const { return moveToNewMaster_; }

    // Its live behaviours in state order.
    std::vector<NetworkBehaviour*> Behaviours() const;
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.Get())) return t;
        return nullptr;
    }

    // Its words, keyframes and what was rendered: the runner drives it, the properties of its
    // behaviours read and write its words, and nothing else should change it.
    ReplicatedState& State() { return state_; }
    const ReplicatedState& State() const { return state_; }

    // The networked object that `component` (a collider, say) belongs to: the nearest on its
    // entity or an ancestor; null when there is none.
    static NetworkObject* Of(const Component& component);

    void OnDestroyed() override;

private:
    friend class NetworkRunner;

    // Collects the behaviours and lays out the block (initial values). False when a behaviour
    // declares state the block cannot hold.
    bool Attach(NetworkRunner& runner, NetworkId id, NetworkPrefabId prefab);
    void Detach();

    Ref<NetworkRunner> runner_;
    NetworkId id_;
    NetworkPrefabId prefab_;
    PlayerRef stateAuthority_;
    PlayerRef inputAuthority_;
    bool moveToNewMaster_ = false;
    bool attached_ = false;
    bool spawned_ = false;    // its spawn callbacks have run
    bool announced_ = false;  // the relay knows it (the authority's side)
    std::vector<Ref<NetworkBehaviour>> behaviours_;
    ReplicatedState state_;
};

}  // namespace engine
