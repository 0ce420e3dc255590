// The offline match's templates: every key the level spawns has its template with the parts it
// must carry, on the right layers; the composition root holds the hider, HUD and monsters; and the
// template choices hold in play (pick-ups hide once taken, a booster fires once, monsters take no
// keys, a caught hider is switched off, the feed's rows go away).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/characters/MonsterModels.h"
#include "content/game/LevelCanvas.h"
#include "content/game/LevelTemplates.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/LevelScenes.h"
#include "content/scenes/PrefabDatabaseAsset.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/input/PlayerInput.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/assets/PrefabKeys.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyCounterView.h"
#include "game/effects/PickupHover.h"
#include "game/game/Layers.h"
#include "game/hud/CatcherRow.h"
#include "game/hud/CatcherView.h"
#include "game/hud/CounterView.h"
#include "game/hud/GameOver.h"
#include "game/hud/GameplayHUD.h"
#include "game/hud/HUD.h"
#include "game/input/CharacterInputs.h"
#include "game/input/VirtualButtonsContainer.h"
#include "game/level/Flask.h"
#include "game/level/FlaskChecker.h"
#include "game/level/FlaskTrigger.h"
#include "game/level/Key.h"
#include "game/level/PlayerMonsterEat.h"
#include "game/monster/BotAnimator.h"
#include "game/monster/EnemyBehavior.h"
#include "game/monster/EnemyData.h"
#include "game/monster/PlayerMonsterVision.h"
#include "game/people/People.h"
#include "game/player/FollowCamera.h"
#include "game/player/Player.h"
#include "game/player/ThirdPersonController.h"
#include "game/rules/BoostConfigData.h"
#include "game/rules/Booster.h"
#include "game/rules/BoosterLook.h"
#include "game/rules/BoosterManager.h"
#include "game/rules/BoosterView.h"
#include "game/rules/BoostersConfig.h"
#include "game/rules/Counter.h"
#include "game/rules/Hider.h"
#include "game/rules/PeopleDie.h"
#include "game/rules/PlayerDie.h"
#include "game/rules/Trigger.h"
#include "game/widgets/SettingsView.h"
#include "support/GameFixture.h"

using engine::Entity;

namespace {

// The loops run from 1 up to and including this value, so Cat has to stay the last enumerator: a
// type added after it would go untested. Value 0 is left out of those loops. The tests expect 11
// types in total, which have to change together with the enum.
int AllMonsters() { return static_cast<int>(MonsterType::Cat); }
// A plain cast without a range check; callers keep m between 1 and AllMonsters().
MonsterType Nth(int m) { return static_cast<MonsterType>(m); }

class LevelTemplatesTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        // ApplyLevelCollisionMatrix takes no world argument, so the fixture's world is made
        // current for the length of this call.
        engine::ScopedCurrentWorld current(*world);
        ApplyLevelCollisionMatrix();
    }
    Entity* Make(const engine::ObjectTemplate& t, glm::vec3 at = glm::vec3(0.0f)) {
        Entity* e = t.Instantiate(*world, at);
        // Not an ASSERT, because GoogleTest's fatal checks work only in functions returning void.
        // A null result is therefore passed on, and a caller that needs to stop makes its own
        // ASSERT.
        EXPECT_NE(e, nullptr) << t.Name();
        return e;
    }
    // A moving body that walks into trigger volumes: a capsule on `layer` (tagged when asked).
    Entity* Body(int layer, glm::vec3 at, const char* tag = "") {
        Entity* e = world->CreateEntity("Body");
        e->SetLayer(layer);
        e->SetTag(tag);
        e->Transform().SetPosition(at);
        auto* c = e->AddComponent<engine::CapsuleCollider>();
        c->SetRadius(0.3f);
        c->SetHeight(1.0f);
        // Raised by half the height, so the position passed in is the bottom of the capsule and
        // not its middle.
        c->SetCenter({0, 0.5f, 0});
        return e;
    }
};

