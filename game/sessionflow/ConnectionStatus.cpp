/*
 * Turns a connection status into a fixed label; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "game/sessionflow/ConnectionStatus.h"

std::string_view ConnectionStatusName(ConnectionStatus status) {
    switch (status) {
        case ConnectionStatus::Disconnected:
            return "Disconnected";
        case ConnectionStatus::Connecting:
            return "Connecting";
        case ConnectionStatus::Connected:
            return "Connected";
        case ConnectionStatus::Failed:
            return "Failed";
        case ConnectionStatus::EnteringLobby:
            return "EnteringLobby";
        case ConnectionStatus::InLobby:
            return "InLobby";
        case ConnectionStatus::Starting:
            return "Starting";
        case ConnectionStatus::Started:
            return "Started";
    }
    // Reached only by a value outside the enumerators, since each of the eight returns above.
    return "Unknown";
}
