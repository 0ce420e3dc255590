/*
 * Runs a whole match inside a test world, from the composition root's start-up to the placed keys,
 * hiders, flasks and boosters. BeforeStart registers the template factories and fills the root's
 * references, and SetUp steps the world until the template database has loaded. A test then calls
 * Play, or BuildLevel followed by RunUntilBuilt when it has to attach listeners in between. The
 * placing is done by Gameplay and Map over the following frames, so the helpers that read the
 * level's canvas and counters work after those frames have run. Changes to the key list belong
 * before SetUp, and changes to the root's progress or side before the level is built.
 */
#pragma once
// A running composition root (sounds, adverts, games service, object spawner) whose template
// database holds small versions of every template a level spawns, built from the real components:
// "Key", "Flask", "People", "Booster", "GameplayCanvas", one passive AI monster under every monster
// name, and on the root the hider, the playable monster and the HUD. A level is a 30 x 30 floor with
// its nav mesh, a Map with the points a test asks for, an EnemySpawner and a Gameplay.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/assets/PrefabDatabase.h"
#include "game/core/MonsterType.h"
#include "game/currency/CurrencyCounterView.h"
#include "game/game/Layers.h"
#include "game/hud/CatcherRow.h"
#include "game/hud/CatcherView.h"
#include "game/hud/CounterView.h"
#include "game/hud/GameplayHUD.h"
#include "game/hud/HudFixture.h"
#include "game/input/CharacterInputs.h"
#include "game/level/Flask.h"
#include "game/level/FlaskChecker.h"
#include "game/level/FlaskTrigger.h"
#include "game/level/Gameplay.h"
#include "game/level/Key.h"
#include "game/level/Map.h"
#include "game/level/PlayerMonsterEat.h"
#include "game/monster/EnemyBehavior.h"
#include "game/monster/EnemyData.h"
#include "game/monster/EnemySpawner.h"
#include "game/monster/PlayerMonsterVision.h"
#include "game/people/People.h"
#include "game/player/Player.h"
#include "game/player/ThirdPersonController.h"
#include "game/rules/Booster.h"
#include "game/rules/BoostersConfig.h"
#include "game/rules/Counter.h"
#include "game/rules/PeopleDie.h"
#include "game/rules/PlayerDie.h"
#include "game/rules/Trigger.h"

namespace level_test {

// Five fixed keys plus the names of monster types 1 to 11 make 16 keys. The loop starts at 1, so
// the type with value 0 gets no template.
inline std::vector<std::string> AllTemplateKeys() {
    std::vector<std::string> keys = {"Key", "Flask", "People", "Booster", "GameplayCanvas"};
    for (int t = 1; t <= 11; ++t) keys.emplace_back(MonsterTypeName(static_cast<MonsterType>(t)));
    return keys;
}

// What a test's level holds.
struct LevelSpec {
    // The size of the hiding side, whoever controls it: 3 gives two computer hiders and the player
    // on the hider side, and three computer hiders when the player is the monster.
    int peopleCount = 3;
    // May exceed the number of key points. The counter still asks for this many, while the placed
    // keys stop at the number of points.
    int keysesCount = 3;
    int flaskCount = 2;
    std::vector<glm::vec3> playerSpawns = {{0, 0, -10}};
    std::vector<glm::vec3> keyPoints = {{-10, 0, 10}, {0, 0, 10}, {10, 0, 10}, {-10, 0, 0}, {10, 0, 0}};
    std::vector<glm::vec3> flaskPoints = {{-5, 0, 5}, {5, 0, 5}, {0, 0, 5}};
    // Four points for the three configured boosters, so one stays empty.
    std::vector<glm::vec3> boosterPoints = {{-12, 0, -5}, {12, 0, -5}, {0, 0, -5}, {5, 0, -12}};
    std::vector<glm::vec3> hiderPlaces = {{-12, 0, -12}, {12, 0, -12}};
    // Where the AI monster's spawner stands, and also where the player's own monster starts on the
    // monster side.
    glm::vec3 enemySpawner = {0, 0, 12};
};

// Derived fixtures that need another set of templates change templateKeys in their own SetUp and
// then call this one. The level itself is not built by SetUp, so each test chooses its LevelSpec.
class LevelFixture : public hud_test::HudFixture {
protected:
    // Read by the database's factory in RegisterTemplates, so an edit made after SetUp has loaded
    // the database comes too late.
    std::vector<std::string> templateKeys = AllTemplateKeys();  // what the database lists
    // One entry per kind. The order matters: boosters are placed in this order and MapBuildTest
    // compares the kinds in sequence.
    std::shared_ptr<BoostersConfig> boosters = std::make_shared<BoostersConfig>(BoostersConfig{
        {{2.0f, 5.0f, BoostType::Speed}, {1.5f, 5.0f, BoostType::Jump}, {0.0f, 5.0f, BoostType::Invisible}}});
    std::shared_ptr<EnemyData> enemyData = std::make_shared<EnemyData>();  // blind and deaf: it stays away
    // These three stay null until BuildLevel. The entities belong to the world, and a second
    // BuildLevel points them at the new level.
    Map* map = nullptr;
    Gameplay* gameplay = nullptr;
    EnemySpawner* enemySpawner = nullptr;