// ---- every key and reference has its template ----

TEST_F(LevelTemplatesTest, EveryDatabaseKeyOfTheLevelHasARegisteredTemplate) {
    engine::ScopedAssets assets;
    RegisterGameContent(*world, assets.Database());
    std::vector<std::string> keys = {"Key", "Flask", "People", "Booster", "GameplayCanvas"};
    for (int m = 1; m <= AllMonsters(); ++m) keys.emplace_back(MonsterTypeName(Nth(m)));
    // A key has to be in two places: listed in the prefab entries, and present in the asset
    // database under the name TemplateAssetKey derives from it. Either one alone fails.
    std::set<std::string> listed;
    for (const auto& entry : PrefabDatabaseAsset::Entries()) listed.insert(entry.key);
    for (const std::string& key : keys) {
        EXPECT_TRUE(listed.count(key)) << key;
        EXPECT_TRUE(assets.Database().Contains(PrefabDatabaseAsset::TemplateAssetKey(key))) << key;
    }
}

TEST_F(LevelTemplatesTest, PickUpsCarryTheirPartsOnThePickupLayerBelowTheFacingRay) {
    struct Case {
        std::shared_ptr<engine::ObjectTemplate> t;
        // A plain function pointer, so the lambdas below cannot capture anything and must judge
        // the entity by its argument alone.
        bool (*rootOk)(Entity&);
    };
    const std::vector<Case> cases = {
        {LevelTemplates::KeyTemplate(),
         [](Entity& e) {
             // The reference must lead to the trigger on this very instance. One that still
             // pointed elsewhere would be set, yet would never report a touch of this key.
             auto* key = e.GetComponent<Key>();
             return key && key->_trigger && key->_trigger.Get() == e.GetComponent<Trigger>();
         }},
        {LevelTemplates::FlaskTemplate(),
         [](Entity& e) {
             auto* flask = e.GetComponent<Flask>();
             return flask && flask->_trigger && flask->_trigger.Get() == e.GetComponent<FlaskTrigger>();
         }},
        {LevelTemplates::BoosterTemplate(),
         [](Entity& e) {
             // The booster's object must be its own root, so that switching it off takes the
             // volume along with the model.
             auto* booster = e.GetComponent<Booster>();
             return booster && booster->boosterObject.Get() == &e;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t->Name());
        // Placed at the origin, so the ray cast below, running from z = -3 to z = 3 at x = 0,
        // passes straight over it. That query counts trigger volumes as well, since the pick-up's
        // collider is one.
        Entity* e = Make(*c.t);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(c.rootOk(*e));
        EXPECT_EQ(e->Layer(), Layers::Pickup);
        auto* volume = e->GetComponent<engine::Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->IsTrigger());
        // Nothing of it stands in a hider's facing ray, 2 m above the ground it stands on.
        EXPECT_FALSE(engine::PhysicsWorld::Of(*world).Raycast({0, MonsterModels::FacingRayHeight, -3},
                                                              {0, 0, 1}, nullptr, 6.0f, ~0,
                                                              engine::QueryTriggers::Use));
        EXPECT_FALSE(e->GetComponentsInChildren<engine::MeshRenderer>().empty());
        // Cleared away before the next case, which stands on the same spot and would otherwise
        // share its ray with this one.
        world->Destroy(e);
        Step();
    }
}

