// The room over real sessions, several whole games side by side: slots given to joiners in any
// order, the countdown and the match scene's load on every peer, leaves during the countdown (the
// master client's too), room emotes and blank nicknames, and calls other peers must not make.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "content/scenes/OnlineRoomScene.h"
#include "content/scenes/SceneNames.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/core/SceneLoader.h"
#include "game/online/EmotionRoomListener.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/MessageSender.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlineRoomManager.h"
#include "game/online/RoomPlayerPoint.h"
#include "game/online/RoomView.h"
#include "game/persistence/Progress.h"
#include "support/GameSet.h"

namespace {

using Network::OnlineRoomManager;
using Network::RoomPlayerPoint;
using testing_support::GameSet;

std::string Record(const std::string& nickname) {
    return R"({"globalProgress":{"softCurrency":100,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1,)"
           R"("playerNickName":")" +
           nickname + R"("},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})";
}

// What one peer shows of one slot.
struct SlotSeen {
    bool taken = false;
    engine::PlayerRef player;
    std::string label;
    bool characterShown = false;
    VisualData look;
};

// A few games in the online lobby, one of them hosting a room that the others join.
class Room : public ::testing::Test {
protected:
    static constexpr const char* kRoomName = "Room of the slots";

    void Open(const std::vector<std::string>& nicknames) {
        std::vector<std::string> records;
        for (const auto& n : nicknames) records.push_back(Record(n));
        set.emplace(records);
        for (int i = 0; i < set->Count(); ++i) {
            auto in = Set().In(i);
            Set()[i].root->SceneLoader()->LoadScene(Scenes::OnlineLobby);
        }
        ASSERT_TRUE(Set().RunUntil(
            [&] {
                for (int i = 0; i < Set().Count(); ++i) {
                    auto in = Set().In(i);
                    if (!Set()[i].root->OnlineInterfaceManager() || !NetworkManager::Instance() ||
                        Set()[i].root->SceneLoader()->IsBusy())
                        return false;
                }
                return true;
            },
            30));
    }
    GameSet& Set() { return *set; }

    // Game i's saved outfit: one item of each kind, by the game's number.
    void Dress(int i) {
        SkinProgress& skins = Set()[i].root->Progress().skinProgress;
        skins.EquipSkin(CustomSkinType::Hats, 1 + i);
        skins.EquipSkin(CustomSkinType::Glass, 1 + i % 2);
        skins.nibbetSkin = 1 + i;
    }
    static VisualData LookOf(int i) {
        VisualData v;
        v.hats = static_cast<std::uint32_t>(1 + i);
        v.glass = static_cast<std::uint32_t>(1 + i % 2);
        v.skin = static_cast<std::uint32_t>(1 + i);
        return v;
    }

    void Host(int maxPlayers) {
        Dress(0);
        {
            auto in = Set().In(0);
            NetworkManager::Instance()->CreateRoomFast(kRoomName, maxPlayers, 90, {}, {}, false);
        }
        ASSERT_TRUE(Set().RunUntil([&] { return InRoomWithSlot(0); }, 30));
    }
    // Asks game i to join; the join lands in later steps.
    void AskToJoin(int i) {
        Dress(i);
        auto in = Set().In(i);
        NetworkManager::Instance()->ConnectToSession(kRoomName, 5, 90, {}, false);
    }
    void Join(int i) {
        AskToJoin(i);
        ASSERT_TRUE(Set().RunUntil([&] { return InRoomWithSlot(i); }, 30));
    }

    engine::NetworkRunner* Runner(int i) {
        auto in = Set().In(i);
        NetworkManager* service = NetworkManager::Instance();
        return service ? service->Runner() : nullptr;
    }
    engine::PlayerRef Player(int i) { return Runner(i)->LocalPlayer(); }
    OnlineRoomManager* Manager(int i) { return Set()[i].world->FindObjectOfType<OnlineRoomManager>(); }
    RoomView& View(int i) { return *Set()[i].root->OnlineInterfaceManager()->RoomView(); }
    EmotionsHUDView& Emotes(int i) { return *Set()[i].root->OnlineInterfaceManager()->EmotionsHUDView(); }
    bool InRoom(int i) {
        return Set()[i].world->ActiveSceneName() == SceneNames::OnlineRoom && Manager(i) &&
               Manager(i)->IsSpawned();
    }
    // Game i is in the room, and every peer in the room shows it in a slot.
    bool InRoomWithSlot(int i) {
        if (!InRoom(i)) return false;
        for (int j = 0; j < Set().Count(); ++j)
            if (InRoom(j) && !Manager(j)->SlotOf(Player(i))) return false;
        return true;
    }
    std::vector<SlotSeen> Slots(int i) {
        std::vector<SlotSeen> out;
        for (const auto& ref : Manager(i)->points) {
            const RoomPlayerPoint& p = *ref;
            out.push_back({p.IsTaken(), p.PlayerRef.Get(), p.nicknameView->Text(),
                           p.skinActivator->GetEntity().ActiveInHierarchy(), p.VisualData.Get()});
        }
        return out;
    }
    bool TimerShown(int i) { return View(i).timerObject->ActiveSelf(); }
    bool ForceStartShown(int i) { return View(i).forceStartButton->GetEntity().ActiveSelf(); }

