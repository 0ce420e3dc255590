// The offline game's whole loop, headless from start-up: the daily reward at the first menu, a side
// and an open map, a won match, the reward spent in the outfit shop, the exchange terminal and the
// monster shop, and everything still there once the game is closed and started again.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "game/currency/CurrencyCounter.h"
#include "game/hud/GameOver.h"
#include "game/level/Key.h"
#include "game/level/Map.h"
#include "game/menu/DailyReward.h"
#include "game/menu/MapSelectionView.h"
#include "game/menu/Menu.h"
#include "game/menu/PlayView.h"
#include "game/monster/EnemyBehavior.h"
#include "game/persistence/Progress.h"
#include "game/rules/Counter.h"
#include "game/shop/CurrencyTerminalView.h"
#include "game/shop/CustomSkinItem.h"
#include "game/shop/CustomSkinShop.h"
#include "game/shop/SkinShop.h"
#include "game/shop/SkinView.h"
#include "support/OfflineGame.h"

using testing_support::OfflineGame;

namespace {

// A press as the player makes it: only a shown, interactable button reacts.
bool Press(engine::Button* button) {
    // A null or disabled button gives false instead of a click, so wrapping a press in ASSERT_TRUE
    // also checks that the player could have made it at that moment.
    if (!button || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
}

// Looked up afresh on each call, because a menu pointer taken before a scene change must not be
// used after it.
Menu* TheMenu(const OfflineGame& game) { return game.world->FindObjectOfType<Menu>(); }

bool InMenu(OfflineGame& game) {
    // The scene name can match before loading has finished, so the menu object and an idle loader
    // are required too. Gives up with false after 30 seconds of game time.
    return game.RunUntil(
        [&] {
            return game.world->ActiveSceneName() == "Menu" && TheMenu(game) &&
                   !game.root->SceneLoader()->IsBusy();
        },
        30);
}

TEST(MenuLoop, FromStartUpThroughAMatchAndTheShopsToARestartWithEverythingKept) {
    // Declared outside the block because they carry the results past the end of the first game,
    // which is destroyed at the closing brace before the second one starts.
    std::string saved;
    int moneyAfterShopping = 0, flasksAfterShopping = 0, boughtId = -1;
    CustomSkinType boughtKind = CustomSkinType::Hats;
    MonsterType boughtMonster = MonsterType::None;
    {
        // The completed tutorial makes the start lead to the menu rather than the first match. The
        // record holds no reward progress, so the daily reward is due.
        auto game = std::make_unique<OfflineGame>(
            R"({"globalProgress":{"softCurrency":1000,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1}})");
        ASSERT_EQ(game->world->ActiveSceneName(), "Menu");
        Menu* menu = TheMenu(*game);
        ASSERT_NE(menu, nullptr);

        // The first visit offers the daily reward over the paused menu.
        DailyReward& daily = *menu->_dailyReward;
        ASSERT_TRUE(daily.IsOpen());
        // The open panel stops game time. The claim has to set it running again, which is checked
        // after the press.
        EXPECT_EQ(game->world->TimeScale(), 0.0f);
        ASSERT_TRUE(Press(daily._claimButton.Get()));
        // 1000 from the record plus a daily reward of 100. No step is run first, so the counter
        // must change within the press itself.
        EXPECT_EQ(menu->SoftCounter()->Currency(), 1100);
        EXPECT_EQ(game->world->TimeScale(), 1.0f);
        ASSERT_TRUE(InMenu(*game));

        // Hide on the first, open map.
        EXPECT_EQ(game->root->currentMap, MapType::Town);
        ASSERT_TRUE(Press(menu->_playHideButton.Get()));
        EXPECT_TRUE(menu->_customSkinShop->_shopPanel->ActiveSelf());
        ASSERT_TRUE(Press(menu->_playView->_playButton.Get()));
        // The map, its hider counter and the player's character are part of the condition because
        // the steps below need them, and the scene's name alone does not promise them.
        ASSERT_TRUE(game->RunUntil(
            [&] {
                Map* map = Map::Instance();
                return game->world->ActiveSceneName() == "House" && !game->root->SceneLoader()->IsBusy() &&
                       map && map->PeopleCounter() && game->PlayerCharacter();
            },
            30));
        EXPECT_EQ(game->root->GameplayType, GameplayType::Nibbet);
        // The monster arrives some time after the level does, so wait for it; otherwise the next
        // line would have nothing to switch off.
        ASSERT_TRUE(
            game->RunUntil([&] { return game->world->FindObjectOfType<EnemyBehavior>() != nullptr; }, 10));
        // An active monster could catch the player and turn the expected victory into a defeat.
        game->world->FindObjectOfType<EnemyBehavior>()->GetEntity().SetActive(false);

        ASSERT_TRUE(game->CollectTheKeys());
        GameOver* screen = game->ResultScreen();
        ASSERT_NE(screen, nullptr);
        // The advert's outcome has to be scripted before the click, since the claim shows the
        // advert.
        game->services.ads->rewardedScript = {engine::RewardedOutcome::Completed};
        screen->_claim->onClick.Invoke();
        // Read with no step since the click, so the swinging multiplier cannot have moved on from
        // the value that was claimed.
        const int claimed = screen->ClaimProfit();
        ASSERT_GT(claimed, 0);

        // Back in the menu with the reward: a fresh visit's counters hold it.
        ASSERT_TRUE(InMenu(*game));
        // The match replaced the menu scene, so the earlier pointer is stale.
        menu = TheMenu(*game);
        const int money = 1100 + claimed;
        EXPECT_EQ(menu->SoftCounter()->Currency(), money);
        const int flasks = menu->HardCounter()->Currency();
        // The five flasks of the starting record and three for the victory.
        EXPECT_EQ(flasks, 5 + 3);
        EXPECT_FALSE(menu->_dailyReward->IsOpen());

        // The outfit shop: the cheapest money-priced part that is not owned yet.
        ASSERT_TRUE(Press(menu->_playHideButton.Get()));
        game->Step();
        CustomSkinItem* pick = nullptr;
        // Free parts are passed over, as buying one would not show that money is taken. The strict
        // comparison keeps the first of equally cheap parts: prices 500, 300, 300 give the first
        // 300.
        for (CustomSkinItem* cell : game->world->FindObjectsOfType<CustomSkinItem>())
            if (!cell->IsPurchased() && cell->_data.priceType == PriceType::SoftCurrency &&
                cell->_data.price > 0 && cell->_data.price <= money &&
                (!pick || cell->_data.price < pick->_data.price))
                pick = cell;
        ASSERT_NE(pick, nullptr) << "no part costs at most " << money;
        ASSERT_TRUE(Press(pick->_selectButton.Get()));
        ASSERT_TRUE(Press(menu->_customSkinShop->_buyButton.Get()));
        EXPECT_TRUE(pick->IsPurchased());
        // Buying also puts the part on, with no further press.
        EXPECT_TRUE(pick->IsEquipped());
        // Kind and id together identify the part after the restart, when the cell itself is gone.
        boughtKind = pick->_data.skinType;
        boughtId = pick->Id();
        EXPECT_EQ(menu->SoftCounter()->Currency(), money - pick->_data.price);
        ASSERT_TRUE(Press(menu->_playView->_backButton.Get()));

        // The terminal: five flasks for an advert, then ten flasks for money.
        ASSERT_TRUE(Press(menu->_terminalButtons[0].Get()));
        CurrencyTerminalView& terminal = *menu->_currencyTerminalView;
        RewardedCurrencySlot* flaskGrant = nullptr;
        // Found by its label, so the order of the slots does not matter.
        for (const auto& slot : terminal.RewardedSlots())
            if (slot && slot->_rewardText->Text() == "5") flaskGrant = slot.Get();
        ASSERT_NE(flaskGrant, nullptr);
        ASSERT_TRUE(Press(flaskGrant->_rewardButton.Get()));
        EXPECT_EQ(menu->HardCounter()->Currency(), flasks + 5);
        ChangeCurrencySlot& exchange = *terminal.ChangeSlots()[0];
        ASSERT_TRUE(Press(exchange._changeButton.Get()));
        // The grant has to come first: 8 flasks would not cover the price of 10, but 8 + 5 = 13
        // does and leaves 3.
        EXPECT_EQ(menu->HardCounter()->Currency(), flasks + 5 - 10);
        EXPECT_EQ(menu->SoftCounter()->Currency(), money - pick->_data.price + 1000);
        Press(terminal._closeButton.Get());

        // The monster shop: the first monster on sale for money or flasks that the counters cover.
        ASSERT_TRUE(Press(menu->_playSeekButton.Get()));
        SkinView* monster = nullptr;
        for (const auto& cell : menu->_monsterShop->_skins) {
            const PriceType kind = cell->PriceType();
            // Monsters with another kind of price cannot be paid for from the two counters.
            if (cell->IsBrought() || (kind != PriceType::SoftCurrency && kind != PriceType::HardCurrency))
                continue;
            const auto& counter = kind == PriceType::SoftCurrency ? menu->SoftCounter() : menu->HardCounter();
            if (cell->Price() <= counter->Currency()) {
                monster = cell.Get();
                break;
            }
        }
        ASSERT_NE(monster, nullptr) << "no monster on sale within " << menu->SoftCounter()->Currency()
                                    << " money";
        const int moneyBefore = menu->SoftCounter()->Currency(),
                  flasksBefore = menu->HardCounter()->Currency();
        ASSERT_TRUE(Press(monster->_button.Get()));
        // A monster that is chosen but not owned blocks the play button until it is bought.
        EXPECT_FALSE(menu->_playView->_playButton->IsInteractable());
        ASSERT_TRUE(Press(menu->_monsterShop->_buyButton.Get()));
        EXPECT_TRUE(monster->IsBrought());
        EXPECT_TRUE(menu->_playView->_playButton->IsInteractable());
        const bool paidInMoney = monster->PriceType() == PriceType::SoftCurrency;
        // Just one counter may fall. A monster for 800 money takes 800 from the money and leaves
        // the flasks as they were.
        EXPECT_EQ(menu->SoftCounter()->Currency(), moneyBefore - (paidInMoney ? monster->Price() : 0));
        EXPECT_EQ(menu->HardCounter()->Currency(), flasksBefore - (paidInMoney ? 0 : monster->Price()));
        boughtMonster = monster->SkinType();
        ASSERT_TRUE(Press(menu->_playView->_backButton.Get()));

        moneyAfterShopping = menu->SoftCounter()->Currency();
        flasksAfterShopping = menu->HardCounter()->Currency();
        // Taken while the first game still exists, after the last purchase, so the record includes
        // all of the shopping.
        saved = game->store->GetString("Progress");
    }

    // Closed and started again from what was stored.
    OfflineGame again(saved);
    ASSERT_TRUE(InMenu(again));
    Menu* menu = TheMenu(again);
    EXPECT_EQ(menu->SoftCounter()->Currency(), moneyAfterShopping);
    EXPECT_EQ(menu->HardCounter()->Currency(), flasksAfterShopping);
    EXPECT_FALSE(menu->_dailyReward->IsOpen());  // claimed moments ago
    const Progress& progress = again.root->Progress();
    EXPECT_EQ(progress.rewardProgress.rewardCounter, 1);
    // A lower bound, because how many keys the player finds personally varies with what the
    // computer hiders take.
    EXPECT_GE(progress.globalProgress.keysCount, 1);
    EXPECT_EQ(progress.globalProgress.victoryCount, 1);
    EXPECT_TRUE(CustomSkinShop::IsPurchased(boughtKind, boughtId));
    EXPECT_TRUE(CustomSkinShop::IsEquipped(boughtKind, boughtId));
    // The bought monster is owned and, chosen at its purchase, the current one.
    const auto& monsters = progress.skinProgress.broughtMonsterSkins;
    EXPECT_NE(std::find(monsters.begin(), monsters.end(), boughtMonster), monsters.end());
    EXPECT_EQ(again.root->MonsterType, boughtMonster);
}

}  // namespace
