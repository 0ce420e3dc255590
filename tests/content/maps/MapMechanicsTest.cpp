// The maps' mechanics and effects as the player meets them in a match: every kind is placed on some
// map, the Town's trampoline lifts the player onto the play deck where a plain jump falls short, its
// roundabout and the Farm's hay lift carry the player, the Farm's pond catches it, the Saloon's
// trough jump keeps changing its cost, and every character raises its dust in the shared pool.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputDevices.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/effects/CharacterFxClient.h"
#include "game/effects/FxPooler.h"
#include "game/effects/VFX.h"
#include "game/game/Layers.h"
#include "game/mechanics/CostChanger.h"
#include "game/mechanics/DeadZone.h"
#include "game/mechanics/JumpModifier.h"
#include "game/mechanics/MovingPlatform.h"
#include "game/mechanics/ParentController.h"
#include "game/mechanics/RotationPlatform.h"
#include "game/monster/EnemyBehavior.h"
#include "game/people/People.h"
#include "game/rules/PlayerDie.h"
#include "support/OfflineGame.h"

using namespace engine;
using testing_support::OfflineGame;

namespace {

// Whether an effect of `type` is showing within `radius` metres of `at`.
bool DustNear(const FxPooler& pool, FX_Type type, glm::vec3 at, float radius) {
    // The pool also holds effects that are not playing, so an instance counts only when it is
    // alive, of the right type, active and close enough.
    for (const Ref<VFX>& fx : pool.Instances())
        if (fx && fx->fxType == type && fx->GetEntity().ActiveSelf() &&
            glm::distance(fx->Transform().Position(), at) <= radius)
            return true;
    return false;
}

// A match on the hider side whose monsters stand aside, so nothing but the mechanics acts on the player.
struct HiderMatch : OfflineGame {
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a constructor. A failed start is
    // therefore reported, but the test body still runs.
    explicit HiderMatch(Scenes level) {
        EXPECT_TRUE(StartLevel(level, GameplayType::Nibbet));
        // The monster spawns in the background: wait for it first.
        EXPECT_TRUE(RunUntil([&] { return world->FindObjectOfType<EnemyBehavior>() != nullptr; }, 10));
        // This reaches just the monsters that exist at this moment, which is why the wait above
        // comes first.
        for (EnemyBehavior* monster : world->FindObjectsOfType<EnemyBehavior>())
            monster->GetEntity().SetActive(false);
    }
    ThirdPersonController& Controller() { return *PlayerCharacter()->ThirdPersonController(); }
    // Moves the character at once, without walking. Tests follow it with a short Run so that
    // volumes and ground contact take effect.
    void Place(glm::vec3 at) { PlayerCharacter()->Transform().SetPosition(at); }
    // The condition is never true, so the whole time is played out.
    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    // Holds the jump button for a few frames while walking towards `direction` for `seconds`.
    void JumpTowards(glm::vec3 direction, double seconds) {
        // Steering starts 0.1 s before the button goes down, so the jump begins with the character
        // already moving. With 0.5 for seconds it steers for 0.7 s in all, then has one more
        // second without input to land and come to rest before the caller reads its position.
        Gamepad& pad = InputDevices::Of(*world).GetGamepad();
        Steer(direction);
        Run(0.1);
        pad.SetButton(GamepadButton::South, true);
        Run(0.1);
        pad.SetButton(GamepadButton::South, false);
        Run(seconds);
        Steer({0, 0, 0});
        Run(1.0);
    }
    // Null while the player stands at the scene root; a platform carries the player by becoming
    // its parent.
    Transform* Carrier() { return PlayerCharacter()->Transform().Parent(); }
};

}  // namespace

