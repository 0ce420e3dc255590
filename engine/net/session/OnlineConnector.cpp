/*
 * Finds a relay for the game's connections and runs one in this process when the configured one
 * does not answer. The settings file and the launcher name the configured relay; a pump component
 * in the attached world then drives Pump, which probes that relay and updates the embedded one.
 * Probing waits until Reachable() or Connect() has asked for a relay. A failed probe and a failed
 * connection can both start the embedded relay, and the last probe's result decides which relay
 * new connections use. The pump, transports and settings hold the connector weakly, so none of
 * them keeps it alive.
 */
#include "engine/net/session/OnlineConnector.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"

namespace engine {

namespace {
std::shared_ptr<OnlineConnector>& InstalledSlot() {
    static PerWorld<std::shared_ptr<OnlineConnector>> slot{InheritFromCreator{}};
    return *slot;
}

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// A transport that falls back to the embedded relay once when the configured one does not answer.
class FallbackTransport final : public Transport {
public:
    FallbackTransport(std::weak_ptr<OnlineConnector> connector, std::unique_ptr<EnetTransport> inner,
                      RelayAddress tried)
        : connector_(std::move(connector)), inner_(std::move(inner)), tried_(std::move(tried)) {}

    bool Send(PeerId peer, std::span<const std::uint8_t> data, Delivery delivery) override {
        return inner_->Send(peer, data, delivery);
    }
    // Passes events through until the first RelayUnreachable failure. That one is swallowed if a
    // connection to the local relay can be opened, and the caller gets the new wire's events
    // instead; if the connector is gone or the connection cannot be opened, the caller sees the
    // failure itself.
    bool Poll(TransportEvent& event) override {
        if (!inner_->Poll(event)) return false;
        if (event.type != TransportEvent::Type::ConnectFailed ||
            event.connectFailedReason != ConnectFailedReason::RelayUnreachable || fellBack_)
            return true;
        // Set before the recursive Poll below, so the recursion goes at most one level deep and a
        // failure of the local relay reaches the caller.
        fellBack_ = true;
        auto connector = connector_.lock();
        if (!connector) return true;
        // When the port is taken, another game on this machine has just started its relay there:
        // that one is tried instead.
        connector->StartEmbedded();
        const RelayAddress local = connector->LocalRelay();
        std::string error;
        auto next = EnetTransport::Connect(local, connector->Options().enet, &error);
        if (!next) return true;
        Log::Info(Str("online: nothing answered at ", tried_.ToString(), "; connecting to the relay at ",
                      local.ToString()));
        inner_ = std::move(next);
        tried_ = local;
        return Poll(event);
    }
    void Disconnect(PeerId peer, DisconnectReason reason) override { inner_->Disconnect(peer, reason); }
    void Flush() override { inner_->Flush(); }
    std::string_view Address() const override { return inner_->Address(); }

private:
    std::weak_ptr<OnlineConnector> connector_;
    std::unique_ptr<EnetTransport> inner_;
    RelayAddress tried_;
    bool fellBack_ = false;
};
// Runs the connector's Pump in its world's network phase while both live.
class ConnectorPump final : public Component {
public:
    void Start(std::weak_ptr<OnlineConnector> connector) {
        system_ = GetWorld().AddSystem(
            Phase::Network,
            [connector] {
                if (auto c = connector.lock()) c->Pump();
            },
            "online connector");
    }
    void OnDestroyed() override { GetWorld().RemoveSystem(system_); }

private:
    SystemId system_ = 0;
};
}  // namespace

std::optional<std::filesystem::path> ConfigFolder(std::string_view appName) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative or empty XDG_CONFIG_HOME is passed over in favour of HOME.
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / appName;
    if (home && *home) return std::filesystem::path(home) / ".config" / appName;
    return std::nullopt;
}

OnlineOptions LoadOnlineOptions(const std::string& launcherRelay,
                                const std::optional<std::filesystem::path>& settingsFile) {
    OnlineOptions options;
    if (settingsFile) {
        std::ifstream in(*settingsFile);
        std::string line;
        for (int number = 1; in && std::getline(in, line); ++number) {
            // Without a '#', find gives npos and substr keeps the whole line. Trim also removes
            // the '\r' that getline leaves from Windows line ends, so "relay = host # home"
            // becomes "relay = host".
            const std::string text = Trim(line.substr(0, line.find('#')));
            if (text.empty()) continue;
            const auto eq = text.find('=');
            if (eq == std::string::npos) {
                Log::Warning(Str("online: ", settingsFile->string(), ":", number,
                                 ": expected 'key = value'; skipped"));
                continue;
            }
            // Other keys are passed over without a warning; of several valid relay lines the last
            // one wins.
            if (Trim(text.substr(0, eq)) != "relay") continue;
            std::string error;
            if (auto a = RelayAddress::Parse(Trim(text.substr(eq + 1)), &error))
                options.relay = *a;
            else
                Log::Warning(
                    Str("online: ", settingsFile->string(), ":", number, ": relay: ", error, "; skipped"));
        }
    }
    // Read after the file, so a valid launcher value overrides it and a bad one leaves the file's
    // relay, or the default, in place.
    if (!launcherRelay.empty()) {
        std::string error;
        if (auto a = RelayAddress::Parse(launcherRelay, &error))
            options.relay = *a;
        else
            Log::Warning(
                Str("online: --relay ", launcherRelay, ": ", error, "; using ", options.relay.ToString()));
    }
    return options;
}

std::shared_ptr<OnlineConnector> OnlineConnector::Create(OnlineOptions options,
                                                         std::shared_ptr<Clock> clock) {
    return std::shared_ptr<OnlineConnector>(new OnlineConnector(std::move(options), std::move(clock)));
}

