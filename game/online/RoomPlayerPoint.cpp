#include "game/online/RoomPlayerPoint.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/online/EmotionRoomListener.h"
#include "game/online/OnlineRoomManager.h"

namespace Network {

void RoomPlayerPoint::SetPlayer(engine::PlayerRef player) {
    if (auto* skin = skinActivator.Get()) skin->GeneratePlayerSkinOnline();
    std::string nickname = *LocalData::nickname;
    if (NickName::IsBlank(nickname)) nickname = engine::Str("Player", engine::Random::Range(1000, 10000));
    Rpc_SetPlayer(player, nickname, *LocalData::visualData);
}

void RoomPlayerPoint::ApplyClaim(engine::PlayerRef, const std::string& nickname, const ::VisualData& look,
                                 const engine::RpcInfo& info) {
    // Two peers that join in the same tick both choose the first slot they see free: the later
    // claim moves on instead of erasing the earlier one.
    RoomPlayerPoint* slot = this;
    if (auto* manager = room.Get()) {
        // One slot a player: a second claim would change who a slot shows behind the peers' backs
        // (they redraw a slot when its player changes).
        if (manager->SlotOf(info.source)) {
            engine::Log::Warning(engine::Str("RoomPlayerPoint: ", info.source.ToString(),
                                             " holds a slot already; claim ignored"));
            return;
        }
        slot = manager->FreeSlot(this);
    } else if (IsTaken()) {
        slot = nullptr;
    }
    if (!slot) {
        engine::Log::Warning(engine::Str("RoomPlayerPoint: no free slot for ", info.source.ToString()));
        return;
    }
    slot->Write(info.source, NickName::Clean(nickname), ::VisualData::FromWords(look.Words()));
}

void RoomPlayerPoint::Write(engine::PlayerRef player, const std::string& nickname, const ::VisualData& look) {
    IsFull = 1;
    PlayerRef = player;
    Nickname = engine::NetworkString<NickName::kMaxLength>(nickname);
    VisualData = look;
}

void RoomPlayerPoint::OnSpawned() {
    if (IsTaken())
        ApplyPlayerData();
    else
        ShowCharacter(false);
}

void RoomPlayerPoint::ApplyPlayerData() {
    if (auto* label = nicknameView.Get()) label->SetText(Nickname.Get().Value());
    if (auto* skin = skinActivator.Get()) skin->ApplyValues(VisualData.Get());
    ShowCharacter(true);
}

void RoomPlayerPoint::DeletePlayer(engine::PlayerRef player) {
    engine::Log::Info(engine::Str("PlayerLeft ", player.ToString()));
    if (PlayerRef.Get() != player) return;
    IsFull = 0;
    if (auto* label = nicknameView.Get()) label->SetText("");
    if (auto* emotes = emotionRoom.Get()) emotes->Clear();  // the bubble goes with its player
    ShowCharacter(false);
}

void RoomPlayerPoint::ShowCharacter(bool shown) {
    if (auto* skin = skinActivator.Get()) skin->GetEntity().SetActive(shown);
}

}  // namespace Network
