#pragma once
// What a runner tells the receivers registered with it (NetworkRunner::AddCallbacks). Receivers
// are held weakly: one that has been destroyed is skipped. Every operation has an empty default.
//
// When they come (see NetworkRunner.h for the whole order):
//   OnConnectedToServer     the runner joined a session (before its start task completes)
//   OnDisconnectedFromServer the connection to the relay broke or the relay closed it; a
//                           deliberate local shutdown never raises it
//   OnConnectFailed         the relay could not be reached
//   OnShutdown              last, once per runner, with the reason
//   OnSessionListUpdated    a full list of the lobby's visible sessions, on joining the lobby and
//                           whenever a listed session appears, vanishes or changes its player
//                           count, open flag or properties
//   OnPlayerJoined/Left     on every peer, for every player (the local one included), once the
//                           session's scene has loaded and its objects hold the current state
//   OnSceneLoadStart/Done   around every networked scene load
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/wire/PlayerRef.h"
#include "engine/net/wire/SessionInfo.h"
#include "engine/net/wire/ShutdownReason.h"

namespace engine {

class NetworkRunner;

// A networked scene: its build-list index and name.
struct NetworkSceneInfo {
    int index = -1;
    std::string name;
};

class INetworkRunnerCallbacks {
public:
    virtual ~INetworkRunnerCallbacks() = default;
    virtual void OnConnectedToServer(NetworkRunner&) {}
    virtual void OnDisconnectedFromServer(NetworkRunner&, DisconnectReason) {}
    virtual void OnConnectFailed(NetworkRunner&, std::string_view /*address*/, ConnectFailedReason) {}
    virtual void OnShutdown(NetworkRunner&, ShutdownReason) {}
    virtual void OnSessionListUpdated(NetworkRunner&, const std::vector<SessionInfo>&) {}
    virtual void OnPlayerJoined(NetworkRunner&, PlayerRef) {}
    virtual void OnPlayerLeft(NetworkRunner&, PlayerRef) {}
    virtual void OnSceneLoadStart(NetworkRunner&, const NetworkSceneInfo&) {}
    virtual void OnSceneLoadDone(NetworkRunner&, const NetworkSceneInfo&) {}
};

}  // namespace engine
