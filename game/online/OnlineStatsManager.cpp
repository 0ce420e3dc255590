#include "game/online/OnlineStatsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/MatchViews.h"
#include "game/online/OnlineFlask.h"
#include "game/online/OnlineGameOverView.h"
#include "game/online/OnlineGameplayHUDView.h"
#include "game/online/OnlineKey.h"
#include "game/online/OnlinePlayerDie.h"
#include "game/persistence/Progress.h"

using engine::Log;
using engine::PlayerRef;

namespace {
PlayerRef LocalPlayerOf(const engine::NetworkBehaviour& b) {
    const engine::NetworkRunner* runner = b.Runner();
    return runner ? runner->LocalPlayer() : PlayerRef::None();
}
void PlaySound(SoundType sound) {
    if (EntryPoint* root = EntryPoint::Instance())
        if (AudioPooler* audio = root->AudioPooler()) audio->PlaySound(sound);
}
}  // namespace

bool OnlineStatsManager::IsMaster() const {
    const engine::NetworkRunner* runner = Runner();
    return runner && runner->IsSharedModeMasterClient() && HasStateAuthority();
}

void OnlineStatsManager::OnSpawned() {
    _subscriptions.clear();
    _subscriptions.push_back(OnlineKey::onTakeKey->Subscribe([this](PlayerRef p) { TakeKey(p); }));
    _subscriptions.push_back(OnlineFlask::onTakeFlask->Subscribe(
        [this](PlayerRef p, engine::NetworkObject* flask) { TakeFlask(p, flask); }));
    _subscriptions.push_back(
        OnlinePlayerDie::onCatchPlayer->Subscribe([this](PlayerRef p) { CatchPlayer(p); }));
    playerKeyCount = 0;
    catchedPlayerCount = 0;
    _ended = false;
    EntryPoint* root = EntryPoint::Instance();
    playerFlaskCount = root ? root->Progress().globalProgress.hardCurrency : 0;
    if (::OnlineGameplayHUDView* hud = Network::HubGameplayHUDView()) hud->SetFlasks(playerFlaskCount);
}

void OnlineStatsManager::OnDestroyed() { _subscriptions.clear(); }

void OnlineStatsManager::TakeKey(PlayerRef playerRef) {
    if (playerRef == LocalPlayerOf(*this)) ++playerKeyCount;
    if (!IsMaster()) return;
    CountKeys = CountKeys.Get() + 1;
    CheckIsAllKeysIsTaken();
}

void OnlineStatsManager::CheckIsAllKeysIsTaken() {
    // A goal of 0 (keys not spawned yet) is no goal.
    if (IsMaster() && MaxCountKeys.Get() > 0 && CountKeys.Get() >= MaxCountKeys.Get())
        onAllKeysIsTaken->Raise();
}

void OnlineStatsManager::TakeFlask(PlayerRef player, engine::NetworkObject*) {
    if (player != LocalPlayerOf(*this)) return;
    ++playerFlaskCount;
    // In memory; the result screen saves it.
    if (EntryPoint* root = EntryPoint::Instance())
        root->Progress().globalProgress.hardCurrency = playerFlaskCount;
    if (::OnlineGameplayHUDView* hud = Network::HubGameplayHUDView()) hud->SetFlasks(playerFlaskCount);
    PlaySound(SoundType::TakeCoin);
}

void OnlineStatsManager::CatchPlayer(PlayerRef player) {
    if (_ended) {
        Log::Info("OnlineStatsManager: a catch of " + player.ToString() +
                  " after the match ended, not counted");
        return;
    }
    onCatchPlayer->Raise(player);
    ++catchedPlayerCount;
    if (player != LocalPlayerOf(*this)) return;
    if (::OnlineGameplayHUDView* hud = Network::HubGameplayHUDView()) hud->HideGamePlayHud();
    if (::EmotionsHUDView* emotes = Network::HubEmotionsView()) emotes->HideEmotionHud();
    if (::OnlineGameOverView* screen = Network::HubGameOverView())
        screen->ShowGameOver(false, false, playerKeyCount, playerFlaskCount, catchedPlayerCount, false);
}

void OnlineStatsManager::CheckIsAllPlayersIsCaught() {
    if (IsMaster() && MaxCountPlayers.Get() > 0 && CountPlayers.Get() <= 0) onAllPlayersIsCaught->Raise();
}

void OnlineStatsManager::SetStartKeys(int maxKeys) {
    if (!IsMaster()) return;
    CountKeys = 0;
    MaxCountKeys = maxKeys;
}

void OnlineStatsManager::SetStartPlayers(int maxPlayers) {
    if (!IsMaster()) return;
    CountPlayers = maxPlayers;
    MaxCountPlayers = maxPlayers;
}

void OnlineStatsManager::SetPlayersLeft(int count) {
    if (IsMaster()) CountPlayers = std::max(count, 0);
}

void OnlineStatsManager::ShowPeople() {
    if (::OnlineGameplayHUDView* hud = Network::HubGameplayHUDView())
        hud->SetPeople(CountPlayers.Get(), MaxCountPlayers.Get());
}

void OnlineStatsManager::ShowKeys() {
    if (::OnlineGameplayHUDView* hud = Network::HubGameplayHUDView())
        hud->SetKeys(CountKeys.Get(), MaxCountKeys.Get());
}

void OnlineStatsManager::CountPlayersChange() {
    ShowPeople();
    CheckIsAllPlayersIsCaught();
}
void OnlineStatsManager::MaxCountPlayerChange() { ShowPeople(); }
void OnlineStatsManager::CountKeysChange() { ShowKeys(); }
void OnlineStatsManager::MaxCountKeysChange() { ShowKeys(); }
void OnlineStatsManager::SetTimersView() { Log::Info("SetTimersView"); }

void OnlineStatsManager::DespawnFlask(engine::NetworkObject* refObj, const engine::RpcInfo& info) {
    if (!IsMaster()) return;
    // Outside input: only a flask may be despawned this way, never an avatar or a scene object,
    // and only at the word of the peer that holds it; another peer could clear every flask.
    if (!refObj || !refObj->GetEntity().GetComponent<OnlineFlask>()) {
        Log::Warning("OnlineStatsManager: a flask despawn request that names no flask, dropped");
        return;
    }
    if (info.source != refObj->StateAuthority()) {
        Log::Warning("OnlineStatsManager: a flask despawn request from " + info.source.ToString() +
                     ", not the flask's state authority, dropped");
        return;
    }
    if (engine::NetworkRunner* runner = Runner()) runner->Despawn(refObj);
}
