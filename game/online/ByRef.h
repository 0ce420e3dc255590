#pragma once
// A player's nickname through the player's avatar, the player object the session service's runner
// knows for that player.
#include <string>

#include "engine/net/wire/PlayerRef.h"

struct ByRef {
    // The avatar's nickname; empty for a player with no avatar registered (not spawned, or gone).
    static std::string GetName(engine::PlayerRef player);
};
