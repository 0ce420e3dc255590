#pragma once
// Relays four of the runner's simulation callbacks (player joined and left, scene load start and
// done) as events to the room. It sits on the runner's own object (the runner template), so it
// hears its runner and is kept across scene loads with it. One per world (Instance); a newer
// provider destroys the older one's object.
#include "engine/core/Event.h"
#include "engine/net/session/SimulationBehaviour.h"

class NetworkEventsProvider : public engine::SimulationBehaviour {
public:
    static NetworkEventsProvider* Instance();

    engine::Event<engine::PlayerRef> OnPlayerJoined;
    engine::Event<engine::PlayerRef> OnPlayerLeft;
    engine::Event<const engine::NetworkSceneInfo&> OnSceneLoadDone;
    engine::Event<const engine::NetworkSceneInfo&> OnSceneLoadStart;

    void PlayerJoined(engine::PlayerRef player) override;
    void PlayerLeft(engine::PlayerRef player) override;
    void SceneLoadStart(const engine::NetworkSceneInfo& scene) override;
    void SceneLoadDone(const engine::NetworkSceneInfo& scene) override;

    void OnCreate() override;
    void OnDestroyed() override;
};
