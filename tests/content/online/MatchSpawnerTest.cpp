// The match spawner and the networked pick-ups in three whole games playing the game's own match
// scene: one monster, the keys and flasks spawned once by the master client, each pick-up taken
// once on every peer and only by a hider, forged calls refused, and the master client's departure
// leaving the others' match as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/online/AvatarMatch.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/physics/Collider.h"
#include "game/level/Map.h"
#include "game/monster/EnemySpawner.h"
#include "game/online/OnLinePlayerSpawner.h"
#include "game/online/OnlineFlask.h"
#include "game/online/OnlineFlaskTrigger.h"
#include "game/online/OnlineKey.h"
#include "game/online/OnlineStatsManager.h"
#include "game/online/OnlineTrigger.h"

namespace {

using avatar_test::AvatarMatch;
using avatar_test::Controller;

// The player names given to the match, the {0, 1, 2} lists and the choice of hider are all written
// for three games, so they change together with this number. With one monster among three, at
// least one hider is not game 0, the master client.
constexpr int kGames = 3;

// Each test begins in a started match, with one recording list per game for keys and one for
// flasks, and with the monster's and a hider's game index worked out.
class MatchSpawner : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a match
        // that did not start.
        ASSERT_TRUE(match.Start()) << match.failure;
        for (int i = 0; i < kGames; ++i) {
            // The named local keeps game i entered until the iteration ends. The static events and
            // Instance() are reached through the game that is entered, so code that uses them
            // holds one of these first.
            auto in = match.set.In(i);
            // The callback below holds its own shared_ptr to the list, so the list stays where it
            // is when the outer vector grows and lives as long as the callback needs it.
            keys.push_back(std::make_shared<std::vector<engine::PlayerRef>>());
            flasks.push_back(std::make_shared<std::vector<engine::PlayerRef>>());
            subscriptions.push_back(OnlineKey::onTakeKey->Subscribe(
                [list = keys.back()](engine::PlayerRef p) { list->push_back(p); }));
            subscriptions.push_back(OnlineFlask::onTakeFlask->Subscribe(
                [list = flasks.back()](engine::PlayerRef p, engine::NetworkObject*) { list->push_back(p); }));
        }
        for (int i = 0; i < kGames; ++i)
            if (match.Own(i).isMonster) monster = i;
        // Monster 0 gives hider 1, monster 1 gives 2 and monster 2 gives 1, so the result is never
        // game 0.
        hider = monster == 1 ? 2 : 1;  // a hider that is not the master client
    }

    // Gathers the game's components afresh on each call and keeps only those spawned on the
    // network. The order is whatever the world's search returns, so an index in one game says
    // nothing about another; Copy matches by id instead.
    template <class T>
    std::vector<T*> All(int game) {
        std::vector<T*> found;
        for (T* t : match.set[game].world->FindObjectsOfType<T>())
            if (t->IsSpawned()) found.push_back(t);
        return found;
    }
    // Game `game`'s copy of the pick-up `of` has on game `from` (matched by network id).
    template <class T>
    T* Copy(int game, T* of) {
        // Ids are compared only among objects of the same type. The result is null when the game
        // holds no such pick-up, which Touch checks before using it.
        for (T* t : All<T>(game))
            if (t->Object()->Id() == of->Object()->Id()) return t;
        return nullptr;
    }
    // The owner's avatar must exist in that game and carry a collider, as both are dereferenced
    // directly.
    engine::Collider& AvatarCollider(int game, int owner) {
        return *match.Avatar(game, owner)->GetEntity().GetComponent<engine::Collider>();
    }
    // The avatar of `owner` touches the pick-up on every peer still playing (each runs its physics).
    template <class T>
    void Touch(T* pickUp, int from, int owner, const std::vector<int>& games) {
        for (int g : games) {
            auto in = match.set.In(g);
            T* copy = Copy(g, pickUp);
            // A fatal assertion here leaves Touch only, not the calling test, and skips the
            // remaining games and the wait at the end.
            ASSERT_NE(copy, nullptr) << "game " << g;
            // The trigger's handler is called directly, so the contact does not depend on where
            // the avatar stands.
            copy->_trigger->OnTriggerEnter(AvatarCollider(g, owner));
        }
        (void)from;
        // Gives the pick-up time to reach the other peers before the caller looks at them.
        match.Run(0.2);
    }
    // A taken pick-up is recognised by its "Pickup" child being inactive, on its own or through a
    // parent. The object itself can still be spawned, so counting objects would not tell.
    static bool OutOfPlay(engine::Component* pickUp) {
        return !pickUp->GetEntity().Transform().Find("Pickup")->GetEntity().ActiveInHierarchy();
    }

    AvatarMatch match{{"Ann", "Bob", "Cid"}, {}, true};
    int monster = -1;
    int hider = -1;
    // Indexed by game. Every event is appended, repeats included, so a pick-up counted twice shows
    // as two entries.
    std::vector<std::shared_ptr<std::vector<engine::PlayerRef>>> keys, flasks;
    // Members are destroyed in reverse order, so the subscriptions, declared last, go before the
    // lists and the match they refer to.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(MatchSpawner, OneMonsterAndTheKeysAndFlasksOfTheMapSpawnedOnceOnEveryPeer) {
    // The index stays -1 when no avatar is the monster, and the lines below use it to look up a
    // player.
    ASSERT_GE(monster, 0);
    const engine::PlayerRef monsterPlayer = match.Player(monster);
    for (int i = 0; i < kGames; ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        auto in = match.set.In(i);
        const OnLinePlayerSpawner* spawner = OnLinePlayerSpawner::Instance();
        EXPECT_EQ(spawner->monsterRef.Get(), monsterPlayer);
        int monsters = 0;
        // Counts over game i's copies of all three avatars, so each peer must agree by itself that
        // there is one monster.
        for (int j = 0; j < kGames; ++j) monsters += match.Avatar(i, j)->isMonster ? 1 : 0;
        EXPECT_EQ(monsters, 1);
        const Map& map = *spawner->_map.Get();
        // One key more than the goal, the map's flask count, all the master client's.
        EXPECT_EQ(All<OnlineKey>(i).size(), static_cast<std::size_t>(map.KeysCount() + 1));
        EXPECT_EQ(All<OnlineFlask>(i).size(), static_cast<std::size_t>(map.FlaskCount()));
        // The goal reported to the match statistics is the map's, not the number spawned.
        ASSERT_EQ(All<OnlineStatsManager>(i).size(), 1u);
        EXPECT_EQ(All<OnlineStatsManager>(i)[0]->MaxCountKeys.Get(), map.KeysCount());
        for (OnlineKey* key : All<OnlineKey>(i)) {
            EXPECT_EQ(key->StateAuthority(), match.Player(0));
            EXPECT_EQ(key->IsListening(), i == 0);  // only the state authority hears its trigger
        }
        // Each own avatar started at a point of its side: the monster at a patrol point.
        const PointList& points =
            match.Own(i).isMonster ? map.EnemySpawner()->patrolPoints : map.PlayerSpawn();
        // Starts far above any real distance, so an empty list of points fails the check below
        // instead of passing it.
        float nearest = 1e9f;
        const glm::vec3 at = match.Position(i, i);
        for (const auto& p : points) {
            const glm::vec3 d = p->Transform().Position() - at;
            // Height is left out of the distance. Offsets of 0.3 and 0.3 give about 0.42 and pass;
            // 0.4 and 0.4 give about 0.57 and fail.
            nearest = std::min(nearest, std::hypot(d.x, d.z));
        }
        EXPECT_LT(nearest, 0.5f);
    }
}

