// Emotes between whole games, each in its own language: in the room on the slots and in the match on
// the avatars, one bubble over the sender and one feed line on every game, sent with the mouse, the
// keyboard and the gamepad; what other peers must not make of them (a forged sender, a value that is
// no emote), a caught avatar's emote, the feed's bound, the panel's contexts and the monster's hidden
// panel, and a dance that ends at the first move.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/localization/Translations.h"
#include "content/online/AvatarMatch.h"
#include "content/scenes/SceneNames.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/input/InputDevices.h"
#include "game/core/EmotionList.h"
#include "game/core/SceneLoader.h"
#include "game/core/Scenes.h"
#include "game/localization/LocalizationService.h"
#include "game/online/EmotionAnimation.h"
#include "game/online/EmotionButton.h"
#include "game/online/EmotionListener.h"
#include "game/online/EmotionRoomListener.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/MessageViewer.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnLineGamePlayManager.h"
#include "game/online/OnlineGameOverView.h"
#include "game/online/OnlineGameplayHUDView.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlinePauseView.h"
#include "game/online/OnlineRoomManager.h"
#include "game/online/RoomPlayerPoint.h"
#include "game/online/WorldEmotionUI.h"
#include "game/persistence/Progress.h"
#include "support/GameSet.h"

namespace {

using Network::OnlineRoomManager;
using testing_support::GameSet;
using testing_support::OfflineGame;

constexpr Language kLanguagesOfGames[] = {Language::English, Language::Russian, Language::French};

std::string Caption(EmotionType, const char* name, Language language) {
    return Translations::Text(std::string("Emote.") + name, language);
}
std::string FeedText(const char* name, Language language) {
    return Translations::Text(std::string("Emote.") + name + ".Feed", language);
}

// A feed line without its time: "HH:mm:ss" and the rest.
std::string WithoutTime(const std::string& line) {
    EXPECT_GE(line.size(), 9u) << line;
    if (line.size() < 9) return line;
    for (std::size_t c : {0u, 1u, 3u, 4u, 6u, 7u})
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[c])));
    EXPECT_EQ(line[2], ':');
    EXPECT_EQ(line[5], ':');
    return line.substr(8);
}

EmotionsHUDView& Panel(OfflineGame& game) { return *game.root->OnlineInterfaceManager()->EmotionsHUDView(); }
MessageViewer& Feed(OfflineGame& game) { return *Panel(game).GetEntity().GetComponent<MessageViewer>(); }

// How a game picks an emote: the `shown`-th button its panel shows (from 0).
enum class Device { Mouse, Keyboard, Gamepad };

void Tap(GameSet& set, int i, engine::Key key) {
    engine::Keyboard& keys = engine::InputDevices::Of(*set[i].world).GetKeyboard();
    keys.SetKey(key, true);
    set.Step();
    keys.SetKey(key, false);
    set.Step();
}
void Tap(GameSet& set, int i, engine::GamepadButton button) {
    engine::Gamepad& pad = engine::InputDevices::Of(*set[i].world).GetGamepad();
    pad.SetConnected(true);
    pad.SetButton(button, true);
    set.Step();
    pad.SetButton(button, false);
    set.Step();
}

void Pick(GameSet& set, int i, Device device, int shown) {
    EmotionsHUDView& panel = Panel(set[i]);
    ASSERT_TRUE(panel.IsHudShown());
    ASSERT_FALSE(panel.IsListShown());
    switch (device) {
        case Device::Mouse: {
            set.Press(i, *panel.emotionActivateButton);
            set.Step();  // the list's buttons find their places
            ASSERT_TRUE(panel.IsListShown());
            set.Press(i, *panel.ShownButtons().at(static_cast<std::size_t>(shown))->emotionButton);
            break;
        }
        case Device::Keyboard:
            Tap(set, i, engine::Key::T);
            ASSERT_TRUE(panel.IsListShown());
            Tap(set, i, static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + shown));
            break;
        case Device::Gamepad:
            // Select opens the list with its first emote selected; the stick steps, South presses.
            Tap(set, i, engine::GamepadButton::Select);
            ASSERT_TRUE(panel.IsListShown());
            for (int s = 0; s < shown; ++s) Tap(set, i, engine::GamepadButton::DpadRight);
            Tap(set, i, engine::GamepadButton::South);
            break;
    }
    EXPECT_FALSE(panel.IsListShown());  // choosing closes the list
    EXPECT_TRUE(panel.messageViewerObject->ActiveSelf());
}

