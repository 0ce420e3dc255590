// Building a level's match on both sides: keys, computer hiders with their routes, the player's
// hider or monster, the AI monster, flasks, boosters, the views, and the construction's failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/Log.h"
#include "game/currency/CurrencyCounter.h"

using namespace level_test;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// True as soon as one point lies within a hundredth of a unit of p. An empty list gives false, and
// two objects on the same point would both pass.
bool NearAny(const glm::vec3& p, const std::vector<glm::vec3>& points) {
    return std::any_of(points.begin(), points.end(),
                       [&](const glm::vec3& q) { return glm::distance(p, q) < 0.01f; });
}

class MapBuild : public LevelFixture {};

TEST_F(MapBuild, TheHiderSideHasKeysHidersThePlayerLastAnAIMonsterFlasksAndBoosters) {
    // Saved before the level is built, because the flask counter takes its starting amount from
    // it: 5 here, and 5 expected at the end.
    root->Progress().globalProgress.hardCurrency = 5;
    const LevelSpec spec;
    // BuildLevel and not Play: the listeners below need the Map to exist, and must be in place
    // before the first frame starts creating keys.
    BuildLevel(spec);
    std::vector<std::string> created;
    map->OnKeyCreated.Add([&](Key& key) { created.push_back(key.IsFound() ? "found key" : "key"); });
    map->OnPlayerCreated.Add([&](BaseDie& die) {
        // A computer hider would be recorded as "other". The expected list has none, so the event
        // is raised for the player's hider alone.
        created.push_back(dynamic_cast<PlayerDie*>(&die) ? "player" : "other");
        // Checked inside the listener: by the time the event is raised, the player is already in
        // the list, and last.
        EXPECT_EQ(map->Players()->back().Get(), &die);
    });
    RunUntilBuilt();
    Step();
    // The full sequence is compared, so it also proves that the keys come before the player and
    // that none of them starts out found.
    EXPECT_EQ(created, (std::vector<std::string>{"key", "key", "key", "player"}));

    // Keys on distinct key points, the counter and its view.
    const std::vector<Key*> keys = All<Key>();
    ASSERT_EQ(keys.size(), 3u);
    for (Key* key : keys) EXPECT_TRUE(NearAny(key->Transform().Position(), spec.keyPoints));
    EXPECT_EQ(map->KeyCounter()->Count(), 0);
    EXPECT_EQ(map->KeyCounter()->MaxCount(), 3);
    EXPECT_EQ(KeyView(), "0/3");

    // Two computer hiders in spawn order, then the player's hider.
    const std::vector<People*> people = All<People>();
    // A people count of 3 includes the player, which leaves 3 - 1 = 2 computer hiders.
    ASSERT_EQ(people.size(), 2u);
    ASSERT_EQ(map->Players()->size(), 3u);
    EXPECT_EQ(map->Players()->at(0).Get(), people[0]->Die());
    EXPECT_EQ(map->Players()->at(1).Get(), people[1]->Die());
    auto* player = dynamic_cast<PlayerDie*>(map->Players()->at(2).Get());
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->GetEntity().CompareTag(Tags::Player));
    // The player and the computer hiders hold the same counter object, the map's, so their numbers
    // cannot drift apart.
    EXPECT_EQ(player->PlayersCounter(), map->PeopleCounter());
    for (People* p : people) EXPECT_EQ(p->Die()->PlayersCounter(), map->PeopleCounter());
    EXPECT_EQ(map->PeopleCounter()->Count(), 3);
    EXPECT_EQ(PeopleView(), "3/3");
    EXPECT_EQ(All<HUD>().size(), 1u);

    // The AI monster, constructed with the level's data.
    ASSERT_TRUE(enemySpawner->Spawned());
    // Compares the shared pointers, so the monster must hold this very object and not an equal
    // copy.
    EXPECT_EQ(enemySpawner->Spawned()->EnemyData, enemyData);

    // Flasks on flask points; the level's counter starts from the saved amount.
    const std::vector<Flask*> flasks = All<Flask>();
    EXPECT_EQ(flasks.size(), 2u);
    for (Flask* flask : flasks) EXPECT_TRUE(NearAny(flask->Transform().Position(), spec.flaskPoints));
    EXPECT_EQ(map->FlaskCounter()->Currency(), 5);

    // One booster of each configured kind, in the configuration's order, on booster points.
    const std::vector<Booster*> placed = All<Booster>();
    ASSERT_EQ(placed.size(), 3u);
    std::vector<BoostType> kinds;
    for (Booster* b : placed) {
        kinds.push_back(b->boosterType);
        EXPECT_TRUE(NearAny(b->Transform().Position(), spec.boosterPoints));
    }
    // Compared as a sequence, so a change in the placing order or in the fixture's configuration
    // shows up here.
    EXPECT_EQ(kinds, (std::vector<BoostType>{BoostType::Speed, BoostType::Jump, BoostType::Invisible}));
    EXPECT_EQ(Map::Instance(), map);
}

