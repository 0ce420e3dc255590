// The volumes of the level: a trampoline for each character on it, the force zone's one pushed
// character, the deadly zone that catches only the player's hider, and riding a platform.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/mechanics/DeadZone.h"
#include "game/mechanics/JumpModifier.h"
#include "game/mechanics/MechanicsFixture.h"
#include "game/mechanics/MoveForce.h"
#include "game/mechanics/MovingPlatform.h"
#include "game/mechanics/ParentController.h"
#include "game/mechanics/TrampolineJumper.h"
#include "game/rules/Counter.h"
#include "game/rules/PeopleDie.h"
#include "game/rules/PlayerDie.h"

namespace {

using engine::Entity;
using mechanics_test::MechanicsFixture;

// Another kind of controller (as the online avatar's): records its calls.
class RecordingJumper : public engine::Component, public TrampolineJumper {
public:
    // One entry for each lift, holding the height that was passed, so a repeated lift shows up as
    // a second element.
    std::vector<float> heights;
    int stops = 0;
    void ModifierJumpTrampolin(float newHeight) override { heights.push_back(newHeight); }
    void StopModifierJumpTrampolin() override { ++stops; }
};

// Adds nothing to the fixture; it gives these tests a suite name of their own while the builders
// come from MechanicsFixture.
class Volumes : public MechanicsFixture {};

TEST_F(Volumes, TrampolineLiftsEachCharacterOnItsOwnEntryAndLowersItOnItsOwnExit) {
    auto* trampoline = Volume("Trampoline", {10, 0, 0})->AddComponent<JumpModifier>();
    trampoline->jumpHeithtModifier = 3.0f;
    int entered = 0, left = 0;
    trampoline->onEnter.AddListener([&] { ++entered; });
    trampoline->onExit.AddListener([&] { ++left; });
    Entity* a = Character("A", {0, 0, 0});
    Entity* b = Character("B", {0, 0, 3});
    // Carries the same controller as A and B and differs in its tag, so the tag alone decides that
    // it is not lifted.
    Entity* untagged = Character("Hider", {0, 0, -3}, true, "Untagged");
    Frames(3);
    // Read from A before it touches the volume, and later compared with B and the untagged
    // character too, so it relies on the three controllers starting with the same jump height.
    const float base = Jump(a);

    engine::LogCapture log;
    // Place only writes the position; the volume notices the change during the frames that follow,
    // hence two frames after each move.
    Place(a, {10, 0, 0});
    Frames(2);
    // The volume reaches 2 m from its centre in x and z. At z = 0, 1 and -1 the three stand inside
    // it with 1 m between neighbours, more than the 0.6 m at which capsules of 0.3 m radius would
    // touch.
    Place(b, {10, 0, 1});
    Place(untagged, {10, 0, -1});
    Frames(2);
    EXPECT_EQ(Jump(a), 3.0f);
    EXPECT_EQ(Jump(b), 3.0f);
    EXPECT_EQ(Jump(untagged), base);
    // Three characters stand in the volume, but the untagged one counts neither here nor in
    // `entered`.
    EXPECT_EQ(trampoline->InsideCount(), 2);
    EXPECT_EQ(entered, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Player Inside"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Jump Modifier Activated"));

    Place(a, {0, 0, 0});  // A leaves: its own height is back, B keeps the trampoline's
    Frames(2);
    EXPECT_EQ(Jump(a), base);
    EXPECT_EQ(Jump(b), 3.0f);
    EXPECT_TRUE(trampoline->IsInside());
    Place(b, {0, 0, 3});
    Frames(2);
    EXPECT_EQ(Jump(b), base);
    EXPECT_FALSE(trampoline->IsInside());
    EXPECT_EQ(left, 2);

    Place(a, {10, 0, 0});  // free again: the next one is lifted
    Frames(2);
    EXPECT_EQ(Jump(a), 3.0f);
    world.reset();  // its exits at shutdown still count into this test's locals
}

TEST_F(Volumes, TrampolineLiftsAnotherKindOfControllerThroughItsInterface) {
    Volume("Trampoline", {10, 0, 0})->AddComponent<JumpModifier>();
    // Built without the player's controller, so the recording component added next is what the
    // trampoline has to find.
    Entity* avatar = Character("Avatar", {0, 0, 0}, false);
    auto* jumper = avatar->AddComponent<RecordingJumper>();
    Frame();
    Place(avatar, {10, 0, 0});
    Frames(2);
    Place(avatar, {0, 0, 0});
    Frames(2);
    // One entry gives one call, although the avatar stays for two frames. The modifier is not set
    // in this test, so 2 is the component's own starting value.
    EXPECT_EQ(jumper->heights, std::vector<float>{2.0f});
    EXPECT_EQ(jumper->stops, 1);
}

TEST_F(Volumes, ACharacterDestroyedOnTheTrampolineFreesIt) {
    auto* trampoline = Volume("Trampoline", {10, 0, 0})->AddComponent<JumpModifier>();
    // Created inside the volume: an overlap that exists from the start has to count as an entry
    // too.
    Entity* a = Character("A", {10, 0, 0});
    Frames(2);
    ASSERT_TRUE(trampoline->IsInside());
    // The character vanishes without walking out, so the trampoline has to drop it with no move to
    // react to.
    engine::Destroy(a);
    Frames(2);
    EXPECT_FALSE(trampoline->IsInside());
}

