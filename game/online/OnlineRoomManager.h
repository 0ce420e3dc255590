#pragma once
// The room's controller, a scene object under the master client's state authority: it gives each
// joining player a slot, frees the slot of a player who leaves, relays room emotes, and on the
// master client decides on the forced start and runs the countdown that loads the match scene.
//
// The calls that only the master client sends (the countdown digit, hiding the emote panel, hiding
// the digit) carry the state-authority source rule, so the relay and every receiver refuse them
// from anyone else. Every peer sends RPC_ShowEmotions when it sees a player leave.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Routine.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/Rpc.h"
#include "game/core/EmotionList.h"

class RoomView;

namespace engine {
class NetworkRunner;
}

namespace Network {

class RoomPlayerPoint;

class OnlineRoomManager : public engine::NetworkBehaviour {
public:
    // Seconds from the countdown's start to its first digit, and its digits.
    static constexpr float kFirstDigitDelay = 1.5f;
    static constexpr int kCountFrom = 3;

    // ---- set in the scene ----
    std::vector<engine::Ref<RoomPlayerPoint>> points;  // the slots, in the order they are offered

    // ---- remote calls, numbered in this order ----
    engine::Rpc<engine::PlayerRef, int, std::string> RPC_ShowEmotion{
        this, engine::RpcSources::All, engine::RpcTargets::All, &OnlineRoomManager::ShowEmotion};
    engine::Rpc<int> RPC_ShowTimer{this, engine::RpcSources::StateAuthority, engine::RpcTargets::All,
                                   &OnlineRoomManager::ShowTimer};
    engine::Rpc<> RPC_HideEmotions{this, engine::RpcSources::StateAuthority, engine::RpcTargets::All,
                                   &OnlineRoomManager::HideEmotions};
    engine::Rpc<> RPC_ShowEmotions{this, engine::RpcSources::All, engine::RpcTargets::All,
                                   &OnlineRoomManager::ShowEmotions};
    engine::Rpc<> RPC_HideTimer{this, engine::RpcSources::StateAuthority, engine::RpcTargets::All,
                                &OnlineRoomManager::HideTimer};

    // A player joined (every peer, every player, the local one included).
    void CreatePlayer(engine::PlayerRef player);
    // A player left (every peer).
    void DeletePlayer(engine::PlayerRef player);
    // The local player picked a room emote.
    void Emotion(int emotionType);
    // On the master client: the force-start button shows exactly while more than one player is in.
    void CheckIsCanForceStartGame();
    // A full room starts the countdown.
    void CheckPlayers();
    // On the master client: (re)starts the countdown; elsewhere nothing.
    void StartSession();
    // Cancels a running countdown and hides its digit on every peer.
    void ClearStartGameCor();

    bool IsCountingDown() const { return _startGame != 0; }
    // `preferred` when it is free, else the first free slot; null when the room is full.
    RoomPlayerPoint* FreeSlot(RoomPlayerPoint* preferred = nullptr) const;
    // The slot `player` holds, or null.
    RoomPlayerPoint* SlotOf(engine::PlayerRef player) const;

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void ShowEmotion(engine::PlayerRef claimed, int emotionType, const std::string& nickname,
                     const engine::RpcInfo& info);
    void ShowTimer(int info);
    void HideEmotions();
    void ShowEmotions();
    void HideTimer();
    engine::Routine StartGame();
    engine::NetworkRunner* SessionRunner() const;
    bool IsMaster() const;

    engine::RoutineHandle _startGame = 0;
    const engine::WaitSeconds _oneSecond{1.0f};  // every one-second step of every countdown
    engine::Subscription _joined, _left, _forceStart, _emotion;
};

// The room's view on the hub, or null.
::RoomView* HubRoomView();

}  // namespace Network