TEST_F(MapBuild, TheMonsterSideHasOneHiderMoreThePlayersMonsterAndNoAIMonsterOrBoosters) {
    // The side and the monster are chosen before Play, as the construction decides from them what
    // to spawn.
    root->GameplayType = GameplayType::Monster;
    root->MonsterType = MonsterType::Shark;
    LevelSpec spec;
    // Moved away from the default {0, 0, 12}, so the position check below proves that the monster
    // starts at this level's spawner.
    spec.enemySpawner = {4, 0, 11};
    Play(spec);
    EXPECT_TRUE(map->IsMonster());
    EXPECT_EQ(All<People>().size(), 3u);
    EXPECT_EQ(map->Players()->size(), 3u);
    // The player is the monster, so the list of hiders must hold no PlayerDie; its size of 3 is
    // made up of computer hiders.
    for (const auto& hider : *map->Players()) EXPECT_EQ(dynamic_cast<PlayerDie*>(hider.Get()), nullptr);
    EXPECT_EQ(PeopleView(), "3/3");
    const std::vector<PlayerMonsterVision*> monsters = All<PlayerMonsterVision>();
    ASSERT_EQ(monsters.size(), 1u);
    // Looser than the 0.01 used for keys and flasks, since this is a moving character and frames
    // have run since it was spawned.
    EXPECT_LT(glm::distance(monsters[0]->Transform().Position(), spec.enemySpawner), 0.1f);
    EXPECT_FALSE(enemySpawner->Spawned());
    EXPECT_TRUE(All<EnemyBehavior>().empty());
    EXPECT_TRUE(All<Booster>().empty());
    EXPECT_EQ(All<Flask>().size(), 2u);
    EXPECT_EQ(All<Key>().size(), 3u);
}

TEST_F(MapBuild, RouteStartsStepByOneOrTwoAndWrapToTheFirstPoint) {
    // Seeded again after SetUp, so the draws do not depend on how many start-up used. The expected
    // steps 2, 2, 1 belong to this seed; an extra draw before the routes during the build can
    // change them.
    engine::Random::Seed(3);
    LevelSpec spec;
    spec.peopleCount = 5;  // four computer hiders and the player
    // Three points give the indices 0 to 2, few enough for four hiders to pass the end.
    spec.keyPoints = {{-10, 0, 10}, {0, 0, 10}, {10, 0, 10}};
    Play(spec);
    std::vector<int> starts;
    // The player's hider is in this list too but has no People component, so five entries yield
    // four starts.
    for (const auto& hider : *map->Players())
        if (auto* people = hider->GetEntity().GetComponent<People>())
            starts.push_back(people->CurrentPoint());
    // 0, then 0 + 2, then 2 + 2 = 4 past the last point wraps to 0, then 0 + 1.
    EXPECT_EQ(starts, (std::vector<int>{0, 2, 0, 1}));
}

