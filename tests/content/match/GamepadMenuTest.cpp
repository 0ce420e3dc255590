// The offline game with a gamepad alone, headless from start-up: the south button answers the
// consent question, the d-pad and the south button choose a side and start a match from the menu, the stick
// walks the character to the keys, the south button claims the reward on the result screen and answers the
// menu's rating question, and the menu takes the pad again.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputDevices.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/hud/GameOver.h"
#include "game/level/Map.h"
#include "game/menu/Menu.h"
#include "game/menu/PlayView.h"
#include "game/menu/RatePanel.h"
#include "game/monster/EnemyBehavior.h"
#include "game/services/GDPR_Form.h"
#include "game/shop/CustomSkinShop.h"
#include "support/OfflineGame.h"

using testing_support::OfflineGame;

namespace {

class Pad {
public:
    explicit Pad(OfflineGame& game) : game_(game), pad_(engine::InputDevices::Of(*game.world).GetGamepad()) {
        pad_.SetConnected(true);
    }
    void Press(engine::GamepadButton button) {
        pad_.SetButton(button, true);
        game_.Step();
        game_.Step();
        pad_.SetButton(button, false);
        game_.Step();
    }
    void A() { Press(engine::GamepadButton::South); }
    // Pushes the d-pad `way` until `target` is selected, at most `pushes` times.
    bool MoveTo(const engine::Selectable* target, engine::GamepadButton way, int pushes = 6) {
        for (int i = 0; i < pushes && Selected() != target; ++i) Press(way);
        return Selected() == target;
    }
    static const engine::Selectable* Selected() {
        const engine::EventSystem* events = engine::EventSystem::Current();
        return events ? events->Selected() : nullptr;
    }

private:
    OfflineGame& game_;
    engine::Gamepad& pad_;
};

Menu* TheMenu(const OfflineGame& game) { return game.world->FindObjectOfType<Menu>(); }

bool InMenu(OfflineGame& game) {
    return game.RunUntil(
        [&] {
            return game.world->ActiveSceneName() == "Menu" && TheMenu(game) &&
                   !game.root->SceneLoader()->IsBusy();
        },
        30);
}

TEST(GamepadMenu, FromTheMenuThroughAMatchToItsResultAndBackWithTheGamepadAlone) {
    OfflineGame game(OfflineGame::kDefaultProgress, 7,
                     [](engine::World&) { engine::Preferences::Store().DeleteKey(GDPR_Form::ConsentKey); });
    Pad pad(game);
    ASSERT_TRUE(InMenu(game));
    Menu* menu = TheMenu(game);
    ASSERT_NE(engine::EventSystem::Current(), nullptr);
    EXPECT_FALSE(game.platform->cursorLocked);

    // The first start asks for consent over everything: a press selects an answer, the next gives it.
    GDPR_Form* consent = game.world->FindObjectOfType<GDPR_Form>();
    ASSERT_NE(consent, nullptr);
    ASSERT_TRUE(consent->IsOpen());
    pad.A();
    EXPECT_TRUE(consent->IsOpen());
    pad.A();
    EXPECT_FALSE(consent->IsOpen());
    EXPECT_TRUE(game.store->HasKey(GDPR_Form::ConsentKey));

    // The answer uncovers the menu, whose main button takes the selection. Pressed, it opens the
    // outfit shop with the play panel, whose play button takes the selection; back leaves it for
    // the main button again.
    EXPECT_EQ(Pad::Selected(), menu->_playHideButton.Get());
    EXPECT_FALSE(menu->_customSkinShop->_shopPanel->ActiveSelf());
    pad.A();
    ASSERT_TRUE(menu->_customSkinShop->_shopPanel->ActiveSelf());
    engine::Button* play = menu->_playView->_playButton.Get();
    EXPECT_EQ(Pad::Selected(), play);
    ASSERT_TRUE(pad.MoveTo(menu->_playView->_backButton.Get(), engine::GamepadButton::DpadLeft));
    pad.A();
    EXPECT_FALSE(menu->_customSkinShop->_shopPanel->ActiveSelf());
    pad.A();
    EXPECT_EQ(Pad::Selected(), menu->_playHideButton.Get());

    // And into the match.
    pad.A();
    ASSERT_EQ(Pad::Selected(), play);
    pad.A();
    ASSERT_TRUE(game.RunUntil(
        [&] {
            Map* map = Map::Instance();
            return game.world->ActiveSceneName() == "House" && !game.root->SceneLoader()->IsBusy() && map &&
                   map->PeopleCounter() && game.PlayerCharacter();
        },
        30));
    EXPECT_EQ(game.root->GameplayType, GameplayType::Nibbet);
    // The match locks the cursor: the stick walks and the south button jumps, the UI takes neither.
    EXPECT_TRUE(game.platform->cursorLocked);

    ASSERT_TRUE(game.RunUntil([&] { return game.world->FindObjectOfType<EnemyBehavior>() != nullptr; }, 10));
    game.world->FindObjectOfType<EnemyBehavior>()->GetEntity().SetActive(false);
    ASSERT_TRUE(game.CollectTheKeys());

    // The result screen: the first press selects its upper button, the claim; the next claims.
    GameOver* screen = game.ResultScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(game.platform->cursorLocked);
    game.services.ads->rewardedScript = {engine::RewardedOutcome::Completed};
    pad.A();
    EXPECT_EQ(Pad::Selected(), screen->_claim.Get());
    EXPECT_FALSE(screen->IsSaved());
    pad.A();
    EXPECT_TRUE(screen->IsSaved());
    EXPECT_GT(screen->ClaimProfit(), 0);

    // Back in the menu, which asks for a rating after the first victory: the pad answers "later",
    // and the menu's main button takes the selection again.
    ASSERT_TRUE(InMenu(game));
    menu = TheMenu(game);
    ASSERT_TRUE(menu->_ratePanel->_panel->ActiveSelf());
    pad.A();
    EXPECT_EQ(Pad::Selected(), menu->_ratePanel->_later.Get());
    pad.A();
    EXPECT_FALSE(menu->_ratePanel->_panel->ActiveSelf());
    EXPECT_EQ(Pad::Selected(), menu->_playHideButton.Get());
}

}  // namespace
