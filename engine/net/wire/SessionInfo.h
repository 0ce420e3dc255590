#pragma once
// What a peer knows of a session: in a lobby's session list, and on a runner in that session.
#include <string>

#include "engine/net/wire/SessionProperty.h"

namespace engine {

struct SessionInfo {
    std::string name;
    std::string region;
    std::string lobby;  // the lobby whose lists show it
    int playerCount = 0;
    int maxPlayers = 0;
    bool isOpen = true;     // new players may join
    bool isVisible = true;  // listed in its lobby
    SessionProperties properties;

    bool IsValid() const { return !name.empty(); }
    friend bool operator==(const SessionInfo&, const SessionInfo&) = default;
};

}  // namespace engine
