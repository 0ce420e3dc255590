// Whole offline matches, headless from start-up to the saved result, on both sides, with seeded
// generators and the player's character driven through the gamepad as a player would drive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/hud/GameOver.h"
#include "game/level/Key.h"
#include "game/monster/EnemyBehavior.h"
#include "game/people/People.h"
#include "game/rules/BaseDie.h"
#include "game/rules/Counter.h"
#include "support/OfflineGame.h"

using testing_support::OfflineGame;

namespace {

nlohmann::json Saved(const OfflineGame& game) {
    return nlohmann::json::parse(game.store->GetString("Progress"))["globalProgress"];
}

EnemyBehavior* AiMonster(const OfflineGame& game) { return game.world->FindObjectOfType<EnemyBehavior>(); }

// Keeps the AI monster out of the match: it spawns in the background, so wait for it first.
void SendMonsterAway(OfflineGame& game) {
    ASSERT_TRUE(game.RunUntil([&] { return AiMonster(game) != nullptr; }, 10));
    AiMonster(game)->GetEntity().SetActive(false);
}

class HiderSide : public ::testing::TestWithParam<Scenes> {};

TEST_P(HiderSide, ThePlayerFindsTheKeysWinsAndClaimsTheMultipliedReward) {
    OfflineGame game;
    ASSERT_TRUE(game.StartLevel(GetParam(), GameplayType::Nibbet));
    SendMonsterAway(game);
    Map& map = *Map::Instance();
    const Counter& keys = *map.KeyCounter();
    EXPECT_EQ(keys.MaxCount(), map.keysesCount);

    // Walk to the nearest key until the counter is full (the computer hiders take some too).
    game.CollectTheKeys();
    ASSERT_EQ(keys.Count(), keys.MaxCount());
    GameOver* screen = game.ResultScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(map.IsMatchOver());
    EXPECT_TRUE(screen->_victoryLabel->ActiveSelf());
    EXPECT_FALSE(screen->_defeatLabel->ActiveSelf());
    EXPECT_EQ(game.world->TimeScale(), 0.0f);
    const int own = keys.MyCount();
    EXPECT_GT(own, 0);
    EXPECT_EQ(screen->Profit(), 15 * own + 10);
    EXPECT_EQ(screen->HardProfit(), 3);

    // The multiplier swings on the paused screen; the claim takes its value at the press.
    game.RunUntil([] { return false; }, 0.7);
    game.services.ads->rewardedScript = {engine::RewardedOutcome::Completed};
    screen->_claim->onClick.Invoke();
    const int claimed = screen->ClaimProfit();
    EXPECT_GE(claimed, screen->Profit());
    EXPECT_EQ(claimed % screen->Profit(), 0);
    ASSERT_TRUE(game.RunUntil([&] { return game.world->ActiveSceneName() == "Menu"; }, 20));

    const auto saved = Saved(game);
    EXPECT_EQ(saved["softCurrency"].get<int>(), 100 + claimed);
    EXPECT_GE(saved["hardCurrency"].get<int>(), 5 + 3);
    EXPECT_EQ(saved["keysCount"].get<int>(), own);
    EXPECT_EQ(saved["victoryCount"].get<int>(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, HiderSide, ::testing::Values(Scenes::House, Scenes::Farm, Scenes::Saloon),
                         [](const auto& info) { return std::string(SceneName(info.param)); });

TEST(HiderSideDefeat, TheMonsterCatchesAPlayerInTheOpenAndTheDefeatShowsAfterItsDelay) {
    OfflineGame game;
    ASSERT_TRUE(game.StartLevel(Scenes::House, GameplayType::Nibbet));
    ASSERT_TRUE(game.RunUntil([&] { return AiMonster(game) != nullptr; }, 10));
    Map& map = *Map::Instance();
    BaseDie* player = map.Players()->back().Get();
    ASSERT_NE(player, nullptr);

    // Walk into the monster's view, a few metres in front of it, and stand there.
    bool caught = false;
    for (int leg = 0; leg < 40 && !caught; ++leg) {
        const engine::Transform& monster = AiMonster(game)->Transform();
        const auto isCaught = [&] { return player->IsDie(); };
        game.WalkTo(monster.Position() + monster.Forward() * 3.0f, 1.0f, 2, isCaught);
        caught = game.RunUntil(isCaught, 1);
    }
    ASSERT_TRUE(caught);
    EXPECT_EQ(game.ResultScreen(), nullptr);  // not before its delay of half a second
    game.RunUntil([] { return false; }, 0.4);
    EXPECT_EQ(game.ResultScreen(), nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return game.ResultScreen() != nullptr; }, 0.2));
    GameOver& screen = *game.ResultScreen();
    EXPECT_TRUE(screen._defeatLabel->ActiveSelf());
    EXPECT_FALSE(screen._victoryProfitLayout->ActiveSelf());
    EXPECT_EQ(screen.HardProfit(), 0);
    const int profit = screen.Profit();

    screen._menu->onClick.Invoke();  // the screen goes with the level
    ASSERT_TRUE(game.RunUntil([&] { return game.world->ActiveSceneName() == "Menu"; }, 20));
    EXPECT_EQ(Saved(game)["softCurrency"].get<int>(), 100 + profit);
    EXPECT_EQ(Saved(game)["victoryCount"].get<int>(), 0);
}

// A click fires on its release: the multiplier must stand still while the claim button is held, or
// the claim pays whatever the swing reached by then instead of what the button showed.
TEST(ResultScreenClaim, PaysTheMultipliedRewardShownWhenThePlayerPressedAndSwingsOnAfterAPressLedOff) {
    OfflineGame game;
    ASSERT_TRUE(game.StartLevel(Scenes::House, GameplayType::Nibbet));
    SendMonsterAway(game);
    Map::Instance()->ShowPlayerWin();
    GameOver* screen = game.ResultScreen();
    ASSERT_NE(screen, nullptr);
    engine::EventSystem& events = *engine::EventSystem::Current();
    const glm::vec2 claim =
        screen->_claim->GetEntity().GetComponent<engine::RectTransform>()->ScreenRect()->Center();
    const engine::Slider& swing = *screen->_multyplySlider->_slider;
    constexpr int kMouse = engine::PointerEventData::kMousePointerId;

    // A press that ends off the button claims nothing, and the swing goes on after it.
    game.RunUntil([] { return false; }, 0.3);
    events.PointerDown(kMouse, claim);
    game.Step();
    const float held = swing.Value();
    game.RunUntil([] { return false; }, 0.3);
    EXPECT_EQ(swing.Value(), held) << "the multiplier swung while the claim button was held";
    events.PointerMove(kMouse, {5, 5});
    events.PointerUp(kMouse, {5, 5});
    game.RunUntil([] { return false; }, 0.3);
    EXPECT_NE(swing.Value(), held);
    EXPECT_EQ(game.services.ads->rewardedShown, 0);

    // Press while the button offers more than the plain reward, hold as a slow click does, release.
    ASSERT_TRUE(game.RunUntil([&] { return screen->ClaimProfit() > screen->Profit(); }, 2));
    events.PointerDown(kMouse, claim);
    game.Step();
    const std::string shown = screen->_claimRewardText->Text();
    const int offered = screen->ClaimProfit();
    const int plain = screen->Profit();  // what the menu button pays
    game.RunUntil([] { return false; }, 0.4);
    game.services.ads->rewardedScript = {engine::RewardedOutcome::Completed};
    events.PointerUp(kMouse, claim);
    EXPECT_EQ(game.services.ads->rewardedShown, 1);
    EXPECT_EQ(screen->_claimRewardText->Text(), shown);
    ASSERT_TRUE(game.RunUntil([&] { return game.world->ActiveSceneName() == "Menu"; }, 20));
    const int paid = Saved(game)["softCurrency"].get<int>() - 100;
    EXPECT_EQ(paid, offered);
    EXPECT_GT(paid, plain) << "the claim paid the plain reward";
}

class MonsterSide : public ::testing::TestWithParam<std::pair<Scenes, MonsterType>> {};

TEST_P(MonsterSide, ThePlayersMonsterCatchesEveryHiderAndWins) {
    OfflineGame game;
    ASSERT_TRUE(game.StartLevel(GetParam().first, GameplayType::Monster, GetParam().second));
    EXPECT_EQ(AiMonster(game), nullptr);  // no AI monster on this side
    Map& map = *Map::Instance();
    const Counter& hiders = *map.PeopleCounter();
    const int total = hiders.Count();
    ASSERT_GT(total, 0);

    for (int leg = 0; leg < 400 && hiders.Count() > 0 && !game.ResultScreen(); ++leg) {
        People* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (People* p : game.world->FindObjectsOfType<People>()) {
            if (p->Die() && p->Die()->IsDie()) continue;
            const float d = OfflineGame::Flat(p->Transform().Position() - game.PlayerPosition());
            if (d < best) best = d, nearest = p;
        }
        if (!nearest) break;
        game.WalkTo(nearest->Transform().Position(), 0.5f, 1.0);  // re-aim every second as it moves
    }
    ASSERT_NE(game.ResultScreen(), nullptr);
    GameOver& screen = *game.ResultScreen();
    EXPECT_TRUE(screen._victoryLabel->ActiveSelf());
    EXPECT_EQ(hiders.Count(), 0);
    EXPECT_EQ(hiders.MyCount(), total);
    EXPECT_EQ(screen.Profit(), 15 * total + 10);

    screen._menu->onClick.Invoke();
    ASSERT_TRUE(game.RunUntil([&] { return game.world->ActiveSceneName() == "Menu"; }, 20));
    EXPECT_EQ(Saved(game)["nibbetsCount"].get<int>(), total);
    EXPECT_EQ(Saved(game)["victoryCount"].get<int>(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, MonsterSide,
                         ::testing::Values(std::pair{Scenes::House, MonsterType::Shark},
                                           std::pair{Scenes::Farm, MonsterType::Frog},
                                           std::pair{Scenes::Saloon, MonsterType::Cat}),
                         [](const auto& info) {
                             return std::string(SceneName(info.param.first)) +
                                    std::string(MonsterTypeName(info.param.second));
                         });

TEST(ComputerHiders, WalkTheirRoutesAndTakeKeysWhileThePlayerWaits) {
    OfflineGame game;
    ASSERT_TRUE(game.StartLevel(Scenes::House, GameplayType::Nibbet));
    SendMonsterAway(game);
    const Counter& keys = *Map::Instance()->KeyCounter();
    ASSERT_TRUE(game.RunUntil([&] { return keys.Count() > 0; }, 120));
    EXPECT_EQ(keys.MyCount(), 0);  // their finds are the match's, not the player's
}

}  // namespace
