// The networked copy of the level builder: called directly, it builds the match the offline Map
// builds on the same level from the same seed, step for step, but dresses nobody; it is the
// world's OnlineMap::Instance only while it lives.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/session/NetworkObject.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/level/LevelFixture.h"
#include "game/online/OnlineMap.h"

using namespace level_test;

namespace {

// What a built match holds, in the order it was made.
struct MatchMade {
    std::vector<glm::vec3> keys, flasks, boosters, people;
    std::vector<int> boosterKinds;
    glm::vec3 player{0};
    int keyGoal = 0, hiders = 0;
    bool monster = false;
    int shownHat = -1;  // the player's hat on show: its index among the hats
};

class OnlineMapBuild : public LevelFixture {
protected:
    static constexpr std::uint32_t kSeed = 99;

    void BeforeStart(EntryPoint& entry) override {
        LevelFixture::BeforeStart(entry);
        entry._player = DressableHider();
    }
    void SetUp() override {
        LevelFixture::SetUp();
        root->Progress().skinProgress.EquipSkin(CustomSkinType::Hats, 2);
    }

    // The fixture's hider with three hats under its outfit, the first shown.
    static std::shared_ptr<engine::ObjectTemplate> DressableHider() {
        auto t = std::make_shared<engine::ObjectTemplate>("Nibbet");
        t->WithRoot<Player>().Build([](engine::Entity& e) {
            Hider(e);
            engine::Entity* hats = e.GetWorld().CreateEntity("Hats", &e);
            for (int i = 0; i < 3; ++i)
                e.GetWorld().CreateEntity("Hat" + std::to_string(i), hats)->SetActive(i == 0);
            auto* skin = e.AddComponent<CustomSkinActivator>();
            skin->_isPlayer = true;
            skin->_skins.push_back({CustomSkinType::Hats, hats});
        });
        return t;
    }

    engine::Ref<GameplayHUD> SpawnCanvas() {
        engine::Task<engine::Ref<GameplayHUD>> canvas =
            root->ObjectSpawner()->Spawn<GameplayHUD>("GameplayCanvas", glm::vec3(0), glm::quat(1, 0, 0, 0));
        for (int i = 0; i < 10 && !canvas.IsCompleted(); ++i) Step();
        EXPECT_TRUE(canvas.IsCompleted());
        return canvas.IsCompleted() ? canvas.Result() : engine::Ref<GameplayHUD>();
    }

    template <class Builder>
    MatchMade BuildWith(Builder& builder) {
        engine::Ref<GameplayHUD> canvas = SpawnCanvas();
        canvas_ = canvas;
        engine::Random::Seed(kSeed);
        engine::Task<void> construct = builder.Construct(spec.peopleCount, canvas);
        for (int i = 0; i < 40 && !(construct.IsCompleted() && builder.FlasksTask().IsCompleted() &&
                                    builder.BoostersTask().IsCompleted());
             ++i)
            Step();
        EXPECT_TRUE(construct.IsCompleted() && !construct.IsFaulted());
        MatchMade b;
        for (Key* k : All<Key>()) b.keys.push_back(k->Transform().Position());
        for (Flask* f : All<Flask>()) b.flasks.push_back(f->Transform().Position());
        for (Booster* x : All<Booster>()) {
            b.boosters.push_back(x->Transform().Position());
            b.boosterKinds.push_back(static_cast<int>(x->boosterType));
        }
        for (People* p : All<People>()) b.people.push_back(p->Transform().Position());
        for (Player* p : All<Player>()) {
            b.player = p->Transform().Position();
            for (engine::Transform* part : p->Transform().Children()) {
                if (part->GetEntity().Name() != "Hats") continue;
                const auto& hats = part->Children();
                for (std::size_t i = 0; i < hats.size(); ++i)
                    if (hats[i]->GetEntity().ActiveSelf()) b.shownHat = static_cast<int>(i);
            }
        }
        b.keyGoal = builder.KeyCounter()->MaxCount();
        b.hiders = static_cast<int>(builder.Players()->size());
        b.monster = enemySpawner->Spawned().Get() != nullptr;
        return b;
    }