TEST_F(LevelTemplatesTest, PickUpModelsHoverAndTheirVolumesStay) {
    // The hover moves what it sits on: the model, never the pick-up's root with its volume.
    for (const auto& t : {LevelTemplates::KeyTemplate(), LevelTemplates::FlaskTemplate(),
                          LevelTemplates::BoosterTemplate()}) {
        SCOPED_TRACE(t->Name());
        // Away from the origin, so a hover that wrote an absolute position to the root would show
        // up as well as one that added an offset.
        Entity* e = Make(*t, {3, 0, 5});
        ASSERT_NE(e, nullptr);
        auto hovers = e->GetComponentsInChildren<PickupHover>();
        ASSERT_EQ(hovers.size(), 1u);
        EXPECT_NE(&hovers[0]->GetEntity(), e);
        EXPECT_FALSE(hovers[0]->GetEntity().GetComponentsInChildren<engine::MeshRenderer>().empty());
        // Gives the hover time to move. The comparison after it is exact, so even a tiny drift of
        // the root fails.
        Steps(30);
        EXPECT_EQ(e->Transform().Position(), glm::vec3(3, 0, 5)) << "the volume moved";
        world->Destroy(e);
        Step();
    }
}

TEST_F(LevelTemplatesTest, ComputerHiderIsACatchableHidingNibbetOnTheHidersAgent) {
    Entity* e = Make(*LevelTemplates::PeopleTemplate());
    ASSERT_NE(e, nullptr);
    auto* people = e->GetComponent<People>();
    ASSERT_NE(people, nullptr);
    EXPECT_EQ(e->Layer(), Layers::Hider);
    EXPECT_NE(e->Tag(), Tags::Player);  // its finds are not the player's own
    // Fatal, because the checks below follow these references.
    ASSERT_TRUE(people->_agent && people->_capsuleCollider && people->_die && people->_peopleAnimator);
    EXPECT_EQ(people->_die.Get(), e->GetComponent<PeopleDie>());
    EXPECT_EQ(people->_agent->AgentTypeId(), LevelScenes::HiderAgentType);
    // The entity sits at the middle of its capsule.
    EXPECT_FLOAT_EQ(people->_agent->BaseOffset(), people->_capsuleCollider->Height() / 2);
    EXPECT_NE(e->GetComponent<Hider>(), nullptr);
    EXPECT_EQ(e->GetComponent<FlaskChecker>(), nullptr);  // computer hiders never take flasks
    auto* skin = e->GetComponentInChildren<CustomSkinActivator>();
    ASSERT_NE(skin, nullptr);
    // The counterpart of the player's Nibbet, whose activator must have this flag set.
    EXPECT_FALSE(skin->_isPlayer);
}

TEST_F(LevelTemplatesTest, EveryAiMonsterHasItsBrainAgentSensesAndATallRootCollider) {
    std::set<std::string> names;
    for (int m = 1; m <= AllMonsters(); ++m) {
        const MonsterType type = Nth(m);
        SCOPED_TRACE(MonsterTypeName(type));
        auto t = LevelTemplates::AiMonsterTemplate(type);
        // Ties the template's name to its type; the entity names gathered at the end of the loop
        // must then all differ.
        EXPECT_EQ(t->Name(), MonsterTypeName(type));
        EXPECT_TRUE(t->HasRootComponent<EnemyBehavior>());
        Entity* e = Make(*t);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Layer(), Layers::Monster);
        auto* monster = e->GetComponent<EnemyBehavior>();
        auto* agent = e->GetComponent<engine::NavAgent>();
        ASSERT_TRUE(monster && agent);
        EXPECT_NE(e->GetComponent<BotAnimator>(), nullptr);
        EXPECT_EQ(agent->AgentTypeId(), LevelScenes::MonsterAgentType);
        ASSERT_TRUE(monster->visionPoint && monster->stepPoint);
        // The monster stands at the origin, so these world heights are also heights above its
        // feet: the eyes must be over half a metre up and the step point exactly on the ground.
        EXPECT_GT(monster->visionPoint->Transform().Position().y, 0.5f);
        EXPECT_FLOAT_EQ(monster->stepPoint->Transform().Position().y, 0.0f);
        auto* collider = e->GetComponent<engine::CapsuleCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_GE(collider->Height(), MonsterModels::MinColliderHeight);
        names.insert(e->Name());
        world->Destroy(e);
        Step();
    }
    // The set drops duplicates, so 11 means that no two monsters share a name.
    EXPECT_EQ(names.size(), 11u);
}