struct PickCase {
    int sender;
    Device device;
    int shown;         // the button among those shown
    EmotionType type;  // what that button is
    const char* name;  // its translation keys'
};

// ---------------------------------------------------------------- the room

class RoomEmotes : public ::testing::Test {
protected:
    static std::string Record(const std::string& nickname, Language language) {
        return R"({"globalProgress":{"softCurrency":100,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1,)"
               R"("playerNickName":")" +
               nickname + R"("},"settings":{"language":)" + std::to_string(static_cast<int>(language)) +
               R"(},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})";
    }

    // Before the games enter the lobby (where each loads its emote list).
    virtual void BeforeLobby() {}

    void SetUp() override {
        std::vector<std::string> records;
        for (int i = 0; i < 3; ++i) records.push_back(Record(kNames[i], kLanguagesOfGames[i]));
        set.emplace(records);
        BeforeLobby();
        for (int i = 0; i < 3; ++i) {
            auto in = Set().In(i);
            Set()[i].root->SceneLoader()->LoadScene(Scenes::OnlineLobby);
        }
        ASSERT_TRUE(Set().RunUntil(
            [&] {
                for (int i = 0; i < 3; ++i) {
                    auto in = Set().In(i);
                    if (!Set()[i].root->OnlineInterfaceManager() || !NetworkManager::Instance() ||
                        Set()[i].root->SceneLoader()->IsBusy())
                        return false;
                }
                return true;
            },
            30));
        for (int i = 0; i < 3; ++i) {
            {
                auto in = Set().In(i);
                if (i == 0)
                    NetworkManager::Instance()->CreateRoomFast("Emotes", 5, 90, {}, {}, false);
                else
                    NetworkManager::Instance()->ConnectToSession("Emotes", 5, 90, {}, false);
            }
            ASSERT_TRUE(Set().RunUntil([&] { return EveryoneSeesSlotOf(i); }, 30)) << "game " << i;
        }
    }

    GameSet& Set() { return *set; }
    engine::NetworkRunner* Runner(int i) {
        auto in = Set().In(i);
        return NetworkManager::Instance() ? NetworkManager::Instance()->Runner() : nullptr;
    }
    engine::PlayerRef Player(int i) { return Runner(i)->LocalPlayer(); }
    OnlineRoomManager* Manager(int i) { return Set()[i].world->FindObjectOfType<OnlineRoomManager>(); }
    bool EveryoneSeesSlotOf(int i) {
        for (int j = 0; j <= i; ++j) {
            OnlineRoomManager* room = Manager(j);
            if (Set()[j].world->ActiveSceneName() != SceneNames::OnlineRoom || !room || !room->IsSpawned())
                return false;
            if (!room->SlotOf(Player(i))) return false;
        }
        return true;
    }
    // Game j's bubble over game i's slot.
    WorldEmotionUI& Bubble(int j, int i) { return *Manager(j)->SlotOf(Player(i))->emotionRoom->emotionUI; }
    int BubblesShown(int j) {
        int shown = 0;
        for (int i = 0; i < 3; ++i) shown += Bubble(j, i).IsShown();
        return shown;
    }

    static constexpr const char* kNames[] = {"Ann", "Boris", "Chloé"};
    static constexpr const char* kDances[] = {"DanceHop", nullptr, "DanceBounce"};
    std::optional<GameSet> set;
};

