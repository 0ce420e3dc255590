/*
 * Checks that peers in a room agree on the loaded scene and on the objects in it, whether they
 * were present all along, joined late or were slow to load. The master changes scenes, writes
 * values and despawns objects; the tests then step time and compare recorded load lines, probe
 * values and entities on the other peers. Scene objects are reached by index through SceneProbe,
 * spawned ones by their NetworkId, since each peer has its own copy of an object.
 */
#include "support/NetFixture.h"

namespace nettest {
namespace {

using SceneTest = NetFixture;

TEST_F(SceneTest, TheMasterLoadsASceneOnEveryPeerAndItsObjectsReplaceTheOldOnes) {
    auto [a, b] = TwoInRoom();
    NetworkObject* spawned = a->R().Spawn(avatar, {}, glm::quat(1, 0, 0, 0));
    const NetworkId spawnedId = spawned->Id();
    StepFor(0.1);
    Probe* theirs = b->ProbeOf(spawnedId);
    ASSERT_TRUE(theirs);
    EXPECT_FALSE(b->R().LoadScene(kMatch));  // only the scene authority
    EXPECT_TRUE(a->R().IsSceneAuthority());
    ASSERT_TRUE(a->R().LoadScene("Match"));
    StepFor(0.3);
    for (Peer* p : {a, b}) {
        EXPECT_EQ(p->recorder->With("load"),
                  (std::vector<std::string>{"load start Room", "load done Room", "load start Match",
                                            "load done Match"}));
        EXPECT_EQ(p->world->ActiveSceneName(), "Match");
        EXPECT_EQ(p->R().FindObject(spawnedId), nullptr);  // runtime objects go with their scene
        // After the load index 0 means an object of Match, no longer one of Room.
        Probe* clock = p->SceneProbe(0);
        ASSERT_TRUE(clock && clock->IsSpawned());
        EXPECT_TRUE(p->R().HasSceneFor(*clock->Object()));
        // Scene objects belong to the master, so this is true on A and false on B.
        EXPECT_EQ(clock->HasStateAuthority(), p == a);
    }
    a->SceneProbe(1)->value = 3;
    StepFor(0.1);
    EXPECT_EQ(b->SceneProbe(1)->value.Get(), 3);
}

TEST_F(SceneTest, ADespawnedSceneObjectIsGoneOnEveryPeerAsForALateJoiner) {
    auto [a, b] = TwoInRoom();
    Probe* theirs = b->SceneProbe(1);
    ASSERT_TRUE(theirs && a->world->FindEntity("SlotB") && b->world->FindEntity("SlotB"));
    b->R().Despawn(theirs->Object());  // no authority: refused, kept
    // Gives a despawn time to travel; without the wait SlotB would still be found even if B's call
    // had been sent on.
    StepFor(0.1);
    ASSERT_TRUE(b->world->FindEntity("SlotB"));
    a->R().Despawn(a->SceneProbe(1)->Object());
    StepFor(0.1);
    EXPECT_EQ(a->world->FindEntity("SlotB"), nullptr);
    EXPECT_EQ(b->world->FindEntity("SlotB"), nullptr);
    Peer& c = AddPeer();
    Join(c, Named("Room"));
    // SlotB is part of the Room scene, so C has to learn from the session that it is gone.
    EXPECT_EQ(c.world->FindEntity("SlotB"), nullptr);
    for (Peer* p : {a, b, &c}) EXPECT_TRUE(p->world->FindEntity("SlotA"));
}

TEST_F(SceneTest, ALateJoinerSeesTheCurrentSceneObjectsValuesAndPlayerObjects) {
    Peer& a = AddPeer();
    Join(a, Named("Room"));
    a.R().LoadScene(kMatch);
    ASSERT_TRUE(StepUntil([&] { return a.recorder->Has("load done Match"); }));
    a.SceneProbe(0)->value = 21;
    a.R().Despawn(a.SceneProbe(1)->Object());  // gone before the joiner comes
    NetworkObject* mine = a.R().Spawn(avatar, {4, 0, 0}, glm::quat(1, 0, 0, 0));
    mine->GetBehaviour<Probe>()->value = 5;
    mine->Transform().SetPosition({4, 0, 9});  // moved after its spawn: the block says where
    a.R().SetPlayerObject(a.R().LocalPlayer(), mine);
    StepFor(0.1);

    Peer& b = AddPeer();
    // Neither the default 0 nor the expected 21, so a callback that never ran can be told apart.
    int valueAtSpawn = -1;
    // B registers its own Match to set onSpawned while the scene is being built, before the join
    // can spawn Clock.
    b.world->RegisterScene("Match", [&](Scene& s) {
        for (const char* name : {"Clock", "Board"}) {
            Entity* e = s.CreateEntity(name);
            e->AddComponent<NetworkObject>();
            e->AddComponent<Probe>()->onSpawned = [&, name](Probe& p) {
                if (std::string(name) == "Clock") valueAtSpawn = p.value.Get();
            };
        }
    });
    Join(b, Named("Room"));
    EXPECT_EQ(b.world->ActiveSceneName(), "Match");
    // B goes straight to Match and never loads Room, the scene A started with.
    EXPECT_EQ(b.recorder->With("load"), (std::vector<std::string>{"load start Match", "load done Match"}));
    EXPECT_EQ(valueAtSpawn, 21);  // current when its spawn callback ran
    EXPECT_EQ(b.world->FindEntity("Board"), nullptr);
    Probe* copy = b.ProbeOf(mine->Id());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->value.Get(), 5);
    // The join may deliver the object once only; a second spawn of it would count 2.
    EXPECT_EQ(copy->spawned, 1);
    EXPECT_EQ(b.R().GetPlayerObject(a.R().LocalPlayer()), copy->Object());
    EXPECT_EQ(b.recorder->With("joined"), (std::vector<std::string>{"joined #1", "joined #2"}));
}

TEST_F(SceneTest, ACallSentWhileAPeerStillLoadsWaitsForTheScenesObjects) {
    auto [a, b] = TwoInRoom();
    a->R().LoadScene(kMatch);
    ASSERT_TRUE(StepUntil([b = b] { return b->recorder->Has("load start Match"); }));
    // Held between "load start" and "load done", so B has no Clock yet when the state and the call
    // are sent.
    b->paused = true;  // B is slow to load
    ASSERT_TRUE(StepUntil([a = a] { return a->recorder->Has("load done Match"); }));
    Probe* clockA = a->SceneProbe(0);
    clockA->value = 9;
    // Sent after value was set to 9; the stateValue checked below shows that B had that state
    // before the call ran.
    EXPECT_TRUE(clockA->toAll(1));
    StepFor(0.3);
    b->paused = false;
    StepFor(0.3);
    Probe* clockB = b->SceneProbe(0);
    ASSERT_TRUE(clockB && clockB->IsSpawned());
    // Exactly one: the call was neither lost during the load nor run twice.
    ASSERT_EQ(clockB->calls.size(), 1u);
    EXPECT_EQ(clockB->calls[0].stateValue, 9);
    EXPECT_EQ(clockB->spawned, 1);
}

}  // namespace
}  // namespace nettest
