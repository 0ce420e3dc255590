// The Menu scene as content builds it: every panel wired, the designer data the game relies on,
// every text translated, and the online lobby's way back.
#include <gtest/gtest.h>

#include <set>

#include "content/characters/NibbetModel.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/menu/DailyReward.h"
#include "game/menu/MapSelectionView.h"
#include "game/menu/Menu.h"
#include "game/menu/PlayView.h"
#include "game/menu/RatePanel.h"
#include "game/menu/RewardItem.h"
#include "game/persistence/Progress.h"
#include "game/persistence/UtcStamp.h"
#include "game/shop/CurrencyTerminalView.h"
#include "game/shop/CustomSkinFolder.h"
#include "game/shop/CustomSkinItem.h"
#include "game/shop/CustomSkinShop.h"
#include "game/shop/SkinShop.h"
#include "game/widgets/SettingsView.h"
#include "support/OfflineGame.h"

using testing_support::OfflineGame;

namespace {

TEST(MenuScene, EveryPanelIsWiredAndEveryTextTranslated) {
    // Created before the game, because the texts are looked up while the menu is being built and a
    // later capture would miss those errors.
    engine::LogCapture log;
    OfflineGame game;
    ASSERT_EQ(game.world->ActiveSceneName(), "Menu");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "no texts for"));
    Menu* menu = game.world->FindObjectOfType<Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->_currencyCounterView && menu->_flaskCounter && menu->_customSkinShop &&
                menu->_monsterShop && menu->_notificationSender && menu->_dailyReward && menu->_ratePanel &&
                menu->_playHideButton && menu->_playSeekButton && menu->_onlineButton &&
                menu->_currencyTerminalView && menu->_playView && menu->_achivButton && menu->_settings &&
                menu->_openSettingsButton && menu->_closeSettingsButton);
    EXPECT_EQ(menu->_terminalButtons.size(), 2u);
    // The offline save starts with 100 soft currency, so this also shows that the counter was
    // given the saved amount.
    EXPECT_EQ(menu->SoftCounter()->Currency(), 100);

    // Settings open and close; the terminal slots were made.
    ASSERT_TRUE(menu->_openSettingsButton->IsInteractable());
    menu->_openSettingsButton->onClick.Invoke();
    // Opening is checked through the hierarchy, since a panel under an inactive parent would stay
    // unseen. Closing is checked on the panel's own flag, so that an inactive parent cannot pass
    // for a closed panel.
    EXPECT_TRUE(menu->_settings->GetEntity().ActiveInHierarchy());
    menu->_closeSettingsButton->onClick.Invoke();
    EXPECT_FALSE(menu->_settings->GetEntity().ActiveSelf());
    // Slot counts are compared with the designer lists, not with fixed numbers, so offers can be
    // added without touching this test.
    EXPECT_EQ(menu->_currencyTerminalView->RewardedSlots().size(), MenuScene::RewardedGrants().size());
    EXPECT_EQ(menu->_currencyTerminalView->ChangeSlots().size(), MenuScene::Exchanges().size());
    EXPECT_EQ(menu->_dailyReward->_items.size(), 7u);

    // Every outfit tab holds one cell per item of its kind, in id order.
    int tabs = 0;
    for (CustomSkinFolder* tab : game.world->FindObjectsOfType<CustomSkinFolder>(true)) {
        ++tabs;
        ASSERT_TRUE(tab->panel);
        const auto& cells = tab->panel->Transform().Children();
        ASSERT_FALSE(cells.empty());
        // The tab's kind is read from its first cell, which is why an empty tab has to stop the
        // test before this line. The kind then selects the source of the expected count: the skin
        // materials for Skin, ItemCount for the others.
        const CustomSkinType kind = cells[0]->GetEntity().GetComponent<CustomSkinItem>()->_data.skinType;
        const int expected = kind == CustomSkinType::Skin
                                 ? static_cast<int>(NibbetModel::SkinMaterials().size())
                                 : NibbetModel::ItemCount(kind);
        EXPECT_EQ(static_cast<int>(cells.size()), expected);
    }
    EXPECT_EQ(tabs, 6);
    // The monster shop has a cell for every monster, the saved one selected.
    std::set<MonsterType> monsters;
    // Collecting into a set counts distinct monsters, so two cells for the same monster cannot
    // hide a missing one.
    for (const auto& cell : menu->_monsterShop->_skins) monsters.insert(cell->SkinType());
    EXPECT_EQ(monsters.size(), 11u);
    EXPECT_EQ(game.root->MonsterType, MonsterType::Shark);
}

