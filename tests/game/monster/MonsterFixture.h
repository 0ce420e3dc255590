#pragma once
// A running composition root with a sound service and an object spawner whose database holds one AI
// monster template ("Shark"), and a small level: a 30 x 30 floor with its baked nav mesh and, 3 m
// beyond its +x edge, an island that nothing connects. Hiders are boxes with a PeopleDie on the
// hiders' layer; the monster is spawned through the level's EnemySpawner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/assets/PrefabDatabase.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/game/Layers.h"
#include "game/game/PointList.h"
#include "game/monster/BotAnimator.h"
#include "game/monster/EnemyBehavior.h"
#include "game/monster/EnemySpawner.h"
#include "game/rules/Counter.h"
#include "game/rules/PeopleDie.h"
#include "support/AudioFixture.h"
#include "support/GameFixture.h"

namespace monster_test {

inline glm::quat Yaw(float degrees) { return engine::Math::EulerToQuat({0, degrees, 0}); }

class MonsterWorld : public testing_support::GameFixture {
protected:
    EntryPoint* root = nullptr;
    AudioPooler* pooler = nullptr;
    std::shared_ptr<Counter> keys = std::make_shared<Counter>(0, 3);
    std::shared_ptr<Counter> hidersLeft = std::make_shared<Counter>(0, 0);
    std::shared_ptr<HiderList> players = std::make_shared<HiderList>();
    std::shared_ptr<EnemyData> data = std::make_shared<EnemyData>();
    std::shared_ptr<SimpleVision> vision = std::make_shared<SimpleVision>();
    std::shared_ptr<SimpleHearing> hearing = std::make_shared<SimpleHearing>();
    EnemySpawner* spawner = nullptr;

    void SetUp() override {
        for (const char* name : {"Boot", "Menu", "House"}) world->RegisterScene(name, [](engine::Scene&) {});
        world->SetBuildList({"Boot"});
        engine::Assets::Database().Register<engine::ObjectTemplate>("Templates/Shark",
                                                                    [] { return SharkTemplate(); });
        engine::Assets::Database().Register<PrefabManagement::PrefabDatabase>("PrefabDataBase", [] {
            return std::make_shared<PrefabManagement::PrefabDatabase>(
                PrefabManagement::PrefabDatabase{{{"Shark", engine::TemplateRef("Templates/Shark")}}});
        });
        root = world->CreateEntity("EntryPoint")->AddComponent<EntryPoint>();
        engine::Entity* services = world->CreateEntity("Services", &root->GetEntity());
        root->_objectSpawner = services->AddComponent<PrefabManagement::ObjectSpawnerSystem>();
        pooler = services->AddComponent<AudioPooler>();
        for (int i = 0; i < 2; ++i)
            pooler->_soundSources.emplace_back(
                world->CreateEntity("Placed", services)->AddComponent<engine::AudioSource>());
        pooler->_sounds = {{testing_support::TestClip(0.5, "branch"), SoundType::Branch}};
        root->_audioPooler = pooler;
        Steps(4);  // start-up: the database loads and the House scene becomes active
        ASSERT_EQ(world->ActiveSceneName(), "House");

        data->visionType = VisionType::SimpleVision;
        data->visionParameters = vision;
        data->hearingType = HearingType::SimpleHearing;
        data->hearingParameters = hearing;
        hearing->radius = 5;
        data->waitingTime = 1;
        BuildLevel();
    }

    // The monster: its root at its feet, a 3 m tall box on the monster layer (tall enough for the
    // hiders' facing ray), the eye 1.5 m up, the feet at the root.
    static std::shared_ptr<engine::ObjectTemplate> SharkTemplate() {
        auto t = std::make_shared<engine::ObjectTemplate>("Shark");
        t->WithRoot<EnemyBehavior>().WithRoot<engine::NavAgent>().WithRoot<BotAnimator>().Build(
            [](engine::Entity& e) {
                e.SetLayer(Layers::Monster);
                auto* box = e.AddComponent<engine::BoxCollider>();
                box->SetSize({1, 3, 1});
                box->SetCenter({0, 1.5f, 0});
                auto* agent = e.GetComponent<engine::NavAgent>();
                agent->SetAcceleration(100);
                auto* monster = e.GetComponent<EnemyBehavior>();
                engine::Entity* eye = e.GetWorld().CreateEntity("Eye", &e);
                eye->Transform().SetLocalPosition({0, 1.5f, 0});
                monster->visionPoint = eye;
                monster->stepPoint = e.GetWorld().CreateEntity("Feet", &e);
            });
        return t;
    }

    void BuildLevel() {
        engine::NavMeshBuildSource source;
        nav_test::AddFloor(source, -15, -15, 15, 15);
        nav_test::AddFloor(source, 18, -3, 24, 3);
        Static("Floor", {0, -0.5f, 0}, {30, 1, 30});
        Static("Island", {21, -0.5f, 0}, {6, 1, 6});
        world->CreateEntity("NavSurface")
            ->AddComponent<engine::NavMeshSurface>()
            ->Construct({nav_test::Bake(source)});
        spawner = world->CreateEntity("EnemySpawner")->AddComponent<EnemySpawner>();
        spawner->data = data;
    }

    engine::BoxCollider* Static(const std::string& name, const glm::vec3& center, const glm::vec3& size) {
        engine::Entity* e = world->CreateEntity(name);
        e->Transform().SetPosition(center);
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsStatic(true);
        return box;
    }

    // A wall that can be moved between cases (kinematic: re-read before every query).
    engine::Entity* Wall(const glm::vec3& center, const glm::vec3& size) {
        engine::Entity* e = world->CreateEntity("Wall");
        e->Transform().SetPosition(center);
        e->AddComponent<engine::BoxCollider>()->SetSize(size);
        return e;
    }

    // A hider standing at `feet`, facing along `yaw`, appended to the shared hider list.
    PeopleDie* Hider(const glm::vec3& feet, float yaw = 0) {
        engine::Entity* e = world->CreateEntity("Hider");
        e->SetLayer(Layers::Hider);
        e->Transform().SetPositionAndRotation(feet, Yaw(yaw));
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize({0.6f, 1, 0.6f});
        box->SetCenter({0, 0.5f, 0});
        auto* die = e->AddComponent<PeopleDie>();
        die->Construct(hidersLeft);
        players->emplace_back(die);
        return die;
    }

    PointList Points(std::initializer_list<glm::vec3> positions) {
        PointList list;
        for (const glm::vec3& p : positions) {
            engine::Entity* e = world->CreateEntity("Point");
            e->Transform().SetPosition(p);
            list.emplace_back(e);
        }
        return list;
    }

    // Spawns the monster at `feet` facing along `yaw` and steps until it has been constructed.
    EnemyBehavior* Monster(const glm::vec3& feet = {0, 0, 0}, float yaw = 0, const PointList& route = {}) {
        spawner->Transform().SetPositionAndRotation(feet, Yaw(yaw));
        spawner->patrolPoints = route;
        spawner->Spawn(players, keys, MonsterType::Shark);
        for (int i = 0; i < 10 && !spawner->Spawned(); ++i) Step();
        EXPECT_TRUE(spawner->Spawned());
        return spawner->Spawned().Get();
    }

    // Places the monster (on the mesh) and turns it, without a frame.
    static void Place(EnemyBehavior& monster, const glm::vec3& feet, float yaw) {
        monster.Agent->Warp(feet);
        monster.Transform().SetRotation(Yaw(yaw));
    }

    template <class F>
    bool StepUntil(F&& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
};

}  // namespace monster_test