    std::optional<GameSet> set;
};

// The model's item of `kind` that is shown.
int ShownItem(const CustomSkinActivator& skin, CustomSkinType kind) {
    for (const CustomSkin& s : skin._skins) {
        if (s.skinType != kind) continue;
        engine::Transform& parent = s.parent->Transform();
        for (int c = 0; c < parent.ChildCount(); ++c)
            if (parent.GetChild(c)->GetEntity().ActiveSelf()) return c;
    }
    return -1;
}

TEST_F(Room, SequentialJoinersTakeTheSlotsInOrderAndALateJoinerSeesThemDressedAndNamed) {
    Open({"Ann", "Bob", "Cy"});
    Host(5);
    Join(1);
    Join(2);  // the late joiner: slots 1 and 2 were taken before it came

    for (int peer = 0; peer < 3; ++peer) {
        SCOPED_TRACE("peer " + std::to_string(peer));
        const std::vector<SlotSeen> slots = Slots(peer);
        ASSERT_EQ(slots.size(), static_cast<std::size_t>(OnlineRoomScene::kSlotCount));
        const char* names[] = {"Ann", "Bob", "Cy"};
        for (int s = 0; s < OnlineRoomScene::kSlotCount; ++s) {
            SCOPED_TRACE("slot " + std::to_string(s));
            if (s < 3) {
                EXPECT_TRUE(slots[s].taken);
                EXPECT_EQ(slots[s].player, Player(s));
                EXPECT_EQ(slots[s].label, names[s]);
                EXPECT_TRUE(slots[s].characterShown);
                EXPECT_EQ(slots[s].look, LookOf(s));
                const CustomSkinActivator& skin = *Manager(peer)->points[s]->skinActivator;
                EXPECT_EQ(ShownItem(skin, CustomSkinType::Hats), 1 + s);
                EXPECT_EQ(ShownItem(skin, CustomSkinType::Glass), 1 + s % 2);
            } else {
                EXPECT_FALSE(slots[s].taken);
                EXPECT_EQ(slots[s].label, "");
                EXPECT_FALSE(slots[s].characterShown);
            }
        }
    }
    // Only the master client is offered the forced start, once two are in.
    EXPECT_TRUE(ForceStartShown(0));
    EXPECT_FALSE(ForceStartShown(1));
    EXPECT_FALSE(ForceStartShown(2));
}

TEST_F(Room, TwoJoinersInTheSameTickBothKeepASlot) {
    Open({"Ann", "Bob", "Cy"});
    Host(5);
    AskToJoin(1);
    AskToJoin(2);
    // Both choose the first slot they see free, before either claim reaches the master client.
    ASSERT_TRUE(Set().RunUntil([&] { return InRoomWithSlot(1) && InRoomWithSlot(2); }, 30));
    Set().RunUntil([] { return false; }, 0.5);

    for (int peer = 0; peer < 3; ++peer) {
        SCOPED_TRACE("peer " + std::to_string(peer));
        std::vector<std::string> labels;
        for (const SlotSeen& s : Slots(peer)) labels.push_back(s.label);
        EXPECT_EQ(labels[0], "Ann");
        EXPECT_EQ(std::vector<std::string>(labels.begin() + 1, labels.begin() + 3).size(), 2u);
        EXPECT_TRUE((labels[1] == "Bob" && labels[2] == "Cy") || (labels[1] == "Cy" && labels[2] == "Bob"))
            << labels[1] << ", " << labels[2];
        EXPECT_EQ(labels[3], "");
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(Manager(peer)->SlotOf(Player(i)));
    }
}

