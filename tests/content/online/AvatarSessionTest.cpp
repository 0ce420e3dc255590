// The online avatar across peers, in whole games: movement and animation arriving on the others, the
// catch seen once by every peer and a forged one refused, the nickname labels.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "content/online/AvatarMatch.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/online/ByRef.h"
#include "game/online/WorldUI.h"

namespace {

using avatar_test::AvatarMatch;

constexpr int kMonster = 0;  // the master client's player

float Flat(glm::vec3 v) { return std::hypot(v.x, v.z); }

// Points game i's own avatar's stick so that it walks towards `target` (the camera faces +z).
void SteerTowards(AvatarMatch& match, int i, glm::vec3 target) {
    const glm::vec3 to = target - match.Position(i, i);
    match.Input(i).Move_Input(Flat(to) < 1e-3f ? glm::vec2(0) : glm::normalize(glm::vec2(to.x, to.z)));
}

TEST(AvatarSession, AnAvatarWalkedOnOnePeerIsAnimatedOnTheOthersAndStopsThereWhereItStopped) {
    struct Link {
        const char* what;
        engine::LinkConditions conditions;
    };
    const std::vector<Link> links = {
        {"a perfect link", {}},
        {"60 ms, jitter, 5 % loss, reordering", {0.06, 0.02, 0.05, 0.05}},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.what);
        AvatarMatch match({"Ann", "Bob", "Cid"}, link.conditions);
        ASSERT_TRUE(match.Start()) << match.failure;
        const glm::vec3 start = match.Position(1, 1);
        match.Input(1).Move_Input({0, 1});
        match.Run(0.8);
        // Walking, as the others show it.
        for (int i : {0, 2}) {
            EXPECT_GT(match.Avatar(i, 1)->_animator->GetFloat("Speed"), 3.0f) << "game " << i;
            EXPECT_GT(match.Position(i, 1).z, start.z + 1.0f) << "game " << i;
        }
        match.Input(1).Move_Input({0, 0});
        match.Run(1.5);
        const glm::vec3 stopped = match.Position(1, 1);
        EXPECT_GT(stopped.z, start.z + 3.0f);
        for (int i : {0, 2}) {
            EXPECT_LT(glm::length(match.Position(i, 1) - stopped), 0.02f) << "game " << i;
            EXPECT_EQ(match.Avatar(i, 1)->_animator->GetFloat("Speed"), 0.0f) << "game " << i;
            // Only the owner moves it: the copies run no controller of their own.
            EXPECT_FALSE(match.Avatar(i, 1)->Runs());
        }
    }
}

class AvatarCatch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(match.Start()) << match.failure;
        for (int i = 0; i < match.set.Count(); ++i) {
            auto in = match.set.In(i);
            caught.push_back(std::make_shared<std::vector<engine::PlayerRef>>());
            shown.push_back(std::make_shared<std::vector<std::string>>());
            subscriptions.push_back(OnlinePlayerDie::onCatchPlayer->Subscribe(
                [list = caught.back()](engine::PlayerRef p) { list->push_back(p); }));
            subscriptions.push_back(OnlinePlayerDie::onShowCatchedPlayer->Subscribe(
                [list = shown.back()](const std::string& name) { list->push_back(name); }));
        }
    }
    AvatarMatch match{{"Ann", "Bob", "Cid"}};
    std::vector<std::shared_ptr<std::vector<engine::PlayerRef>>> caught;
    std::vector<std::shared_ptr<std::vector<std::string>>> shown;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(AvatarCatch, TheMonsterCatchesAHiderOnceOnEveryPeerAndTheCaughtHiderStops) {
    const bool reached = match.RunUntil(
        [&] {
            SteerTowards(match, kMonster, match.Position(kMonster, 1));
            return match.Die(kMonster, 1)->IsDie();
        },
        10);
    match.Input(kMonster).Move_Input({0, 0});
    ASSERT_TRUE(reached);
    // The monster walks on over the caught hider: more touches, more reports, still one catch.
    match.Input(kMonster).Move_Input({0, 1});
    match.Run(0.4);
    match.Input(kMonster).Move_Input({0, 0});
    match.Run(0.5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(match.Die(i, 1)->IsDie()) << "game " << i;
        EXPECT_FALSE(match.Die(i, 2)->IsDie()) << "game " << i;
        EXPECT_EQ(*caught[static_cast<std::size_t>(i)], std::vector<engine::PlayerRef>{match.Player(1)})
            << "game " << i;
    }
    // Every accepted report names the caught hider on the peers but its own.
    EXPECT_TRUE(shown[1]->empty());
    for (int i : {0, 2}) {
        ASSERT_FALSE(shown[static_cast<std::size_t>(i)]->empty()) << "game " << i;
        for (const std::string& name : *shown[static_cast<std::size_t>(i)]) EXPECT_EQ(name, "Bob");
    }
    EXPECT_EQ(shown[0]->size(), shown[2]->size());
    // Bob's label is gone everywhere; the others' stay.
    for (int i : {0, 2}) {
        EXPECT_FALSE(match.Config(i, 1).nicknameUI) << "game " << i;
        EXPECT_TRUE(match.Config(i, 2 - i).nicknameUI) << "game " << i;  // game 0 sees Cid's, 2 Ann's
    }

    // Caught: it no longer moves.
    const glm::vec3 at = match.Position(1, 1);
    match.Input(1).Move_Input({1, 0});
    match.Run(0.5);
    EXPECT_LT(glm::length(match.Position(1, 1) - at), 1e-3f);
}