TEST_F(RoomEmotes, EachGamesEmoteShowsOneBubbleOverItsSlotAndOneFeedLineInEveryGamesLanguage) {
    // The room's context: its own emotes and those of both places, never the match's.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        for (EmotionButton* button : Panel(Set()[i]).ShownButtons()) {
            const EmotionData* data = Set()[i].root->EmotionList()->GetEmotion(button->emotionType);
            ASSERT_NE(data, nullptr);
            EXPECT_NE(data->contextType, MessageContextType::Game);
        }
        EXPECT_EQ(Panel(Set()[i]).ShownButtons().size(), 16u);  // 19 less the match's three
        // Captions in the game's own language.
        EXPECT_EQ(Panel(Set()[i]).ShownButtons()[0]->titleText->Text(),
                  Caption(EmotionType::Hello, "Hello", kLanguagesOfGames[i]));
    }

    // Each game's own dance: the first, none of the list's (a damaged record), the second.
    const int danceNumbers[] = {0, 7, 1};
    for (int i = 0; i < 3; ++i) Set()[i].root->Progress().globalProgress.danceNumber = danceNumbers[i];
    const PickCase cases[] = {
        {0, Device::Mouse, 2, EmotionType::AreYouReady, "AreYouReady"},
        {1, Device::Keyboard, 1, EmotionType::HowAreYou, "HowAreYou"},
        {2, Device::Gamepad, 0, EmotionType::Hello, "Hello"},
        {1, Device::Mouse, 5, EmotionType::Dance, "Dance"},
    };
    std::vector<std::size_t> lines(3, 0);
    for (const PickCase& c : cases) {
        SCOPED_TRACE(std::string("game ") + std::to_string(c.sender) + " sends " + c.name);
        ASSERT_EQ(Panel(Set()[c.sender]).ShownButtons().at(static_cast<std::size_t>(c.shown))->emotionType,
                  c.type);
        Pick(Set(), c.sender, c.device, c.shown);
        Set().RunUntil([] { return false; }, 0.3);
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE("seen by game " + std::to_string(j));
            const Language language = kLanguagesOfGames[j];
            EXPECT_TRUE(Bubble(j, c.sender).IsShown());
            EXPECT_EQ(BubblesShown(j), 1);
            EXPECT_EQ(Bubble(j, c.sender).emotionText->Text(), Caption(c.type, c.name, language));
            const auto& feed = Feed(Set()[j]).Lines();
            ASSERT_EQ(feed.size(), ++lines[static_cast<std::size_t>(j)]);
            EXPECT_EQ(WithoutTime(feed.back()),
                      std::string(" ") + kNames[c.sender] + ": " + FeedText(c.name, language));
            EXPECT_EQ(Feed(Set()[j]).messageText->Text().substr(0, 2), feed.front().substr(0, 2));
        }
        // A dance plays on the sender's slot on every game, the dance of that game's own choice;
        // a choice the list has no dance for plays none.
        if (c.type == EmotionType::Dance)
            for (int j = 0; j < 3; ++j) {
                SCOPED_TRACE("dance seen by game " + std::to_string(j));
                const auto& animator =
                    *Manager(j)->SlotOf(Player(c.sender))->emotionRoom->emotionAnimation->anim;
                EXPECT_EQ(animator.GetBool("Emotion"), kDances[j] != nullptr);
                if (kDances[j]) {
                    EXPECT_EQ(animator.CurrentClip()->Name(), kDances[j]);
                }
            }
        // The bubble goes after its time; the next case starts with none.
        Set().RunUntil([] { return false; }, 3.0);
        for (int j = 0; j < 3; ++j) EXPECT_EQ(BubblesShown(j), 0);
    }

    // Game 2 switches to Spanish: its captions stay those of the hub's start, while the next bubble
    // and feed line read Spanish.
    {
        auto in = Set().In(2);
        Set()[2].root->LocalizationService()->Change(Language::Spanish);
    }
    {
        auto in = Set().In(0);
        Manager(0)->Emotion(static_cast<int>(EmotionType::Cool));
    }
    Set().RunUntil([] { return false; }, 0.3);
    EXPECT_EQ(Panel(Set()[2]).ShownButtons()[0]->titleText->Text(),
              Caption(EmotionType::Hello, "Hello", Language::French));
    EXPECT_EQ(Bubble(2, 0).emotionText->Text(), Caption(EmotionType::Cool, "Cool", Language::Spanish));
    EXPECT_EQ(WithoutTime(Feed(Set()[2]).Lines().back()),
              std::string(" Ann: ") + FeedText("Cool", Language::Spanish));
}