TEST_F(MatchSpawner, AKeyOrFlaskIsTakenOnceOnEveryPeerAndOnlyByAHider) {
    struct Case {
        const char* what;
        bool flask;
        bool byMonster;
    };
    const Case cases[] = {{"a hider takes a key", false, false},
                          {"a hider takes a flask", true, false},
                          {"the monster touches a key", false, true},
                          {"the monster touches a flask", true, true}};
    // Slot 0 counts keys and slot 1 flasks, so the four cases use key 0, flask 0, key 1 and flask
    // 1. The monster's cases therefore start on pick-ups nobody has touched, and the map needs two
    // of each.
    std::size_t next[2] = {0, 0};  // each case its own key or flask
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int toucher = c.byMonster ? monster : hider;
        // Cleared in place, because the subscribed callbacks go on writing to these same vectors.
        for (auto& list : keys) list->clear();
        for (auto& list : flasks) list->clear();
        // Holds either type through the common base; c.flask says which type to cast back to when
        // looking for the copies.
        engine::Component* taken = nullptr;
        if (c.flask) {
            OnlineFlask* flask = All<OnlineFlask>(0).at(next[1]++);
            taken = flask;
            Touch(flask, 0, toucher, {0, 1, 2});
            Touch(flask, 0, toucher, {0, 1, 2});  // a second contact changes nothing
        } else {
            OnlineKey* key = All<OnlineKey>(0).at(next[0]++);
            taken = key;
            Touch(key, 0, toucher, {0, 1, 2});
            Touch(key, 0, toucher, {0, 1, 2});
        }
        for (int i = 0; i < kGames; ++i) {
            SCOPED_TRACE("game " + std::to_string(i));
            const auto& heard =
                c.flask ? *flasks[static_cast<std::size_t>(i)] : *keys[static_cast<std::size_t>(i)];
            auto in = match.set.In(i);
            engine::Component* copy =
                c.flask ? static_cast<engine::Component*>(Copy(i, static_cast<OnlineFlask*>(taken)))
                        : Copy(i, static_cast<OnlineKey*>(taken));
            if (c.byMonster) {
                EXPECT_TRUE(heard.empty());
                EXPECT_FALSE(OutOfPlay(copy));
            } else {
                // Comparing the whole list checks who took it and how often: the same hider heard
                // twice would make two entries and fail.
                EXPECT_EQ(heard, std::vector<engine::PlayerRef>{match.Player(hider)});
                EXPECT_TRUE(OutOfPlay(copy));
            }
        }
    }
}