TEST_F(LevelTemplatesTest, TheBootSceneGivesTheRootItsHiderHudMonstersAndBoosters) {
    engine::ScopedAssets assets;
    RegisterGameContent(*world, assets.Database());
    world->LoadScene(0);
    // The scene gets a step to come up before the root is looked for.
    Step();
    auto* root = world->FindObjectOfType<EntryPoint>();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->Player(), nullptr);
    ASSERT_NE(root->PlayerHud(), nullptr);
    ASSERT_NE(root->BoosterConfig(), nullptr);
    // The root hands out templates, not live entities, so their parts are checked without
    // instantiating anything.
    EXPECT_TRUE(root->Player()->HasRootComponent<Player>());
    EXPECT_TRUE(root->PlayerHud()->HasRootComponent<HUD>());

    // Three boosts, one of each kind.
    std::set<BoostType> kinds;
    for (const BoostConfigData& b : root->BoosterConfig()->boosters) {
        kinds.insert(b.boostType);
        EXPECT_GT(b.boostTime, 0.0f);
    }
    // Repeated kinds collapse in the set: two Jump boosts and one of another kind would count as 2
    // and fail.
    EXPECT_EQ(kinds.size(), 3u);

    // One playable monster per type, each found by its type.
    ASSERT_EQ(root->_playerMonsters.size(), 11u);
    for (int m = 1; m <= AllMonsters(); ++m) {
        // Looked up by type rather than by position in the list, so the order of _playerMonsters
        // does not matter here.
        const engine::ObjectTemplate* t = root->GetMonster(Nth(m));
        ASSERT_NE(t, nullptr) << m;
        EXPECT_TRUE(t->HasRootComponent<Player>());
        EXPECT_TRUE(t->HasRootComponent<PlayerMonsterVision>());
    }
}

TEST_F(LevelTemplatesTest, PlayersNibbetIsTheTaggedControlledCatchableHider) {
    Entity* e = Make(*LevelTemplates::PlayerTemplate());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Tag(), Tags::Player);
    EXPECT_EQ(e->Layer(), Layers::Hider);
    auto* player = e->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    // The player must point at the mover and controller on its own entity, not merely at some set
    // reference.
    EXPECT_EQ(player->Controller(), e->GetComponent<engine::CharacterMover>());
    EXPECT_EQ(player->ThirdPersonController(), e->GetComponent<ThirdPersonController>());
    ASSERT_NE(player->ThirdPersonController(), nullptr);
    EXPECT_TRUE(player->ThirdPersonController()->CameraTarget);
    // All the lookups are made before the loop, and the check inside is not fatal, so one missing
    // part does not keep the others from being tested.
    for (bool present :
         {e->GetComponent<CharacterInputs>() != nullptr, e->GetComponent<engine::PlayerInput>() != nullptr,
          e->GetComponent<PlayerDie>() != nullptr, e->GetComponent<Hider>() != nullptr,
          e->GetComponent<FlaskChecker>() != nullptr})
        EXPECT_TRUE(present);
    ASSERT_NE(e->GetComponent<engine::PlayerInput>()->CurrentActionMap(), nullptr);
    auto* skin = e->GetComponentInChildren<CustomSkinActivator>();
    ASSERT_NE(skin, nullptr);
    // Set here and clear on the computer hider: this flag tells the two Nibbets' activators apart.
    EXPECT_TRUE(skin->_isPlayer);
    EXPECT_NE(e->GetComponentInChildren<engine::Camera>(), nullptr);
    EXPECT_NE(e->GetComponentInChildren<FollowCamera>(), nullptr);
}