    // Everything the root refers to is set here, ahead of its start: the spawner, the
    // configuration and the templates it takes directly.
    void BeforeStart(EntryPoint& entry) override {
        hud_test::HudFixture::BeforeStart(entry);
        achievements->achievements.push_back({AchivTypes::NibbetWin, "nibbet_win"});
        achievements->achievements.push_back({AchivTypes::GlimmokWin, "monster_win"});
        achievements->achievements.push_back({AchivTypes::Defeat, "defeat"});
        RegisterTemplates();
        entry._objectSpawner = world->CreateEntity("Spawner", &entry.GetEntity())
                                   ->AddComponent<PrefabManagement::ObjectSpawnerSystem>();
        entry._boostersConfig = boosters;
        // The player's hider, the HUD and the playable monster are handed over as templates, not
        // looked up by key, so removing a key from templateKeys leaves them available.
        entry._player = HiderTemplate();
        entry._playerHud = HudTemplate();
        // Shark is the one playable monster registered here, so a test of the monster side has to
        // choose MonsterType::Shark.
        entry._playerMonsters.push_back({PlayerMonsterTemplate(), MonsterType::Shark});
    }
    void SetUp() override {
        // Seeded before the base set-up, so random draws made during start-up are the same in
        // every run too.
        engine::Random::Seed(11);
        hud_test::HudFixture::SetUp();
        Steps(3);  // the database loads and the House scene becomes active
        ASSERT_EQ(world->ActiveSceneName(), "House");
        ASSERT_TRUE(root->ObjectSpawner()->IsInitialized());
        // Drops what start-up itself reported, so a test sees just the reports and records its own
        // match causes.
        games->reports.clear();
        record.clear();
    }

    // ---- the level ----
    PointList Points(const std::vector<glm::vec3>& positions, const char* name) {
        // One entity per position, in the order given, so an index into the resulting list matches
        // the index in the LevelSpec vector.
        PointList list;
        for (const glm::vec3& p : positions) {
            engine::Entity* e = world->CreateEntity(name);
            e->Transform().SetPosition(p);
            list.emplace_back(e);
        }
        return list;
    }
    // Builds the level; its Gameplay starts the match at the next frame.
    void BuildLevel(const LevelSpec& spec) {
        {
            // ApplyLevelCollisionMatrix takes no world as an argument, so this world is made the
            // current one for the length of the block.
            engine::ScopedCurrentWorld current(*world);
            ApplyLevelCollisionMatrix();
        }
        // The nav mesh is baked from this source and not from the collider below. Its corners at
        // -15 and 15 have to be kept in step with the collider's 30 by 30 size.
        engine::NavMeshBuildSource source;
        nav_test::AddFloor(source, -15, -15, 15, 15);
        engine::Entity* floor = world->CreateEntity("Floor");
        // The box is 1 thick, so a centre at -0.5 puts its top at -0.5 + 0.5 = 0, the height of
        // the nav mesh and of the default points.
        floor->Transform().SetPosition({0, -0.5f, 0});
        auto* box = floor->AddComponent<engine::BoxCollider>();
        box->SetSize({30, 1, 30});
        world->CreateEntity("NavSurface")
            ->AddComponent<engine::NavMeshSurface>()
            ->Construct({nav_test::Bake(source)});

        engine::Entity* spawnerEntity = world->CreateEntity("EnemySpawner");
        spawnerEntity->Transform().SetPosition(spec.enemySpawner);
        enemySpawner = spawnerEntity->AddComponent<EnemySpawner>();
        enemySpawner->data = enemyData;
        // The monster's single patrol point is its own spawn position, which gives it no route
        // across the level.
        enemySpawner->patrolPoints = Points({spec.enemySpawner}, "Patrol");

        map = world->CreateEntity("Map")->AddComponent<Map>();
        map->_playerSpawn = Points(spec.playerSpawns, "Spawn");
        map->keysesCount = spec.keysesCount;
        map->_flaskCount = spec.flaskCount;
        map->_keyPoints = Points(spec.keyPoints, "KeyPoint");
        map->_flaskPoints = Points(spec.flaskPoints, "FlaskPoint");
        map->_boosterPoints = Points(spec.boosterPoints, "BoosterPoint");
        map->_hiderPlaces = Points(spec.hiderPlaces, "HidePlace");
        map->_enemySpawner = enemySpawner;

        // No frame runs inside BuildLevel, so the Gameplay has its map and people count by the
        // time it starts, and the map has its points.
        gameplay = world->CreateEntity("Gameplay")->AddComponent<Gameplay>();
        gameplay->_peopleCount = spec.peopleCount;
        gameplay->_map = map;
    }
    // Builds the level and runs frames until the map and its flasks and boosters are placed.
    void Play(const LevelSpec& spec = {}) {
        BuildLevel(spec);
        RunUntilBuilt();
    }
    // Built is asked before each step, so the loop stops at the first frame that finds it done and
    // gives up after 30. A failed ASSERT returns from this helper alone; the calling test goes on.
    void RunUntilBuilt() {
        for (int i = 0; i < 30 && !Built(); ++i) Step();
        ASSERT_TRUE(Built());
        // A task that ended with an error counts as completed as well, so completion alone does
        // not prove that the map was built.
        ASSERT_FALSE(gameplay->MapTask().IsFaulted());
        Step();  // the AI monster's spawn lands
    }
    // The order of the checks matters: the flask and booster tasks are looked at once the map's
    // own task has completed, not before.
    bool Built() const {
        return gameplay->MapTask().IsCompleted() && map->FlasksTask().IsCompleted() &&
               map->BoostersTask().IsCompleted();
    }

