#pragma once
// Several whole games side by side in one process, as OfflineGame runs one: each its own world,
// store, platform and application services, booted to the menu from its own saved record, all on
// one fake clock, stepped in turn. Between them the in-process network (with optional latency,
// jitter and loss) and the relay logic; each game's connector hands its runners a connection of
// that network, so runners made the game's way (OnlineConnector::Installed) meet at the relay.
//
// Code outside a frame sees the newest world as current: read or steer one game inside In(i).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "engine/net/relay/Relay.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/session/OnlineConnector.h"
#include "engine/net/wire/InProcessNetwork.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/OfflineGame.h"

namespace testing_support {

class GameSet {
public:
    static constexpr double kDt = OfflineGame::kDt;

    // One game per saved record; game i's global random generator is seeded with 7 + i.
    explicit GameSet(const std::vector<std::string>& records, const engine::LinkConditions& link = {}) {
        net->SetConditions(link);
        for (std::size_t i = 0; i < records.size(); ++i) {
            engine::OnlineOptions options;
            options.transport = [n = net] { return n->Connect(); };
            auto connector = engine::OnlineConnector::Create(std::move(options), clock);
            games.push_back(std::make_unique<OfflineGame>(
                records[i], static_cast<std::uint32_t>(7 + i),
                [connector](engine::World&) { engine::OnlineConnector::Install(connector); }, nullptr,
                clock));
        }
    }

    int Count() const { return static_cast<int>(games.size()); }
    OfflineGame& operator[](int i) { return *games.at(static_cast<std::size_t>(i)); }
    // Makes game i's world the current one until the returned guard goes.
    engine::ScopedCurrentWorld In(int i) { return engine::ScopedCurrentWorld(*(*this)[i].world); }

    // One step of real time: the relay handles what arrived, then every game runs one frame.
    void Step(double dt = kDt) {
        clock->Advance(dt);
        relay->Update();
        for (auto& game : games) game->world->Frame();
    }
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        return StepUntil(done, seconds, [&] { Step(); });
    }

    // A click on `target` (a UI element of game i) through game i's pointer, as the window feeds
    // one; the click lands in the next step.
    void Press(int i, const engine::Component& target) {
        const auto* rect = target.GetEntity().GetComponent<engine::RectTransform>();
        const glm::vec2 at = rect && rect->ScreenRect() ? rect->ScreenRect()->Center() : glm::vec2(-1);
        engine::InputDevices& devices = engine::InputDevices::Of(*(*this)[i].world);
        for (auto kind : {engine::PointerInput::Kind::Down, engine::PointerInput::Kind::Up})
            devices.FeedPointer({kind, engine::PointerEventData::kMousePointerId, at});
        Step();
    }

    // A runner in game i, kept across its scene loads, made the way the game makes them: through
    // the game's installed connector.
    engine::NetworkRunner& MakeRunner(int i) {
        auto guard = In(i);
        engine::World& world = *(*this)[i].world;
        engine::Entity* entity = world.CreateEntity("Runner");
        world.DontDestroyOnLoad(entity);
        auto* runner = entity->AddComponent<engine::NetworkRunner>();
        runner->Construct(
            engine::OnlineConnector::Installed()->Settings(std::make_shared<engine::NetworkPrefabTable>()));
        return *runner;
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::shared_ptr<engine::InProcessNetwork> net = engine::InProcessNetwork::Create(clock, 17);
    std::unique_ptr<engine::Relay> relay = std::make_unique<engine::Relay>(net->Listen(), clock);
    std::vector<std::unique_ptr<OfflineGame>> games;  // after the relay, so they go first
};

}  // namespace testing_support