OnlineConnector::OnlineConnector(OnlineOptions options, std::shared_ptr<Clock> clock)
    : options_(std::move(options)), clock_(std::move(clock)) {}

OnlineConnector::~OnlineConnector() {
    Detach();
    // relayWire_ points at the transport that relay_ owns; it is still alive here because members
    // are destroyed after this body.
    if (relayWire_) relayWire_->CloseAll(DisconnectReason::ClosedByRemote);
}

std::shared_ptr<OnlineConnector> OnlineConnector::Installed() { return InstalledSlot(); }
void OnlineConnector::Install(std::shared_ptr<OnlineConnector> connector) {
    InstalledSlot() = std::move(connector);
}

// Detaches first, so one pump at most drives the connector. weak_from_this needs a shared_ptr
// owner, which Create provides.
void OnlineConnector::Attach(World& world) {
    Detach();
    Entity* entity = world.CreateEntity("Online connector");
    world.DontDestroyOnLoad(entity);
    auto* pump = entity->AddComponent<ConnectorPump>();
    pump->Start(weak_from_this());
    pump_ = pump;
}

void OnlineConnector::Detach() {
    if (Component* pump = pump_.Get()) engine::Destroy(&pump->GetEntity());
    pump_ = {};
}

// The embedded relay keeps running once started, but new connections go back to the configured one
// as soon as a check finds it answering.
RelayAddress OnlineConnector::InUse() const {
    if (relay_ && !answered_) return {"127.0.0.1", embeddedPort_};
    return options_.relay;
}

// Asking has a side effect: without the overrides it sets started_, so the next Pump begins
// checking. Until a first check has finished the answer is an optimistic yes.
bool OnlineConnector::Reachable() {
    if (options_.reachable) return options_.reachable();
    if (options_.transport) return true;
    started_ = true;
    return relay_ || answered_ || !checked_;
}

RelayAddress OnlineConnector::LocalRelay() const {
    if (relay_) return {"127.0.0.1", embeddedPort_};
    return {"127.0.0.1", options_.relay.IsLoopback() ? options_.relay.port : kDefaultRelayPort};
}

bool OnlineConnector::StartEmbedded() {
    if (relay_) return true;
    const RelayAddress at = LocalRelay();
    std::string error;
    auto wire = EnetTransport::Listen(at, options_.enet, &error);
    if (!wire) {
        Log::Info(Str("online: no relay started here: ", error));
        return false;
    }
    // The pointer and the port are taken before the move hands the wire to the relay.
    relayWire_ = wire.get();
    embeddedPort_ = wire->Port();
    relay_ = std::make_unique<Relay>(std::move(wire), clock_, options_.embedded);
    Log::Info(Str("online: started a relay in this game at 127.0.0.1:", embeddedPort_,
                  "; other games on this machine find it there"));
    return true;
}

void OnlineConnector::Check() {
    const double now = clock_->Now();
    if (!probe_) {
        // While the embedded relay serves at the configured address, there is nothing else to find.
        if (relay_ && options_.relay.IsLoopback() && options_.relay.port == embeddedPort_) return;
        if (now < nextCheck_) return;
        // A copy, so the short timeout applies to the probe and not to the runners' connections.
        EnetOptions quick = options_.enet;
        quick.connectTimeoutMs = options_.checkTimeoutMs;
        probe_ = EnetTransport::Connect(options_.relay, quick);
        if (!probe_) {  // the name does not resolve: nothing answers there
            checked_ = true;
            answered_ = false;
            nextCheck_ = now + options_.recheckSeconds;
            StartEmbedded();
            return;
        }
    }
    TransportEvent e;
    // The probe is dropped once its outcome is known, so the loop tests it again before each Poll.
    while (probe_ && probe_->Poll(e)) {
        if (e.type == TransportEvent::Type::Connected) {
            answered_ = true;
        } else if (e.type == TransportEvent::Type::ConnectFailed ||
                   e.type == TransportEvent::Type::Disconnected) {
            answered_ = false;
        } else {
            continue;
        }
        checked_ = true;
        probe_.reset();
        nextCheck_ = now + options_.recheckSeconds;
        if (!answered_) StartEmbedded();
    }
}

void OnlineConnector::Pump() {
    if (options_.transport) return;
    // Checking comes first, so a relay started by this step is also updated in it.
    if (started_) Check();
    if (relay_) relay_->Update();
}

// Handles a connection that cannot even be opened, returning null if the local relay does not help
// either. A relay that merely stays silent shows up later as an event, which FallbackTransport
// handles.
std::unique_ptr<Transport> OnlineConnector::Connect() {
    if (options_.transport) return options_.transport();
    started_ = true;
    const RelayAddress to = InUse();
    std::string error;
    auto wire = EnetTransport::Connect(to, options_.enet, &error);
    if (!wire) {
        Log::Warning(Str("online: cannot reach ", to.ToString(), ": ", error));
        if (!StartEmbedded()) return nullptr;
        wire = EnetTransport::Connect(InUse(), options_.enet, &error);
        if (!wire) return nullptr;
    }
    return std::make_unique<FallbackTransport>(weak_from_this(), std::move(wire), to);
}

NetworkSettings OnlineConnector::Settings(std::shared_ptr<const NetworkPrefabTable> prefabs) {
    std::weak_ptr<OnlineConnector> self = weak_from_this();
    // Runs at each request for a transport, so it follows the relay in use at that moment; it
    // yields null once the connector is gone.
    return {[self]() -> std::unique_ptr<Transport> {
                auto c = self.lock();
                return c ? c->Connect() : nullptr;
            },
            std::move(prefabs)};
}

}  // namespace engine