// Builds each map in turn and counts the mechanics over all of them. A single map may lack a kind;
// the totals at the end demand at least one of each.
TEST(MapMechanics, TheMapsHoldEveryKindAsVolumesForCharactersAndPlatformsOffTheNavMesh) {
    int trampolines = 0, deadZones = 0, moving = 0, rotating = 0, costChangers = 0;
    for (Scenes level : LevelScenes::kLevels) {
        // A new world for each map, so objects and navigation meshes from one map are not found
        // while checking the next.
        World world(std::make_shared<FakeClock>());
        const MapLayoutResult map = LevelScenes::LoadMap(level);
        ASSERT_TRUE(map) << map.error;
        ASSERT_NE(LevelScenes::BuildLevel(world.ActiveScene(), map), nullptr);
        const std::string name(SceneName(level));
        std::vector<Component*> volumes;
        for (JumpModifier* t : world.FindObjectsOfType<JumpModifier>()) {
            ++trampolines;
            EXPECT_GT(t->jumpHeithtModifier, 2.5f) << name;
            volumes.push_back(t);
        }
        for (DeadZone* d : world.FindObjectsOfType<DeadZone>()) {
            ++deadZones;
            volumes.push_back(d);
        }
        // These are the volumes through which platforms pick up riders. They are not counted, but
        // they have to meet the same trigger and layer rules as the pads and dead zones.
        for (ParentController* p : world.FindObjectsOfType<ParentController>()) volumes.push_back(p);
        for (Component* c : volumes) {
            auto* box = c->GetEntity().GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr) << name << " " << c->GetEntity().Name();
            EXPECT_TRUE(box->IsTrigger()) << c->GetEntity().Name();
            EXPECT_EQ(c->GetEntity().Layer(), Layers::IgnoreRaycast) << c->GetEntity().Name();
        }
        // Only characters meet the volumes: no pick-up, wall or platform body sets them off.
        PhysicsWorld& physics = PhysicsWorld::Of(world);
        // True here means that the pair is ignored. The volumes' own layer is in the list too, so
        // overlapping volumes do not set each other off.
        for (int layer : {Layers::Default, Layers::Pickup, Layers::IgnoreRaycast})
            EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::IgnoreRaycast, layer)) << layer;
        // False means that the pair does meet. A character on a layer missing from this list would
        // not be covered by the check.
        for (int layer : {Layers::Hider, Layers::Hide, Layers::Monster})
            EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::IgnoreRaycast, layer)) << layer;

        std::vector<Component*> platforms;
        for (MovingPlatform* p : world.FindObjectsOfType<MovingPlatform>()) {
            ++moving;
            EXPECT_FALSE(p->_waypoints.empty());
            platforms.push_back(p);
        }
        for (RotationPlatform* p : world.FindObjectsOfType<RotationPlatform>()) {
            ++rotating;
            // Either sign will do, since a platform may turn both ways; zero would leave it
            // standing still.
            EXPECT_NE(p->RotationSpeed(), 0.0f);
            platforms.push_back(p);
        }
        for (Component* p : platforms) {
            // Solid, carrying its riders, and the agents walk round the ground it stands on.
            auto* body = p->GetEntity().GetComponent<BoxCollider>();
            ASSERT_NE(body, nullptr);
            EXPECT_FALSE(body->IsTrigger());
            // The rider volume is looked for among the children: its box has to be a trigger, as
            // checked above, while the platform's own box has to be solid, so one entity could not
            // pass both checks with a single box.
            EXPECT_NE(p->GetEntity().GetComponentInChildren<ParentController>(), nullptr)
                << p->GetEntity().Name();
            // Multiplying by (1, 0, 1) drops the height, so a platform at (4, 2, 7) is checked
            // against the ground at (4, 0, 7).
            const glm::vec3 ground = p->Transform().Position() * glm::vec3(1, 0, 1);
            for (int agent : {LevelScenes::HiderAgentType, LevelScenes::MonsterAgentType})
                EXPECT_FALSE(NavMesh::SamplePosition(ground, 0.5f, NavMesh::AllAreas, agent).has_value())
                    << p->GetEntity().Name() << " stands on agent " << agent << "'s mesh";
        }
        for (CostChanger* changer : world.FindObjectsOfType<CostChanger>()) {
            ++costChangers;
            // The changer must have found the link it acts on.
            EXPECT_TRUE(changer->link) << name;
        }
    }
    // The loops above pass without checking anything when a kind is missing altogether, so these
    // totals are what makes them count.
    EXPECT_GE(trampolines, 1);
    EXPECT_GE(deadZones, 1);
    EXPECT_GE(moving, 1);
    EXPECT_GE(rotating, 1);
    EXPECT_GE(costChangers, 1);
}

TEST(TownMechanics, TheTrampolineLiftsThePlayerOntoThePlayDeckWhereAPlainJumpFallsShort) {
    HiderMatch game(Scenes::House);
    // Read before the player gets near the pad, because standing on it changes the value.
    const float base = game.Controller().CurrentJumpHeight();
    // Beside the trampoline, the deck's edge is out of a plain jump's reach.
    game.Place({27.5f, 0.0f, -21.4f});
    game.Run(0.3);
    game.JumpTowards({0, 0, 1}, 0.5);
    // The deck begins at about z -20 and the jump starts from -21.4. Staying low and short of that
    // edge shows that the plain jump was stopped by the deck.
    EXPECT_LT(game.PlayerPosition().y, 0.5f);
    EXPECT_LT(game.PlayerPosition().z, -20.0f);

    // The same distance from the deck as before but 4 m along it, on the pad, so the pad is what
    // makes the difference between the two jumps.
    game.Place({31.5f, 0.0f, -21.4f});
    game.Run(0.3);
    // The pad raises the jump height as soon as the player stands in its volume, before any jump.
    EXPECT_FLOAT_EQ(game.Controller().CurrentJumpHeight(), 3.0f);
    game.JumpTowards({0, 0, 1}, 0.5);
    EXPECT_NEAR(game.PlayerPosition().y, 1.8f, 0.15f);
    EXPECT_GT(game.PlayerPosition().z, -20.0f);
    EXPECT_FLOAT_EQ(game.Controller().CurrentJumpHeight(), base);  // its own height back off the pad
}