TEST(MenuScene, DesignerDataOpensTheFirstMapAndPricesMonstersInEveryKind) {
    const auto maps = MenuScene::Maps();
    ASSERT_EQ(maps.size(), 3u);
    // The order of the maps is part of the data: Town comes first and costs nothing to unlock, so
    // a new player always has a map to play. Farm needs progress.
    EXPECT_EQ(maps[0].mapType, MapType::Town);
    EXPECT_EQ(maps[0].countToUnlock, 0);
    EXPECT_EQ(maps[1].mapType, MapType::Farm);
    EXPECT_EQ(maps[2].mapType, MapType::Saloon);
    EXPECT_EQ(maps[2].gameplayType, GameplayType::Monster);
    EXPECT_GT(maps[1].countToUnlock, 0);
    std::set<PriceType> kinds;
    for (const SkinData& offer : MenuScene::MonsterOffers()) {
        // Shark is the monster selected in the default save, so its price kind is left out. The
        // remaining offers must cover three kinds by themselves.
        if (offer.skin != MonsterType::Shark) kinds.insert(offer.priceType);
        EXPECT_GE(offer.price, 0);
    }
    EXPECT_EQ(kinds.size(), 3u);
    // The first offer has to be Shark, the same monster the offline game starts with.
    EXPECT_EQ(MenuScene::MonsterOffers()[0].skin, MonsterType::Shark);
    // Seven steps match the seven reward items that the menu builds; the wrap of the saved counter
    // relies on this length.
    EXPECT_EQ(MenuScene::DailySteps().size(), 7u);
}

TEST(MenuScene, AnUnreadableRewardStampAndAStepBeyondTheListStillBuildTheWholeMenu) {
    // The warning about the stamp is logged while OfflineGame builds the menu, so the capture has
    // to exist first.
    engine::LogCapture log;
    // The save combines two bad values: a date text that the stamp parser cannot read and a
    // counter of 12, beyond the seven steps. Neither may stop the menu from being built.
    OfflineGame game(
        R"({"globalProgress":{"softCurrency":100,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1},)"
        R"("rewardProgress":{"lastReward":"mardi 3 mars, 25:99","rewardCounter":12}})");
    ASSERT_EQ(game.world->ActiveSceneName(), "Menu");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot be read"));
    Menu* menu = game.world->FindObjectOfType<Menu>();
    ASSERT_NE(menu, nullptr);
    DailyReward& daily = *menu->_dailyReward;
    ASSERT_TRUE(daily.IsOpen());               // counted as never claimed
    EXPECT_TRUE(daily._items[5]->IsActive());  // step 12 of 7 wraps to 5
    // Everything built after the daily reward is there as well.
    EXPECT_EQ(menu->_currencyTerminalView->ChangeSlots().size(), MenuScene::Exchanges().size());
    // Pressing the settings buttons shows that they were connected too, not just created.
    menu->_openSettingsButton->onClick.Invoke();
    EXPECT_TRUE(menu->_settings->GetEntity().ActiveSelf());
    menu->_closeSettingsButton->onClick.Invoke();

    daily._claimButton->onClick.Invoke();
    const Progress& progress = game.root->Progress();
    // The counter goes on from the wrapped step: 12 becomes 5 and the claim stores 6, not 13.
    EXPECT_EQ(progress.rewardProgress.rewardCounter, 6);
    // The amount comes from step 5 of the designer list, added to the 100 from the save, so the
    // reward paid is the one that was shown as active.
    EXPECT_EQ(menu->SoftCounter()->Currency(), 100 + MenuScene::DailySteps()[5].rewardCount);
    // Claiming replaces the unreadable text with a stamp that parses, so the next start can work
    // out the waiting time.
    EXPECT_TRUE(UtcStamp::Parse(progress.rewardProgress.lastReward).has_value());
}

TEST(MenuScene, TheOnlineButtonLeadsToTheLobbyWhoseCloseButtonLeadsBack) {
    OfflineGame game;
    Menu* menu = game.world->FindObjectOfType<Menu>();
    ASSERT_NE(menu, nullptr);
    menu->_onlineButton->onClick.Invoke();
    // Waits for the lobby and for an idle loader, with a limit of 30, so that the way back starts
    // only when the first change is complete. The menu pointer is not used after this, as its
    // scene has been replaced.
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.world->ActiveSceneName() == "OnlineLobby" && !game.root->SceneLoader()->IsBusy(); },
        30));
    // The button is searched for by entity name after arrival, since the lobby's widgets do not
    // exist earlier. If several were named "Close", the last one found would be used.
    engine::Button* close = nullptr;
    for (engine::Button* b : game.world->FindObjectsOfType<engine::Button>())
        if (b->Name() == "Close") close = b;
    ASSERT_NE(close, nullptr);
    close->onClick.Invoke();
    EXPECT_TRUE(game.RunUntil(
        [&] { return game.world->ActiveSceneName() == "Menu" && !game.root->SceneLoader()->IsBusy(); }, 30));
}

}  // namespace
