#pragma once
// A component that hears a runner's simulation callbacks: player joined, player left, scene load
// start and done. The runner delivers them, after its registered receivers, to the simulation
// behaviours on its own entity tree and to the behaviours of every networked object it has
// spawned (NetworkBehaviour derives from this).
#include "engine/core/Component.h"
#include "engine/net/session/INetworkRunnerCallbacks.h"

namespace engine {

class SimulationBehaviour : public Component {
public:
    virtual void PlayerJoined(PlayerRef) {}
    virtual void PlayerLeft(PlayerRef) {}
    virtual void SceneLoadStart(const NetworkSceneInfo&) {}
    virtual void SceneLoadDone(const NetworkSceneInfo&) {}
};

}  // namespace engine