TEST_F(RoomEmotes, TheFeedKeepsItsNewestLinesAndALeaversBubbleGoesWithItsSlot) {
    const std::size_t bound = MessageViewer::kMaxLines;
    // Emotes in quick succession: the bubble shows the newest for its full time from the newest.
    const struct {
        EmotionType type;
        const char* name;
    } sent[] = {{EmotionType::Hello, "Hello"}, {EmotionType::Cool, "Cool"}};
    const std::size_t count = bound + 3;
    for (std::size_t n = 0; n < count; ++n) {
        auto in = Set().In(1);
        Manager(1)->Emotion(static_cast<int>(sent[n % 2].type));
        Set().Step();
    }
    Set().RunUntil([] { return false; }, 0.3);
    const auto& first = sent[(count - bound) % 2];
    const auto& last = sent[(count - 1) % 2];
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE("game " + std::to_string(j));
        const Language language = kLanguagesOfGames[j];
        const auto& feed = Feed(Set()[j]).Lines();
        ASSERT_EQ(feed.size(), bound);
        EXPECT_EQ(WithoutTime(feed.front()), std::string(" Boris: ") + FeedText(first.name, language));
        EXPECT_EQ(WithoutTime(feed.back()), std::string(" Boris: ") + FeedText(last.name, language));
        EXPECT_EQ(Bubble(j, 1).emotionText->Text(), Caption(last.type, last.name, language));
    }
    Set().RunUntil([] { return false; }, 2.5);
    EXPECT_TRUE(Bubble(0, 1).IsShown());  // 2.8 s after the newest: still up

    // Game 1 leaves with its bubble up: the bubble goes with its slot on the others.
    {
        auto in = Set().In(1);
        Manager(1)->Emotion(static_cast<int>(EmotionType::Nice));
    }
    Set().RunUntil(
        [&] {
            return Bubble(0, 1).emotionText->Text() == Caption(EmotionType::Nice, "Nice", Language::English);
        },
        1.0);
    ASSERT_TRUE(Bubble(0, 1).IsShown());
    WorldEmotionUI& leaversBubble = Bubble(0, 1);
    {
        auto in = Set().In(1);
        Runner(1)->Shutdown().Forget();
    }
    ASSERT_TRUE(Set().RunUntil([&] { return Runner(0)->ActivePlayers().size() == 2; }, 5));
    Set().Step();
    EXPECT_FALSE(leaversBubble.IsShown());
    // The leaver's feed went with its runner; the others keep theirs.
    EXPECT_TRUE(Feed(Set()[1]).Lines().empty());
    EXPECT_EQ(Feed(Set()[0]).Lines().size(), bound);
}

// A designer's list with faults: Hello twice (the first wins), Cool in English only, and no
// Clapping at all.
class RoomEmotesOfAFaultyList : public RoomEmotes {
protected:
    void BeforeLobby() override {
        std::shared_ptr<const engine::AudioClip> chime =
            engine::AudioClip::FromFloat("Chime", 1, 22050, std::vector<float>(11025, 0.1f));
        for (int i = 0; i < 3; ++i) {
            auto in = Set().In(i);
            engine::Assets::Database().Register<EmotionList>("EmotionList", [chime] {
                auto list = std::make_shared<EmotionList>();
                list->emotions = {
                    {EmotionType::Hello,
                     nullptr,
                     chime,
                     MessageContextType::Room,
                     {{Language::English, "Hello!", "Hello", "Hi"},
                      {Language::French, "Salut !", "Salut", "Coucou"}},
                     nullptr},
                    {EmotionType::Hello,
                     nullptr,
                     chime,
                     MessageContextType::Game,
                     {{Language::English, "Hello twice", "Hello2", "Hi2"}},
                     nullptr},
                    {EmotionType::Cool,
                     nullptr,
                     chime,
                     MessageContextType::Both,
                     {{Language::English, "Cool!", "Cool", "B)"}},
                     nullptr},
                };
                return list;
            });
        }
    }
    int Voices(int i) { return engine::AudioSystem::Of(*Set()[i].world).VoiceCount(); }
};

