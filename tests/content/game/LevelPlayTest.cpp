// From start-up onto each level, on both sides, with the content's own templates: the match is
// built whole (keys, hiders, the player's character or monster, the AI monster, flasks, boosters,
// the canvas and HUD bound to it), and a few seconds of play run without a fault.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "content/game/LevelTemplates.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/LevelScenes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/hud/CounterView.h"
#include "game/hud/GameOver.h"
#include "game/hud/GameplayHUD.h"
#include "game/hud/HUD.h"
#include "game/input/CharacterInputs.h"
#include "game/input/Joystick.h"
#include "game/input/MobileRotationTouchZone.h"
#include "game/input/UIVirtualButton.h"
#include "game/input/VirtualButtonsContainer.h"
#include "game/level/Flask.h"
#include "game/level/Gameplay.h"
#include "game/level/Key.h"
#include "game/level/Map.h"
#include "game/monster/EnemyBehavior.h"
#include "game/monster/EnemyData.h"
#include "game/monster/EnemySpawner.h"
#include "game/monster/PlayerMonsterVision.h"
#include "game/people/People.h"
#include "game/persistence/Progress.h"
#include "game/player/Player.h"
#include "game/player/ThirdPersonController.h"
#include "game/rules/Booster.h"
#include "game/rules/Counter.h"
#include "game/rules/PlayerDie.h"
#include "support/GameFixture.h"

namespace {
constexpr double kDt = 1.0 / 30.0;

class LevelStart : public testing_support::GameFixture {
protected:
    engine::ScopedAssets assets;
    EntryPoint* root = nullptr;
    Gameplay* gameplay = nullptr;
    Map* map = nullptr;

    template <class T>
    int Count() const {
        int n = 0;
        for (engine::Entity* e : world->ActiveScene().RootEntities())
            n += static_cast<int>(e->GetComponentsInChildren<T>(true).size());
        return n;
    }
    void RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += kDt) Step(kDt);
        ASSERT_TRUE(done());
    }
    // Starts the game and plays `level` on `side` until its match is built.
    void Start(Scenes level, GameplayType side, bool mobile = false) {
        engine::Random::Seed(5);
        // This player has done the tutorial (its panels would pause the level) and has no reward due.
        store->SetString("Progress", R"({"globalProgress":{"tutorialCompleted":true,"tutorialStep":1},)"
                                     R"("rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})");
        RegisterGameContent(*world, assets.Database());
        world->LoadScene(0);
        Step(kDt);
        root = world->FindObjectOfType<EntryPoint>();
        ASSERT_NE(root, nullptr);
        engine::Ref<SceneLoader> loader = root->SceneLoader();
        // From the menu the player picks the side and the map.
        RunUntil([&] { return world->ActiveSceneName() == "Menu" && !loader->IsBusy(); }, 20);
        root->GameplayType = side;
        root->MonsterType = MonsterType::Balerina;
        root->Configs().isMobile = mobile;
        loader->LoadGameplay(level);
        const std::string name(SceneName(level));
        RunUntil([&] { return world->ActiveSceneName() == name && !loader->IsBusy(); }, 20);
        gameplay = world->FindObjectOfType<Gameplay>();
        map = world->FindObjectOfType<Map>();
        ASSERT_TRUE(gameplay && map);
        RunUntil(
            [&] {
                return gameplay->MapTask().IsCompleted() && map->FlasksTask().IsCompleted() &&
                       map->BoostersTask().IsCompleted();
            },
            10);
        ASSERT_FALSE(gameplay->MapTask().IsFaulted());
        ASSERT_FALSE(map->FlasksTask().IsFaulted());
        ASSERT_FALSE(map->BoostersTask().IsFaulted());
        Step(kDt);  // the AI monster lands
    }
};

class LevelPlay : public LevelStart,
                  public ::testing::WithParamInterface<std::tuple<Scenes, GameplayType>> {};