TEST_F(MapBuild, OnePersonMakesThePlayerTheOnlyHider) {
    LevelSpec spec;
    // The one person is the player: 1 - 1 = 0 computer hiders, and the view still counts the
    // player.
    spec.peopleCount = 1;
    Play(spec);
    EXPECT_TRUE(All<People>().empty());
    ASSERT_EQ(map->Players()->size(), 1u);
    EXPECT_NE(dynamic_cast<PlayerDie*>(map->Players()->front().Get()), nullptr);
    EXPECT_EQ(PeopleView(), "1/1");
}

// keysesCount against the points: only as many keys as points, the counter still needs them all.
struct KeyCase {
    int keysesCount;
    // The smaller of keysesCount and the fixture's five key points: 7 wanted gives 5 placed.
    int placed;
    const char* view;
};
class KeyCounts : public LevelFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCounts, TheCounterNeedsKeysesCountEvenWithFewerPoints) {
    const KeyCase c = GetParam();
    LevelSpec spec;
    spec.keysesCount = c.keysesCount;
    Play(spec);
    EXPECT_EQ(static_cast<int>(All<Key>().size()), c.placed);
    EXPECT_EQ(map->KeyCounter()->MaxCount(), c.keysesCount);
    EXPECT_EQ(KeyView(), c.view);
    // Finds every placed key and expects no win: 5 of 7 is short of the maximum. In the case of 0
    // the loop adds nothing, and a counter standing at "0/0" must not raise OnMax by itself.
    int maxRaised = 0;
    map->KeyCounter()->OnMax.Add([&] { ++maxRaised; });
    for (int i = 0; i < c.placed; ++i) map->KeyCounter()->AddCounter(true);
    // Gives the match frames in which it could end, so the checks below do not pass just because
    // they came too early.
    Steps(60);
    EXPECT_EQ(maxRaised, 0);
    EXPECT_FALSE(map->IsMatchOver());
    EXPECT_FALSE(Result()._gameOverPanel->ActiveSelf());
}
// Both ends against the default five points: more keys wanted than there are points, and none
// wanted.
INSTANTIATE_TEST_SUITE_P(Map, KeyCounts, ::testing::Values(KeyCase{7, 5, "0/7"}, KeyCase{0, 0, "0/0"}));

// A template that cannot be spawned ends that construction routine there, logged; what was built
// before stays.
struct MissingCase {
    // The key removed from the database, and also the name expected in the logged errors.
    const char* key;
    // How many of each are expected in the scene after the failure.
    int keys, people, players, flasks, boosters;
    // Which task ends with an error. When runFails is set, the test does not look at the other
    // three.
    bool mapFails, flasksFail, boostersFail, runFails;
};
// Googletest finds this by its name and uses it to show the parameter as the key instead of raw
// bytes.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.key; }

class MissingTemplate : public LevelFixture, public ::testing::WithParamInterface<MissingCase> {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which loads the database from this list. The key must
        // be one that AllTemplateKeys returns, because erasing the end iterator is undefined.
        templateKeys.erase(std::find(templateKeys.begin(), templateKeys.end(), GetParam().key));
        LevelFixture::SetUp();
    }
};

