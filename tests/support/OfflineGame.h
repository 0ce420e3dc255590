#pragma once
// The whole game, headless on a fake clock, for end-to-end tests and the match benchmark: content
// installed, an in-memory store, fake platform services with scripted adverts, and helpers that
// start a level on a side, steer the player's character with a gamepad stick along nav-mesh paths,
// as a player would, collect the keys that way and find the result screen.
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <string>

#include "content/Game.h"
#include "content/scenes/LevelScenes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryPreferencesStore.h"
#include "engine/storage/Preferences.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/hud/GameOver.h"
#include "game/level/Key.h"
#include "game/level/Map.h"
#include "game/player/Player.h"
#include "game/player/ThirdPersonController.h"
#include "game/rules/Counter.h"
#include "support/FakePlatformServices.h"

namespace testing_support {

// Runs `step` (one frame of kDt) until `done` or `seconds` have passed; says whether `done` held.
template <class Done, class StepOnce>
bool StepUntil(Done done, double seconds, StepOnce step, double dt = 1.0 / 60.0) {
    for (double t = 0; t < seconds; t += dt) {
        if (done()) return true;
        step();
    }
    return done();
}

// Length on the ground (y ignored).
inline float FlatLength(glm::vec3 v) { return glm::length(glm::vec2(v.x, v.z)); }

// Pushes the world's left gamepad stick so the character walks towards `worldDirection` (y
// ignored), given the main camera's yaw; a zero direction releases the stick.
inline void SteerGamepad(engine::World& world, glm::vec3 worldDirection) {
    engine::Gamepad& pad = engine::InputDevices::Of(world).GetGamepad();
    if (!pad.Connected()) pad.SetConnected(true);
    worldDirection.y = 0;
    if (glm::length(worldDirection) < 1e-4f) {
        pad.SetStick(engine::GamepadStick::Left, {0, 0});
        return;
    }
    float cameraYaw = 0;
    if (engine::Camera* camera = engine::Camera::Main()) {
        const glm::vec3 forward = camera->Transform().Rotation() * glm::vec3(0, 0, 1);
        cameraYaw = glm::degrees(std::atan2(forward.x, forward.z));
    }
    const float wanted = glm::degrees(std::atan2(worldDirection.x, worldDirection.z));
    const float relative = glm::radians(wanted - cameraYaw);
    pad.SetStick(engine::GamepadStick::Left, {std::sin(relative), std::cos(relative)});
}

// A walk along the hiders' nav mesh, planned again every second (a straight line where the mesh
// has no path).
class PathFollower {
public:
    // The way to walk from `at` towards `target` now, `dt` seconds after the last ask.
    glm::vec3 Direction(glm::vec3 at, glm::vec3 target, double dt) {
        if (replan_ <= 0) {
            replan_ = 1.0;
            corner_ = 1;
            if (!engine::NavMesh::CalculatePath(at, target, engine::NavMesh::AllAreas, path_,
                                                LevelScenes::HiderAgentType) ||
                path_.Corners().size() < 2)
                path_.Set(engine::NavMeshPathStatus::Partial, {at, target});
        }
        replan_ -= dt;
        const auto& corners = path_.Corners();
        while (corner_ + 1 < corners.size() && FlatLength(corners[corner_] - at) < 0.3f) ++corner_;
        return corners[std::min(corner_, corners.size() - 1)] - at;
    }

private:
    engine::NavMeshPath path_;
    double replan_ = 0;
    std::size_t corner_ = 1;
};

class OfflineGame {
public:
    static constexpr double kDt = 1.0 / 60.0;
    static constexpr const char* kDefaultProgress =
        R"({"globalProgress":{"softCurrency":100,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})";

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(clock);
    std::shared_ptr<engine::MemoryPreferencesStore> store =
        std::make_shared<engine::MemoryPreferencesStore>();
    std::shared_ptr<engine::FakeApplicationServices> platform =
        std::make_shared<engine::FakeApplicationServices>();
    engine::ScopedPreferences scopedStore{store};
    engine::ScopedApplicationServices scopedPlatform{platform};
    FakePlatformServices services;  // the adverts are scripted through services.ads
    engine::ScopedAssets assets;
    EntryPoint* root = nullptr;

