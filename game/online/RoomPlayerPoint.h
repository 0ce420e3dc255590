#pragma once
// One slot of the room: whether it is taken, by which player, that player's nickname and look, and
// the character model that shows them. Its state authority (the master client) writes it; the
// joining peer asks for it with Rpc_SetPlayer.
#include <string>

#include "engine/core/Object.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/NetworkString.h"
#include "engine/net/session/Networked.h"
#include "engine/net/session/Rpc.h"
#include "engine/ui/Label.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/appearance/VisualData.h"
#include "game/online/NickName.h"

class EmotionRoomListener;

namespace Network {

class OnlineRoomManager;

class RoomPlayerPoint : public engine::NetworkBehaviour {
public:
    // ---- networked, in this order ----
    engine::Networked<int> IsFull{this};  // 1 taken, anything else free
    engine::Networked<engine::PlayerRef> PlayerRef{this, &RoomPlayerPoint::ApplyPlayerData};
    engine::Networked<engine::NetworkString<NickName::kMaxLength>> Nickname{this};
    engine::Networked<::VisualData> VisualData{this};

    // The joining peer's claim of this slot, run on the state authority.
    engine::Rpc<engine::PlayerRef, std::string, ::VisualData> Rpc_SetPlayer{
        this, engine::RpcSources::All, engine::RpcTargets::StateAuthority, &RoomPlayerPoint::ApplyClaim};

    // ---- set in the scene ----
    engine::Ref<CustomSkinActivator> skinActivator;  // the slot's character model
    engine::Ref<engine::Label> nicknameView;         // the floating label over it
    engine::Ref<::EmotionRoomListener> emotionRoom;
    engine::Ref<OnlineRoomManager> room;  // whose slots a claim of a taken one moves to

    bool IsTaken() const { return IsFull.Get() == 1; }
    bool IsTakenBy(engine::PlayerRef player) const { return IsTaken() && PlayerRef.Get() == player; }

    // On the joining peer, for the slot it chose: dresses the local look from the saved outfit and
    // asks the state authority for the slot under the local nickname (or "Player" and four digits
    // when it is blank).
    void SetPlayer(engine::PlayerRef player);
    // Shows the slot's player: nickname, outfit, character.
    void ApplyPlayerData();
    // A player left: the slot it held is freed (nickname and look stay in the state).
    void DeletePlayer(engine::PlayerRef player);

    void OnSpawned() override;

private:
    // The claim's true sender (not the player the call names) takes this slot, or the room's first
    // free one when someone else holds this; a player who holds a slot keeps it as it is.
    void ApplyClaim(engine::PlayerRef claimed, const std::string& nickname, const ::VisualData& look,
                    const engine::RpcInfo& info);
    void Write(engine::PlayerRef player, const std::string& nickname, const ::VisualData& look);
    void ShowCharacter(bool shown);
};

}  // namespace Network
