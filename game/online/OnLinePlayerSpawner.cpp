/*
 * Brings avatars and pick-ups into the match scene and opens the round. On the state authority,
 * Spawner stores the monster, sends RPC_Spawn and then places the keys and, after them, the
 * flasks. On the receiving peer, Spawn picks a point and requests the avatar, and the callback of
 * that request hands it to SpawnedOwn. The routines can outlive this object, so after a wait they
 * test a Ref to it before using members again. Whatever they need and do not find ends them with
 * an exception from Require.
 */
#include "game/online/OnLinePlayerSpawner.h"

#include <stdexcept>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/core/EntryPoint.h"
#include "game/game/PointOrder.h"
#include "game/level/Map.h"
#include "game/monster/EnemySpawner.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/MatchViews.h"
#include "game/online/OnlineBooster.h"
#include "game/online/OnlineFlask.h"
#include "game/online/OnlineHUD.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlineKey.h"
#include "game/online/OnlineThirdPersonController.h"
#include "game/rules/BoostersConfig.h"

namespace {

const glm::quat kNoRotation(1, 0, 0, 0);

// What the next step needs; its absence ends the spawning routine with the reason (logged).
template <class T>
T& Require(T* object, const std::string& what) {
    if (!object) throw std::runtime_error("OnLinePlayerSpawner: " + what);
    return *object;
}

PrefabManagement::ObjectSpawnerSystem& ObjectSpawner() {
    EntryPoint& root = Require(EntryPoint::Instance(), "no composition root is running");
    return Require(root.ObjectSpawner(), "the composition root has no object spawner");
}

// A point drawn uniformly from the list; null (logged) when there is none.
engine::Entity* RandomPoint(const PointList& points, const char* what) {
    if (points.empty()) {
        engine::Log::Error(
            engine::Str("OnLinePlayerSpawner: the level has no ", what, "; no avatar is spawned"));
        return nullptr;
    }
    // The list holds references that go null with their entity, so even a list with entries can
    // yield no point; the caller must test the result.
    engine::Entity* point = points[engine::Random::Range(0, static_cast<int>(points.size()))].Get();
    if (!point)
        engine::Log::Error(engine::Str("OnLinePlayerSpawner: a ", what, " is gone; no avatar is spawned"));
    return point;
}

}  // namespace

OnLinePlayerSpawner* OnLinePlayerSpawner::Instance() { return instance_->Get(); }

// With no spawner in this world, or one not yet spawned, movement counts as closed. The spawn test
// precedes the read of the networked value.
bool OnLinePlayerSpawner::MovementOpen() {
    const OnLinePlayerSpawner* spawner = Instance();
    return spawner && spawner->IsSpawned() && spawner->isSpawned.Get() != 0;
}

// Registers this object for its world; one created later in the same world takes its place.
void OnLinePlayerSpawner::OnCreate() { *instance_ = this; }

Network::OnlineThirdPersonController* OnLinePlayerSpawner::Controller() const { return _controller.Get(); }

engine::Task<void> OnLinePlayerSpawner::Spawner(engine::PlayerRef monster) {
    if (!HasStateAuthority()) {
        engine::Log::Warning("OnLinePlayerSpawner: only the master client spawns the match");
        co_return;
    }
    // A new master client finds the monster drawn: the avatars and the pick-ups are there.
    if (MonsterDrawn() || spawning_) {
        engine::Log::Info("OnLinePlayerSpawner: this match is spawned already");
        co_return;
    }
    // Set before the first wait and not cleared afterwards. It stops a second run even when the
    // monster passed in is none, a case MonsterDrawn cannot see.
    spawning_ = true;
    engine::Ref<OnLinePlayerSpawner> self = this;
    monsterRef = monster;
    // Sent before the pick-ups are loaded, so avatars do not wait for the key and flask templates.
    RPC_Spawn(monster);
    co_await SpawnKeys();
    // The object may have been destroyed while the keys were loading; SpawnFlasks is a member and
    // must not be started on it then.
    if (!self) co_return;
    co_await SpawnFlasks();
}

