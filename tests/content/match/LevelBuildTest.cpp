// Every level, started from the running game on either side, builds its whole match from the real
// templates: keys on key points, the computer hiders, the player's hider or monster, the AI monster
// (hider side), flasks and boosters, with the level canvas following the counters. Then the
// pick-ups through the templates' own volumes: a key shared by two hiders in one step counts once,
// and only the player takes a flask.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "game/currency/CurrencyCounter.h"
#include "game/hud/CounterView.h"
#include "game/hud/GameplayHUD.h"
#include "game/level/Flask.h"
#include "game/level/Key.h"
#include "game/level/Map.h"
#include "game/monster/EnemyBehavior.h"
#include "game/monster/EnemySpawner.h"
#include "game/monster/PlayerMonsterVision.h"
#include "game/people/People.h"
#include "game/rules/Booster.h"
#include "game/rules/BoostersConfig.h"
#include "game/rules/Counter.h"
#include "game/rules/PlayerDie.h"
#include "support/OfflineGame.h"

namespace {

struct LevelCase {
    Scenes level;
    GameplayType side;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << SceneName(c.level) << (c.side == GameplayType::Monster ? "/Monster" : "/Nibbet");
}

bool OnAPoint(const glm::vec3& at, const PointList& points) {
    return std::any_of(points.begin(), points.end(), [&](const engine::Ref<engine::Entity>& p) {
        return glm::distance(p->Transform().Position(), at) < 0.01f;
    });
}

class LevelBuild : public ::testing::TestWithParam<LevelCase> {
protected:
    testing_support::OfflineGame game;
    Map* map = nullptr;

    void SetUp() override {
        const LevelCase c = GetParam();
        ASSERT_TRUE(game.StartLevel(c.level, c.side,
                                    c.side == GameplayType::Monster ? MonsterType::Frog : MonsterType::None));
        map = Map::Instance();
        const std::size_t boosters = c.side == GameplayType::Monster ? 0 : BoosterKinds();
        ASSERT_TRUE(game.RunUntil(
            [&] {
                return Live<Flask>().size() == static_cast<std::size_t>(map->FlaskCount()) &&
                       Live<Booster>().size() == boosters &&
                       (c.side == GameplayType::Monster || map->EnemySpawner()->Spawned());
            },
            5));
    }
    std::size_t BoosterKinds() const { return game.root->BoosterConfig()->boosters.size(); }
    template <class T>
    std::vector<T*> Live() const {
        return game.world->FindObjectsOfType<T>();
    }
    GameplayHUD& Canvas() const { return *game.world->FindObjectOfType<GameplayHUD>(); }
    int PeopleCount() const { return map->PeopleCounter()->MaxCount(); }
};

TEST_P(LevelBuild, BuildsTheWholeMatchOfItsSide) {
    const bool monsterSide = GetParam().side == GameplayType::Monster;
    // Keys: the match's count (the maps have points to spare), each on a key point.
    ASSERT_GE(map->KeyPoints().size(), 2u * map->KeysCount());
    const std::vector<Key*> keys = Live<Key>();
    EXPECT_EQ(static_cast<int>(keys.size()), map->KeysCount());
    for (Key* key : keys) EXPECT_TRUE(OnAPoint(key->Transform().Position(), map->KeyPoints()));
    EXPECT_EQ(Canvas().KeyCounter()->_keyCounterText->Text(), "0/" + std::to_string(map->KeysCount()));

    // Hiders: on the hider side the player is one of them and the last in the list.
    const int people = PeopleCount();
    EXPECT_EQ(static_cast<int>(Live<People>().size()), monsterSide ? people : people - 1);
    ASSERT_EQ(static_cast<int>(map->Players()->size()), people);
    auto* player = dynamic_cast<PlayerDie*>(map->Players()->back().Get());
    EXPECT_EQ(player != nullptr, !monsterSide);
    EXPECT_EQ(Canvas().PeopleCounter()->_keyCounterText->Text(),
              std::to_string(people) + "/" + std::to_string(people));

    if (monsterSide) {
        ASSERT_EQ(Live<PlayerMonsterVision>().size(), 1u);
        EXPECT_LT(glm::distance(Live<PlayerMonsterVision>()[0]->Transform().Position(),
                                map->EnemySpawner()->Transform().Position()),
                  0.5f);
        EXPECT_TRUE(Live<EnemyBehavior>().empty());
        EXPECT_TRUE(Live<Booster>().empty());
    } else {
        EXPECT_EQ(Live<EnemyBehavior>().size(), 1u);
        EXPECT_TRUE(Live<PlayerMonsterVision>().empty());
        std::vector<BoostType> kinds;
        for (Booster* b : Live<Booster>()) kinds.push_back(b->boosterType);
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<BoostType>{BoostType::Speed, BoostType::Jump, BoostType::Invisible}));
    }
    // Flasks on flask points; the level's flask counter starts from the saved amount.
    for (Flask* flask : Live<Flask>())
        EXPECT_TRUE(OnAPoint(flask->Transform().Position(), map->FlaskPoints()));
    EXPECT_EQ(map->FlaskCounter()->Currency(), 5);
    EXPECT_FALSE(map->IsMatchOver());
}

class HiderPickups : public LevelBuild {};

TEST_P(HiderPickups, AKeyReachedByTwoHidersInOneStepCountsOnceAndOnlyThePlayerTakesAFlask) {
    engine::Entity& player = map->Players()->back()->GetEntity();
    engine::Entity& hider = map->Players()->front()->GetEntity();
    Key* key = Live<Key>().front();
    const glm::vec3 at = key->Transform().Position();
    // Both arrive in the same frame; the hider's agent stands its entity at mid-capsule.
    player.Transform().SetPosition(at);
    hider.Transform().SetPosition(at + glm::vec3(0, 1, 0));
    game.Step();
    game.Step();
    EXPECT_TRUE(key->IsFound());
    EXPECT_EQ(map->KeyCounter()->Count(), 1);
    EXPECT_LE(map->KeyCounter()->MyCount(), 1);

    Flask* flask = Live<Flask>().front();
    hider.Transform().SetPosition(flask->Transform().Position() + glm::vec3(0, 1, 0));
    game.Step();
    game.Step();
    EXPECT_FALSE(flask->IsTaken());
    player.Transform().SetPosition(flask->Transform().Position());
    game.Step();
    game.Step();
    EXPECT_TRUE(flask->IsTaken());
    EXPECT_EQ(map->FlaskCounter()->Currency(), 6);
}

std::string CaseName(const ::testing::TestParamInfo<LevelCase>& info) {
    return std::string(SceneName(info.param.level)) +
           (info.param.side == GameplayType::Monster ? "Monster" : "Nibbet");
}
const LevelCase kHiderSide[] = {{Scenes::House, GameplayType::Nibbet},
                                {Scenes::Farm, GameplayType::Nibbet},
                                {Scenes::Saloon, GameplayType::Nibbet}};
const LevelCase kMonsterSide[] = {{Scenes::House, GameplayType::Monster},
                                  {Scenes::Farm, GameplayType::Monster},
                                  {Scenes::Saloon, GameplayType::Monster}};
INSTANTIATE_TEST_SUITE_P(HiderSide, LevelBuild, ::testing::ValuesIn(kHiderSide), CaseName);
INSTANTIATE_TEST_SUITE_P(MonsterSide, LevelBuild, ::testing::ValuesIn(kMonsterSide), CaseName);
INSTANTIATE_TEST_SUITE_P(HiderSide, HiderPickups, ::testing::ValuesIn(kHiderSide), CaseName);

}  // namespace