TEST_P(MissingTemplate, EndsItsConstructionRoutineThereWithALoggedError) {
    const MissingCase c = GetParam();
    LogCapture log;
    BuildLevel({});
    // A fixed number of frames instead of RunUntilBuilt, which would fail the test on the very
    // fault expected here.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(gameplay->RunTask().IsFaulted(), c.runFails);
    if (!c.runFails) {
        ASSERT_TRUE(gameplay->MapTask().IsCompleted());
        EXPECT_EQ(gameplay->MapTask().IsFaulted(), c.mapFails);
    }
    // The flask and booster tasks are compared just for a map that was built; after an earlier
    // failure they are left alone.
    if (!c.runFails && !c.mapFails) {
        EXPECT_EQ(map->FlasksTask().IsFaulted(), c.flasksFail);
        EXPECT_EQ(map->BoostersTask().IsFaulted(), c.boostersFail);
    }
    EXPECT_EQ(static_cast<int>(All<Key>().size()), c.keys);
    EXPECT_EQ(static_cast<int>(All<People>().size()), c.people);
    EXPECT_EQ(static_cast<int>(All<PlayerDie>().size()), c.players);
    EXPECT_EQ(static_cast<int>(All<Flask>().size()), c.flasks);
    EXPECT_EQ(static_cast<int>(All<Booster>().size()), c.boosters);
    // Two messages are expected: this one names the key that was not found, the next comes from
    // the routine that wanted the template. For GameplayCanvas the second is not asked for.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab with key '" + std::string(c.key) + "' not found."));
    if (!c.runFails) {
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, std::string("the template '") + c.key + "' could not be spawned"));
    }
}
// The counts follow the order of construction. Without "People" the three keys remain but no
// player follows, and no flasks or boosters. Without "Flask" the two hiders, the player and the
// three boosters are still there, because flasks and boosters are built by separate tasks and one
// failing does not stop the other.
INSTANTIATE_TEST_SUITE_P(Map, MissingTemplate,
                         ::testing::Values(MissingCase{"GameplayCanvas", 0, 0, 0, 0, 0, false, false, false,
                                                       true},
                                           MissingCase{"Key", 0, 0, 0, 0, 0, true, false, false, false},
                                           MissingCase{"People", 3, 0, 0, 0, 0, true, false, false, false},
                                           MissingCase{"Flask", 3, 2, 1, 0, 3, false, true, false, false},
                                           MissingCase{"Booster", 3, 2, 1, 2, 0, false, false, true, false}));

TEST_F(MapBuild, TutorialTemplatesArePlacedOnlyWhenTheDatabaseHasThem) {
    // Without them (this database) nothing is spawned and nothing is reported missing.
    LogCapture log;
    Play();
    EXPECT_FALSE(log.Contains(LogLevel::Error, "PathRenderer"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Tutorial"));
    EXPECT_FALSE(gameplay->RunTask().IsFaulted());
}

// Adds the two optional templates to the database. They are empty entities that can be recognised
// by name alone.
class WithTutorial : public LevelFixture {
protected:
    void SetUp() override {
        // Extends the list before the base SetUp loads the database from it. The factories below
        // capture a pointer to a string literal, which stays valid for the whole program.
        templateKeys.push_back("PathRenderer");
        templateKeys.push_back("Tutorial");
        for (const char* key : {"PathRenderer", "Tutorial"})
            engine::Assets::Database().Register<engine::ObjectTemplate>(
                std::string("Templates/") + key,
                [key] { return std::make_shared<engine::ObjectTemplate>(key); });
        LevelFixture::SetUp();
    }
    int Named(const std::string& name) const {
        int n = 0;
        // Adds 1 for each root entity whose name matches. Children are not searched, so this
        // counts objects placed at the top of the scene.
        for (engine::Entity* e : world->ActiveScene().RootEntities()) n += e->Name() == name;
        return n;
    }
};

TEST_F(WithTutorial, AFirstLevelPlacesThePathGuideAndTheTutorialAndALaterOneNeither) {
    Play();
    EXPECT_EQ(Named("PathRenderer"), 1);
    EXPECT_EQ(Named("Tutorial"), 1);
    // Marks the tutorial as done between the two levels of the same running root, which stands for
    // a player who comes back for a later match.
    root->Progress().globalProgress.tutorialStep = GameplayType::Monster;
    root->Progress().globalProgress.tutorialCompleted = true;
    // The first level is cleared and a frame is run before the second is built; otherwise its
    // guide and tutorial would still be counted below.
    for (engine::Entity* e : world->ActiveScene().RootEntities()) engine::Destroy(e);
    Step();
    Play();
    EXPECT_EQ(Named("PathRenderer"), 0);
    EXPECT_EQ(Named("Tutorial"), 0);
}

}  // namespace