TEST_F(MatchSpawner, PickUpsAndSpawnCallsFromAPeerWithoutAuthorityAreRefused) {
    const int forger = hider;
    {
        // The forger's game is entered only for this block and left before the match runs on.
        auto in = match.set.In(forger);
        OnlineKey* key = All<OnlineKey>(forger).front();
        OnlineFlask* flask = All<OnlineFlask>(forger).front();
        EXPECT_FALSE(key->Rpc_PickUp(match.Player(forger)));
        EXPECT_FALSE(flask->RPC_Take(match.Player(forger), flask->Object()));
        EXPECT_FALSE(OnLinePlayerSpawner::Instance()->RPC_Spawn(match.Player(forger)));
        EXPECT_FALSE(OnLinePlayerSpawner::Instance()->RPC_ActivateHud());
        // Only the master client spawns: a hider's own spawning does nothing.
        OnLinePlayerSpawner::Instance()->SpawnKeys().Forget();
        // Forget starts the spawning without waiting for it, so the run below gives it time to
        // show any effect.
        OnLinePlayerSpawner::Instance()->Spawner(match.Player(forger)).Forget();
    }
    match.Run(0.5);
    for (int i = 0; i < kGames; ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        EXPECT_TRUE(keys[static_cast<std::size_t>(i)]->empty());
        EXPECT_TRUE(flasks[static_cast<std::size_t>(i)]->empty());
        auto in = match.set.In(i);
        for (OnlineKey* key : All<OnlineKey>(i)) EXPECT_FALSE(key->IsTaken());
        EXPECT_EQ(All<OnlineKey>(i).size(), All<OnlineKey>(0).size());
        EXPECT_EQ(OnLinePlayerSpawner::Instance()->monsterRef.Get(), match.Player(monster));
    }
}

