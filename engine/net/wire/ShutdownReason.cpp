/*
 * Gives each reason its enumerator's name, with one ToString overload per enum. The views point to
 * string literals, so they stay valid for the whole run. The switches have no default, which lets
 * a compiler that warns about unhandled enumerators point out a new reason without a name.
 */
#include "engine/net/wire/ShutdownReason.h"

namespace engine {

std::string_view ToString(ShutdownReason reason) {
    switch (reason) {
        case ShutdownReason::Ok:
            return "Ok";
        case ShutdownReason::Error:
            return "Error";
        case ShutdownReason::ConnectionFailed:
            return "ConnectionFailed";
        case ShutdownReason::ConnectionLost:
            return "ConnectionLost";
        case ShutdownReason::DisconnectedByRelay:
            return "DisconnectedByRelay";
        case ShutdownReason::IncompatibleVersion:
            return "IncompatibleVersion";
        case ShutdownReason::SessionFull:
            return "SessionFull";
        case ShutdownReason::SessionClosed:
            return "SessionClosed";
        case ShutdownReason::SessionNameTaken:
            return "SessionNameTaken";
        case ShutdownReason::InvalidArguments:
            return "InvalidArguments";
        case ShutdownReason::AlreadyRunning:
            return "AlreadyRunning";
        case ShutdownReason::RelayFull:
            return "RelayFull";
    }
    // Reached for a number that names no reason, such as 12, one past RelayFull: an enum over
    // uint8_t can hold any value up to 255. Last needs no case, being equal to RelayFull.
    return "Unknown";
}

std::string_view ToString(DisconnectReason reason) {
    switch (reason) {
        case DisconnectReason::None:
            return "None";
        case DisconnectReason::ClosedByRemote:
            return "ClosedByRemote";
        case DisconnectReason::ConnectionLost:
            return "ConnectionLost";
        case DisconnectReason::IncompatibleVersion:
            return "IncompatibleVersion";
        case DisconnectReason::OverLimit:
            return "OverLimit";
    }
    // OverLimit is 4, so 5 and above end here.
    return "Unknown";
}

std::string_view ToString(ConnectFailedReason reason) {
    switch (reason) {
        case ConnectFailedReason::None:
            return "None";
        case ConnectFailedReason::RelayUnreachable:
            return "RelayUnreachable";
        case ConnectFailedReason::Refused:
            return "Refused";
        case ConnectFailedReason::IncompatibleVersion:
            return "IncompatibleVersion";
        case ConnectFailedReason::RelayFull:
            return "RelayFull";
    }
    return "Unknown";
}

}  // namespace engine
