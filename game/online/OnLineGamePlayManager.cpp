/*
 * Runs the match rules from events: the clock's ready event draws the monster and starts the
 * spawner, its start event opens the round, and taken keys, catches, departures and the timeout
 * lead to the end checks. Each peer subscribes and keeps the sets of caught and departed players,
 * but the decisions sit behind IsMaster. The first end check to pass sets isGameFinished and sends
 * one remote call; on receipt it goes through AcceptEnd and then ShowEnd.
 */
#include "game/online/OnLineGamePlayManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/MatchReadyHandler.h"
#include "game/online/MatchViews.h"
#include "game/online/NetworkEventsProvider.h"
#include "game/online/OnLinePlayerSpawner.h"
#include "game/online/OnlineGameOverView.h"
#include "game/online/OnlineGameplayHUDView.h"
#include "game/online/OnlineHUD.h"
#include "game/online/OnlineRoomManager.h"
#include "game/online/OnlineStatsManager.h"
#include "game/online/PreStartPlayView.h"
#include "game/online/RoomView.h"

namespace Network {

using engine::Log;
using engine::PlayerRef;

// Asks for the master client role and for authority over this object, since callers go on to write
// networked fields. Without a runner the answer is false.
bool OnLineGamePlayManager::IsMaster() const {
    const engine::NetworkRunner* runner = Runner();
    return runner && runner->IsSharedModeMasterClient() && HasStateAuthority();
}

void OnLineGamePlayManager::OnSpawned() {
    if (::RoomView* room = HubRoomView()) room->HideRoomView();
    if (::PreStartPlayView* view = HubPreStartView()) {
        view->ShowPreStartPlayView();
        view->ShowPreStartBanner();
    }
    // Handlers of an earlier spawn go first, or a second spawn would answer each event twice.
    Unsubscribe();
    if (MatchReadyHandler* clock = matchReadyHandler.Get()) {
        _subscriptions.push_back(clock->OnGameReady.Subscribe([this] { PrepareGameImmediately(); }));
        _subscriptions.push_back(clock->OnStart.Subscribe([this] { StartGame(); }));
        _subscriptions.push_back(clock->OnTimeIsOut.Subscribe([this] { TimeIsOut(); }));
        _subscriptions.push_back(clock->OnReport.Subscribe([this](PlayerRef p) { LateReport(p); }));
    } else {
        Log::Error("OnLineGamePlayManager: no match clock set; the match cannot start");
    }
    if (::OnLinePlayerSpawner* s = spawner.Get())
        _subscriptions.push_back(s->OnSpawnKeys.Subscribe([this](int count) { SpawnedKeys(count); }));
    else
        Log::Error("OnLineGamePlayManager: no spawner set");
    _subscriptions.push_back(OnlineStatsManager::onAllKeysIsTaken->Subscribe([this] { AllKeysIsTaken(); }));
    _subscriptions.push_back(
        OnlineStatsManager::onAllPlayersIsCaught->Subscribe([this] { AllPeopleAreCatched(); }));
    _subscriptions.push_back(
        OnlineStatsManager::onCatchPlayer->Subscribe([this](PlayerRef p) { AddToDied(p); }));
    if (NetworkEventsProvider* events = NetworkEventsProvider::Instance())
        _subscriptions.push_back(events->OnPlayerLeft.Subscribe([this](PlayerRef p) { PlayerLeft(p); }));
    else
        Log::Warning(
            "OnLineGamePlayManager: no network events provider; leaving players are not counted out");
    if (HasStateAuthority()) isGameFinished = false;
    diedPlayers.clear();
}

// The handlers capture this object's bare pointer, so they must be gone before it is. Despawn and
// destruction both come here; clearing an empty list does nothing.
void OnLineGamePlayManager::Unsubscribe() { _subscriptions.clear(); }
void OnLineGamePlayManager::OnDespawned() { Unsubscribe(); }
void OnLineGamePlayManager::OnDestroyed() { Unsubscribe(); }

// The spawn test comes first, so the networked value is not read before the object is spawned.
bool OnLineGamePlayManager::MonsterDrawn() const { return IsSpawned() && !_monster.Get().IsNone(); }

std::set<PlayerRef> OnLineGamePlayManager::Hiders() const {
    std::set<PlayerRef> hiders;
    if (!MonsterDrawn()) return hiders;
    // Whoever reported plays; the master client's late reporters are among them too, so a new
    // master client that never saw the draw finds the same hiders.
    if (const MatchReadyHandler* clock = matchReadyHandler.Get()) hiders = clock->Reported();
    hiders.erase(_monster.Get());
    return hiders;
}

// Counts by set membership, so a hider who was caught and then left is taken off once. If players
// 1 to 4 reported, 2 is the monster and 3 was caught and left, the result is 2.
int OnLineGamePlayManager::HidersLeft() const {
    int left = 0;
    for (PlayerRef hider : Hiders())
        if (!diedPlayers.count(hider) && !_left.count(hider)) ++left;
    return left;
}

void OnLineGamePlayManager::PrepareGameImmediately() {
    // The replicated choice counts, not this peer's memory: a new master client must not draw again.
    if (isWasStart || MonsterDrawn()) {
        isWasStart = true;
        return;
    }
    // The draw must come before the spawner, which is handed its result. On a peer that is not the
    // master client SetMonster returns without drawing. The spawner's task is not awaited, so
    // loading templates does not hold up the match.
    SetMonster();
    if (::OnLinePlayerSpawner* s = spawner.Get()) s->Spawner(_monster.Get()).Forget();
    isWasStart = true;
}

void OnLineGamePlayManager::SetMonster() {
    engine::NetworkRunner* runner = Runner();
    if (!runner || !IsMaster()) return;
    // Only players who reported have the match scene: one who never did is neither drawn nor counted.
    std::vector<PlayerRef> players;
    for (PlayerRef p : runner->ActivePlayers())
        if (!matchReadyHandler || matchReadyHandler->HasReported(p)) players.push_back(p);
    // With nobody reported the local player is drawn, so the list is never empty for the random
    // index below. Range excludes its upper bound: three players give 0, 1 or 2.
    if (players.empty()) players.push_back(runner->LocalPlayer());
    const PlayerRef monster =
        players[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(players.size())))];
    _monster = monster;
    playerList.clear();
    for (PlayerRef p : players) playerList.emplace_back(p, p == monster);
    // The list includes the monster, so five players give a start count of 4.
    if (::OnlineStatsManager* stats = statsManager.Get())
        stats->SetStartPlayers(static_cast<int>(playerList.size()) - 1);
    RecountHiders();
}