TEST_F(LevelTemplatesTest, EveryPlayableMonsterControlsCatchesAndSeesOnTheMonsterLayer) {
    for (const PlayerMonster& entry : LevelTemplates::PlayerMonsters()) {
        SCOPED_TRACE(MonsterTypeName(entry.monsterType));
        Entity* e = Make(*entry.player);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Layer(), Layers::Monster);
        EXPECT_NE(e->Tag(), Tags::Player);  // a monster never takes keys or boosters
        auto* player = e->GetComponent<Player>();
        ASSERT_TRUE(player && player->Controller() && player->ThirdPersonController());
        EXPECT_NE(e->GetComponent<engine::PlayerInput>(), nullptr);
        EXPECT_EQ(e->GetComponent<FlaskChecker>(), nullptr);
        // It fits wherever the AI monster's nav mesh goes.
        EXPECT_LE(player->Controller()->Height(), MonsterModels::AgentHeight);
        auto* eyes = e->GetComponent<PlayerMonsterVision>();
        ASSERT_NE(eyes, nullptr);
        EXPECT_TRUE(eyes->_visionPoint);
        // The AND is nonzero only if the mask includes the layer, so 0 means that the eyes ignore
        // whatever is on Hide.
        EXPECT_EQ(eyes->_mask & Layers::Bit(Layers::Hide), 0);
        auto* eat = e->GetComponentInChildren<PlayerMonsterEat>();
        ASSERT_NE(eat, nullptr);
        // Looked up on the entity that carries the eating component, because a collider elsewhere
        // on the monster would not prove that the mouth has one.
        auto* mouth = eat->GetEntity().GetComponent<engine::Collider>();
        ASSERT_NE(mouth, nullptr);
        EXPECT_TRUE(mouth->IsTrigger());
        // The mouth may be a child with a layer of its own, so the root's layer, checked above,
        // says nothing about it.
        EXPECT_EQ(eat->GetEntity().Layer(), Layers::Monster);
        world->Destroy(e);
        Step();
    }
}

TEST_F(LevelTemplatesTest, CanvasAndHudHoldEveryViewWithTheirPanelsHidden) {
    Entity* canvasEntity = Make(*LevelCanvas::GameplayCanvasTemplate());
    ASSERT_NE(canvasEntity, nullptr);
    EXPECT_NE(canvasEntity->GetComponent<engine::Canvas>(), nullptr);
    auto* canvas = canvasEntity->GetComponent<GameplayHUD>();
    ASSERT_NE(canvas, nullptr);
    // The views are followed right below, so a missing one has to end the test here.
    ASSERT_TRUE(canvas->KeyCounter() && canvas->PeopleCounter() && canvas->Catcher() &&
                canvas->FlaskCounter() && canvas->GameOver());
    EXPECT_TRUE(canvas->KeyCounter()->_keyCounterText && canvas->PeopleCounter()->_keyCounterText);
    EXPECT_TRUE(canvas->FlaskCounter()->_text && canvas->FlaskCounter()->_icon);
    ASSERT_TRUE(canvas->Catcher()->_catcherRow);
    EXPECT_TRUE(canvas->Catcher()->_catcherRow->HasRootComponent<CatcherRow>());
    GameOver& result = *canvas->GameOver();
    // The list collects plain bools, so every reference is tested even after one has failed.
    for (bool set :
         {bool(result._gameOverPanel), bool(result._victoryLabel), bool(result._defeatLabel),
          bool(result._victoryProfitLayout), bool(result._menu), bool(result._claim), bool(result._icon),
          bool(result._hotDogSprite), bool(result._peopleSprite), bool(result._keyProfitText),
          bool(result._keyCounterText), bool(result._victoryProfitText), bool(result._rewardText),
          bool(result._claimRewardText), bool(result._multyplySlider)})
        EXPECT_TRUE(set);
    EXPECT_FALSE(result._gameOverPanel->ActiveSelf());
    // The check above would pass with both references on one button, so they are compared as well.
    EXPECT_NE(result._menu.Get(), result._claim.Get());

    Entity* hudEntity = Make(*LevelCanvas::HudTemplate());
    ASSERT_NE(hudEntity, nullptr);
    auto* hud = hudEntity->GetComponent<HUD>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->_continueButton && hud->_pausePanel && hud->_pauseMenuButton && hud->_settingsView &&
                hud->_virtualButtons);
    EXPECT_FALSE(hud->_pausePanel->ActiveSelf());
    EXPECT_FALSE(hud->_pauseMenuButton->GetEntity().ActiveSelf());  // until the level asks for it
    EXPECT_FALSE(hud->_virtualButtons->GetEntity().ActiveSelf());   // until the HUD sees a phone
    const VirtualButtonsContainer& controls = *hud->_virtualButtons;
    EXPECT_TRUE(controls.jumpButton && controls.pauseButton && controls.joystick && controls.touchZone);
    // The true argument makes the search cover inactive entities too, as parts of the HUD start
    // switched off.
    auto* boosters = hudEntity->GetComponentInChildren<BoosterManager>(true);
    ASSERT_NE(boosters, nullptr);
    std::set<BoostType> kinds;
    for (const auto& view : boosters->boosterViews) {
        ASSERT_TRUE(view);
        kinds.insert(view->boosterType);
    }
    // One view for each kind of boost, matching the three kinds the boot scene's config must list.
    EXPECT_EQ(kinds.size(), 3u);
}