TEST_F(Room, AFullRoomCountsDownOnEveryPeerAndTheMasterClientLoadsTheMatchSceneForAll) {
    Open({"Ann", "Bob"});
    Host(2);
    AskToJoin(1);  // the second of two: no button is pressed
    ASSERT_TRUE(Set().RunUntil([&] { return InRoom(1) && Manager(0)->IsCountingDown(); }, 30));
    const double start = Set().clock->Now();
    EXPECT_FALSE(ForceStartShown(0));

    // When each peer first shows each digit, and when the match scene is active there.
    struct Seen {
        std::vector<std::pair<std::string, double>> digits;
        double hiddenAt = -1, matchAt = -1;
        bool panelWhileCounting = false;  // the emote panel showed with a digit
    } seen[2];
    ASSERT_TRUE(Set().RunUntil(
        [&] {
            const double t = Set().clock->Now() - start;
            for (int i = 0; i < 2; ++i) {
                Seen& s = seen[i];
                const std::string digit = View(i).timerText->Text();
                if (TimerShown(i) && (s.digits.empty() || s.digits.back().first != digit))
                    s.digits.emplace_back(digit, t);
                if (TimerShown(i) && Emotes(i).IsHudShown()) s.panelWhileCounting = true;
                if (!TimerShown(i) && !s.digits.empty() && s.hiddenAt < 0) s.hiddenAt = t;
                if (Set()[i].world->ActiveSceneName() == SceneNames::OnlineMatch && s.matchAt < 0)
                    s.matchAt = t;
            }
            return seen[0].matchAt >= 0 && seen[1].matchAt >= 0;
        },
        15));

    const double kSlack = 0.15;  // a frame or two, and the trip through the relay
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_EQ(seen[i].digits.size(), 3u);
        const struct {
            const char* digit;
            double at;
        } expected[] = {{"3", 1.5}, {"2", 2.5}, {"1", 3.5}};
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(seen[i].digits[d].first, expected[d].digit);
            EXPECT_NEAR(seen[i].digits[d].second, expected[d].at, kSlack);
        }
        EXPECT_NEAR(seen[i].hiddenAt, 4.5, kSlack);
        EXPECT_GE(seen[i].matchAt, 4.5 - kSlack);
        EXPECT_LT(seen[i].matchAt, 6.0);
        EXPECT_EQ(Runner(i)->CurrentSceneIndex(), 1);
        EXPECT_FALSE(seen[i].panelWhileCounting);  // the countdown hid it
    }
    // Closed and hidden before the load: nobody else walks into the match.
    EXPECT_FALSE(Runner(0)->GetSessionInfo().isOpen);
    EXPECT_FALSE(Runner(0)->GetSessionInfo().isVisible);
}

// A player leaves during a forced countdown: which one, and what the remaining peers then see.
struct LeaveCase {
    const char* name;
    int leaver;
    int newMaster;
};

class RoomLeave : public Room, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(RoomLeave, DuringTheCountdownCancelsItEverywhereAndTheMasterClientCanStartAgain) {
    const LeaveCase c = GetParam();
    Open({"Ann", "Bob", "Cy"});
    Host(5);
    Join(1);
    Join(2);
    ASSERT_TRUE(ForceStartShown(0));
    Set().Press(0, *View(0).forceStartButton);
    EXPECT_FALSE(ForceStartShown(0));
    ASSERT_TRUE(Set().RunUntil([&] { return TimerShown(0) && TimerShown(1) && TimerShown(2); }, 5));
    EXPECT_EQ(View(1).timerText->Text(), "3");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Emotes(i).IsHudShown());

    const engine::PlayerRef leaver = Player(c.leaver);
    engine::NetworkRunner* runner = Runner(c.leaver);
    {
        auto in = Set().In(c.leaver);
        runner->Shutdown().Forget();
    }
    std::vector<int> remaining;
    for (int i = 0; i < 3; ++i)
        if (i != c.leaver) remaining.push_back(i);
    ASSERT_TRUE(Set().RunUntil(
        [&] {
            for (int i : remaining)
                if (Runner(i)->ActivePlayers().size() != 2) return false;
            return true;
        },
        5));
    Set().RunUntil([] { return false; }, 0.3);

    for (int i : remaining) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(TimerShown(i));
        EXPECT_EQ(Manager(i)->SlotOf(leaver), nullptr);
        EXPECT_TRUE(Emotes(i).IsHudShown());  // the emote panel is back
        EXPECT_EQ(ForceStartShown(i), i == c.newMaster);
    }
    EXPECT_TRUE(Runner(c.newMaster)->IsSharedModeMasterClient());
    // Nothing loads from the cancelled countdown.
    Set().RunUntil([] { return false; }, 5);
    for (int i : remaining) EXPECT_EQ(Set()[i].world->ActiveSceneName(), SceneNames::OnlineRoom);

    // The master client starts again, and the match loads for the two who stayed.
    Set().Press(c.newMaster, *View(c.newMaster).forceStartButton);
    ASSERT_TRUE(Set().RunUntil(
        [&] {
            for (int i : remaining)
                if (Set()[i].world->ActiveSceneName() != SceneNames::OnlineMatch) return false;
            return true;
        },
        10));
}