TEST_F(RoomEmotesOfAFaultyList,
       TheFirstOfATypeWinsAMissingLanguageReadsEnglishAndAnUnlistedEmoteOnlyItsLine) {
    const char* helloCaptions[] = {"Hello", "Hello", "Salut"};  // Russian falls back to English
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        const std::vector<EmotionButton*> shown = Panel(Set()[i]).ShownButtons();
        ASSERT_EQ(shown.size(), 2u);  // one button for Hello
        EXPECT_EQ(shown[0]->titleText->Text(), helloCaptions[i]);
        EXPECT_EQ(shown[1]->titleText->Text(), "Cool");
    }
    const struct {
        EmotionType type;
        bool listed;
        const char* line;   // after the sender's name, in every game's language
        const char* title;  // likewise
    } cases[] = {
        {EmotionType::Cool, true, "Cool!", "B)"},
        {EmotionType::Clapping, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        std::vector<int> voices;
        for (int j = 0; j < 3; ++j) voices.push_back(Voices(j));
        {
            auto in = Set().In(0);
            Manager(0)->Emotion(static_cast<int>(c.type));
        }
        Set().RunUntil([] { return false; }, 0.1);
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE("seen by game " + std::to_string(j));
            EXPECT_EQ(WithoutTime(Feed(Set()[j]).Lines().back()), std::string(" Ann: ") + c.line);
            EXPECT_EQ(Bubble(j, 0).IsShown(), c.listed);
            if (c.listed) {
                EXPECT_EQ(Bubble(j, 0).emotionText->Text(), c.title);
            }
            EXPECT_EQ(Voices(j), voices[static_cast<std::size_t>(j)] + (c.listed ? 1 : 0));
        }
        Set().RunUntil([] { return false; }, 3.0);
    }
}

// ---------------------------------------------------------------- the match

// Three games in a match of the avatar tests' scene, game 0 the monster, each game in its language.
class MatchEmotes : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            auto in = m.set.In(i);
            m.set[i].root->LocalizationService()->Change(kLanguagesOfGames[i]);
        }
        ASSERT_TRUE(m.Start()) << m.failure;
    }
    EmotionListener& Listener(int j, int i) {
        return *m.Avatar(j, i)->GetEntity().GetComponent<EmotionListener>();
    }
    // Game j's bubble over game i's avatar, or null once it has gone.
    WorldEmotionUI* Bubble(int j, int i) { return Listener(j, i).emotionUI.Get(); }
    int BubblesShown(int j) {
        int shown = 0;
        for (int i = 0; i < 3; ++i) shown += Bubble(j, i) && Bubble(j, i)->IsShown();
        return shown;
    }
    engine::Animator& AnimatorOf(int j, int i) {
        return *m.Avatar(j, i)->GetEntity().GetComponent<engine::Animator>();
    }
    void Wait(double seconds) { m.Run(seconds); }

    static constexpr const char* kNames[] = {"Ann", "Boris", "Chloé"};
    avatar_test::AvatarMatch m{{kNames[0], kNames[1], kNames[2]}};
};

