/*
 * Moves boxes and a character in and out of trigger volumes and compares the exact sequence of
 * enter, stay and exit callbacks with the expected one. Listeners write their lines into one
 * shared log; a test advances the world with Frame and empties the log with Take, so a check
 * covers just what happened since the last one. For a pair, the trigger's side is expected to be
 * called first. Enters and stays come from a step, while an exit can also be raised by
 * deactivating, disabling or destroying a side.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/World.h"

using namespace engine;
using physics_test::TriggerLog;
using Log = std::vector<std::string>;

namespace {

constexpr double kStep = 0.02;  // one fixed step per frame

class TriggerTest : public physics_test::PhysicsFixture {
protected:
    // Listeners keep a raw pointer to this, and as a member of the derived class it would be
    // destroyed before the base's world; TearDown therefore has to end the world first.
    Log log;

    // The world goes first: its teardown raises exits into the log.
    void TearDown() override { world.reset(); }

    TriggerLog* Listen(Collider* c) {
        auto* listener = c->GetEntity().AddComponent<TriggerLog>();
        listener->out = &log;
        return listener;
    }
    // A moving (non-static) box with a listener.
    BoxCollider* Body(const std::string& name, const glm::vec3& position, float size = 0.5f) {
        BoxCollider* body = Box(name, position, glm::vec3(size), false);
        Listen(body);
        return body;
    }
    BoxCollider* Gate() {
        BoxCollider* gate = Trigger("Gate", {5, 0, 0}, {2, 2, 2});  // x from 4 to 6
        Listen(gate);
        return gate;
    }
    void Frame() { Step(kStep); }
    // A fresh world for the next case of a table (the old one's teardown raises its exits).
    void Fresh() {
        Reset();
        log.clear();
    }
    Log Take() { return std::exchange(log, {}); }
};

TEST_F(TriggerTest, EnterStayAndExitOncePerStepOnBothSidesTriggerFirst) {
    Gate();
    BoxCollider* cart = Body("Cart", {0.1f, 0, 0});
    std::vector<Log> perFrame;
    for (int i = 0; i < 16; ++i) {
        // The frame runs before the cart is moved, so frame i sees it at x = 0.1 + 0.5 * i. At i =
        // 7 its front edge is at 3.85, short of the gate; at i = 13 its rear is at 6.35, past it.
        Frame();
        perFrame.push_back(Take());
        cart->GetEntity().Transform().Translate({0.5f, 0, 0});  // moved by its transform alone
    }
    // The cart (half size 0.25) overlaps the gate at x = 4.1, 4.6, 5.1, 5.6 and 6.1: frames 8 to 12.
    for (int i = 0; i < 16; ++i) {
        Log expected;
        if (i == 8) expected = {"enter Gate Cart", "enter Cart Gate"};
        if (i > 8 && i <= 12) expected = {"stay Gate Cart", "stay Cart Gate"};
        if (i == 13) expected = {"exit Gate Cart", "exit Cart Gate"};
        EXPECT_EQ(perFrame[i], expected) << "frame " << i;
    }
}

TEST_F(TriggerTest, APairNeedsATriggerAndSomethingThatMoves) {
    struct Kind {
        bool isStatic, isTrigger;
    };
    struct Case {
        const char* name;
        Kind a, b;
        bool pairs;
        float bAt = 0.8f;  // boxes of size 1: overlapping by 0.2
    };
    const Kind staticVolume{true, true}, movingVolume{false, true}, staticSolid{true, false},
        movingSolid{false, false};
    // Two static colliders do not pair even if one is a trigger, nor do two solids that move. Two
    // volumes still make one pair, with one enter per side and A called first.
    for (const Case& c :
         {Case{"static volume, static solid", staticVolume, staticSolid, false},
          Case{"static volume, moving solid", staticVolume, movingSolid, true},
          Case{"moving volume, static solid", movingVolume, staticSolid, true},
          Case{"static volume, moving volume", staticVolume, movingVolume, true},
          Case{"moving solid, moving solid", movingSolid, movingSolid, false},
          Case{"static volume, moving solid 1 cm away", staticVolume, movingSolid, false, 1.01f}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        for (auto [name, kind] : {std::pair("A", c.a), std::pair("B", c.b)}) {
            BoxCollider* box = Box(name, {name[0] == 'A' ? 0.0f : c.bAt, 0, 0}, {1, 1, 1}, kind.isStatic);
            box->SetIsTrigger(kind.isTrigger);
            Listen(box);
        }
        Frame();
        const Log pair{"enter A B", "enter B A"};
        EXPECT_EQ(Take(), c.pairs ? pair : Log{});
    }
}

TEST_F(TriggerTest, ACharacterMoverIsABodyThatEntersAndLeaves) {
    Floor();
    BoxCollider* zone = Trigger("Zone", {3, 1, 0}, {1, 2, 4});
    Listen(zone);
    CharacterMover* hero = Mover("Hero", {0, 0.08f, 0});
    Log seen;
    for (int i = 0; i < 60; ++i) {
        // The zone spans x = 2.5 to 3.5, and with a radius of 0.5 the hero touches it from about x
        // = 2 to 4; 60 moves take it to 6. The hero has no listener, so only the zone's lines
        // appear.
        hero->Move({0.1f, -0.03f, 0});
        Frame();
        for (auto& line : Take())
            if (line.rfind("stay", 0) != 0) seen.push_back(line);
    }
    EXPECT_EQ(seen, (Log{"enter Zone Hero", "exit Zone Hero"}));
}

TEST_F(TriggerTest, DeactivatingEitherSideEndsThePairAtOnceAndReactivatingEntersAgain) {
    for (const char* side : {"Gate", "Cart"}) {
        SCOPED_TRACE(side);
        Fresh();
        Collider* pair[] = {Gate(), Body("Cart", {5, 0, 0})};
        Entity& goes = std::string(side) == "Gate" ? pair[0]->GetEntity() : pair[1]->GetEntity();
        Frame();
        EXPECT_EQ(Take(), (Log{"enter Gate Cart", "enter Cart Gate"}));

        goes.SetActive(false);
        EXPECT_EQ(Take(), (Log{"exit Gate Cart", "exit Cart Gate"}));  // inside the deactivation
        Frame();
        Frame();
        EXPECT_EQ(Take(), Log{});

        goes.SetActive(true);
        // The exit came inside SetActive, but the new enter waits for the next fixed step.
        EXPECT_EQ(Take(), Log{});
        Frame();
        EXPECT_EQ(Take(), (Log{"enter Gate Cart", "enter Cart Gate"}));
    }
}

TEST_F(TriggerTest, DisablingTheColliderEndsThePair) {
    Gate();
    BoxCollider* cart = Body("Cart", {5, 0, 0});
    Frame();
    Take();
    cart->SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"exit Gate Cart", "exit Cart Gate"}));
    Frame();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TriggerTest, DestroyingEitherSideRaisesTheExitWhileBothLiveAndNothingAfter) {
    for (const char* side : {"Gate", "Cart"}) {
        SCOPED_TRACE(side);
        Fresh();
        Collider* gate = Gate();
        Collider* cart = Body("Cart", {5, 0, 0});
        Frame();
        Take();
        Entity* goes = std::string(side) == "Gate" ? &gate->GetEntity() : &cart->GetEntity();
        Ref<Entity> survivor = std::string(side) == "Gate" ? &cart->GetEntity() : &gate->GetEntity();
        world->Destroy(goes);
        EXPECT_EQ(Take(), Log{});  // destruction waits for the end of the frame
        Frame();
        // The doomed entity still takes part in this frame's step, so the stays come first and the
        // exits follow at the end of the frame.
        EXPECT_EQ(Take(), (Log{"stay Gate Cart", "stay Cart Gate", "exit Gate Cart", "exit Cart Gate"}));
        Frame();
        Frame();
        EXPECT_EQ(Take(), Log{});
        EXPECT_TRUE(survivor);
    }
}

TEST_F(TriggerTest, ADestroyedListenerHearsNothingMore) {
    Gate();
    BoxCollider* cart = Body("Cart", {5, 0, 0});
    TriggerLog* second = Listen(cart);
    Frame();
    EXPECT_EQ(Take(), (Log{"enter Gate Cart", "enter Cart Gate", "enter Cart Gate"}));
    world->Destroy(second);
    Frame();
    // The removed listener is silent from the very next step, whereas a destroyed entity, as in
    // the test above, still gets its stay in that step.
    EXPECT_EQ(Take(), (Log{"stay Gate Cart", "stay Cart Gate"}));
}

TEST_F(TriggerTest, ACallbackThatDeactivatesTheOtherSideGetsItsExitAndNoStrayCallbacks) {
    BoxCollider* gate = Trigger("Gate", {5, 0, 0}, {2, 2, 2});
    // TriggerLog writes its line before it calls onEnter, so the enter is logged first; the exit
    // is then raised inside SetActive, before the cart's turn to enter has come.
    Listen(gate)->onEnter = [](Collider& other) { other.GetEntity().SetActive(false); };
    Body("Cart", {5, 0, 0});
    Body("Van", {5.5f, 0, 0});
    Frame();
    // The cart never had its enter, so it gets no exit; the van's pair goes on as usual.
    EXPECT_EQ(Take(), (Log{"enter Gate Cart", "exit Gate Cart", "enter Gate Van", "exit Gate Van"}));
    Frame();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TriggerTest, ALayerChangeInsideIsNoExitUnlessTheMatrixParts) {
    Gate();
    BoxCollider* cart = Body("Cart", {5, 0, 0});
    Frame();
    Take();
    // The pair lives on through a layer change while the two layers still collide, so the next
    // step gives a stay and not an exit with a new enter.
    cart->GetEntity().SetLayer(8);
    Frame();
    EXPECT_EQ(Take(), (Log{"stay Gate Cart", "stay Cart Gate"}));
    physics().IgnoreLayerCollision(8, 0);
    Frame();
    EXPECT_EQ(Take(), (Log{"exit Gate Cart", "exit Cart Gate"}));
    Frame();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TriggerTest, NothingHappensWhileTimeStands) {
    Gate();
    BoxCollider* cart = Body("Cart", {5, 0, 0});
    Frame();
    Take();
    world->SetTimeScale(0);
    cart->GetEntity().Transform().SetPosition({20, 0, 0});
    // No fixed step runs at a time scale of 0, so the overlap is not looked at again although the
    // cart has left; the exit comes with the first step once time runs.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Take(), Log{});
    world->SetTimeScale(1);
    Frame();
    EXPECT_EQ(Take(), (Log{"exit Gate Cart", "exit Cart Gate"}));
}

TEST_F(TriggerTest, AChildColliderCarriedByItsParentEnters) {
    Gate();
    Entity* truck = world->CreateEntity("Truck");
    Entity* crate = world->CreateEntity("Crate", truck);
    crate->Transform().SetLocalPosition({0, 1, 0});
    crate->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f));
    crate->AddComponent<TriggerLog>()->out = &log;
    Frame();
    EXPECT_EQ(Take(), Log{});
    // Puts the crate at (5, 0, 0), the gate's centre, without touching it. The callback names the
    // crate, which holds the collider, and not the truck.
    truck->Transform().SetPosition({5, -1, 0});
    Frame();
    EXPECT_EQ(Take(), (Log{"enter Gate Crate", "enter Crate Gate"}));
}

}  // namespace