    // Boots from a saved record (a first start without one goes through the tutorial) and waits
    // until the first scene is up. The default record's daily reward is not due (its last claim
    // lies ahead), so no reward panel pauses the menu, and the consent question was answered
    // before, so no panel holds the input.
    // `beforeInstall` may register scenes of its own first (content keeps a registered scene), or
    // take the consent answer away. `advertService` replaces the scripted fake (`services.ads`).
    // `sharedClock` puts the game on a clock it shares with others (GameSet).
    explicit OfflineGame(const std::string& progressJson = kDefaultProgress, std::uint32_t seed = 7,
                         const std::function<void(engine::World&)>& beforeInstall = {},
                         std::shared_ptr<engine::AdvertService> advertService = {},
                         std::shared_ptr<engine::FakeClock> sharedClock = {})
        : clock(sharedClock ? std::move(sharedClock) : std::make_shared<engine::FakeClock>()),
          services(std::move(advertService)) {
        engine::Random::Seed(seed);
        store->SetString("Progress", progressJson);
        store->SetInt("AdConsent", 0);
        if (beforeInstall) beforeInstall(*world);
        InstallGame(*world);
        world->LoadScene(0);
        Step();
        root = world->FindObjectOfType<EntryPoint>();
        RunUntil(
            [&] {
                return root && root->SceneLoader() && !root->SceneLoader()->IsBusy() &&
                       world->ActiveSceneName() != "Boot" && world->ActiveSceneName() != "Loading";
            },
            30);
    }

    void Step(double dt = kDt) {
        clock->Advance(dt);
        world->Frame();
    }
    // Steps until `done` or `seconds` of real time have passed; says whether `done` held.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        return StepUntil(done, seconds, [&] { Step(); });
    }

    // Loads a level on a side (a monster side with that monster) and waits until the match is built.
    bool StartLevel(Scenes level, GameplayType side, MonsterType monster = MonsterType::None) {
        engine::ScopedCurrentWorld in(*world);  // beside other games, this one's root and map
        root->GameplayType = side;
        root->MonsterType = monster;
        root->SceneLoader()->LoadScene(level);
        return RunUntil(
            [&] {
                Map* map = Map::Instance();
                return !root->SceneLoader()->IsBusy() && world->ActiveSceneName() == SceneName(level) &&
                       map && map->PeopleCounter() && PlayerCharacter();
            },
            30);
    }

    // The player's character (hider or monster): the Player with its controller.
    ::Player* PlayerCharacter() const {
        for (::Player* p : world->FindObjectsOfType<::Player>())
            if (p->ThirdPersonController()) return p;
        return nullptr;
    }
    glm::vec3 PlayerPosition() const { return PlayerCharacter()->Transform().Position(); }

    // Pushes the left stick so the character walks towards `worldDirection` (y ignored), given the
    // camera's yaw; a zero direction releases the stick.
    void Steer(glm::vec3 worldDirection) { SteerGamepad(*world, worldDirection); }

    // Walks the player along the hiders' nav mesh to `target`, within `reach` metres, for at most
    // `seconds` or until `stop` holds; says whether it got there.
    bool WalkTo(glm::vec3 target, float reach = 0.6f, double seconds = 60,
                const std::function<bool()>& stop = {}) {
        PathFollower path;
        const bool arrived = RunUntil(
            [&] {
                const glm::vec3 at = PlayerPosition();
                if (Flat(at - target) <= reach || (stop && stop())) return true;
                Steer(path.Direction(at, target, kDt));
                return false;
            },
            seconds);
        Steer({0, 0, 0});
        return arrived;
    }

    // The key not found yet that lies nearest the player, or nullptr.
    Key* NearestKey() const {
        Key* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (Key* key : world->FindObjectsOfType<Key>()) {
            if (key->IsFound()) continue;
            const float d = Flat(key->Transform().Position() - PlayerPosition());
            if (d < bestDistance) bestDistance = d, best = key;
        }
        return best;
    }

    // Walks to the nearest key until the match's key counter is full (the computer hiders take some
    // too), at most 40 walks; says whether it is full.
    bool CollectTheKeys() {
        const Counter& keys = *Map::Instance()->KeyCounter();
        for (int tries = 0; tries < 40 && keys.Count() < keys.MaxCount(); ++tries) {
            Key* key = NearestKey();
            if (!key) break;
            const engine::Ref<Key> target = key;
            WalkTo(key->Transform().Position(), 0.4f, 45);
            if (target && !target->IsFound()) RunUntil([&] { return !target || target->IsFound(); }, 0.5);
        }
        return keys.Count() == keys.MaxCount();
    }

    // The match's result screen while it shows, or nullptr.
    GameOver* ResultScreen() const {
        for (GameOver* screen : world->FindObjectsOfType<GameOver>(true))
            if (screen->IsShown()) return screen;
        return nullptr;
    }

    static float Flat(glm::vec3 v) { return FlatLength(v); }
};

}  // namespace testing_support