TEST_F(MatchEmotes, AHidersEmoteShowsOneBubbleOverItsAvatarAndOneFeedLineInEveryGamesLanguage) {
    // The monster has no panel; the hiders' offer the match's emotes and those of both places.
    EXPECT_FALSE(Panel(m.set[0]).IsHudShown());
    EXPECT_TRUE(Panel(m.set[0]).isMonster);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        EmotionsHUDView& panel = Panel(m.set[i]);
        EXPECT_TRUE(panel.IsHudShown());
        EXPECT_FALSE(panel.isMonster);
        for (const auto& ref : panel.emotions) {
            const EmotionData* data = m.set[i].root->EmotionList()->GetEmotion(ref->emotionType);
            EXPECT_EQ(ref->GetEntity().ActiveSelf(), data->contextType != MessageContextType::Room)
                << static_cast<int>(ref->emotionType);
        }
        EXPECT_EQ(panel.ShownButtons().size(), 14u);  // 19 less the room's five
    }
    // The monster's keys do nothing with its panel hidden.
    Tap(m.set, 0, engine::Key::T);
    EXPECT_FALSE(Panel(m.set[0]).IsListShown());

    const PickCase cases[] = {
        {1, Device::Keyboard, 0, EmotionType::MonsterHere, "MonsterHere"},
        {2, Device::Mouse, 2, EmotionType::GoGoGo, "GoGoGo"},
        {2, Device::Gamepad, 1, EmotionType::NiceJob, "NiceJob"},
    };
    std::vector<std::size_t> lines(3, 0);
    for (const PickCase& c : cases) {
        SCOPED_TRACE(std::string("game ") + std::to_string(c.sender) + " sends " + c.name);
        ASSERT_EQ(Panel(m.set[c.sender]).ShownButtons().at(static_cast<std::size_t>(c.shown))->emotionType,
                  c.type);
        Pick(m.set, c.sender, c.device, c.shown);
        Wait(0.3);
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE("seen by game " + std::to_string(j));
            const Language language = kLanguagesOfGames[j];
            ASSERT_NE(Bubble(j, c.sender), nullptr);
            EXPECT_TRUE(Bubble(j, c.sender)->IsShown());
            EXPECT_EQ(BubblesShown(j), 1);
            EXPECT_EQ(Bubble(j, c.sender)->emotionText->Text(), Caption(c.type, c.name, language));
            const auto& feed = Feed(m.set[j]).Lines();
            ASSERT_EQ(feed.size(), ++lines[static_cast<std::size_t>(j)]);
            EXPECT_EQ(WithoutTime(feed.back()),
                      std::string(" ") + kNames[c.sender] + ": " + FeedText(c.name, language));
        }
        Wait(3.0);
        for (int j = 0; j < 3; ++j) EXPECT_EQ(BubblesShown(j), 0);
    }
    // In the match the list freed the locked cursor while open and locked it again after the pick.
    {
        auto in = m.set.In(2);
        EXPECT_TRUE(engine::Application::Services().IsCursorLocked());
    }
    // The pause swaps the panel out and the way back brings it back, but never the monster's.
    for (int i : {0, 1}) {
        OnlineInterfaceManager* hub = m.set[i].root->OnlineInterfaceManager();
        hub->OnlineGameplayHUDView()->ShowGamePlayHud();
        m.set.Press(i, *hub->OnlineGameplayHUDView()->pauseButton);
        ASSERT_TRUE(hub->OnlinePauseView()->IsShown()) << "game " << i;
        EXPECT_FALSE(Panel(m.set[i]).IsHudShown()) << "game " << i;
        m.set.Press(i, *hub->OnlinePauseView()->continueButton);
        EXPECT_FALSE(hub->OnlinePauseView()->IsShown()) << "game " << i;
        EXPECT_EQ(Panel(m.set[i]).IsHudShown(), i != 0) << "game " << i;
    }
    // A sender's name comes from its avatar; a player without one gets a name all the same.
    auto in = m.set.In(1);
    EXPECT_EQ(EmotionListener::SenderName(m.Player(2)), kNames[2]);
    EXPECT_EQ(EmotionListener::SenderName(engine::PlayerRef::FromId(99)), "Player99");
}

