#pragma once
// Where the session flow's application object stands with its runner.
#include <string_view>

enum class ConnectionStatus {
    Disconnected = 0,
    Connecting = 1,
    Connected = 2,
    Failed = 3,
    EnteringLobby = 4,
    InLobby = 5,
    Starting = 6,
    Started = 7,
};

std::string_view ConnectionStatusName(ConnectionStatus status);