    // ---- what the level holds ----
    template <class T>
    std::vector<T*> All() const {
        // Walks the scene's root entities in order and gathers from each one's children. Tests
        // rely on that order to match people and boosters with the order they were spawned in.
        std::vector<T*> found;
        for (engine::Entity* e : world->ActiveScene().RootEntities())
            for (T* c : e->GetComponentsInChildren<T>(true)) found.push_back(c);
        return found;
    }
    // Dereferences the canvas that Gameplay spawns, so it needs a level that has got that far.
    // Result, KeyView and PeopleView go through it and share this condition.
    GameplayHUD& Canvas() const { return *gameplay->Canvas(); }
    GameOver& Result() const { return *Canvas().GameOver(); }
    std::string KeyView() const { return Canvas().KeyCounter()->_keyCounterText->Text(); }
    std::string PeopleView() const { return Canvas().PeopleCounter()->_keyCounterText->Text(); }
    // Keeps the first member of each report, in the order the reports were made.
    std::vector<std::string> Reported() const {
        std::vector<std::string> ids;
        for (const auto& r : games->reports) ids.push_back(r.first);
        return ids;
    }
    // Raises the counter directly and leaves the Key entities untouched, so they stay active. With
    // a maximum of 0 the loop does not run and nothing is raised.
    void FindAllKeys() {
        while (map->KeyCounter()->Count() < map->KeyCounter()->MaxCount())
            map->KeyCounter()->AddCounter(true);
    }