void OnLinePlayerSpawner::InformAboutStart() {
    if (!HasStateAuthority()) return;
    isSpawned = 1;
    RPC_ActivateHud();
}

// Goes from the root to the hub to the panel and shows nothing if one of them is absent.
void OnLinePlayerSpawner::ActivateHud() {
    EntryPoint* root = EntryPoint::Instance();
    OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr;
    if (::OnlineHUD* hud = hub ? hub->OnlineHUD() : nullptr) hud->ShowHud();
}

void OnLinePlayerSpawner::Spawn(engine::PlayerRef monster) {
    engine::NetworkRunner* runner = Runner();
    if (!runner || ownRequested_) return;  // the call may come again for a late peer: once each
    const engine::PlayerRef me = runner->LocalPlayer();
    // ownRequested_ covers the time from the request until the avatar arrives; after that the
    // player object set by SpawnedOwn answers as well.
    if (runner->GetPlayerObject(me)) return;
    ::Map* map = _map.Get();
    if (!map) {
        engine::Log::Error("OnLinePlayerSpawner: no level is set; no avatar is spawned");
        return;
    }
    const bool isMonster = monster == me;
    engine::Entity* point = nullptr;
    if (isMonster) {
        // A level without an enemy spawner gives an empty list, which RandomPoint logs and answers
        // with null.
        const ::EnemySpawner* enemies = map->EnemySpawner();
        point = RandomPoint(enemies ? enemies->patrolPoints : PointList{}, "patrol point");
    } else {
        point = RandomPoint(map->PlayerSpawn(), "player spawn point");
    }
    if (!point) return;
    // Set only once a point is found: after a return for a missing level or point, a repeated
    // RPC_Spawn can try again.
    ownRequested_ = true;
    AsyncSpawnerPlayer(me, point->Transform().Position(), point->Transform().Rotation(),
                       isMonster ? monsterPlayerObject : peoplePlayerObject);
    // The monster's player has no emote panel in the match; the hiders' offers the match's emotes.
    if (::EmotionsHUDView* emotes = Network::HubEmotionsView()) {
        emotes->SetIsMonster(isMonster);
        if (isMonster)
            emotes->HideEmotionHud();
        else
            emotes->SetGamePlayContext();
    }
}

void OnLinePlayerSpawner::AsyncSpawnerPlayer(engine::PlayerRef playerRef, glm::vec3 position,
                                             glm::quat rotation, engine::NetworkPrefabId prefab) {
    engine::NetworkRunner* runner = Runner();
    if (!runner) return;
    // The callback may run after this object is gone, so it captures a Ref and not the bare
    // pointer.
    engine::Ref<OnLinePlayerSpawner> self = this;
    runner->SpawnAsync(prefab, position, rotation, playerRef, {},
                       [self, playerRef](engine::NetworkSpawnOp op) {
                           engine::NetworkObject* avatar = op.Object();
                           if (!avatar) {
                               engine::Log::Error("OnLinePlayerSpawner: the avatar could not be spawned");
                               return;
                           }
                           if (OnLinePlayerSpawner* spawner = self.Get())
                               spawner->SpawnedOwn(avatar, playerRef);
                       });
}

void OnLinePlayerSpawner::SpawnedOwn(engine::NetworkObject* avatar, engine::PlayerRef playerRef) {
    // Registers the avatar under its player, which is what the GetPlayerObject test in Spawn looks
    // up.
    if (engine::NetworkRunner* runner = avatar->Runner()) runner->SetPlayerObject(playerRef, avatar);
    _controller = avatar->GetEntity().GetComponentInChildren<Network::OnlineThirdPersonController>();
    EntryPoint* root = EntryPoint::Instance();
    OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr;
    // An avatar without a controller gets no on-screen controls. The set-up runs unawaited.
    if (hub && _controller) hub->InitOnlineHud(_controller).Forget();
}

