#pragma once
// Whole games in one online match of the avatar tests' scene (in place of the match scene): game 0
// creates a room for all of them, the others join, game 0 (the master client) loads the match
// scene, starts the spawning with its own player as the monster and opens the movement gate, and
// every game spawns its own avatar. Steps of 0.02 s, so every frame runs one network tick.
#include <string>
#include <vector>

#include "content/online/AvatarTestScene.h"
#include "content/scenes/SceneNames.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/appearance/VisualData.h"
#include "game/core/SceneLoader.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnlineConfigurationPlayer.h"
#include "game/online/OnlinePlayerDie.h"
#include "game/online/OnlinePlayerInput.h"
#include "game/online/OnlineThirdPersonController.h"
#include "support/GameSet.h"

namespace avatar_test {

using Controller = Network::OnlineThirdPersonController;

class AvatarMatch {
public:
    static constexpr double kTick = 0.02;

    // `nicknames[i]` is game i's nickname (it also decides how many games play).
    // With `realMatch` the game's own match scene is played instead: its match rules draw the
    // monster, spawn the avatars and start the round.
    explicit AvatarMatch(const std::vector<std::string>& nicknames, const engine::LinkConditions& link = {},
                         bool realMatch = false)
        : set(std::vector<std::string>(nicknames.size(), testing_support::OfflineGame::kDefaultProgress),
              link),
          nicknames_(nicknames),
          realMatch_(realMatch) {
        if (!realMatch)
            for (int i = 0; i < set.Count(); ++i) set[i].world->RegisterScene(SceneNames::OnlineMatch, Build);
    }

    // Brings every game into the match; false (with the reason in `failure`) when it fails.
    bool Start() {
        for (int i = 0; i < set.Count(); ++i) {
            {
                auto in = set.In(i);
                set[i].root->SceneLoader()->LoadScene(Scenes::OnlineLobby);
            }
            if (!set.RunUntil(
                    [&] {
                        auto in = set.In(i);
                        return set[i].root->OnlineInterfaceManager() && NetworkManager::Instance() &&
                               !set[i].root->SceneLoader()->IsBusy();
                    },
                    30)) {
                failure = "game " + std::to_string(i) + " did not reach the lobby";
                return false;
            }
            auto in = set.In(i);
            *LocalData::nickname = nicknames_[static_cast<std::size_t>(i)];  // over the lobby's
        }
        for (int i = 0; i < set.Count(); ++i) {
            {
                auto in = set.In(i);
                if (i == 0)
                    NetworkManager::Instance()->CreateRoomFast("Avatars", set.Count(), roundTime, {}, {},
                                                               false);
                else
                    NetworkManager::Instance()->ConnectToSession("Avatars", set.Count(), roundTime, {},
                                                                 false);
            }
            if (!set.RunUntil([&] { return set[i].world->ActiveSceneName() == SceneNames::OnlineRoom; },
                              30)) {
                failure = "game " + std::to_string(i) + " did not reach the room";
                return false;
            }
        }
        if (!set.RunUntil(
                [&] { return Runner(0).ActivePlayers().size() == static_cast<std::size_t>(set.Count()); },
                30)) {
            failure = "not every game joined";
            return false;
        }
        {
            auto in = set.In(0);
            Runner(0).LoadScene(SceneNames::OnlineMatch);
        }
        const bool loaded = set.RunUntil(
            [&] {
                for (int i = 0; i < set.Count(); ++i) {
                    auto in = set.In(i);
                    const OnLinePlayerSpawner* s = OnLinePlayerSpawner::Instance();
                    if (!s || !s->IsSpawned()) return false;
                }
                return true;
            },
            30);
        if (!loaded) {
            failure = "the match scene did not load everywhere";
            return false;
        }
        if (!realMatch_) {
            auto in = set.In(0);
            OnLinePlayerSpawner::Instance()->Spawner(Player(0)).Forget();
            OnLinePlayerSpawner::Instance()->InformAboutStart();
        }
        const bool spawned = RunUntil(
            [&] {
                for (int i = 0; i < set.Count(); ++i) {
                    for (int j = 0; j < set.Count(); ++j)
                        if (!Avatar(i, j)) return false;
                    auto in = set.In(i);
                    if (!OnLinePlayerSpawner::MovementOpen()) return false;
                }
                return true;
            },
            30);
        if (!spawned) failure = "not every avatar arrived everywhere";
        // Let them land on the floor.
        Run(1.0);
        return spawned;
    }

    void Step() { set.Step(kTick); }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kTick) Step();
    }
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        return testing_support::StepUntil(
            done, seconds, [&] { Step(); }, kTick);
    }

    engine::NetworkRunner& Runner(int i) {
        auto in = set.In(i);
        return *NetworkManager::Instance()->Runner();
    }
    engine::PlayerRef Player(int i) { return Runner(i).LocalPlayer(); }

    // Game j's avatar as game i has it, or null.
    Controller* Avatar(int i, int j) {
        const engine::PlayerRef owner = Player(j);
        for (Controller* c : set[i].world->FindObjectsOfType<Controller>())
            if (c->IsSpawned() && c->StateAuthority() == owner) return c;
        return nullptr;
    }
    Controller& Own(int i) { return *Avatar(i, i); }
    Network::OnlinePlayerInput& Input(int i) { return *Own(i).input; }
    OnlinePlayerDie* Die(int i, int j) { return Avatar(i, j)->GetEntity().GetComponent<OnlinePlayerDie>(); }
    OnlineConfigurationPlayer& Config(int i, int j) {
        return *Avatar(i, j)->GetEntity().GetComponent<OnlineConfigurationPlayer>();
    }
    glm::vec3 Position(int i, int j) { return Avatar(i, j)->Transform().Position(); }

    testing_support::GameSet set;
    std::string failure;
    int roundTime = 90;  // the room's, in seconds

private:
    std::vector<std::string> nicknames_;
    bool realMatch_ = false;
};

}  // namespace avatar_test