INSTANTIATE_TEST_SUITE_P(Leavers, RoomLeave,
                         ::testing::Values(LeaveCase{"AGuest", 2, 0}, LeaveCase{"TheMasterClient", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Room, AnEmoteIsShownOnItsSendersSlotUnderTheNicknameAsSentAndABadOneIsRefused) {
    Open({"Ann", "   "});  // the guest's nickname is blank
    Host(5);
    Join(1);

    // The blank nickname is shown in the slot as "Player" and four digits, on both peers.
    const std::regex drawn("Player[0-9]{4}");
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(std::regex_match(Manager(i)->SlotOf(Player(1))->nicknameView->Text(), drawn))
            << Manager(i)->SlotOf(Player(1))->nicknameView->Text();

    struct Message {
        engine::PlayerRef from;
        std::string nickname;
        EmotionType type;
    };
    std::vector<Message> feed;
    auto sub = MessageSender::onSendMessageEmotion.Of(*Set()[0].world)
                   .Subscribe([&](engine::PlayerRef p, const std::string& n, EmotionType t) {
                       feed.push_back({p, n, t});
                   });

    const struct {
        const char* what;
        int type;
        bool namesTheHost;  // the call claims to come from the host's player
        std::string nickname;
        bool shown;
    } cases[] = {
        {"the guest's own emote", static_cast<int>(EmotionType::Hello), false, "", true},
        {"one that names another player", static_cast<int>(EmotionType::Cool), true, "", true},
        {"a nickname with a control character", static_cast<int>(EmotionType::Nice), false,
         "Bo\x07"
         "b",
         true},
        {"no emote", 0, false, "", false},
        {"past the last emote", 20, false, "", false},
        {"a negative one", -3, false, "", false},
    };
    const EmotionRoomListener& guestSlot = *Manager(0)->SlotOf(Player(1))->emotionRoom;
    const EmotionRoomListener& hostSlot = *Manager(0)->SlotOf(Player(0))->emotionRoom;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        feed.clear();
        const int before = guestSlot.EmotionCount();
        {
            auto in = Set().In(1);
            if (c.nickname.empty() && !c.namesTheHost && c.shown)
                Manager(1)->Emotion(c.type);  // the game's own way: the stored nickname
            else
                Manager(1)->RPC_ShowEmotion(c.namesTheHost ? Player(0) : Player(1), c.type, c.nickname);
        }
        Set().RunUntil([] { return false; }, 0.3);
        ASSERT_EQ(feed.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(guestSlot.EmotionCount(), before + (c.shown ? 1 : 0));
        EXPECT_EQ(hostSlot.EmotionCount(), 0);
        if (!c.shown) continue;
        EXPECT_EQ(feed[0].from, Player(1));
        EXPECT_EQ(static_cast<int>(feed[0].type), c.type);
        EXPECT_EQ(guestSlot.LastEmotion(), feed[0].type);
        const bool own = c.nickname.empty() && !c.namesTheHost;
        EXPECT_EQ(feed[0].nickname, own ? "   " : c.nickname == "" ? "" : "Bob");
    }
}

TEST_F(Room, CallsOfTheMasterClientAndASecondSlotClaimAreRefusedFromAGuest) {
    Open({"Ann", "Bob"});
    Host(5);
    Join(1);
    ASSERT_TRUE(Emotes(0).IsHudShown());

    {
        auto in = Set().In(1);
        OnlineRoomManager& room = *Manager(1);
        EXPECT_FALSE(room.RPC_ShowTimer(3));
        EXPECT_FALSE(room.RPC_HideEmotions());
        EXPECT_FALSE(room.RPC_HideTimer());
        EXPECT_TRUE(room.RPC_ShowEmotions());  // every peer sends this one
        // A claim of a free slot in the host's name: the claim is the guest's, who holds a slot.
        RoomPlayerPoint& free = *room.points[4];
        EXPECT_TRUE(free.Rpc_SetPlayer(Player(0), "Mallory", VisualData{}));
    }
    Set().RunUntil([] { return false; }, 0.5);

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(TimerShown(i));
        const std::vector<SlotSeen> slots = Slots(i);
        // Each player keeps the one slot of its join, as it was.
        EXPECT_EQ(slots[0].player, Player(0));
        EXPECT_EQ(slots[0].label, "Ann");
        EXPECT_EQ(slots[1].player, Player(1));
        EXPECT_EQ(slots[1].label, "Bob");
        EXPECT_EQ(slots[1].look, LookOf(1));
        EXPECT_FALSE(slots[4].taken);
    }
    EXPECT_TRUE(Emotes(0).IsHudShown());  // not hidden by the guest
}

}  // namespace
