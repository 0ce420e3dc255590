// The session relay: keeps the lobbies and sessions of shared-mode games and passes their
// messages on, over UDP. One process serves many sessions; players on other machines reach it at
// the address it listens on.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/net/relay/Relay.h"
#include "engine/net/relay/RelayLoop.h"
#include "engine/net/wire/EnetTransport.h"

namespace {
// Set by the handler and read by the stop test passed to ServeRelay, so all closing work happens
// outside the signal handler.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

const char* kUsage =
    "usage: nibbet-relay [options]\n"
    "Keeps the lobbies and sessions of online games and passes their messages on (UDP).\n"
    "  --address HOST    listen on this IPv4 address or host name (default 127.0.0.1, this machine\n"
    "                    only; 0.0.0.0 listens on every network of the machine)\n"
    "  --port N          UDP port (default 41750; 0 picks a free one, printed at start)\n"
    "  --region NAME     the region name sessions report (default \"local\")\n"
    "  --max-sessions N  sessions at once (default 1000); a start beyond it fails with RelayFull\n"
    "  --max-players N   the largest player count a session may ask for (default 64)\n"
    "  --max-clients N   connections at once (default 1024); more are refused\n"
    "  --timeout-ms N    a peer silent this long is dropped, with player left (default 5000)\n"
    "  --max-player-objects N   objects one player may have spawned at once (default 256)\n"
    "  --max-session-objects N  objects of one session, its scene's included (default 2048)\n"
    "  --max-player-state N     state bytes of one player's objects (default 524288)\n"
    "  --max-session-state N    state bytes of one session's objects (default 2097152)\n"
    "  --max-refusals N  refused messages a second after which a peer is dropped (default 50)\n"
    "  --help            show this text\n"
    "A peer over a limit is disconnected with OverLimit: over 5000 messages or 4 MB a second, a\n"
    "message over 256 KB, a spawn beyond the object or state limits, too many refused messages.\n"
    "Session and lobby names with control characters are refused. At most 4 connections per\n"
    "address may wait unanswered, each for 3 s.\n"
    "It logs one line per session event (created, joined, left, ended) and per refused message (a\n"
    "few a second per peer, the rest counted), and shuts down cleanly on SIGINT or SIGTERM,\n"
    "telling every connected game.\n";

// Succeeds only if the whole text is a number within min and max, both included: "50ms" fails
// because parsing stops at 'm'. Text too large for a long is clamped by strtol to the largest
// long, which the range test then refuses. A failed call may still have written out, so callers
// must use n only after success.
bool Number(const char* text, long min, long max, long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return *end == '\0' && out >= min && out <= max;
}
}  // namespace

