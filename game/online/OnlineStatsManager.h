#pragma once
// The match's shared counters (hiders left, keys taken, their maxima), networked and written by the
// master client, and on every peer the local player's own counts (keys, flasks held, catches seen).
// It turns the pick-up and catch buses into counts, updates the match HUD, and on the master client
// reports when every key is taken and when no hider is left.
//
// A catch counts only while this peer's match runs: after its end a late catch would reopen a
// winner's screen as a defeat.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/PerWorld.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/Networked.h"
#include "engine/net/session/Rpc.h"
#include "engine/net/wire/PlayerRef.h"

namespace engine {
class NetworkObject;
}

class OnlineStatsManager : public engine::NetworkBehaviour {
public:
    // (caught player): every accepted catch on every peer.
    static inline engine::PerWorld<engine::Event<engine::PlayerRef>> onCatchPlayer;
    // On the master client: the key count reached its goal; no hider is left.
    static inline engine::PerWorld<engine::Event<>> onAllKeysIsTaken;
    static inline engine::PerWorld<engine::Event<>> onAllPlayersIsCaught;

    // ---- networked, in this order ----
    engine::Networked<float> CurrentTime{this, &OnlineStatsManager::SetTimersView};
    engine::Networked<int> CountPlayers{this, &OnlineStatsManager::CountPlayersChange};
    engine::Networked<int> MaxCountPlayers{this, &OnlineStatsManager::MaxCountPlayerChange};
    engine::Networked<int> CountKeys{this, &OnlineStatsManager::CountKeysChange};
    engine::Networked<int> MaxCountKeys{this, &OnlineStatsManager::MaxCountKeysChange};

    // ---- remote calls ----
    // Despawns a taken flask on the master client. Any peer may send it, so a request that names
    // no flask, or comes from a peer other than the flask's state authority, is dropped.
    engine::Rpc<engine::NetworkObject*> RPC_DespawnFlask{
        this, engine::RpcSources::All, engine::RpcTargets::All, &OnlineStatsManager::DespawnFlask};

    int PlayerKeyCount() const { return playerKeyCount; }
    int PlayerFlaskCount() const { return playerFlaskCount; }
    int CatchedPlayerCount() const { return catchedPlayerCount; }

    void TakeKey(engine::PlayerRef playerRef);
    void CheckIsAllKeysIsTaken();
    void TakeFlask(engine::PlayerRef player, engine::NetworkObject* networkObject);
    void CatchPlayer(engine::PlayerRef player);
    void CheckIsAllPlayersIsCaught();
    void SetStartKeys(int maxKeys);
    void SetStartPlayers(int maxPlayers);
    // On the master client: the hiders left (the count of a set, never below 0).
    void SetPlayersLeft(int count);

    // This peer's match has ended: catches count no more.
    void EndMatch() { _ended = true; }
    bool Ended() const { return _ended; }

    void CountPlayersChange();
    void MaxCountPlayerChange();
    void CountKeysChange();
    void MaxCountKeysChange();
    void SetTimersView();

    void OnSpawned() override;
    void OnDestroyed() override;

private:
    void DespawnFlask(engine::NetworkObject* refObj, const engine::RpcInfo& info);
    bool IsMaster() const;
    void ShowPeople();
    void ShowKeys();

    int playerKeyCount = 0;
    int playerFlaskCount = 0;
    int catchedPlayerCount = 0;
    bool _ended = false;
    std::vector<engine::Subscription> _subscriptions;
};
