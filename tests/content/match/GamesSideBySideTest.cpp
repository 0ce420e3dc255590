// Three whole games in one process, each from its own saved record to the menu: each keeps its own
// root, progress, language, booster bus and random numbers, and their runners meet in one session
// over the in-process network and the relay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyCounterView.h"
#include "game/level/Map.h"
#include "game/localization/LocalizationService.h"
#include "game/menu/Menu.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/SaveLoad.h"
#include "game/rules/Booster.h"
#include "game/widgets/SettingsView.h"
#include "support/GameSet.h"

using testing_support::GameSet;

namespace {

std::string Record(int money, Language language) {
    return R"({"globalProgress":{"softCurrency":)" + std::to_string(money) +
           R"(,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1},"settings":{"language":)" +
           std::to_string(static_cast<int>(language)) +
           R"(},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})";
}

struct Player {
    int money;
    Language language;
};
const std::vector<Player> kPlayers = {
    {120, Language::English}, {3400, Language::Russian}, {7, Language::French}};

std::vector<std::string> Records() {
    std::vector<std::string> records;
    for (const Player& p : kPlayers) records.push_back(Record(p.money, p.language));
    return records;
}

TEST(GamesSideBySide, EachReachesItsMenuWithItsOwnRootProgressAndLanguage) {
    GameSet set(Records());
    std::vector<EntryPoint*> roots;
    for (int i = 0; i < set.Count(); ++i) {
        auto in = set.In(i);
        ASSERT_EQ(set[i].world->ActiveSceneName(), "Menu") << i;
        EntryPoint* root = EntryPoint::Instance();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(&root->GetWorld(), set[i].world.get()) << i;
        roots.push_back(root);
        EXPECT_EQ(LocalizationService::Shared()->Current(), kPlayers[i].language) << i;
        Menu* menu = set[i].world->FindObjectOfType<Menu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->_currencyCounterView->_text->Text(), DataExtentions::ToCash(kPlayers[i].money)) << i;
    }
    // A press in one game's menu opens its settings and no other's.
    set.Press(1, *set[1].world->FindObjectOfType<Menu>()->_openSettingsButton);
    for (int i = 0; i < set.Count(); ++i)
        EXPECT_EQ(set[i].world->FindObjectOfType<Menu>()->_settings->GetEntity().ActiveSelf(), i == 1) << i;

    // Stepped together, each still saves its own record into its own store.
    set.Step();
    for (int i = 0; i < set.Count(); ++i) {
        auto in = set.In(i);
        EXPECT_EQ(EntryPoint::Instance(), roots[i]);
        roots[i]->SaveLoad().SaveProgress();
        EXPECT_NE(set[i]
                      .store->GetString("Progress", "")
                      .find("\"softCurrency\":" + std::to_string(kPlayers[i].money)),
                  std::string::npos)
            << i;
    }
}

TEST(GamesSideBySide, ABoosterIsHeardInItsOwnGameOnlyAndRandomDrawsStayInTheirGame) {
    GameSet set(Records());
    std::vector<int> heard(set.Count(), 0);
    std::vector<engine::Subscription> listeners;
    for (int i = 0; i < set.Count(); ++i)
        listeners.push_back(
            Booster::onApplyBoost.Of(*set[i].world).Subscribe([&heard, i](float, Booster&) { ++heard[i]; }));

    // Game 0 plays a level as the hider and walks its character onto a booster.
    ASSERT_TRUE(set[0].StartLevel(Scenes::House, GameplayType::Nibbet));
    Booster* booster = nullptr;
    ASSERT_TRUE(set.RunUntil(
        [&] {
            booster = set[0].world->FindObjectOfType<Booster>();
            return booster != nullptr;
        },
        10));
    {
        auto in = set.In(0);
        EXPECT_NE(Map::Instance(), nullptr);
        set[0].PlayerCharacter()->Transform().SetPosition(booster->Transform().Position());
    }
    ASSERT_TRUE(set.RunUntil([&] { return heard[0] > 0; }, 2));
    EXPECT_EQ(heard[1], 0);
    EXPECT_EQ(heard[2], 0);
    for (int i = 1; i < set.Count(); ++i) {
        auto in = set.In(i);
        EXPECT_EQ(Map::Instance(), nullptr) << i;  // the level's map is game 0's alone
    }

    // The same seed in two games gives the same draws, however much a third game draws between.
    std::vector<int> first, second;
    {
        auto in = set.In(1);
        engine::Random::Seed(99);
    }
    {
        auto in = set.In(2);
        engine::Random::Seed(99);
    }
    for (int n = 0; n < 5; ++n) {
        {
            auto in = set.In(1);
            first.push_back(engine::Random::Range(0, 1000000));
        }
        {
            auto in = set.In(0);
            for (int k = 0; k < 10; ++k) engine::Random::Range(0, 1000000);
        }
        set.Step();  // and every game's own frame draws what it draws
        auto in = set.In(2);
        second.push_back(engine::Random::Range(0, 1000000));
    }
    // Game 2's frames draw nothing in the menu, so its draws follow game 1's one for one.
    EXPECT_EQ(first, second);
}

TEST(GamesSideBySide, TheirRunnersJoinOneSessionThroughTheRelayAndSeeEachOther) {
    engine::LinkConditions link;
    link.latency = 0.03;
    link.jitter = 0.01;
    link.loss = 0.1;
    GameSet set(Records(), link);
    std::vector<engine::NetworkRunner*> runners;
    std::vector<engine::Task<engine::StartGameResult>> starts;
    for (int i = 0; i < set.Count(); ++i) {
        runners.push_back(&set.MakeRunner(i));
        auto in = set.In(i);
        engine::StartGameArgs args;
        args.sessionName = "Side by side";
        starts.push_back(runners.back()->StartGame(args));
    }
    ASSERT_TRUE(set.RunUntil(
        [&] {
            return std::all_of(runners.begin(), runners.end(),
                               [&](engine::NetworkRunner* r) { return r->ActivePlayers().size() == 3; });
        },
        10));
    std::vector<engine::PlayerRef> locals;
    for (int i = 0; i < set.Count(); ++i) {
        ASSERT_TRUE(starts[i].IsCompleted());
        EXPECT_TRUE(starts[i].Result().ok) << i;
        locals.push_back(runners[i]->LocalPlayer());
    }
    for (int i = 0; i < set.Count(); ++i)
        for (engine::PlayerRef p : locals)
            EXPECT_NE(std::find(runners[i]->ActivePlayers().begin(), runners[i]->ActivePlayers().end(), p),
                      runners[i]->ActivePlayers().end())
                << "game " << i << " does not see " << p.ToString();
    EXPECT_EQ(std::count_if(runners.begin(), runners.end(),
                            [](engine::NetworkRunner* r) { return r->IsSharedModeMasterClient(); }),
              1);
    // Every game is still in its menu: the session lives beside the offline game.
    for (int i = 0; i < set.Count(); ++i) EXPECT_EQ(set[i].world->ActiveSceneName(), "Menu");
}

}  // namespace