void OnLineGamePlayManager::LateReport(PlayerRef player) {
    if (!IsMaster() || !MonsterDrawn()) return;
    // A player in the list was part of the draw or has joined already; a repeated report must not
    // raise the player count again.
    for (const auto& entry : playerList)
        if (entry.first == player) return;
    Log::Info("OnLineGamePlayManager: " + player.ToString() + " reported late and plays as a hider");
    playerList.emplace_back(player, false);
    if (::OnlineStatsManager* stats = statsManager.Get())
        stats->MaxCountPlayers = stats->MaxCountPlayers.Get() + 1;
    // The spawn call goes to every peer; a peer that has its avatar keeps it.
    if (::OnLinePlayerSpawner* s = spawner.Get()) s->RPC_Spawn(_monster.Get());
    RecountHiders();
}

// Runs on each peer that has the clock's event; InformAboutStart itself turns away those without
// state authority.
void OnLineGamePlayManager::StartGame() {
    if (::OnLinePlayerSpawner* s = spawner.Get()) s->InformAboutStart();
}

void OnLineGamePlayManager::SpawnedKeys(int count) {
    if (IsMaster())
        if (::OnlineStatsManager* stats = statsManager.Get()) stats->SetStartKeys(count);
}

void OnLineGamePlayManager::AddToDied(PlayerRef player) {
    diedPlayers.insert(player);
    if (IsMaster()) RecountHiders();
}

// The monster may leave too: it enters the set, but HidersLeft walks only the hiders, so the count
// does not change. When the last free hider leaves, the recount ends the match.
void OnLineGamePlayManager::PlayerLeft(PlayerRef player) {
    _left.insert(player);
    if (IsMaster()) RecountHiders();
}

void OnLineGamePlayManager::RecountHiders() {
    if (!IsMaster() || !MonsterDrawn()) return;
    const int left = HidersLeft();
    if (::OnlineStatsManager* stats = statsManager.Get()) stats->SetPlayersLeft(left);
    // A match of one player has no hider to catch: it ends by time.
    if (left == 0 && !Hiders().empty()) AllPeopleAreCatched();
}