int main(int argc, char** argv) {
    engine::RelayAddress address;
    engine::RelayConfig config;
    engine::EnetOptions options;
    config.logSessionEvents = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // This only peeks at the next argument. Every branch that accepts a value must advance i
        // itself; without that, the 5000 of "--port 5000" would be read next and reported as an
        // unknown option.
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        // Returns the exit status, so "return bad(...)" both explains the mistake and ends main. A
        // string_view need not end in a null character, hence the printed length.
        auto bad = [&](const char* what) {
            std::fprintf(stderr, "nibbet-relay: %.*s needs %s\n%s", static_cast<int>(a.size()), a.data(),
                         what, kUsage);
            return 2;
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--address") {
            std::string error;
            auto parsed = v ? engine::RelayAddress::Parse(v, &error) : std::nullopt;
            // Parse is also used for HOST:PORT text, so a colon is refused here to leave the port
            // to --port alone. Testing parsed first matters: it is empty when v is null, and the
            // string_view is then never built from null.
            if (!parsed || std::string_view(v).find(':') != std::string_view::npos)
                return bad("a host name or IPv4 address (the port goes with --port)");
            // Only the host is copied, so an earlier --port is kept and the two options work in
            // either order.
            address.host = parsed->host;
            ++i;
        } else if (a == "--port") {
            // The range makes the cast to 16 bits lossless. A 0 stays in address until the
            // transport reports the port it really got.
            if (!Number(v, 0, 65535, n)) return bad("a port from 0 to 65535");
            address.port = static_cast<std::uint16_t>(n);
            ++i;
        } else if (a == "--region") {
            // The limit counts bytes, not characters, so a name with accented letters in UTF-8
            // reaches it sooner.
            if (!v || !*v || std::string_view(v).size() > engine::protocol::kMaxNameBytes)
                return bad("a name");
            config.region = v;
            ++i;
        } else if (a == "--max-sessions") {
            if (!Number(v, 1, 1000000, n)) return bad("a number from 1 to 1000000");
            config.maxSessions = static_cast<std::size_t>(n);
            ++i;
        } else if (a == "--max-players") {
            if (!Number(v, 1, 1000, n)) return bad("a number from 1 to 1000");
            config.maxPlayerCount = static_cast<int>(n);
            ++i;
        } else if (a == "--max-clients") {
            if (!Number(v, 1, 4000, n)) return bad("a number from 1 to 4000");
            options.maxConnections = static_cast<std::size_t>(n);
            ++i;
        } else if (a == "--timeout-ms") {
            if (!Number(v, 200, 600000, n)) return bad("milliseconds from 200 to 600000");
            options.timeoutMs = static_cast<std::uint32_t>(n);
            ++i;
        } else if (a == "--max-player-objects" || a == "--max-session-objects") {
            // The two options share one check, and the conditional below picks the field that is
            // assigned. A new option added to this branch would need its own case there, or it
            // would set the session limit.
            if (!Number(v, 1, 65535, n)) return bad("a number from 1 to 65535");
            (a == "--max-player-objects" ? config.maxObjectsPerPlayer : config.maxObjectsPerSession) =
                static_cast<std::size_t>(n);
            ++i;
        } else if (a == "--max-player-state" || a == "--max-session-state") {
            // The upper bound, 1L << 31, is the 2147483648 of the message and needs a long wider
            // than 32 bits. Unlike the object counts, 0 is accepted.
            if (!Number(v, 0, 1L << 31, n)) return bad("bytes from 0 to 2147483648");
            (a == "--max-player-state" ? config.maxStateBytesPerPlayer : config.maxStateBytesPerSession) =
                static_cast<std::size_t>(n);
            ++i;
        } else if (a == "--max-refusals") {
            if (!Number(v, 1, 1000000, n)) return bad("a number from 1 to 1000000");
            config.maxRefusalsPerSecond = static_cast<std::uint32_t>(n);
            ++i;
        } else {
            std::fprintf(stderr, "nibbet-relay: unknown option '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }

    std::string error;
    std::unique_ptr<engine::EnetTransport> transport =
        engine::EnetTransport::Listen(address, options, &error);
    // Status 1 means the relay could not start listening, while mistakes on the command line give
    // 2.
    if (!transport) {
        engine::Log::Error("nibbet-relay: " + error);
        return 1;
    }
    // Ownership moves into relay below, but the transport object stays where it is. This pointer
    // therefore remains usable for serving and closing as long as relay keeps the transport.
    engine::EnetTransport* wire = transport.get();
    // Replaces the requested port with the actual one, so that with "--port 0" the log line shows
    // where to connect.
    address.port = wire->Port();

    // The empty braces leave sa_flags at 0, without SA_RESTART, so a signal can interrupt a
    // blocking wait instead of having it resumed. Both handlers are in place before the listening
    // line is logged, so whoever waits for that line can already stop the relay in an orderly way.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    engine::Relay relay(std::move(transport), std::make_shared<engine::SystemClock>(), config);
    engine::Log::Info(engine::Str("nibbet-relay: listening on ", address.ToString(), " (UDP), region '",
                                  config.region, "', up to ", config.maxSessions, " sessions and ",
                                  options.maxConnections, " connections"));
    // Flushed now because the next call keeps the process busy until it is told to stop, and a
    // reader may be waiting for the port.
    std::fflush(stderr);
    // The lambda reads the flag afresh on each call, which is how a signal ends the serving.
    engine::ServeRelay(relay, *wire, [] { return !gStop; });
    engine::Log::Info(
        engine::Str("nibbet-relay: stopping; closing ", wire->ConnectionCount(), " connections"));
    // Comes after the log line, which counts the connections while they are still open, and before
    // main returns and destroys relay, through which wire is kept alive.
    wire->CloseAll(engine::DisconnectReason::ClosedByRemote);
    engine::Log::Info("nibbet-relay: stopped");
    return 0;
}
