/*
 * Keeps the session it was set up with and hands it back, with its room name, when the join button
 * fires.
 */
#include "game/sessionflow/HostSessionItem.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"

void HostSessionItem::Setup(const engine::SessionInfo& info, JoinHandler onJoin) {
    _info = info;
    if (engine::Label* name = _name.Get()) name->SetText(engine::Str(info.name, " (", info.region, ")"));
    if (engine::Label* players = _players.Get())
        players->SetText(engine::Str(info.playerCount, "/", info.maxPlayers));
    containerData.roomName = info.name;
    _onJoin = std::move(onJoin);
}

// Does nothing until Setup has given a handler.
void HostSessionItem::OnJoin() {
    if (_onJoin) _onJoin(_info, containerData);
}