void OnLineGamePlayManager::AllKeysIsTaken() {
    if (!IsMaster() || isGameFinished.Get()) return;
    // The flag goes up before the call goes out, so a timeout or a last catch that follows stops
    // at the check above.
    isGameFinished = true;
    RPC_PeopleWin();
}

// Needs no count of hiders: whoever is still free, running out of time is the monster's win.
void OnLineGamePlayManager::TimeIsOut() {
    if (!IsMaster() || isGameFinished.Get()) return;
    isGameFinished = true;
    RPC_MonsterWinByTime();
}

// The stats event calls this directly, as RecountHiders does, so the count is tested again here.
// The event alone cannot end a match that still has a free hider or never had one.
void OnLineGamePlayManager::AllPeopleAreCatched() {
    if (!IsMaster() || isGameFinished.Get() || !MonsterDrawn() || HidersLeft() != 0 || Hiders().empty())
        return;
    isGameFinished = true;
    RPC_MonsterWin();
}

bool OnLineGamePlayManager::AcceptEnd(const engine::RpcInfo& info, const char* which) {
    if (info.source != StateAuthority()) {
        Log::Warning(std::string("OnLineGamePlayManager: ") + which + " from " + info.source.ToString() +
                     ", not the state authority, refused");
        return false;
    }
    // isGameFinished holds back a second end where it is sent; this flag does so where it is
    // received.
    if (_endShown) {
        Log::Info(std::string("OnLineGamePlayManager: ") + which + " after the match ended, ignored");
        return false;
    }
    _endShown = true;
    if (::OnlineStatsManager* stats = statsManager.Get()) stats->EndMatch();
    return true;
}

// Records the outcome and takes down the play panels in every case; only the result screen depends
// on showScreen. Without a stats object the screen shows zeros.
void OnLineGamePlayManager::ShowEnd(bool isMonster, bool isVictory, bool isTimeIsOut, bool showScreen) {
    _end = {isMonster, isVictory, isTimeIsOut, showScreen};
    if (::OnlineGameplayHUDView* hud = HubGameplayHUDView()) hud->HideGamePlayHud();
    if (::EmotionsHUDView* emotes = HubEmotionsView()) emotes->HideEmotionHud();
    if (::OnlineHUD* controls = HubOnlineHud()) controls->HidePanel();
    if (!showScreen) return;
    const ::OnlineStatsManager* stats = statsManager.Get();
    if (::OnlineGameOverView* screen = HubGameOverView())
        screen->ShowGameOver(isMonster, isVictory, stats ? stats->PlayerKeyCount() : 0,
                             stats ? stats->PlayerFlaskCount() : 0, stats ? stats->CatchedPlayerCount() : 0,
                             isTimeIsOut);
}

void OnLineGamePlayManager::PeopleWin(const engine::RpcInfo& info) {
    if (!AcceptEnd(info, "RPC_PeopleWin")) return;
    // Without a runner the peer counts as a hider. The monster's peer passes true and false to
    // ShowEnd, a hider's peer false and true.
    const bool monster = Runner() && Runner()->LocalPlayer() == _monster.Get();
    ShowEnd(monster, !monster, false, true);
}

void OnLineGamePlayManager::MonsterWinByTime(const engine::RpcInfo& info) {
    if (!AcceptEnd(info, "RPC_MonsterWinByTime")) return;
    // Closes the movement gate that InformAboutStart opened, so the avatars stand still behind the
    // result screen.
    if (::OnLinePlayerSpawner* s = spawner.Get()) s->isSpawned = 0;
    const bool monster = Runner() && Runner()->LocalPlayer() == _monster.Get();
    ShowEnd(monster, monster, true, true);
}

// The role and victory flags are true on every peer here, so after this end LastEnd does not tell
// the local role. Only the monster's peer opens the screen; a hider's peer just loses its play
// panels.
void OnLineGamePlayManager::MonsterWin(const engine::RpcInfo& info) {
    if (!AcceptEnd(info, "RPC_MonsterWin")) return;
    const bool monster = Runner() && Runner()->LocalPlayer() == _monster.Get();
    ShowEnd(true, true, false, monster);
}

}  // namespace Network