    // ---- the templates ----
    void RegisterTemplates() {
        // Registers factories, not finished objects. Those that capture this use the fixture's own
        // members, so they must not run after the fixture is gone.
        auto& db = engine::Assets::Database();
        db.Register<engine::ObjectTemplate>("Templates/Key", [] { return KeyTemplate(); });
        db.Register<engine::ObjectTemplate>("Templates/Flask", [] { return FlaskTemplate(); });
        db.Register<engine::ObjectTemplate>("Templates/People", [] { return PeopleTemplate(); });
        db.Register<engine::ObjectTemplate>("Templates/Booster", [] { return BoosterTemplate(); });
        db.Register<engine::ObjectTemplate>("Templates/GameplayCanvas", [this] { return CanvasTemplate(); });
        db.Register<engine::ObjectTemplate>("Templates/Monster", [] { return MonsterTemplate(); });
        db.Register<PrefabManagement::PrefabDatabase>("PrefabDataBase", [this] {
            auto database = std::make_shared<PrefabManagement::PrefabDatabase>();
            for (const std::string& key : templateKeys) {
                // A key not named here counts as a monster and gets the shared Monster template:
                // "Key" leads to "Templates/Key", a monster's name to "Templates/Monster". A new
                // template that is not a monster has to be added to this condition. PathRenderer
                // and Tutorial are listed for fixtures that add those keys and register the
                // templates themselves.
                const bool monster = key != "Key" && key != "Flask" && key != "People" && key != "Booster" &&
                                     key != "GameplayCanvas" && key != "PathRenderer" && key != "Tutorial";
                database->entries.push_back(
                    {key, engine::TemplateRef(monster ? "Templates/Monster" : "Templates/" + key)});
            }
            return database;
        });
    }
    static engine::BoxCollider* TriggerBox(engine::Entity& e, float size) {
        auto* box = e.AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(size));
        // Raised by half its size, the box stands on the entity's origin: size 1 spans heights 0
        // to 1, and size 1.5 spans 0 to 1.5.
        box->SetCenter({0, size / 2, 0});
        box->SetIsTrigger(true);
        box->SetIsStatic(true);
        return box;
    }
    static std::shared_ptr<engine::ObjectTemplate> KeyTemplate() {
        auto t = std::make_shared<engine::ObjectTemplate>("Key");
        t->WithRoot<Key>().Build([](engine::Entity& e) {
            e.SetLayer(Layers::Pickup);
            TriggerBox(e, 1);
            auto* key = e.GetComponent<Key>();
            key->_trigger = e.AddComponent<Trigger>();
            engine::Ref<engine::Entity> self = &e;
            // A found key deactivates its entity instead of destroying it, so pointers a test
            // holds to the key stay usable.
            key->OnKeyFound.AddContentListener(e, [self] { self->SetActive(false); });
        });
        return t;
    }
    static std::shared_ptr<engine::ObjectTemplate> FlaskTemplate() {
        auto t = std::make_shared<engine::ObjectTemplate>("Flask");
        t->WithRoot<Flask>().Build([](engine::Entity& e) {
            e.SetLayer(Layers::Pickup);
            TriggerBox(e, 1);
            auto* flask = e.GetComponent<Flask>();
            flask->_trigger = e.AddComponent<FlaskTrigger>();
            engine::Ref<engine::Entity> self = &e;
            // Same arrangement as the key: a taken flask is switched off, not destroyed.
            flask->OnTake.AddContentListener(e, [self] { self->SetActive(false); });
        });
        return t;
    }
    static std::shared_ptr<engine::ObjectTemplate> BoosterTemplate() {
        auto t = std::make_shared<engine::ObjectTemplate>("Booster");
        // Just the collider and the layer. Unlike the key and the flask, nothing here hides the
        // booster when it is taken.
        t->WithRoot<Booster>().Build([](engine::Entity& e) {
            e.SetLayer(Layers::Pickup);
            TriggerBox(e, 1);
        });
        return t;
    }
    // The hider: its entity at the middle of a 2 m capsule, like the hiders' template.
    static std::shared_ptr<engine::ObjectTemplate> PeopleTemplate() {
        auto t = std::make_shared<engine::ObjectTemplate>("People");
        t->WithRoot<People>().Build([](engine::Entity& e) {
            e.SetLayer(Layers::Hider);
            auto* capsule = e.AddComponent<engine::CapsuleCollider>();
            capsule->SetHeight(2);
            capsule->SetRadius(0.4f);
            auto* agent = e.AddComponent<engine::NavAgent>();
            // Half the capsule's height: the agent holds the entity 1 above the nav mesh, which
            // leaves the capsule's lower end at 1 - 2 / 2 = 0, on the floor.
            agent->SetBaseOffset(1);
            agent->SetRadius(0.4f);
            auto* people = e.GetComponent<People>();
            people->_agent = agent;
            people->_capsuleCollider = capsule;
            people->_die = e.AddComponent<PeopleDie>();
        });
        return t;
    }
    static std::shared_ptr<engine::ObjectTemplate> MonsterTemplate() {
        auto t = std::make_shared<engine::ObjectTemplate>("Monster");
        // Both components are put on the root by WithRoot, so they already exist when the Build
        // callback asks for EnemyBehavior.
        t->WithRoot<EnemyBehavior>().WithRoot<engine::NavAgent>().Build([](engine::Entity& e) {
            e.SetLayer(Layers::Monster);
            auto* box = e.AddComponent<engine::BoxCollider>();
            box->SetSize({1, 3, 1});
            // Half of the height 3, so the box reaches from the floor to 3.
            box->SetCenter({0, 1.5f, 0});
            auto* monster = e.GetComponent<EnemyBehavior>();
            // Both points are children without a position of their own, so they sit at the
            // monster's origin.
            monster->visionPoint = e.GetWorld().CreateEntity("Eye", &e);
            monster->stepPoint = e.GetWorld().CreateEntity("Feet", &e);
        });
        return t;
    }
    // A character root as the hider and the playable monsters have it.
    static void Character(engine::Entity& e) {
        auto* mover = e.AddComponent<engine::CharacterMover>();
        mover->SetCenter({0, 1, 0});
        e.AddComponent<CharacterInputs>();
        // The root must already carry a Player, as WithRoot<Player> gives it in both templates
        // that call this; the pointer is used without a check.
        auto* player = e.GetComponent<Player>();
        player->_controller = mover;
        player->_thirdPersonController = e.AddComponent<ThirdPersonController>();
    }
    // The hider's root: tag, layer, character, catch and flask check.
    static void Hider(engine::Entity& e) {
        // The tag and the layer are separate marks: the player's hider has both, while computer
        // hiders from PeopleTemplate get the Hider layer without this tag.
        e.SetTag(Tags::Player);
        e.SetLayer(Layers::Hider);
        Character(e);
        e.AddComponent<PlayerDie>();
        e.AddComponent<FlaskChecker>();
    }
    static std::shared_ptr<engine::ObjectTemplate> HiderTemplate() {
        auto t = std::make_shared<engine::ObjectTemplate>("Nibbet");
        t->WithRoot<Player>().Build([](engine::Entity& e) { Hider(e); });
        return t;
    }
    static std::shared_ptr<engine::ObjectTemplate> PlayerMonsterTemplate() {
        auto t = std::make_shared<engine::ObjectTemplate>("PlayerShark");
        // Shares Character with the hider but gets no Player tag, PlayerDie or FlaskChecker.
        t->WithRoot<Player>().WithRoot<PlayerMonsterVision>().Build([](engine::Entity& e) {
            e.SetLayer(Layers::Monster);
            Character(e);
            // The catching volume is a child entity, so it moves with the monster and keeps its
            // trigger apart from the root's mover.
            engine::Entity* mouth = e.GetWorld().CreateEntity("Mouth", &e);
            TriggerBox(*mouth, 1.5f)->SetIsStatic(false);  // carried by the monster
            mouth->AddComponent<PlayerMonsterEat>();
        });
        return t;
    }
    std::shared_ptr<engine::ObjectTemplate> HudTemplate() {
        auto t = std::make_shared<engine::ObjectTemplate>("HUD");
        t->WithRoot<HUD>().Build([this](engine::Entity& e) {
            auto* hud = e.GetComponent<HUD>();
            hud->_pausePanel = UiEntity("PausePanel", &e);
            // The pause menu button is a child of this panel, so it is hidden along with it until
            // the panel is shown.
            hud->_pausePanel->SetActive(false);
            hud->_pauseMenuButton = NewButton("PauseMenu", hud->_pausePanel.Get());
            hud->_virtualButtons = UiEntity("Controls", &e)->AddComponent<VirtualButtonsContainer>();
        });
        return t;
    }
    std::shared_ptr<engine::ObjectTemplate> CanvasTemplate() {
        // The row is a template of its own for CatcherView to use. The canvas callback captures
        // the shared pointer by value, which keeps the row alive after this function returns.
        auto row = std::make_shared<engine::ObjectTemplate>("CatcherRow");
        row->WithRoot<CatcherRow>([](CatcherRow&) {}).Build([this](engine::Entity& e) {
            e.GetComponent<CatcherRow>()->_messageText = NewLabel("Message", &e);
        });
        auto t = std::make_shared<engine::ObjectTemplate>("GameplayCanvas");
        t->WithRoot<GameplayHUD>().Build([this, row](engine::Entity& e) {
            auto* canvas = e.GetComponent<GameplayHUD>();
            // Builds a counter view with its label on a child entity. KeyView and PeopleView read
            // these labels, in the form "0/3".
            auto view = [&](const char* name) {
                engine::Entity* v = UiEntity(name, &e);
                auto* counter = v->AddComponent<CounterView>();
                counter->_keyCounterText = NewLabel("Text", v);
                return counter;
            };
            canvas->_keyCounterView = view("Keys");
            canvas->_peopleCounterView = view("People");
            auto* catcher = UiEntity("Caught", &e)->AddComponent<CatcherView>();
            catcher->_catcherRow = row;
            canvas->_catcherView = catcher;
            engine::Entity* flasks = UiEntity("Flasks", &e);
            auto* flaskView = flasks->AddComponent<CurrencyCounterView>();
            flaskView->_text = NewLabel("Text", flasks);
            canvas->_flaskCounter = flaskView;
            GameOver* result = NewGameOver();
            // NewGameOver makes the panel on its own, so it is hung under the canvas here to
            // belong to the spawned object.
            result->GetEntity().Transform().SetParent(&e.Transform(), false);
            canvas->_gameOver = result;
        });
        return t;
    }
};

}  // namespace level_test
