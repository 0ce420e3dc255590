#pragma once
// Where the game's runners find a relay. The configured relay (the launcher's --relay option, else
// the "relay" line of the settings file in the user's config folder, else this machine) is tried
// first; when nothing answers there, the connector starts a relay inside this process on loopback,
// so two games on one machine play together with no set-up: the first one hosts, the second finds
// it at the same port. The embedded relay runs on the world's main thread, in the network phase.
//
// Reachability for the session service: reachable while the configured relay answered its last
// check or the embedded relay runs (and before the first check has finished), so players on a
// local network or one machine are never thrown out for lacking the internet. Nothing is opened
// until the first Reachable() or Connect(): an offline game never touches the network.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/net/relay/Relay.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/wire/EnetTransport.h"

namespace engine {

struct OnlineOptions {
    RelayAddress relay;          // the configured relay
    EnetOptions enet;            // for runners' connections and the embedded relay
    RelayConfig embedded = [] {  // the embedded relay's settings: it logs its session events
        RelayConfig c;
        c.logSessionEvents = true;
        return c;
    }();
    double recheckSeconds = 3;  // between checks of the configured relay
    std::uint32_t checkTimeoutMs = 1500;
    // When set, every connection comes from here (games side by side in one process reach a relay
    // over the in-process network): nothing is checked or started, and the relay counts as
    // reachable.
    std::function<std::unique_ptr<Transport>()> transport;
    // When set, Reachable() answers what it says (games side by side in one process have no relay
    // to check, and their tests take the connection away through it).
    std::function<bool()> reachable;
};

// The user's config folder for `appName`: $XDG_CONFIG_HOME/<app>, else ~/.config/<app>; empty
// when neither is set.
std::optional<std::filesystem::path> ConfigFolder(std::string_view appName);

// Options from the launcher's --relay value (empty: none given) and the settings file: lines of
// "key = value", '#' starts a comment; the key "relay" holds "host" or "host:port". A file that is
// missing is no error; a bad value is skipped with a warning naming the file and line.
OnlineOptions LoadOnlineOptions(const std::string& launcherRelay,
                                const std::optional<std::filesystem::path>& settingsFile);

class OnlineConnector : public std::enable_shared_from_this<OnlineConnector> {
public:
    static std::shared_ptr<OnlineConnector> Create(
        OnlineOptions options, std::shared_ptr<Clock> clock = std::make_shared<SystemClock>());
    ~OnlineConnector();
    OnlineConnector(const OnlineConnector&) = delete;
    OnlineConnector& operator=(const OnlineConnector&) = delete;

    // Keeps the check and the embedded relay going in `world`'s network phase (before the
    // runners added later), through a kept entity of that world: it stops by itself when the
    // world goes. One world at a time.
    void Attach(World& world);
    void Detach();
    // One step of the check and the embedded relay (Attach calls it every frame).
    void Pump();

    bool Reachable();
    bool EmbeddedRunning() const { return relay_ != nullptr; }
    // The relay new connections go to: the configured one unless only the embedded one is there.
    RelayAddress InUse() const;
    const OnlineOptions& Options() const { return options_; }

    // A transport to the relay in use; when the configured relay does not answer, it starts the
    // embedded relay and goes there instead, so the runner sees only the connection that worked.
    std::unique_ptr<Transport> Connect();
    NetworkSettings Settings(std::shared_ptr<const NetworkPrefabTable> prefabs);

    // Starts the embedded relay on 127.0.0.1 (at the configured port when the configured relay is
    // this machine, else at the default port). False when the port is taken (by another game's
    // relay, most likely: the next check finds it).
    bool StartEmbedded();
    std::uint16_t EmbeddedPort() const { return embeddedPort_; }
    // Where a relay on this machine is (or would be) found: the embedded one's address.
    RelayAddress LocalRelay() const;

    // The connector of the current world (one installed before a world is made is that world's
    // too), for the parts of the game that make runners.
    static std::shared_ptr<OnlineConnector> Installed();
    static void Install(std::shared_ptr<OnlineConnector> connector);

private:
    OnlineConnector(OnlineOptions options, std::shared_ptr<Clock> clock);
    void Check();

    OnlineOptions options_;
    std::shared_ptr<Clock> clock_;
    Ref<Component> pump_;    // the component in the attached world that runs Pump
    bool started_ = false;   // something asked: checks run
    bool checked_ = false;   // a check has finished
    bool answered_ = false;  // the configured relay answered the last check
    double nextCheck_ = 0;
    std::unique_ptr<EnetTransport> probe_;
    std::unique_ptr<Relay> relay_;
    EnetTransport* relayWire_ = nullptr;
    std::uint16_t embeddedPort_ = 0;
};

}  // namespace engine