// ---- the template choices in play ----

TEST_F(LevelTemplatesTest, KeyCountsOnceForTheHidersAndHidesWhileMonstersPassThrough) {
    auto counter = std::make_shared<Counter>(0, 3);
    Entity* key = Make(*LevelTemplates::KeyTemplate(), {0, 0, 0});
    // The key gets its counter before the first step, so it is in place by the time the first
    // touch is reported.
    key->GetComponent<Key>()->Construct(counter);
    // Put right on the key, so the two overlap from the start and only the key's own choice of
    // taker can leave the count at 0.
    Entity* monster = Make(*LevelTemplates::AiMonsterTemplate(MonsterType::Frog), {0, 0, 0});
    Step();
    Step();
    EXPECT_EQ(counter->Count(), 0);  // a monster standing on the key does not take it
    EXPECT_TRUE(key->ActiveSelf());
    // Gone before the hider arrives, so the count that follows can only be the hider's.
    world->Destroy(monster);

    Body(Layers::Hider, {0, 0, 0}, Tags::Player);
    Step();
    Step();
    EXPECT_EQ(counter->Count(), 1);
    // The player's tag makes this find count as the player's own, in addition to the shared total.
    EXPECT_EQ(counter->MyCount(), 1);
    EXPECT_FALSE(key->ActiveSelf());
}

TEST_F(LevelTemplatesTest, FlaskGoesToAFlaskCheckerOnlyAndHides) {
    Entity* flask = Make(*LevelTemplates::FlaskTemplate(), {0, 0, 0});
    // Constructed with null, so hiding once taken must not depend on what is passed here.
    flask->GetComponent<Flask>()->Construct(nullptr);
    // This body stays on the flask for the rest of the test; the flask must still be there when
    // the second one comes.
    Body(Layers::Hider, {0, 0, 0});  // a computer hider: no FlaskChecker
    Steps(2);
    EXPECT_TRUE(flask->ActiveSelf());
    // FlaskChecker is added before the next step, so the body already has it when the flask first
    // meets it.
    Body(Layers::Hider, {0, 0, 0}, Tags::Player)->AddComponent<FlaskChecker>();
    Steps(2);
    EXPECT_FALSE(flask->ActiveSelf());
}