TEST_F(AvatarCatch, AReportFromAPeerThatMayNotSendItOrNamingAnotherPlayerIsRefusedEverywhere) {
    struct Forgery {
        const char* what;
        int sender;
        int avatarOf;
        int named;
    };
    const std::vector<Forgery> forgeries = {
        {"another hider reports Bob", 2, 1, 1},
        {"the monster names Cid on Bob's avatar", kMonster, 1, 2},
        {"Bob names Cid on his own avatar", 1, 1, 2},
    };
    for (const Forgery& f : forgeries) {
        {
            auto in = match.set.In(f.sender);
            match.Die(f.sender, f.avatarOf)->RPC_PlayerDie(match.Player(f.named));
        }
        match.Run(0.3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(match.Die(i, 1)->IsDie()) << f.what << ", game " << i;
            EXPECT_FALSE(match.Die(i, 2)->IsDie()) << f.what << ", game " << i;
            EXPECT_TRUE(caught[static_cast<std::size_t>(i)]->empty()) << f.what << ", game " << i;
            EXPECT_TRUE(shown[static_cast<std::size_t>(i)]->empty()) << f.what << ", game " << i;
        }
    }
    // A hider's own report counts (its peer saw the touch).
    {
        auto in = match.set.In(2);
        match.Die(2, 2)->RPC_PlayerDie(match.Player(2));
    }
    match.Run(0.3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(match.Die(i, 2)->IsDie()) << "game " << i;
}

// The floating labels over the other players' avatars.
std::vector<WorldUIText*> Labels(AvatarMatch& match, int i) {
    return match.set[i].world->FindObjectsOfType<WorldUIText>();
}

TEST(AvatarNickname, ABlankNicknameShowsAsPlayerAndFourDigitsAndChangesUpdateTheOneLabelAndTheOutfit) {
    AvatarMatch match({"Ann", "   "});
    ASSERT_TRUE(match.Start()) << match.failure;
    const std::string drawn = match.Config(1, 1).NicknameText();
    EXPECT_TRUE(std::regex_match(drawn, std::regex("Player[1-9][0-9]{3}"))) << drawn;
    EXPECT_EQ(match.Config(0, 1).NicknameText(), drawn);
    {
        auto in = match.set.In(0);
        EXPECT_EQ(ByRef::GetName(match.Player(1)), drawn);
        EXPECT_EQ(ByRef::GetName(match.Player(0)), "Ann");
        EXPECT_EQ(ByRef::GetName(engine::PlayerRef::None()), "");
    }
    // One label on each peer, over the other's avatar, never over its own.
    for (int i = 0; i < 2; ++i) {
        const auto labels = Labels(match, i);
        ASSERT_EQ(labels.size(), 1u) << "game " << i;
        EXPECT_EQ(labels[0]->target.Get(), match.Config(i, 1 - i).uiPoint.Get()) << "game " << i;
        EXPECT_EQ(labels[0]->worldNicknameText->Text(), i == 0 ? drawn : "Ann");
    }

    const VisualData outfit{1, 2, 3, 1, 2, 3};
    {
        auto in = match.set.In(1);
        match.Config(1, 1).Nickname = "Bob";
        match.Config(1, 1).VisualData = outfit;
    }
    match.Run(0.3);
    EXPECT_EQ(match.Config(0, 1).VisualData.Get(), outfit);
    const auto labels = Labels(match, 0);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->worldNicknameText->Text(), "Bob");
    EXPECT_EQ(match.Config(0, 1).nicknameUI.Get(), labels[0]);
}

}  // namespace
