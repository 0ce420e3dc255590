// The main menu: the visit's two counters, the Rich achievement, the map selector's locks and
// navigation, and the play panel between the shops and the level.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/currency/CurrencyCounterView.h"
#include "game/menu/MapSelectionView.h"
#include "game/menu/Menu.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/PlayView.h"
#include "game/menu/UrlButton.h"

namespace menu_test {
namespace {

// Made once, so the map lists and the expectations hold the same objects and can be compared by
// pointer.
const auto kTownSprite = std::make_shared<engine::Sprite>("Town");
const auto kFarmSprite = std::make_shared<engine::Sprite>("Farm");
const auto kSaloonSprite = std::make_shared<engine::Sprite>("Saloon");
const auto kCheese = std::make_shared<engine::Sprite>("Cheese");
const auto kNibbet = std::make_shared<engine::Sprite>("Nibbet");

// The three pointers belong to the latest Build. A test may build more than once; the earlier
// menus are not removed and stay in the world beside the new one.
class MenuTest : public MenuFixture {
protected:
    Menu* menu = nullptr;
    MapSelectionView* maps = nullptr;
    PlayView* play = nullptr;

    // The menu with its counters, play buttons, map selector and play panel; runs on the next frame.
    void Build(std::vector<MapData> mapList) {
        // Wires by hand what a scene would hold. The components are created and connected without
        // a frame in between, so none of them runs with half its fields set.
        engine::Entity* canvas = UiEntity("Menu");
        menu = canvas->AddComponent<Menu>();
        engine::Entity* main = UiEntity("MainPanel", canvas);
        auto* money = UiEntity("Money", main)->AddComponent<CurrencyCounterView>();
        money->_text = NewLabel("Text", &money->GetEntity());
        money->_icon = NewImage("Icon", &money->GetEntity());
        auto* flasks = UiEntity("Flasks", main)->AddComponent<CurrencyCounterView>();
        flasks->_text = NewLabel("Text", &flasks->GetEntity());
        menu->_currencyCounterView = money;
        menu->_flaskCounter = flasks;
        menu->_playHideButton = NewButton("PlayHide", main);
        menu->_playSeekButton = NewButton("PlaySeek", main);
        menu->_achivButton = NewButton("Achievements", main);

        maps = UiEntity("MapSelection", main)->AddComponent<MapSelectionView>();
        maps->_mapPanel = UiEntity("MapPanel", &maps->GetEntity());
        maps->_nextButton = NewButton("Next", maps->_mapPanel.Get());
        maps->_previousButton = NewButton("Previous", maps->_mapPanel.Get());
        // The state of a selector at index 0: nothing before it, and something after it only with
        // more than one map. The size has to be read here, because the list is moved away further
        // down.
        maps->_previousButton->SetInteractable(false);
        maps->_nextButton->SetInteractable(mapList.size() > 1);
        maps->_mapImage = NewImage("Map", maps->_mapPanel.Get());
        maps->_bgImage = NewImage("Background", &maps->GetEntity());
        maps->_menu = menu;
        maps->_lockedPanel = UiEntity("Locked", maps->_mapPanel.Get());
        maps->_lockCounter = NewLabel("LockCount", maps->_lockedPanel.Get());
        maps->_requiredImage = NewImage("Required", maps->_lockedPanel.Get());
        maps->_cheeseSprite = kCheese;
        maps->_nibbetSprite = kNibbet;
        maps->_maps = std::move(mapList);

        // A sibling of the main panel, not a child: starting a game hides the main panel, and the
        // play view must not go with it.
        play = UiEntity("PlayView", canvas)->AddComponent<PlayView>();
        play->_panel = UiEntity("PlayPanel", &play->GetEntity());
        play->_playButton = NewButton("Play", play->_panel.Get());
        play->_backButton = NewButton("Back", play->_panel.Get());
        play->_mainPanel = main;
        play->_mapSelectionView = maps;
        play->_otherGames = UiEntity("OtherGames", main);
        // Closed until ShowPanel opens it.
        play->_panel->SetActive(false);
        menu->_playView = play;
    }
    // By default one map with threshold 0, which is open whatever the save holds. Progress and
    // root values that the menu reads at its start have to be set before this call, as the first
    // frame runs in it.
    void Run(std::vector<MapData> mapList = {{MapType::Town, kTownSprite, 0, GameplayType::Nibbet}}) {
        Build(std::move(mapList));
        Step();
    }
};

// Farm needs 5 keys and Saloon 3 caught hiders, so a test can open one and leave the other locked.
std::vector<MapData> ThreeMaps() {
    return {{MapType::Town, kTownSprite, 0, GameplayType::Nibbet},
            {MapType::Farm, kFarmSprite, 5, GameplayType::Nibbet},
            {MapType::Saloon, kSaloonSprite, 3, GameplayType::Monster}};
}

TEST_F(MenuTest, TheVisitBuildsTwoCountersFromTheSavedAmountsAndResetsTheSide) {
    Saved().globalProgress.softCurrency = 1500;
    Saved().globalProgress.hardCurrency = 7;
    // Both are set away from the values expected below, so the test fails if the visit leaves them
    // alone.
    root->GameplayType = GameplayType::Monster;
    root->MonsterType = MonsterType::Cat;
    Run();
    EXPECT_EQ(menu->SoftCounter()->Currency(), 1500);
    EXPECT_EQ(menu->HardCounter()->Currency(), 7);
    // The view groups thousands with a comma.
    EXPECT_EQ(menu->_currencyCounterView->_text->Text(), "1,500");
    EXPECT_EQ(menu->_flaskCounter->_text->Text(), "7");
    EXPECT_EQ(root->GameplayType, GameplayType::Nibbet);
    EXPECT_EQ(root->MonsterType, MonsterType::None);  // no monster shop here to pick the saved one
}

TEST_F(MenuTest, RichIsReportedFromTenThousandMoneyAtTheVisitAndAtTheChange) {
    // Both sides of the limit: 9999 is one short, and 10000 itself already counts.
    for (const auto& [amount, rich] : {std::pair{9999, 0}, std::pair{10000, 1}}) {
        SCOPED_TRACE(amount);
        // The reports run on across the cases; without this the second case would count the first
        // one's too.
        games->reports.clear();
        Saved().globalProgress.softCurrency = amount;
        Run();
        EXPECT_EQ(CountOf(AchivTypes::Rich), rich);
    }
    games->reports.clear();
    Saved().globalProgress.softCurrency = 9990;
    Run();
    // 9990 + 5 = 9995 stays below the limit, and the next 5 reach 10000 exactly. The report has to
    // come from the change itself, since no new visit takes place.
    menu->SoftCounter()->AddCurrency(5);
    EXPECT_EQ(CountOf(AchivTypes::Rich), 0);
    menu->SoftCounter()->AddCurrency(5);
    EXPECT_EQ(CountOf(AchivTypes::Rich), 1);
}

TEST_F(MenuTest, TheMapSelectorLocksMapsBelowTheirThreshold) {
    struct Case {
        GameplayType side;
        int keys, caught, threshold;
        bool locked;
        const engine::Sprite* icon;
        const char* count;
    };
    // The side picks the number to compare: keys for Nibbet, caught hiders for Monster. The other
    // number is set to mislead: in the first case 9 caught would pass the threshold of 5, but the
    // 3 keys do not. Reaching the threshold is enough, as 5 of 5 shows.
    const Case cases[] = {
        {GameplayType::Nibbet, 3, 9, 5, true, kCheese.get(), "3/5"},
        {GameplayType::Nibbet, 5, 0, 5, false, kCheese.get(), ""},
        {GameplayType::Monster, 9, 2, 3, true, kNibbet.get(), "2/3"},
        {GameplayType::Monster, 0, 0, 0, false, kNibbet.get(), ""},
    };
    for (const Case& c : cases) {
        // Packs the three numbers into one label to tell the cases apart: the first gives 5 + 30 +
        // 900 = 935.
        SCOPED_TRACE(c.threshold + 10 * c.keys + 100 * c.caught);
        Saved().globalProgress.keysCount = c.keys;
        Saved().globalProgress.nibbetsCount = c.caught;
        // A map that is in neither list entry, so the Town or Farm found at the end was put there
        // by the selector.
        root->currentMap = MapType::Western;
        Run({{MapType::Town, kTownSprite, 0, GameplayType::Nibbet},
             {MapType::Farm, kFarmSprite, c.threshold, c.side}});
        maps->SelectNextMap();
        EXPECT_EQ(maps->_lockedPanel->ActiveSelf(), c.locked);
        EXPECT_EQ(maps->_requiredImage->Sprite().get(), c.icon);
        EXPECT_EQ(maps->_mapImage->Sprite(), kFarmSprite);
        EXPECT_EQ(maps->_bgImage->Sprite(), kFarmSprite);
        // The text matters only while the lock is shown; for an open map it is not checked.
        if (c.locked) {
            EXPECT_EQ(maps->_lockCounter->Text(), c.count);
        }
        // Both play buttons follow the lock, so a locked map can be looked at but not started.
        EXPECT_EQ(menu->_playHideButton->Interactable(), !c.locked);
        EXPECT_EQ(menu->_playSeekButton->Interactable(), !c.locked);
        // A locked map is never handed to the level: the open one before it stays chosen.
        EXPECT_EQ(root->currentMap, c.locked ? MapType::Town : MapType::Farm);
    }
}

TEST_F(MenuTest, NavigationButtonsFollowTheIndexAndTheFirstMapIsChosenAtOnce) {
    // Exactly Farm's threshold. The caught hiders are left as they are, which keeps Saloon locked.
    Saved().globalProgress.keysCount = 5;
    root->currentMap = MapType::Western;
    Run(ThreeMaps());
    // Chosen without a press: the menu's first frame replaces the map set above with the first of
    // the list.
    EXPECT_EQ(root->currentMap, MapType::Town);
    Press(maps->_nextButton.Get());
    EXPECT_EQ(root->currentMap, MapType::Farm);
    EXPECT_TRUE(maps->_previousButton->Interactable());
    EXPECT_TRUE(maps->_nextButton->Interactable());
    Press(maps->_nextButton.Get());
    EXPECT_EQ(maps->MapIndex(), 2);
    // The selector's own map and the root's part here: browsing moves on to Saloon, while the root
    // keeps the last open one.
    EXPECT_EQ(maps->CurrentMap(), MapType::Saloon);
    EXPECT_EQ(root->currentMap, MapType::Farm);  // Saloon needs 3 caught hiders
    EXPECT_FALSE(maps->_nextButton->Interactable());
    EXPECT_TRUE(maps->_previousButton->Interactable());
    // Called directly, since the Next button is disabled at the end of the list and would not lead
    // here.
    maps->SelectNextMap();  // past the end: held at the last map
    EXPECT_EQ(maps->MapIndex(), 2);
    Press(maps->_previousButton.Get());
    Press(maps->_previousButton.Get());
    EXPECT_EQ(maps->MapIndex(), 0);
    EXPECT_TRUE(maps->_nextButton->Interactable());
    EXPECT_FALSE(maps->_previousButton->Interactable());
    // Town is open, so leaving the locked Saloon has to enable the play buttons again.
    EXPECT_TRUE(menu->_playHideButton->Interactable());

    // A scene without maps says so and offers nothing to play.
    engine::LogCapture log;
    // A second menu in the same world, built after the log capture has started so that its message
    // is caught.
    Run({});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no maps"));
    EXPECT_FALSE(menu->_playHideButton->Interactable());
    EXPECT_FALSE(menu->_playSeekButton->Interactable());
    // With an empty list there is no index to move to; it has to stay at 0 and not reach past the
    // end.
    maps->SelectNextMap();
    EXPECT_EQ(maps->MapIndex(), 0);
}

TEST_F(MenuTest, ThePlayPanelCallsTheShopThatOpenedItAndKeepsTheSideUntilTheNextOpening) {
    Run();
    int closes = 0, plays = 0, oldCloses = 0;
    // Opened twice without closing: the second call replaces the callbacks of the first, so
    // `oldCloses` has to stay at 0 below.
    play->ShowPanel(GameplayType::Nibbet, [&] { ++oldCloses; }, {});
    play->ShowPanel(
        GameplayType::Monster, [&] { ++closes; }, [&] { ++plays; });
    EXPECT_EQ(root->GameplayType, GameplayType::Monster);
    EXPECT_TRUE(play->_panel->ActiveSelf());
    // The map panel and the other games make room while the play panel is open, and Back brings
    // both of them back.
    EXPECT_FALSE(maps->_mapPanel->ActiveSelf());
    EXPECT_FALSE(play->_otherGames->ActiveSelf());
    Press(play->_backButton.Get());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(oldCloses, 0);
    EXPECT_FALSE(play->_panel->ActiveSelf());
    EXPECT_TRUE(maps->_mapPanel->ActiveSelf());
    EXPECT_TRUE(play->_otherGames->ActiveSelf());
    // Back does not restore the side; Monster stays until the next ShowPanel sets another.
    EXPECT_EQ(root->GameplayType, GameplayType::Monster);
    // Without callbacks both ways still work.
    play->ShowPanel(GameplayType::Nibbet, {}, {});
    // Empty callbacks have to be skipped, not called.
    Press(play->_backButton.Get());
    // Back must not run the play callback, neither in this opening nor in the one before it.
    EXPECT_EQ(plays, 0);
}

TEST_F(MenuTest, PlayHidesTheMenuTeleportsShowsAnInterstitialAndReportsTheFirstGame) {
    Run();
    int plays = 0;
    play->ShowPanel(GameplayType::Nibbet, {}, [&] { ++plays; });
    // Cleared right before the press, so the one Teleport counted below belongs to it.
    record.clear();
    Press(play->_playButton.Get());
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(play->_panel->ActiveSelf());
    // Unlike Back, Play hides the main panel as well, since the level takes over from the menu.
    EXPECT_FALSE(play->_mainPanel->ActiveSelf());
    EXPECT_EQ(Sounds("Teleport"), 1);
    EXPECT_EQ(ads->interstitialsShown, 1);
    EXPECT_EQ(CountOf(AchivTypes::FirstGame), 1);
    // Works on the button itself, even while its panel is hidden.
    play->SetPlayButtonInteractable(false);
    EXPECT_FALSE(play->_playButton->Interactable());
}

TEST_F(MenuTest, TheAchievementsButtonOpensTheGamesServiceScreenAndUrlButtonsOpenTheirAddress) {
    Run();
    Press(menu->_achivButton.Get());
    EXPECT_EQ(games->achievementScreens, 1);
    auto* link = UiEntity("Link")->AddComponent<UrlButton>();
    link->_button = link->GetEntity().AddComponent<engine::Button>();
    link->_url = "https://example.org/other-game";
    // Gives the new component a frame to hook up its button; it was added after the frame in Run.
    Step();
    Press(link->_button.Get());
    // Stops the test here if nothing was opened, as the next line reads the first element.
    ASSERT_EQ(platform->openedUrls.size(), 1u);
    EXPECT_EQ(platform->openedUrls[0], "https://example.org/other-game");
}

}  // namespace
}  // namespace menu_test