TEST_F(LevelTemplatesTest, BoosterFiresOnceTakesItsKindsColourAndHidesItsTrigger) {
    Entity* e = Make(*LevelTemplates::BoosterTemplate(), {0, 0, 0});
    auto* booster = e->GetComponent<Booster>();
    booster->Construct({2.6f, 8.0f, BoostType::Jump});
    int applied = 0;
    // The event is static and shared by all boosters, so the comparison counts only calls for this
    // one, adding 1 for a match and 0 otherwise. The subscription is kept in a variable so that it
    // lasts through the test.
    engine::Subscription sub =
        Booster::onApplyBoost->Subscribe([&](float, Booster& b) { applied += &b == booster; });
    Step();
    auto* crystal = e->Transform().Find("Crystal")->GetEntity().GetComponent<engine::MeshRenderer>();
    // Copied while the booster is still there, after the step in which it has taken its kind's
    // colour.
    const glm::vec4 jumpColour = crystal->GetMaterial()->color;

    Entity* other = Body(Layers::Hider, {0, 0, 0});  // not the player's: nothing happens
    Steps(2);
    EXPECT_EQ(applied, 0);
    // Removed first, so that the next count can only come from the tagged body.
    world->Destroy(other);
    Entity* player = Body(Layers::Hider, {0, 0, 0}, Tags::Player);
    Steps(2);
    EXPECT_EQ(applied, 1);
    // Walking out and back in would be a fresh entry into the volume. If the trigger had outlived
    // the first use, applied would reach 2.
    player->Transform().SetPosition({10, 0, 0});
    Steps(2);
    player->Transform().SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(applied, 1);  // its trigger went with it
    // Asked through the hierarchy, because switching off a parent hides the crystal while its own
    // flag may stay on.
    EXPECT_FALSE(crystal->GetEntity().ActiveInHierarchy());

    EXPECT_EQ(jumpColour, BoosterLook::BoostColor(BoostType::Jump));
}

TEST_F(LevelTemplatesTest, CaughtComputerHiderIsSwitchedOffAndCaughtPlayerStopsUnderItsCamera) {
    // Starts at 2, one for each hider below. Each Die takes one away, so the count must end at 0.
    auto counter = std::make_shared<Counter>(2, 2);
    Entity* people = Make(*LevelTemplates::PeopleTemplate(), {5, 0, 0});
    auto* peopleDie = people->GetComponent<PeopleDie>();
    peopleDie->Construct(counter);
    Entity* player = Make(*LevelTemplates::PlayerTemplate(), {-5, 0, 0});
    auto* playerDie = player->GetComponent<PlayerDie>();
    playerDie->Construct(counter);
    Step();

    // Called directly, with no monster involved, and checked without a step in between: the
    // switch-off has to happen within the call.
    peopleDie->Die(false);
    EXPECT_FALSE(people->ActiveSelf());
    playerDie->Die(false);
    // The player's entity stays on because the camera is among its children, and switching the
    // root off would take the view with it. Instead the mover, the input and the model are turned
    // off one by one.
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_FALSE(player->GetComponent<engine::CharacterMover>()->Enabled());
    EXPECT_FALSE(player->GetComponent<engine::PlayerInput>()->Enabled());
    // The true argument is needed here: the model is already off, and a search of active entities
    // alone would return null.
    EXPECT_FALSE(player->GetComponentInChildren<CustomSkinActivator>(true)->GetEntity().ActiveSelf());
    EXPECT_EQ(engine::Camera::Main(), player->GetComponentInChildren<engine::Camera>());
    EXPECT_EQ(counter->Count(), 0);
}

// The level canvas's caught feed, following a counter of three hiders.
struct CaughtFeed {
    CatcherView* feed;
    std::shared_ptr<Counter> counter;
};
// The feed pointer belongs to the canvas, so it is valid only while the canvas entity lives. The
// counter is shared and starts at 3, which allows three catches.
CaughtFeed MakeCaughtFeed(Entity& canvas) {
    CaughtFeed out{canvas.GetComponent<GameplayHUD>()->Catcher(), std::make_shared<Counter>(3, 3)};
    // Connects the feed to the counter; it has to come before the first RemoveCounter, or that
    // catch would add no row.
    out.feed->Construct(out.counter);
    return out;
}

