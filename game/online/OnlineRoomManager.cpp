/*
 * Runs the room before a match: it seats players, relays emotes and counts down to the match
 * scene. The events provider drives CreatePlayer and DeletePlayer, while the views' events drive
 * StartSession and Emotion. The master client alone starts the countdown, whose routine is held in
 * _startGame, and sends its digits by remote call. Session work goes through SessionRunner, which
 * gives null until this object is spawned.
 */
#include "game/online/OnlineRoomManager.h"

#include "engine/core/Log.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/core/EntryPoint.h"
#include "game/online/EmotionRoomListener.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/MatchViews.h"
#include "game/online/MessageSender.h"
#include "game/online/NetworkEventsProvider.h"
#include "game/online/NickName.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlineScenes.h"
#include "game/online/RoomPlayerPoint.h"
#include "game/online/RoomView.h"

namespace Network {

using engine::Log;
using engine::Str;

::RoomView* HubRoomView() {
    EntryPoint* root = EntryPoint::Instance();
    OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr;
    return hub ? hub->RoomView() : nullptr;
}

void OnlineRoomManager::OnCreate() {
    if (NetworkEventsProvider* events = NetworkEventsProvider::Instance()) {
        _joined = events->OnPlayerJoined.Subscribe([this](engine::PlayerRef p) { CreatePlayer(p); });
        _left = events->OnPlayerLeft.Subscribe([this](engine::PlayerRef p) { DeletePlayer(p); });
    } else {
        Log::Warning("OnlineRoomManager: no network events provider; the room hears no players");
    }
    _forceStart = RoomView::OnForceStartSession->Subscribe([this] { StartSession(); });
    _emotion = EmotionsHUDView::OnEmotion->Subscribe([this](int type) { Emotion(type); });
}

// The callbacks capture this, so the subscriptions must end with the object.
void OnlineRoomManager::OnDestroyed() {
    _joined.Reset();
    _left.Reset();
    _forceStart.Reset();
    _emotion.Reset();
}

engine::NetworkRunner* OnlineRoomManager::SessionRunner() const { return IsSpawned() ? Runner() : nullptr; }

bool OnlineRoomManager::IsMaster() const {
    engine::NetworkRunner* runner = SessionRunner();
    return runner && runner->IsSharedModeMasterClient();
}

// ---- slots ----

RoomPlayerPoint* OnlineRoomManager::SlotOf(engine::PlayerRef player) const {
    for (const auto& ref : points)
        if (RoomPlayerPoint* p = ref.Get(); p && p->IsTakenBy(player)) return p;
    return nullptr;
}

RoomPlayerPoint* OnlineRoomManager::FreeSlot(RoomPlayerPoint* preferred) const {
    // A free preferred slot wins; otherwise the first free one in the order of points is returned.
    // With the first slot taken and the second free, the result is the second.
    if (preferred && !preferred->IsTaken()) return preferred;
    for (const auto& ref : points)
        if (RoomPlayerPoint* p = ref.Get(); p && !p->IsTaken()) return p;
    return nullptr;
}

void OnlineRoomManager::CreatePlayer(engine::PlayerRef player) {
    engine::NetworkRunner* runner = SessionRunner();
    if (!runner) return;
    // Each peer seats only itself here; another player's arrival touches no slot on this peer.
    if (player == runner->LocalPlayer()) {
        Log::Info(Str("Player joined ", player.ToString(), " local"));
        RoomPlayerPoint* slot = FreeSlot();
        if (slot)
            slot->SetPlayer(player);
        else
            Log::Warning(Str("OnlineRoomManager: the room has no free slot for ", player.ToString()));
        ShowEmotions();  // the emote panel in the room context
    }
    // Done for local and remote arrivals alike, because both checks depend on the number of active
    // players.
    if (runner->IsSharedModeMasterClient()) {
        CheckIsCanForceStartGame();
        CheckPlayers();
    }
}

void OnlineRoomManager::DeletePlayer(engine::PlayerRef player) {
    for (const auto& ref : points)
        if (RoomPlayerPoint* p = ref.Get()) p->DeletePlayer(player);
    // Any departure cancels a running countdown, even when enough players remain, so the start has
    // to be triggered again.
    if (IsMaster()) ClearStartGameCor();
    // The leaver may have been the master client, whose countdown went with it: no peer keeps its
    // digit, and the new master client's room is ready to start again.
    if (::RoomView* view = HubRoomView()) view->HideTimer();
    // StartSession hid the force-start button, so the master client gets it back here if more than
    // one player is active.
    CheckIsCanForceStartGame();
    if (SessionRunner()) RPC_ShowEmotions();
}

// ---- emotes ----

void OnlineRoomManager::Emotion(int emotionType) {
    engine::NetworkRunner* runner = SessionRunner();
    if (!runner) return;
    RPC_ShowEmotion(runner->LocalPlayer(), emotionType, *LocalData::nickname);
}

void OnlineRoomManager::ShowEmotion(engine::PlayerRef, int emotionType, const std::string& nickname,
                                    const engine::RpcInfo& info) {
    // The type comes from another peer as a plain int, so it is checked before the cast to the
    // enum.
    if (!IsEmotionType(emotionType)) {
        Log::Warning(Str("OnlineRoomManager: refused emote ", emotionType, " from ", info.source.ToString()));
        return;
    }
    const auto type = static_cast<EmotionType>(emotionType);
    // The sender is who the relay says sent it, whatever player the call names.
    if (RoomPlayerPoint* slot = SlotOf(info.source))
        if (auto* listener = slot->emotionRoom.Get()) listener->Emotion(type);
    // The feed shows the nickname as sent (a blank one stays blank), made safe to show.
    MessageSender::onSendMessageEmotion->Raise(info.source, NickName::Clean(nickname), type);
}

void OnlineRoomManager::HideEmotions() {
    if (::EmotionsHUDView* emotes = HubEmotionsView()) emotes->HideEmotionHud();
}

void OnlineRoomManager::ShowEmotions() {
    if (::EmotionsHUDView* emotes = HubEmotionsView()) emotes->SetRoomContext();
}

// ---- starting ----

void OnlineRoomManager::CheckIsCanForceStartGame() {
    engine::NetworkRunner* runner = SessionRunner();
    if (!runner || !runner->IsSharedModeMasterClient()) return;
    // A master client alone in the room passes false; with two players it passes true.
    if (::RoomView* view = HubRoomView()) view->ShowForceStartButton(runner->ActivePlayers().size() > 1);
}

void OnlineRoomManager::CheckPlayers() {
    engine::NetworkRunner* runner = SessionRunner();
    if (!runner) return;
    const int max = runner->GetSessionInfo().maxPlayers;
    // A full room starts by itself: with a maximum of 4, only a count of exactly 4 does it. A
    // maximum of zero or less never triggers a start.
    if (max > 0 && static_cast<int>(runner->ActivePlayers().size()) == max) StartSession();
}

void OnlineRoomManager::StartSession() {
    if (!IsMaster()) return;
    if (::RoomView* view = HubRoomView()) view->ShowForceStartButton(false);
    // Stops a countdown already running before the new one begins, so two never count at once and
    // _startGame always names the current one.
    ClearStartGameCor();
    _startGame = StartRoutine(StartGame());
}

void OnlineRoomManager::ClearStartGameCor() {
    // Zero means that no countdown is running, so no call to hide the timer is sent.
    if (_startGame == 0) return;
    RPC_HideTimer();
    StopRoutine(_startGame);
    _startGame = 0;
}

void OnlineRoomManager::ShowTimer(int info) {
    if (::RoomView* view = HubRoomView()) view->ShowTimer(info);
}

void OnlineRoomManager::HideTimer() {
    if (::RoomView* view = HubRoomView()) view->HideTimer();
}

// Runs as a routine that ClearStartGameCor can stop at any of its waits. Each digit is sent before
// its wait: with a kCountFrom of 3 the calls carry 3, 2 and 1, then 0 with no wait after it.
engine::Routine OnlineRoomManager::StartGame() {
    RPC_HideEmotions();
    co_await engine::WaitSeconds{kFirstDigitDelay};
    for (int digit = kCountFrom; digit > 0; --digit) {
        RPC_ShowTimer(digit);
        co_await _oneSecond;
    }
    RPC_ShowTimer(0);
    // From here the countdown can no longer be cancelled: ClearStartGameCor finds zero and
    // returns.
    _startGame = 0;
    engine::NetworkRunner* runner = SessionRunner();
    // The session may have ended or the scene authority moved during the waits, so both are asked
    // for again.
    if (!runner || !runner->IsSceneAuthority()) co_return;
    // The session is hidden and closed before the load, so that newcomers do not join while the
    // scene changes.
    runner->SetSessionVisible(false);
    runner->SetSessionOpen(false);
    runner->LoadScene(OnlineScenes::kMatch);
}

}  // namespace Network