TEST_P(LevelPlay, TheMatchIsBuiltFromTheContentsTemplatesAndPlays) {
    const auto [level, side] = GetParam();
    Start(level, side);
    if (HasFatalFailure()) return;
    const MapLayoutResult layout = LevelScenes::LoadMap(level);
    const bool monsterSide = side == GameplayType::Monster;
    EXPECT_EQ(Count<Key>(), layout.match.keysesCount);
    EXPECT_EQ(Count<Flask>(), layout.match.flaskCount);
    EXPECT_EQ(Count<People>(), layout.match.peopleCount - (monsterSide ? 0 : 1));
    EXPECT_EQ(Count<PlayerDie>(), monsterSide ? 0 : 1);
    EXPECT_EQ(Count<PlayerMonsterVision>(), monsterSide ? 1 : 0);
    EXPECT_EQ(Count<Booster>(), monsterSide ? 0 : 3);
    EXPECT_EQ(Count<HUD>(), 1);
    ASSERT_NE(gameplay->Canvas(), nullptr);
    EXPECT_EQ(gameplay->Canvas()->KeyCounter()->_keyCounterText->Text(),
              "0/" + std::to_string(layout.match.keysesCount));
    // The level's own monster settings.
    ASSERT_TRUE(map->EnemySpawner() && map->EnemySpawner()->data);
    auto* vision = dynamic_cast<SimpleVision*>(map->EnemySpawner()->data->visionParameters.get());
    const auto levelData = LevelTemplates::LevelEnemyData(level);  // kept: the settings live in it
    auto* expected = dynamic_cast<SimpleVision*>(levelData->visionParameters.get());
    ASSERT_TRUE(vision && expected);
    EXPECT_EQ(vision->distance, expected->distance);
    if (!monsterSide) {
        ASSERT_TRUE(map->EnemySpawner()->Spawned());
        EXPECT_TRUE(map->EnemySpawner()->Spawned()->IsConstructed());
    } else {
        EXPECT_EQ(Count<EnemyBehavior>(), 0);
    }

    // The HUD is bound to the character: its pause key opens the pause panel with the way to the
    // menu, and the panel's continue button closes it.
    HUD* hud = world->FindObjectOfType<HUD>();
    auto* character = world->FindObjectOfType<ThirdPersonController>();
    ASSERT_TRUE(hud && character);
    EXPECT_TRUE(hud->_pauseMenuButton->GetEntity().ActiveSelf());
    character->GetEntity().GetComponent<CharacterInputs>()->PauseInput(true);
    Step(kDt);
    EXPECT_TRUE(hud->_pausePanel->ActiveSelf());
    EXPECT_EQ(world->TimeScale(), 0.0f);
    hud->_continueButton->buttonStateOutputEvent.Invoke(true);
    Step(kDt);
    EXPECT_FALSE(hud->_pausePanel->ActiveSelf());
    EXPECT_EQ(world->TimeScale(), 1.0f);

    // A few seconds of play: the hiders walk their routes, the monster patrols, nothing fails.
    engine::LogCapture log;
    const int keysBefore = map->KeyCounter()->Count();
    for (int i = 0; i < 150; ++i) Step(kDt);
    for (const auto& line : log.Entries()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_GE(map->KeyCounter()->Count(), keysBefore);
    int walking = 0;
    for (engine::Entity* e : world->ActiveScene().RootEntities())
        for (People* p : e->GetComponentsInChildren<People>()) walking += p->Die() && !p->Die()->IsDie();
    EXPECT_GT(walking, 0);

    // The match ends on the result screen: the player's monster catches the rest, or every key is
    // found (unless the AI monster has caught the player meanwhile).
    if (monsterSide) {
        for (engine::Entity* e : world->ActiveScene().RootEntities())
            for (People* p : e->GetComponentsInChildren<People>(true)) p->Die()->Die(true);
    } else {
        while (!map->IsMatchOver()) map->KeyCounter()->AddCounter(true);
    }
    GameOver& result = *gameplay->Canvas()->GameOver();
    ASSERT_TRUE(result.IsShown());
    EXPECT_TRUE(result._gameOverPanel->ActiveInHierarchy());
    const bool won = result._victoryLabel->ActiveSelf();
    EXPECT_NE(won, result._defeatLabel->ActiveSelf());
    EXPECT_EQ(result._victoryProfitLayout->ActiveSelf(), won);
    EXPECT_EQ(result._rewardText->Text(), std::to_string(result.Profit()));
    EXPECT_GE(result.Profit(), GameOver::_defaultProfit);
    EXPECT_EQ(world->TimeScale(), 0.0f);
    EXPECT_TRUE(result._claim->IsInteractable());
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndSide, LevelPlay,
                         ::testing::Combine(::testing::Values(Scenes::House, Scenes::Farm, Scenes::Saloon),
                                            ::testing::Values(GameplayType::Nibbet, GameplayType::Monster)),
                         [](const auto& info) {
                             return std::string(SceneName(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) == GameplayType::Monster ? "Monster" : "Hider");
                         });

// On a phone the HUD shows the on-screen controls and they steer the player's character.
TEST_F(LevelStart, OnAPhoneTheOnScreenControlsDriveTheCharacter) {
    Start(Scenes::Farm, GameplayType::Nibbet, true);
    if (HasFatalFailure()) return;
    HUD* hud = world->FindObjectOfType<HUD>();
    auto* inputs = world->FindObjectOfType<Player>()->GetEntity().GetComponent<CharacterInputs>();
    ASSERT_TRUE(hud && inputs);
    VirtualButtonsContainer& controls = *hud->_virtualButtons;
    EXPECT_TRUE(controls.GetEntity().ActiveSelf());
    controls.joystick->joystickOutputEvent.Invoke({0.5f, 1.0f});
    EXPECT_EQ(inputs->move, glm::vec2(0.5f, 1.0f));
    controls.touchZone->touchZoneOutputEvent.Invoke({0.01f, 0.0f});
    EXPECT_EQ(inputs->look, glm::vec2(0.01f, 0.0f));
    controls.jumpButton->buttonStateOutputEvent.Invoke(true);
    EXPECT_TRUE(inputs->jump);
    controls.pauseButton->buttonStateOutputEvent.Invoke(true);
    Step(kDt);
    EXPECT_TRUE(hud->_pausePanel->ActiveSelf());
}

}  // namespace