engine::Task<void> OnLinePlayerSpawner::SpawnKeys() {
    if (!HasStateAuthority()) co_return;
    engine::Ref<OnLinePlayerSpawner> self = this;
    const ::Map& map = Require(_map.Get(), "no level is set");
    // Copied out of the level before the wait, so the event below does not need the level to exist
    // still.
    const int goal = map.KeysCount();
    // One key more than the goal: a key out of reach still leaves the goal reachable.
    const PointList chosen = ShufflePoints(map.KeyPoints(), goal + 1);
    co_await SpawnPickUps<OnlineKey>(kKeyTemplate, chosen);
    if (!self) co_return;
    // Raised after the keys are placed, and with the goal rather than the number of points asked
    // for: a goal of 5 asks for 6 points and reports 5.
    OnSpawnKeys.Raise(goal);
}

// Flasks have no goal to reach, so FlaskCount is asked for without a spare and no event follows.
engine::Task<void> OnLinePlayerSpawner::SpawnFlasks() {
    if (!HasStateAuthority()) co_return;
    const ::Map& map = Require(_map.Get(), "no level is set");
    co_await SpawnPickUps<OnlineFlask>(kFlaskTemplate, ShufflePoints(map.FlaskPoints(), map.FlaskCount()));
}

// Waits once, for the template, and then places all the pick-ups without a further wait. The list
// is taken by value, so the coroutine keeps its own copy while the template loads.
template <class PickUp>
engine::Task<void> OnLinePlayerSpawner::SpawnPickUps(const char* key, PointList points) {
    engine::Ref<OnLinePlayerSpawner> self = this;
    engine::Task<PrefabManagement::TemplatePtr> loading = ObjectSpawner().GetPrefab<PickUp>(std::string(key));
    const PrefabManagement::TemplatePtr prefab = co_await loading;
    // This test must come before the member calls in the loop, since loading may take longer than
    // this object lives.
    if (!self) co_return;
    Require(prefab.get(), engine::Str("the template '", key, "' could not be loaded"));
    const engine::NetworkPrefabId id = engine::NetworkPrefabId::FromKey(key);
    // A failure part-way throws out of the loop; pick-ups placed before it stay in the level.
    for (const engine::Ref<engine::Entity>& point : points) {
        // Looked up anew for each point, so a runner that goes away during the loop ends the
        // routine with a reason.
        engine::NetworkRunner& runner = Require(self ? Runner() : nullptr, "the runner is gone");
        const glm::vec3 at = Require(point.Get(), "a point of the level is gone").Transform().Position();
        engine::NetworkObject& spawned = Require(
            runner.Spawn(id, at, kNoRotation), engine::Str("the template '", key, "' could not be spawned"));
        // The component may sit on a child of the spawned object. Construct is called here, on the
        // spawning peer.
        Require(spawned.GetEntity().GetComponentInChildren<PickUp>(),
                engine::Str("the template '", key, "' carries no pick-up"))
            .Construct();
    }
}

engine::Task<void> OnLinePlayerSpawner::SpawnBoosters() {
    EntryPoint& root = Require(EntryPoint::Instance(), "no composition root is running");
    if (root.GameplayType == GameplayType::Monster) co_return;
    engine::Ref<OnLinePlayerSpawner> self = this;
    const ::Map& map = Require(_map.Get(), "no level is set");
    const BoostersConfig& config =
        Require(root.BoosterConfig(), "the composition root has no booster configuration");
    const PointList chosen = OrderPoints(map.BoosterPoints(), static_cast<int>(config.boosters.size()),
                                         [] { return engine::Random::Range(0, 100); });
    // Held as a Ref because the loop waits after each booster; the spawner is tested again before
    // the next one.
    engine::Ref<PrefabManagement::ObjectSpawnerSystem> spawner = &ObjectSpawner();
    for (const engine::Ref<engine::Entity>& point : chosen) {
        const engine::Transform& pose = Require(point.Get(), "a booster point is gone").Transform();
        engine::Task<engine::Ref<OnlineBooster>> spawning =
            Require(spawner.Get(), "the object spawner is gone")
                .Spawn<OnlineBooster>(kBoosterTemplate, pose.Position(), pose.Rotation());
        co_await spawning;
        if (!self) co_return;
    }
}