    // Everything the first match made goes, so the second starts from the same quiet level.
    void ClearTheMatch() {
        for (engine::Entity* e : world->ActiveScene().RootEntities())
            if (e->GetComponentInChildren<Key>(true) || e->GetComponentInChildren<Flask>(true) ||
                e->GetComponentInChildren<Booster>(true) || e->GetComponentInChildren<People>(true) ||
                e->GetComponentInChildren<Player>(true) || e->GetComponentInChildren<EnemyBehavior>(true) ||
                e->GetComponentInChildren<HUD>(true) || e->GetComponentInChildren<GameplayHUD>(true))
                engine::Destroy(e);
        Step();
    }

    OnlineMap& PlaceOnlineMap() {
        engine::Entity* e = world->CreateEntity("OnlineMap");
        e->AddComponent<engine::NetworkObject>();
        auto* online = e->AddComponent<OnlineMap>();
        online->_playerSpawn = map->_playerSpawn;
        online->_keysCount = map->keysesCount;
        online->_flaskCount = map->_flaskCount;
        online->_keyPoints = map->_keyPoints;
        online->_flaskPoints = map->_flaskPoints;
        online->_boosterPoints = map->_boosterPoints;
        online->_hiderPlaces = map->_hiderPlaces;
        online->_enemySpawner = enemySpawner;
        return *online;
    }

    LevelSpec spec;
    engine::Ref<GameplayHUD> canvas_;  // the last match's level canvas
};

// Where things were placed, within `slack` metres on the ground: characters settle and start to
// walk a little differently while the two matches are built, but a different draw of a spawn
// point or of an offset (whole metres) lands a metre or more away.
void ExpectNear(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b, const char* what,
                float slack = 1e-4f) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_LT(glm::length(glm::vec2(a[i].x - b[i].x, a[i].z - b[i].z)), slack) << what << " " << i;
}

TEST_F(OnlineMapBuild, ConstructBuildsWhatMapBuildsForTheSameSeedWithNobodyDressed) {
    BuildLevel(spec);
    engine::Destroy(gameplay);  // each builder is called directly, the same way
    Step();
    const MatchMade offline = BuildWith(*map);
    ClearTheMatch();

    engine::LogCapture log;
    OnlineMap& online = PlaceOnlineMap();
    EXPECT_EQ(OnlineMap::Instance(), &online);
    // No runner holds it: it has no networked state and builds on this peer alone.
    EXPECT_FALSE(online.IsSpawned());
    const MatchMade copy = BuildWith(online);

    ExpectNear(copy.keys, offline.keys, "key");
    ExpectNear(copy.flasks, offline.flasks, "flask");
    ExpectNear(copy.boosters, offline.boosters, "booster");
    ExpectNear(copy.people, offline.people, "computer hider", 0.25f);
    EXPECT_EQ(copy.boosterKinds, offline.boosterKinds);
    ExpectNear({copy.player}, {offline.player}, "player", 0.25f);
    EXPECT_EQ(copy.keyGoal, offline.keyGoal);
    EXPECT_EQ(copy.hiders, offline.hiders);
    EXPECT_TRUE(copy.monster && offline.monster);
    EXPECT_EQ(offline.keys.size(), 3u);
    EXPECT_EQ(copy.hiders, spec.peopleCount);

    // The offline player wears the saved hat; the copy's keeps its template's, and no hider was
    // even looked at for an outfit.
    EXPECT_EQ(offline.shownHat, 2);
    EXPECT_EQ(copy.shownHat, 0);
    EXPECT_FALSE(log.Contains("has no outfit to dress"));
    EXPECT_FALSE(log.Contains("CustomSkinActivator"));
}

TEST_F(OnlineMapBuild, TheCopyRefereesAsMapDoesAndItsReferenceGoesWithIt) {
    BuildLevel(spec);
    engine::Destroy(gameplay);
    Step();
    OnlineMap& online = PlaceOnlineMap();
    BuildWith(online);
    while (online.KeyCounter()->Count() < online.KeyCounter()->MaxCount())
        online.KeyCounter()->AddCounter(true);
    Step();
    EXPECT_TRUE(online.IsMatchOver());
    ASSERT_TRUE(canvas_);
    EXPECT_TRUE(canvas_->GameOver()->IsShown());
    EXPECT_EQ(Reported(), (std::vector<std::string>{"nibbet_win"}));

    engine::Destroy(&online.GetEntity());
    Step();
    EXPECT_EQ(OnlineMap::Instance(), nullptr);
}

}  // namespace
