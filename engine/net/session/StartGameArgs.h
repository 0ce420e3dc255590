#pragma once
// What a runner's StartGame asks for. Every start is in shared mode: no peer is a server, the relay
// keeps the session and the oldest player is its master client.
#include <functional>
#include <optional>
#include <string>

#include "engine/net/wire/Protocol.h"
#include "engine/net/wire/SessionProperty.h"

namespace engine {

struct StartGameArgs {
    static constexpr int kNoScene = -1;
    static constexpr int kDefaultPlayerCount = protocol::kDefaultPlayerCount;

    // Join the session of this name if it exists, else create it. Without a name: join the oldest
    // session of the lobby that is open, not full, visible and whose properties equal all of
    // `properties`, else create one.
    std::optional<std::string> sessionName;
    // Names a session this start creates without a given name; called only when one is created.
    // Without it the relay makes up a unique name.
    std::function<std::string()> sessionNameGenerator;
    // Players the session holds, when this start creates it; 0 means kDefaultPlayerCount.
    int playerCount = 0;
    SessionProperties properties;
    bool isOpen = true;
    bool isVisible = true;
    // The build-list index of the networked scene a created session starts in.
    int sceneIndex = kNoScene;
    // The lobby whose lists show a created session (and where random joins look); empty is the
    // shared lobby.
    std::string customLobbyName;
};

}  // namespace engine