TEST(TownMechanics, TheRoundaboutTurnsThePlayerWithItUntilItStepsOff) {
    HiderMatch game(Scenes::House);
    RotationPlatform* roundabout = game.world->FindObjectsOfType<RotationPlatform>().at(0);
    const glm::vec3 centre = roundabout->Transform().Position();
    // Set down 1.5 m from the centre, because a player on the axis would turn without moving, and
    // slightly above the surface so that it settles onto it.
    game.Place(centre + glm::vec3(1.5f, 0.2f, 0));
    game.Run(0.2);
    ASSERT_NE(game.Carrier(), nullptr);
    // The player's parent may be an entity below the platform, so the platform is searched for
    // upwards from there.
    EXPECT_EQ(&game.Carrier()->GetEntity().GetComponentInParent<RotationPlatform>()->GetEntity(),
              &roundabout->GetEntity());
    const glm::vec3 from = game.PlayerPosition() - centre;
    game.Run(2.0);  // 90 degrees at its 45 a second
    const glm::vec3 to = game.PlayerPosition() - centre;
    // Riding along keeps the distance from the centre the same; sliding or being flung outwards
    // would change it.
    EXPECT_NEAR(OfflineGame::Flat(to), OfflineGame::Flat(from), 0.1f);
    // The angle comes from the dot product of the two flat directions. Rounding can push that
    // product slightly past 1, where acos gives NaN, hence the clamp. The result has no sign, so
    // it tells how far the player turned but not which way.
    const float turned = glm::degrees(std::acos(
        glm::clamp(glm::dot(glm::normalize(glm::vec2(from.x, from.z)), glm::normalize(glm::vec2(to.x, to.z))),
                   -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 90.0f, 10.0f);

    // The player leaves on foot, 5 m from the centre, so the release is tested the way it happens
    // in play.
    ASSERT_TRUE(game.WalkTo(centre + glm::vec3(0, 0, 5.0f), 0.6f, 5));
    game.Run(0.2);
    EXPECT_EQ(game.Carrier(), nullptr);  // back at the scene root
}

TEST(FarmMechanics, TheHayLiftCarriesThePlayerUpToTheLoft) {
    HiderMatch game(Scenes::Farm);
    MovingPlatform* lift = game.world->FindObjectsOfType<MovingPlatform>().at(0);
    const glm::vec3 at = lift->Transform().Position();
    game.Place(at + glm::vec3(0, 0.25f, 0));
    // Waits for the height and not for a fixed time, so the next steps begin while the lift is
    // near the top. The loft is at about 3.3, and 3.2 is just below it.
    ASSERT_TRUE(game.RunUntil([&] { return game.PlayerPosition().y > 3.2f; }, 12));
    ASSERT_NE(game.Carrier(), nullptr);
    EXPECT_EQ(game.Carrier()->GetEntity().GetComponentInParent<MovingPlatform>(), lift);
    // Nothing may be run between reaching the top and this step, or the lift could start down
    // again with the player still on it.
    game.Steer({0, 0, 1});
    game.Run(1.0);
    game.Steer({0, 0, 0});
    game.Run(0.3);
    EXPECT_NEAR(game.PlayerPosition().y, 3.3f, 0.15f);  // on the loft
    EXPECT_GT(game.PlayerPosition().z, 20.0f);
    EXPECT_EQ(game.Carrier(), nullptr);
    EXPECT_FALSE(game.PlayerCharacter()->GetEntity().GetComponent<PlayerDie>()->IsDie());
}

TEST(FarmMechanics, ThePondCatchesThePlayerWhoJumpsIn) {
    HiderMatch game(Scenes::Farm);
    auto* die = game.PlayerCharacter()->GetEntity().GetComponent<PlayerDie>();
    // Half a second of normal play first, to show that the player is alive before it meets the
    // water.
    game.Run(0.5);
    ASSERT_FALSE(die->IsDie());
    // Starts 1.5 m up and falls in, so the death comes from entering the volume.
    game.Place({12.0f, 1.5f, -25.0f});
    EXPECT_TRUE(game.RunUntil([&] { return die->IsDie(); }, 2));
}

TEST(SaloonMechanics, TheTroughJumpIsDearAndPlainByTurns) {
    OfflineGame game;
    ASSERT_TRUE(game.StartLevel(Scenes::Saloon, GameplayType::Nibbet));
    auto* level = game.world->FindObjectOfType<LevelInstance>();
    ASSERT_NE(level, nullptr);
    Ref<NavMeshLink> link = level->Link("troughJump");
    ASSERT_TRUE(link);
    ASSERT_NE(link->GetEntity().GetComponent<CostChanger>(), nullptr);
    std::vector<float> seen;
    game.RunUntil(
        [&] {
            // A value is recorded when it differs from the last one, so seen lists the changes and
            // not the frames.
            if (seen.empty() || seen.back() != link->CostModifier()) seen.push_back(link->CostModifier());
            return seen.size() >= 4;
        },
        12);
    // The run stops early at four values, but three are enough: they show the cost going one way
    // and back again.
    ASSERT_GE(seen.size(), 3u);
    // Exactly one of two neighbouring values must be 3. Together with the next line this leaves
    // the alternation 3, -1, 3 or its reverse.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_TRUE((seen[i] == 3.0f) != (seen[i - 1] == 3.0f));
    for (float cost : seen) EXPECT_TRUE(cost == 3.0f || cost == -1.0f) << cost;
}

TEST(CharacterEffects, EveryCharacterRaisesItsDustInTheSharedPoolAtItsFeet) {
    OfflineGame game;
    ASSERT_TRUE(game.StartLevel(Scenes::House, GameplayType::Nibbet));
    FxPooler* pool = game.root->FxPooler();
    ASSERT_NE(pool, nullptr);

    // Their clips raise the events as they go: the computer hiders and the monster walk off, the
    // player walks and jumps.
    const auto hiders = game.world->FindObjectsOfType<People>();
    const auto monsters = game.world->FindObjectsOfType<EnemyBehavior>();
    ASSERT_FALSE(hiders.empty());
    ASSERT_FALSE(monsters.empty());
    // The flags stay set once raised, since the effects are brief and the four kinds need not show
    // in the same frame.
    bool hiderDust = false, monsterDust = false, playerSteps = false, playerJump = false;
    Gamepad& pad = InputDevices::Of(*game.world).GetGamepad();
    game.Steer({1, 0, 0});
    double t = 0;
    game.RunUntil(
        [&] {
            t += OfflineGame::kDt;
            // Holds the button for about a tenth of a second of game time, one second in, so the
            // player has left walking dust before it jumps.
            pad.SetButton(GamepadButton::South, t > 1.0 && t < 1.1);
            const glm::vec3 player = game.PlayerPosition();
            playerSteps |= DustNear(*pool, FX_Type::Step, player, 1.5f);
            // A wider radius than for steps, as the player moves away from the dust of its
            // take-off.
            playerJump |= DustNear(*pool, FX_Type::Jump, player, 2.5f);
            for (People* h : hiders)
                hiderDust |= h && DustNear(*pool, FX_Type::Step, h->Transform().Position(), 1.5f);
            for (EnemyBehavior* m : monsters)
                monsterDust |= m && DustNear(*pool, FX_Type::Step, m->Transform().Position(), 2.0f);
            return hiderDust && monsterDust && playerSteps && playerJump;
        },
        8);
    game.Steer({0, 0, 0});
    EXPECT_TRUE(playerSteps);
    EXPECT_TRUE(playerJump);
    EXPECT_TRUE(hiderDust);
    EXPECT_TRUE(monsterDust);

    // One client per character (the player, each computer hider, the monster), each at its feet.
    const auto clients = game.world->FindObjectsOfType<CharacterFxClient>();
    // The 1 stands for the player, who is not among the computer hiders.
    EXPECT_EQ(clients.size(), 1 + hiders.size() + monsters.size());
    for (CharacterFxClient* client : clients) {
        ASSERT_TRUE(client->_playPoint) << client->GetEntity().Name();
        auto* animator = client->GetEntity().GetComponent<Animator>();
        ASSERT_NE(animator, nullptr) << client->GetEntity().Name();
        // Raises the clip's event directly, so the link from event to effect is tested without
        // waiting for the animation to reach it.
        animator->ClipEvent("PlayJump").Invoke(AnimationEvent{0.0f, "PlayJump"});
        // The tiny radius demands the effect at the play point itself, where the checks above
        // accept dust a metre or two away.
        EXPECT_TRUE(DustNear(*pool, FX_Type::Jump, client->_playPoint->Transform().Position(), 1e-3f))
            << client->GetEntity().Name();
    }
}
