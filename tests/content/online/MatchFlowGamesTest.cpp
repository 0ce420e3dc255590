// Whole games through whole online matches: the lobby, the room, the match scene with its clock,
// rules and statistics, the shared result on every game, each game's reward saved in its own
// record, and back to the lobby for another match on the same hub.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/online/AvatarMatch.h"
#include "content/scenes/SceneNames.h"
#include "game/core/Scenes.h"
#include "game/online/MatchReadyHandler.h"
#include "game/online/OnLineGamePlayManager.h"
#include "game/online/OnlineGameOverView.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlineStatsManager.h"
#include "game/persistence/Progress.h"

namespace {

using avatar_test::AvatarMatch;

struct Saved {
    int soft = 0, hard = 0, victories = 0;
};

Saved SavedOf(testing_support::OfflineGame& game) {
    const auto json = nlohmann::json::parse(game.store->GetString("Progress"));
    const auto& g = json.at("globalProgress");
    return {g.at("softCurrency").get<int>(), g.at("hardCurrency").get<int>(),
            g.at("victoryCount").get<int>()};
}

Network::OnLineGamePlayManager* Rules(AvatarMatch& m, int i) {
    for (auto* r : m.set[i].world->FindObjectsOfType<Network::OnLineGamePlayManager>())
        if (r->IsSpawned()) return r;
    return nullptr;
}

OnlineGameOverView* ResultScreen(AvatarMatch& m, int i) {
    auto in = m.set.In(i);
    OnlineInterfaceManager* hub = m.set[i].root->OnlineInterfaceManager();
    return hub ? hub->OnlineGameOverView() : nullptr;
}

// One match to its end by time; every game leaves through its result's menu button. The index of
// the monster's game.
int PlayToTimeOut(AvatarMatch& m, std::vector<Saved>& before) {
    before.clear();
    for (int i = 0; i < m.set.Count(); ++i) before.push_back(SavedOf(m.set[i]));
    EXPECT_TRUE(m.Start()) << m.failure;
    int monster = -1;
    for (int i = 0; i < m.set.Count(); ++i)
        if (Rules(m, i) && Rules(m, i)->_monster.Get() == m.Player(i)) monster = i;
    EXPECT_GE(monster, 0) << "no game is the monster";
    for (int i = 0; i < m.set.Count(); ++i)
        for (int j = 0; j < m.set.Count(); ++j)
            EXPECT_EQ(Rules(m, i)->_monster.Get(), Rules(m, j)->_monster.Get()) << "two monsters";
    const bool ended = m.RunUntil(
        [&] {
            for (int i = 0; i < m.set.Count(); ++i)
                if (!Rules(m, i) || !Rules(m, i)->EndShown()) return false;
            return true;
        },
        m.roundTime + 10.0);
    EXPECT_TRUE(ended) << "not every game saw the end";
    for (int i = 0; i < m.set.Count(); ++i) {
        const auto& end = Rules(m, i)->LastEnd();
        EXPECT_TRUE(end.isTimeIsOut);
        EXPECT_EQ(end.isVictory, i == monster);
    }
    EXPECT_TRUE(m.RunUntil(
        [&] {
            for (int i = 0; i < m.set.Count(); ++i)
                if (!ResultScreen(m, i) || !ResultScreen(m, i)->IsShown()) return false;
            return true;
        },
        3.0))
        << "a result screen did not open";
    // The menu button is a delayed decline: it answers once it shows.
    EXPECT_TRUE(m.RunUntil(
        [&] {
            for (int i = 0; i < m.set.Count(); ++i)
                if (!ResultScreen(m, i)->_menu->Interactable()) return false;
            return true;
        },
        10.0));
    for (int i = 0; i < m.set.Count(); ++i) m.set.Press(i, *ResultScreen(m, i)->_menu);

    EXPECT_TRUE(m.RunUntil(
        [&] {
            for (int i = 0; i < m.set.Count(); ++i)
                if (m.set[i].world->ActiveSceneName() != SceneName(Scenes::OnlineLobby)) return false;
            return true;
        },
        20.0))
        << "not every game returned to the lobby";
    return monster;
}

TEST(MatchFlowGames, ThreeGamesPlayTwoMatchesToOneSharedResultEachSavingItsOwnReward) {
    AvatarMatch m({"Ann", "Bob", "Cid"}, {}, true);
    m.roundTime = 8;
    OnlineInterfaceManager* hub = nullptr;
    for (int match = 0; match < 2; ++match) {
        std::vector<Saved> before;
        const int monster = PlayToTimeOut(m, before);
        ASSERT_GE(monster, 0);
        for (int i = 0; i < m.set.Count(); ++i) {
            const Saved after = SavedOf(m.set[i]);
            // Nothing caught, no key taken: the plain reward of 10, the victory's 3 flasks.
            EXPECT_EQ(after.soft, before[static_cast<std::size_t>(i)].soft + 10)
                << "game " << i << " match " << match;
            EXPECT_EQ(after.hard, before[static_cast<std::size_t>(i)].hard + (i == monster ? 3 : 0))
                << "game " << i << " match " << match;
            EXPECT_EQ(after.victories,
                      before[static_cast<std::size_t>(i)].victories + (i == monster ? 1 : 0));
        }
        auto in = m.set.In(0);
        if (match == 0) hub = m.set[0].root->OnlineInterfaceManager();
        EXPECT_EQ(m.set[0].root->OnlineInterfaceManager(), hub) << "the second match has another hub";
    }
}

}  // namespace
