#pragma once
// The match rules, a networked scene object of the match scene under the master client's state
// authority: at the start of the get-ready phase the master client draws the monster among the
// players who reported and starts the spawner; during the round it ends the match once (all keys,
// all hiders caught, time out) with a remote call that opens the result screen on every peer.
//
// The end calls carry the state-authority source rule and are checked again on receipt; each peer
// shows one end. Every peer keeps the hiders counted out (caught or left) as a set, so a new master
// client after the old one left carries on with the same count, and reads whether the monster was
// drawn from the replicated `_monster`, never drawing again.
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/Networked.h"
#include "engine/net/session/Rpc.h"
#include "engine/net/wire/PlayerRef.h"

class OnLinePlayerSpawner;
class OnlineStatsManager;

namespace Network {

class MatchReadyHandler;

class OnLineGamePlayManager : public engine::NetworkBehaviour {
public:
    // Never raised; kept for listeners of the match start.
    engine::Event<> OnStartGame;

    // ---- set in the scene ----
    engine::Ref<::OnLinePlayerSpawner> spawner;
    engine::Ref<MatchReadyHandler> matchReadyHandler;
    engine::Ref<::OnlineStatsManager> statsManager;

    // (player, is monster), filled by the master client when it draws the monster; a late reporter
    // is appended as a hider.
    std::vector<std::pair<engine::PlayerRef, bool>> playerList;
    bool isWasStart = false;
    // The hiders caught so far (every peer).
    std::set<engine::PlayerRef> diedPlayers;

    // ---- networked, in this order ----
    engine::Networked<engine::PlayerRef> _monster{this};
    engine::Networked<bool> isGameFinished{this};

    // ---- remote calls, numbered in this order ----
    engine::Rpc<> RPC_PeopleWin{this, engine::RpcSources::StateAuthority, engine::RpcTargets::All,
                                &OnLineGamePlayManager::PeopleWin};
    engine::Rpc<> RPC_MonsterWinByTime{this, engine::RpcSources::StateAuthority, engine::RpcTargets::All,
                                       &OnLineGamePlayManager::MonsterWinByTime};
    engine::Rpc<> RPC_MonsterWin{this, engine::RpcSources::StateAuthority, engine::RpcTargets::All,
                                 &OnLineGamePlayManager::MonsterWin};

    void PrepareGameImmediately();
    void SetMonster();
    void StartGame();
    void SpawnedKeys(int count);
    void AllKeysIsTaken();
    void TimeIsOut();
    void AllPeopleAreCatched();
    // A caught hider (every peer).
    void AddToDied(engine::PlayerRef player);
    // A player left the session (every peer).
    void PlayerLeft(engine::PlayerRef player) override;
    // On the master client: a report that came after the monster was drawn; the reporter joins as
    // a hider and is sent the spawn call.
    void LateReport(engine::PlayerRef player);

    // The monster has been drawn (replicated, so a new master client knows it).
    bool MonsterDrawn() const;
    // The hiders in play, and those not yet counted out.
    std::set<engine::PlayerRef> Hiders() const;
    int HidersLeft() const;
    // The match's end as this peer showed it (one per match).
    struct EndSeen {
        bool isMonster = false;
        bool isVictory = false;
        bool isTimeIsOut = false;
        bool screen = false;  // a result screen was opened
    };
    bool EndShown() const { return _endShown; }
    const EndSeen& LastEnd() const { return _end; }

    void OnSpawned() override;
    void OnDespawned() override;
    void OnDestroyed() override;

private:
    void PeopleWin(const engine::RpcInfo& info);
    void MonsterWinByTime(const engine::RpcInfo& info);
    void MonsterWin(const engine::RpcInfo& info);
    // Takes an end call once, from the state authority only.
    bool AcceptEnd(const engine::RpcInfo& info, const char* which);
    void ShowEnd(bool isMonster, bool isVictory, bool isTimeIsOut, bool showScreen);
    // On the master client: writes the hiders left, and ends the match when none is.
    void RecountHiders();
    bool IsMaster() const;
    void Unsubscribe();

    std::set<engine::PlayerRef> _left;  // players who left the session, every peer
    bool _endShown = false;
    EndSeen _end;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Network
