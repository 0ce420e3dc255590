#pragma once
// Why a runner shut down, why a connection ended and why a connection could not be made. Every
// reason has a printable name (ToString), which callers append to their messages.
#include <cstdint>
#include <string_view>

namespace engine {

enum class ShutdownReason : std::uint8_t {
    Ok,                   // a deliberate shutdown
    Error,                // an unexpected failure
    ConnectionFailed,     // the relay could not be reached
    ConnectionLost,       // the connection to the relay broke
    DisconnectedByRelay,  // the relay closed the connection
    IncompatibleVersion,  // the relay speaks another wire version
    SessionFull,          // a named join of a session at its player count
    SessionClosed,        // a named join of a session that is not open
    SessionNameTaken,     // a generated name that another session already has
    InvalidArguments,     // start arguments the relay refuses
    AlreadyRunning,       // a start or lobby join on a runner that is already in a session
    RelayFull,            // the relay holds as many sessions or connections as it takes
    Last = RelayFull,
};

enum class DisconnectReason : std::uint8_t {
    None,
    ClosedByRemote,       // the other side closed the connection on purpose
    ConnectionLost,       // the other side stopped answering
    IncompatibleVersion,  // closed because the other side speaks another wire version
    OverLimit,            // the relay closed it: the peer went over a rate or size limit
    Last = OverLimit,
};

enum class ConnectFailedReason : std::uint8_t {
    None,
    RelayUnreachable,     // nothing answered at the relay's address
    Refused,              // the relay answered and refused the connection
    IncompatibleVersion,  // the relay speaks another wire version
    RelayFull,            // the relay holds as many connections as it takes
    Last = RelayFull,
};

std::string_view ToString(ShutdownReason reason);
std::string_view ToString(DisconnectReason reason);
std::string_view ToString(ConnectFailedReason reason);

}  // namespace engine