TEST_F(MatchSpawner, AFlaskDespawnRequestNamingNoFlaskOrFromAPeerWithoutAuthorityIsDropped) {
    // What each game holds: its keys, flasks and avatars by network id.
    auto held = [&](int game) {
        std::vector<std::uint32_t> ids;
        for (OnlineKey* k : All<OnlineKey>(game)) ids.push_back(k->Object()->Id().Raw());
        for (OnlineFlask* f : All<OnlineFlask>(game)) ids.push_back(f->Object()->Id().Raw());
        for (Controller* c : All<Controller>(game)) ids.push_back(c->Object()->Id().Raw());
        // Sorted so that two snapshots compare equal whatever order the searches returned.
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    enum class Named { Nothing, Key, OwnAvatar, Flask };
    struct Case {
        const char* what;
        bool byMaster;  // else by a hider that is not the master client
        Named named;
        bool despawns;
    };
    const Case cases[] = {
        {"the master client names no object", true, Named::Nothing, false},
        {"the master client names a key it holds", true, Named::Key, false},
        {"the master client names its own avatar", true, Named::OwnAvatar, false},
        {"a hider names a flask it does not hold", false, Named::Flask, false},
        {"a hider names its own avatar", false, Named::OwnAvatar, false},
        // The one request that stands: the flask's state authority names the flask.
        {"the master client names a flask it holds", true, Named::Flask, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a case is measured against what the one before it left.
        std::vector<std::vector<std::uint32_t>> before;
        for (int i = 0; i < kGames; ++i) {
            auto in = match.set.In(i);
            before.push_back(held(i));
        }
        const int sender = c.byMaster ? 0 : hider;
        std::uint32_t named = 0;
        {
            auto in = match.set.In(sender);
            engine::NetworkObject* object = nullptr;
            if (c.named == Named::Key) object = All<OnlineKey>(sender).front()->Object();
            if (c.named == Named::OwnAvatar) object = match.Own(sender).Object();
            if (c.named == Named::Flask) object = All<OnlineFlask>(sender).front()->Object();
            // Read before the request is sent, since the flask may be gone once the match has run.
            // With no object it stays 0, and it is only used in the case that despawns.
            if (object) named = object->Id().Raw();
            OnlineStatsManager* stats = All<OnlineStatsManager>(sender).at(0);
            // The call returns true even for requests that are then dropped, so only the
            // comparison of held ids tells the cases apart.
            EXPECT_TRUE(stats->RPC_DespawnFlask(object));  // anyone may ask
        }
        match.Run(0.5);
        for (int i = 0; i < kGames; ++i) {
            SCOPED_TRACE("game " + std::to_string(i));
            auto in = match.set.In(i);
            std::vector<std::uint32_t> expected = before[static_cast<std::size_t>(i)];
            // The flask must vanish from all three games, while in the other cases the lists stay
            // exactly as they were.
            if (c.despawns) std::erase(expected, named);
            EXPECT_EQ(held(i), expected);
        }
    }
}

TEST_F(MatchSpawner, TheMasterClientLeavingLeavesTheKeysTheMonsterAndTheAvatarsAsTheyWere) {
    // A key taken before the master client leaves stays taken.
    OnlineKey* first = All<OnlineKey>(0).at(0);
    Touch(first, 0, hider, {0, 1, 2});
    // Id, count and players are copied out while game 0 still runs, as the checks after its
    // shutdown cannot lean on its objects. The count is taken after the touch and includes the
    // taken key, which stays spawned.
    const engine::NetworkId firstId = first->Object()->Id();
    const std::size_t keyCount = All<OnlineKey>(0).size();
    const engine::PlayerRef monsterPlayer = match.Player(monster);
    const engine::PlayerRef leaver = match.Player(0);
    {
        auto in = match.set.In(0);
        match.Runner(0).Shutdown().Forget();
    }
    const std::vector<int> rest{1, 2};
    // Waits until both remaining games list two players, so that neither is checked while it still
    // counts the leaver.
    ASSERT_TRUE(match.set.RunUntil(
        [&] {
            for (int i : rest)
                if (match.Runner(i).ActivePlayers().size() != 2) return false;
            return true;
        },
        10));
    match.Run(0.5);
    int newMaster = -1;
    for (int i : rest)
        if (match.Runner(i).IsSharedModeMasterClient()) newMaster = i;
    ASSERT_GE(newMaster, 0);
    for (int i : rest) {
        SCOPED_TRACE("game " + std::to_string(i));
        auto in = match.set.In(i);
        const auto held = All<OnlineKey>(i);
        ASSERT_EQ(held.size(), keyCount);
        for (OnlineKey* key : held) {
            EXPECT_NE(key->StateAuthority(), leaver);
            // Only the new master client's copies listen, and the key taken earlier must not start
            // listening again when authority moves.
            EXPECT_EQ(key->IsListening(), i == newMaster && !key->IsTaken());
            EXPECT_EQ(key->IsTaken(), key->Object()->Id() == firstId);
        }
        EXPECT_EQ(OnLinePlayerSpawner::Instance()->monsterRef.Get(), monsterPlayer);
    }
    // The new master client neither spawns the match again nor asks for avatars again.
    {
        auto in = match.set.In(newMaster);
        EXPECT_TRUE(OnLinePlayerSpawner::Instance()->MonsterDrawn());
        OnLinePlayerSpawner::Instance()->Spawner(match.Player(newMaster)).Forget();
    }
    match.Run(1.0);
    for (int i : rest) {
        SCOPED_TRACE("game " + std::to_string(i));
        EXPECT_EQ(All<OnlineKey>(i).size(), keyCount);
        // One avatar for each remaining player: the leaver's is gone and no second one was
        // spawned.
        EXPECT_EQ(All<Controller>(i).size(), rest.size());
    }
    // A key taken now is counted once on both.
    for (auto& list : keys) list->clear();
    OnlineKey* second = nullptr;
    for (OnlineKey* key : All<OnlineKey>(newMaster))
        if (!key->IsTaken()) second = key;
    ASSERT_NE(second, nullptr);
    // Picks a hider who is still playing: monster 0 or 2 gives game 1, monster 1 gives game 2.
    const int taker = monster == 0 ? rest[0] : (monster == rest[0] ? rest[1] : rest[0]);
    Touch(second, newMaster, taker, rest);
    Touch(second, newMaster, taker, rest);
    for (int i : rest)
        EXPECT_EQ(*keys[static_cast<std::size_t>(i)], std::vector<engine::PlayerRef>{match.Player(taker)})
            << "game " << i;
}

}  // namespace