TEST_F(MatchEmotes, ADanceEndsAtTheSendersFirstMoveAndOtherGamesSeeThePlaceholder) {
    ASSERT_EQ(Panel(m.set[1]).ShownButtons().at(3)->emotionType, EmotionType::Dance);
    Pick(m.set, 1, Device::Keyboard, 3);
    Wait(0.3);
    // The sender plays its chosen dance; the others see the animator's placeholder, copied.
    EXPECT_TRUE(AnimatorOf(1, 1).GetBool("Emotion"));
    EXPECT_EQ(AnimatorOf(1, 1).CurrentClip()->Name(), "DanceHop");
    for (int j : {0, 2}) {
        EXPECT_TRUE(AnimatorOf(j, 1).GetBool("Emotion")) << "game " << j;
        EXPECT_EQ(AnimatorOf(j, 1).CurrentClip()->Name(), "Dance01") << "game " << j;
    }
    // Standing still, it goes on past any bubble.
    Wait(4.0);
    EXPECT_TRUE(AnimatorOf(1, 1).GetBool("Emotion"));
    // The first move ends it, on every game.
    m.Input(1).MoveInput = {0.0f, 1.0f};
    Wait(0.3);
    for (int j = 0; j < 3; ++j) EXPECT_FALSE(AnimatorOf(j, 1).GetBool("Emotion")) << "game " << j;
    EXPECT_FALSE(AnimatorOf(1, 1).IsInState("Emotion"));
}

TEST_F(MatchEmotes, AForgedSenderAndAValueThatIsNoEmoteAreRefusedAndACaughtAvatarShowsNoBubble) {
    struct Case {
        const char* what;
        int from;   // the game that sends
        int on;     // the avatar the call is made on
        int names;  // the player the call names
        int type;
        bool line;  // a feed line, under the true sender
    } cases[] = {
        {"a call on another's avatar in its name", 2, 1, 1, static_cast<int>(EmotionType::Cool), true},
        {"its own avatar, another's name", 2, 2, 1, static_cast<int>(EmotionType::Nice), true},
        {"no emote", 2, 2, 2, 0, false},
        {"past the last emote", 2, 2, 2, 20, false},
        {"a negative one", 2, 2, 2, -5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::size_t> before;
        for (int j = 0; j < 3; ++j) before.push_back(Feed(m.set[j]).Lines().size());
        {
            auto in = m.set.In(c.from);
            EXPECT_TRUE(Listener(c.from, c.on).RpcEmotion(c.type, m.Player(c.names)));
        }
        Wait(0.3);
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE("seen by game " + std::to_string(j));
            const auto& feed = Feed(m.set[j]).Lines();
            ASSERT_EQ(feed.size(), before[static_cast<std::size_t>(j)] + (c.line ? 1 : 0));
            // Never over the avatar of the player it names, never under that player's name.
            EXPECT_EQ(BubblesShown(j), c.line && c.on == c.from ? 1 : 0);
            if (c.line) {
                EXPECT_EQ(WithoutTime(feed.back()).substr(0, 8), " Chloé:");
            }
        }
        Wait(3.0);
    }

    // Game 1 is caught: its bubble goes on every game, and a late emote of its own shows none.
    {
        auto in = m.set.In(0);  // the monster's game reports it
        ASSERT_TRUE(m.Die(0, 1)->RPC_PlayerDie(m.Player(1)));
    }
    Wait(0.3);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Bubble(j, 1), nullptr) << "game " << j;
    {
        auto in = m.set.In(1);
        Listener(1, 1).Emotion(static_cast<int>(EmotionType::Dance));
    }
    Wait(0.3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(BubblesShown(j), 0) << "game " << j;
        EXPECT_EQ(WithoutTime(Feed(m.set[j]).Lines().back()),
                  std::string(" Boris: ") + FeedText("Dance", kLanguagesOfGames[j]));
    }
    EXPECT_FALSE(AnimatorOf(1, 1).GetBool("Emotion"));  // a caught avatar does not dance
}