TEST_F(LevelTemplatesTest, CaughtFeedRowRemovesItselfAfterItsTime) {
    auto [feed, counter] = MakeCaughtFeed(*Make(*LevelCanvas::GameplayCanvasTemplate()));
    counter->RemoveCounter(false);
    Step();
    // The capture makes a new variable from feed, because before C++20 a lambda cannot capture a
    // structured binding directly.
    auto rows = [feed = feed] { return feed->GetEntity().GetComponentsInChildren<CatcherRow>().size(); };
    EXPECT_EQ(rows(), 1u);
    // Counts 60 steps to the second and stops half a second early, then goes on to half a second
    // past the end. With a row time of 3 s that is 150 steps with the row still there, and 210
    // with it gone.
    Steps(static_cast<int>(LevelCanvas::kRowSeconds * 60) - 30);
    EXPECT_EQ(rows(), 1u);
    Steps(60);
    EXPECT_EQ(rows(), 0u);
}

TEST_F(LevelTemplatesTest, CaughtFeedRowsOfCatchesCloseTogetherStandApart) {
    auto [feed, counter] = MakeCaughtFeed(*Make(*LevelCanvas::GameplayCanvasTemplate()));
    counter->RemoveCounter(false);
    // No step between the two catches, so both rows are asked for in the same frame, the hardest
    // case for keeping them apart.
    counter->RemoveCounter(false);
    Step();
    const auto rows = feed->GetEntity().GetComponentsInChildren<CatcherRow>();
    ASSERT_EQ(rows.size(), 2u);
    const auto a = rows[0]->GetEntity().GetComponent<engine::RectTransform>()->ScreenRect();
    const auto b = rows[1]->GetEntity().GetComponent<engine::RectTransform>()->ScreenRect();
    // ScreenRect may return nothing, so both results are checked before they are read.
    ASSERT_TRUE(a && b);
    // One row must end before the other begins, with half a unit allowed for rounding. Rows at 0
    // to 40 and 40 to 80 pass, since 40 <= 40.5; rows at 0 to 40 and 30 to 70 fail both tests.
    // Either order is accepted.
    EXPECT_TRUE(a->max.y <= b->min.y + 0.5f || b->max.y <= a->min.y + 0.5f) << "the rows overlap";
}

TEST_F(LevelTemplatesTest, EachLevelHasItsOwnMonsterSettingsThatNeverSeeHiddenHiders) {
    std::set<std::uint32_t> distances;
    for (Scenes level : LevelScenes::kLevels) {
        SCOPED_TRACE(SceneName(level));
        // Held for the whole pass of the loop, because the vision and hearing pointers below lead
        // into it.
        auto data = LevelTemplates::LevelEnemyData(level);
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->visionType, VisionType::SimpleVision);
        ASSERT_EQ(data->hearingType, HearingType::SimpleHearing);
        // The cast gives null if the stored parameters are of another class, so the ASSERT below
        // also proves that the object agrees with visionType.
        auto* vision = dynamic_cast<SimpleVision*>(data->visionParameters.get());
        auto* hearing = dynamic_cast<SimpleHearing*>(data->hearingParameters.get());
        ASSERT_TRUE(vision && hearing);
        EXPECT_EQ(vision->mask & Layers::Bit(Layers::Hide), 0);
        // Without this bit the mask could pass the check above simply by being empty, with a
        // monster that sees no one.
        EXPECT_NE(vision->mask & Layers::Bit(Layers::Hider), 0);
        EXPECT_GT(hearing->radius, 0u);
        distances.insert(vision->distance);
    }
    // Equal distances would collapse in the set, so 3 means that no two levels share one.
    EXPECT_EQ(distances.size(), 3u);
    // The menu is not a level and has no monster, so callers must expect null for such a scene.
    EXPECT_EQ(LevelTemplates::LevelEnemyData(Scenes::Menu), nullptr);
}

}  // namespace