TEST_F(Volumes, ForceZonePushesTheLastEnteredAndAnyEntryOrControllerExitEndsThePush) {
    auto* zone = Volume("Wind", {10, 0, 0})->AddComponent<MoveForce>();
    zone->force = {0, 0, 5};
    Entity* a = Character("A", {0, 0, 0}, false);
    Entity* b = Character("B", {0, 0, 5}, false);
    Entity* crate = Body("Crate", {0, 0, -5});
    Frame();
    Place(a, {10, 0, 0});
    Frames(2);
    ASSERT_EQ(zone->Pushed(), a->GetComponent<engine::CharacterMover>());
    // Taken after the push has begun, so the frames spent on noticing the entry do not enter the
    // distance.
    const float z0 = a->Transform().Position().z;
    Frames(5);
    // 5 m/s over 5 frames of 0.02 s is 0.5 m. One frame is worth 0.1 m, so the tolerance of 0.05
    // would expose a frame too many or too few.
    EXPECT_NEAR(a->Transform().Position().z - z0, 5 * 5 * mechanics_test::kStep, 0.05);

    Place(b, {10, 0, -1});  // a second character takes the push over
    Frames(2);
    EXPECT_EQ(zone->Pushed(), b->GetComponent<engine::CharacterMover>());
    const float aNow = a->Transform().Position().z;
    Frames(3);
    // Compared exactly: A still stands in the zone, yet it must not move at all once B has the
    // push.
    EXPECT_EQ(a->Transform().Position().z, aNow);

    // The crate covers x 8.25 to 8.75 and z -1.75 to -1.25: inside the zone, but clear of both
    // characters.
    Place(crate, {8.5f, 0, -1.5f});  // anything else entering ends it
    Frames(2);
    EXPECT_EQ(zone->Pushed(), nullptr);

    Place(crate, {0, 0, -5});
    // B leaves and enters again to get the push back, while A has stayed in the zone the whole
    // time. That makes A's exit below the exit of a character that is not being pushed.
    Place(b, {0, 0, 5});
    Frames(2);
    Place(b, {10, 0, -1});
    Frames(2);
    ASSERT_EQ(zone->Pushed(), b->GetComponent<engine::CharacterMover>());
    Place(a, {0, 0, 0});  // another controller leaving ends it too
    Frames(2);
    EXPECT_EQ(zone->Pushed(), nullptr);
}

TEST_F(Volumes, DeadZoneCatchesThePlayersHiderOnceAndLetsComputerHidersThrough) {
    Volume("Lava", {10, 0, 0})->AddComponent<DeadZone>();
    // Shared by both hiders, so a death of either one would show in the same count.
    auto hiders = std::make_shared<Counter>(2, 2);
    Entity* player = Character("Player", {0, 0, 0}, false);
    auto* playerDie = player->AddComponent<PlayerDie>();
    playerDie->Construct(hiders);
    int died = 0;
    playerDie->OnDie.AddListener([&] { ++died; });
    Entity* people = Character("People", {0, 0, 5}, false, "Untagged");
    auto* peopleDie = people->AddComponent<PeopleDie>();
    peopleDie->Construct(hiders);
    Frame();
    Place(people, {10, 0, 1});
    Frames(2);
    EXPECT_FALSE(peopleDie->IsDie());
    Place(player, {10, 0, -1});
    Frames(2);
    // Out and in again: the second entry must neither raise OnDie nor lower the count once more.
    Place(player, {0, 0, 0});
    Frames(2);
    Place(player, {10, 0, -1});
    Frames(2);
    EXPECT_TRUE(playerDie->IsDie());
    EXPECT_EQ(died, 1);
    // 2 less the player's one death. A counted computer hider, or a second death of the player,
    // would have left 0.
    EXPECT_EQ(hiders->Count(), 1);
}

TEST_F(Volumes, ACharacterRidesAPlatformAndLeavesItAtTheSceneRoot) {
    Entity* platform = Volume("Platform", {10, 0, 0});
    platform->AddComponent<ParentController>();
    Entity* end = world->CreateEntity("End");
    end->Transform().SetPosition({10, 0, 20});
    auto* moving = platform->AddComponent<MovingPlatform>();
    moving->_waypoints = {end};
    moving->_speed = 5.0f;
    // Does not come into play: the only waypoint is 20 m away, four seconds at 5 m/s, and the test
    // runs for little more than one.
    moving->_delay = 100.0f;
    Entity* formerParent = world->CreateEntity("Group");
    Entity* rider = Character("Rider", {0, 0, 0}, false);
    // Gives the rider a parent before it boards, so the end of the test can tell a release to the
    // scene root from a return to the former parent.
    rider->Transform().SetParent(&formerParent->Transform(), true);
    Frame();
    Place(rider, {10, 0, 1});
    Frames(2);
    ASSERT_EQ(rider->Transform().Parent(), &platform->Transform());
    const float offset = rider->Transform().Position().z - platform->Transform().Position().z;
    Frames(50);  // a second at 5 m/s
    EXPECT_GT(platform->Transform().Position().z, 4.0f);
    EXPECT_NEAR(rider->Transform().Position().z - platform->Transform().Position().z, offset, 1e-3);

    // Measured from where the platform is now, since it has moved on. 10 m is well beyond the 2 m
    // the volume reaches.
    const glm::vec3 away = platform->Transform().Position() + glm::vec3(0, 0, 10);
    Place(rider, away);
    Frames(2);
    EXPECT_EQ(rider->Transform().Parent(), nullptr);
    // Leaving the parent must keep the world position; keeping the local one instead would throw
    // the rider back by the distance the platform has travelled.
    EXPECT_NEAR(glm::distance(rider->Transform().Position(), away), 0.0f, 0.05f);
}

}  // namespace