// Two matches of the game's own match scene on one hub: each match's bubbles are its avatars', the
// feed starts empty after each way back to the lobby (each time through that lobby's new session
// service), the monster's panel is hidden and a hider's emote shows once on both games.
TEST(MatchEmotesTwice, ASecondMatchShowsItsEmotesOnceWithTheFirstMatchsBubblesAndLinesGone) {
    avatar_test::AvatarMatch m({"Ann", "Boris"}, {}, true);
    m.roundTime = 5;
    for (int i = 0; i < 2; ++i) {
        auto in = m.set.In(i);
        m.set[i].root->LocalizationService()->Change(kLanguagesOfGames[i]);
    }
    auto rules = [&](int i) -> Network::OnLineGamePlayManager* {
        for (auto* r : m.set[i].world->FindObjectsOfType<Network::OnLineGamePlayManager>())
            if (r->IsSpawned()) return r;
        return nullptr;
    };
    for (int match = 0; match < 2; ++match) {
        SCOPED_TRACE("match " + std::to_string(match));
        ASSERT_TRUE(m.Start()) << m.failure;
        const int hider = Panel(m.set[0]).isMonster ? 1 : 0;
        const int monster = 1 - hider;
        ASSERT_TRUE(Panel(m.set[monster]).isMonster);
        EXPECT_FALSE(Panel(m.set[monster]).IsHudShown());
        EXPECT_TRUE(Panel(m.set[hider]).IsHudShown());
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(m.set[j].world->FindObjectsOfType<WorldEmotionUI>().size(), 2u) << "game " << j;
            EXPECT_TRUE(Feed(m.set[j]).Lines().empty()) << "game " << j;
        }

        Pick(m.set, hider, Device::Keyboard, 2);  // GoGoGo
        m.Run(0.3);
        for (int j = 0; j < 2; ++j) {
            SCOPED_TRACE("seen by game " + std::to_string(j));
            int shown = 0;
            for (WorldEmotionUI* bubble : m.set[j].world->FindObjectsOfType<WorldEmotionUI>())
                shown += bubble->IsShown();
            EXPECT_EQ(shown, 1);
            ASSERT_EQ(Feed(m.set[j]).Lines().size(), 1u);
            EXPECT_EQ(WithoutTime(Feed(m.set[j]).Lines().back()),
                      std::string(" ") + (hider == 0 ? "Ann" : "Boris") + ": " +
                          FeedText("GoGoGo", kLanguagesOfGames[j]));
        }

        // The round runs out; the result hides the panel; the menu button leads back to the lobby.
        ASSERT_TRUE(
            m.RunUntil([&] { return rules(0) && rules(0)->EndShown() && rules(1) && rules(1)->EndShown(); },
                       m.roundTime + 15.0));
        for (int j = 0; j < 2; ++j) EXPECT_FALSE(Panel(m.set[j]).IsHudShown()) << "game " << j;
        auto result = [&](int j) { return m.set[j].root->OnlineInterfaceManager()->OnlineGameOverView(); };
        ASSERT_TRUE(m.RunUntil([&] { return result(0)->IsShown() && result(1)->IsShown(); }, 5.0));
        ASSERT_TRUE(m.RunUntil(
            [&] { return result(0)->_menu->Interactable() && result(1)->_menu->Interactable(); }, 12.0));
        for (int j = 0; j < 2; ++j) m.set.Press(j, *result(j)->_menu);
        ASSERT_TRUE(m.RunUntil(
            [&] {
                for (int j = 0; j < 2; ++j)
                    if (m.set[j].world->ActiveSceneName() != SceneName(Scenes::OnlineLobby)) return false;
                return true;
            },
            20.0));
        for (int j = 0; j < 2; ++j) {
            EXPECT_TRUE(Feed(m.set[j]).Lines().empty()) << "game " << j;  // cleared with the runner
            EXPECT_TRUE(m.set[j].world->FindObjectsOfType<WorldEmotionUI>().empty()) << "game " << j;
        }
    }
}

}  // namespace
