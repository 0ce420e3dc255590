// The monster shop: the saved monster chosen at once, purchases by kind of price and balance,
// adverts counted per visit, the preview returning to the saved monster, the fallback for a saved
// monster without a cell, and the rotation panel.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/ui/PointerEventData.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/PlayView.h"
#include "game/shop/SkinActivator.h"
#include "game/shop/SkinRotationPanel.h"
#include "game/shop/SkinShop.h"

namespace menu_test {
namespace {

// Holds what outlasts a menu visit (the play panel, both previews and the balances) and builds a
// new shop and cells for each visit. Tests prepare the record and balances, call Visit, then press
// buttons. In these tests Saved() is the record in memory, which may be edited freely, while
// Stored() is what was last written.
class MonsterShopFixture : public MenuFixture {
protected:
    SkinShop* shop = nullptr;
    PlayView* play = nullptr;
    SkinActivator* preview = nullptr;
    CustomSkinActivator* hiderPreview = nullptr;
    // Points at the cells of the latest visit, keyed by monster.
    std::map<MonsterType, SkinView*> cells;
    // Both balances are shared with the shop, so a test can add currency here and read what a
    // purchase left. They carry over from one visit to the next.
    std::shared_ptr<CurrencyCounter> money = std::make_shared<CurrencyCounter>(0);
    std::shared_ptr<CurrencyCounter> flasks = std::make_shared<CurrencyCounter>(0);

    // Shark owned from the start, Monkey for 500 money, Cat for 10 flasks, Frog for 3 adverts.
    const std::vector<SkinData> offers = {{MonsterType::Shark, PriceType::SoftCurrency, 0, nullptr},
                                          {MonsterType::Monkey, PriceType::SoftCurrency, 500, nullptr},
                                          {MonsterType::Cat, PriceType::HardCurrency, 10, nullptr},
                                          {MonsterType::Frog, PriceType::Video, 3, nullptr}};

    void SetUp() override {
        MenuFixture::SetUp();
        play = UiEntity("PlayView")->AddComponent<PlayView>();
        play->_panel = UiEntity("PlayPanel", &play->GetEntity());
        play->_playButton = NewButton("Play", play->_panel.Get());
        play->_backButton = NewButton("Back", play->_panel.Get());
        play->_panel->SetActive(false);
        hiderPreview = world->CreateEntity("HiderPreview")->AddComponent<CustomSkinActivator>();
        preview = world->CreateEntity("MonsterPreview")->AddComponent<SkinActivator>();
        // Gives each offered monster its own object under the preview, so that showing one and
        // hiding the others can be read from their active flags.
        for (const SkinData& offer : offers)
            preview->_skins.push_back(
                {offer.skin,
                 world->CreateEntity(std::string(MonsterTypeName(offer.skin)), &preview->GetEntity())});
        // Starts hidden, so that finding it active later shows that opening the shop turned it on.
        preview->GetEntity().SetActive(false);
    }
    // One menu visit's shop, constructed as the menu does.
    void Visit() {
        // Forgets the previous visit's cells. Their canvas is not destroyed here; shop and cells
        // simply move on to the new one.
        cells.clear();
        engine::Entity* canvas = UiEntity("Menu");
        shop = canvas->AddComponent<SkinShop>();
        engine::Entity* panel = UiEntity("ShopPanel", canvas);
        shop->_shopPanel = panel;
        shop->_buyButton = NewButton("Buy", panel);
        shop->_priceText = NewLabel("Price", &shop->_buyButton->GetEntity());
        shop->_priceImage = NewImage("PriceIcon", &shop->_buyButton->GetEntity());
        shop->_nibbetSkin = hiderPreview;
        shop->_monsterSkin = preview;
        // Each cell gets a copy of its offer, so a test may change one cell's price without
        // touching the list or a later visit. All fields are filled before Construct, which works
        // from them.
        for (const SkinData& offer : offers) {
            engine::Entity* e = UiEntity("Cell", panel);
            auto* cell = e->AddComponent<SkinView>();
            cell->_skinData = offer;
            cell->_icon = NewImage("Icon", e);
            cell->_priceText = NewLabel("Price", e);
            cell->_priceImage = NewImage("Currency", e);
            cell->_frame = NewImage("Frame", e);
            cell->_button = e->AddComponent<engine::Button>();
            cell->_pricePanel = UiEntity("PricePanel", e);
            shop->_skins.emplace_back(cell);
            cells[offer.skin] = cell;
        }
        panel->SetActive(false);
        root->MonsterType = MonsterType::None;  // as the menu's run leaves it
        shop->Construct(money, flasks, play);
        shop->OpenShop();
        Step();
        // Clears what opening the shop recorded, so the sounds and saves a test counts come from
        // its own presses.
        record.clear();
        saves = 0;
    }
    // Throws if the monster has no cell, which ends the test with an error instead of pressing
    // nothing.
    void Click(MonsterType type) { Press(cells.at(type)->_button.Get()); }
    bool Shown(MonsterType type) const {
        for (const Skin& s : preview->_skins)
            if (s.skinType == type) return s.skinObject->ActiveSelf();
        return false;
    }
    bool BuyShown() const { return shop->_buyButton->GetEntity().ActiveSelf(); }
    // Looks in the record in memory, so it says nothing about whether the purchase was stored;
    // tests check that through Stored().
    bool Owned(MonsterType type) const {
        const auto& owned = root->Progress().skinProgress.broughtMonsterSkins;
        return std::find(owned.begin(), owned.end(), type) != owned.end();
    }
};

class MonsterShopTest : public MonsterShopFixture {};

TEST_F(MonsterShopTest, TheSavedMonsterIsChosenAtOnceAndTheCellsShowTheirPrices) {
    Visit();
    // Visit set the type to None before Construct, so Shark here can only have been put there by
    // the shop.
    EXPECT_EQ(root->MonsterType, MonsterType::Shark);
    EXPECT_EQ(root->GameplayType, GameplayType::Monster);
    EXPECT_TRUE(Shown(MonsterType::Shark));
    EXPECT_FALSE(Shown(MonsterType::Monkey));
    EXPECT_TRUE(preview->GetEntity().ActiveSelf());
    EXPECT_FALSE(hiderPreview->GetEntity().ActiveSelf());
    EXPECT_TRUE(cells[MonsterType::Shark]->_frame->Enabled());
    // A price panel is shown only while its monster is not owned: Shark's is hidden and Monkey's
    // shows 500.
    EXPECT_FALSE(cells[MonsterType::Shark]->_pricePanel->ActiveSelf());
    EXPECT_TRUE(cells[MonsterType::Monkey]->_pricePanel->ActiveSelf());
    EXPECT_EQ(cells[MonsterType::Monkey]->_priceText->Text(), "500");
    EXPECT_EQ(cells[MonsterType::Cat]->_priceImage->Sprite(), kFlask);
    // The cell of an advert offer reads Free, while the count of adverts appears on the buy button
    // once the cell is selected.
    EXPECT_EQ(cells[MonsterType::Frog]->_priceText->Text(), "Free");
    EXPECT_FALSE(BuyShown());
    EXPECT_TRUE(play->_playButton->Interactable());
}

TEST_F(MonsterShopTest, SelectingAnOwnedMonsterMakesItCurrentAndSavesEvenWhenBackingOut) {
    // Ownership is added before the visit, so the shop is built with Cat already owned and
    // selecting it needs no purchase.
    Saved().skinProgress.broughtMonsterSkins.push_back(MonsterType::Cat);
    Visit();
    Click(MonsterType::Cat);
    EXPECT_EQ(root->MonsterType, MonsterType::Cat);
    EXPECT_EQ(Stored().skinProgress.monsterSkin, MonsterType::Cat);
    // Selecting an owned monster saves by itself, once, before Play or Back is pressed.
    EXPECT_EQ(saves, 1);
    Press(play->_backButton.Get());
    EXPECT_EQ(Stored().skinProgress.monsterSkin, MonsterType::Cat);
    EXPECT_TRUE(Shown(MonsterType::Cat));
    // Backing out brings the hider's preview back but keeps the gameplay type on Monster.
    EXPECT_TRUE(hiderPreview->GetEntity().ActiveSelf());
    EXPECT_EQ(root->GameplayType, GameplayType::Monster);
}

// Selecting an unowned monster changes the preview, the frame and the buttons, but not the current
// monster. Both ways out, Back and Play, must therefore end on Shark.
TEST_F(MonsterShopTest, ClosingAfterPreviewingAnUnownedMonsterShowsTheSavedOneAgain) {
    Visit();
    Click(MonsterType::Monkey);
    EXPECT_TRUE(Shown(MonsterType::Monkey));
    EXPECT_FALSE(play->_playButton->Interactable());
    EXPECT_TRUE(BuyShown());
    EXPECT_EQ(root->MonsterType, MonsterType::Shark);
    Press(play->_backButton.Get());
    EXPECT_TRUE(Shown(MonsterType::Shark));
    EXPECT_FALSE(Shown(MonsterType::Monkey));
    EXPECT_TRUE(cells[MonsterType::Shark]->_frame->Enabled());
    EXPECT_FALSE(cells[MonsterType::Monkey]->_frame->Enabled());
    EXPECT_TRUE(play->_playButton->Interactable());
    EXPECT_FALSE(BuyShown());
    // Playing straight after a preview starts with the saved monster too.
    shop->OpenShop();
    Click(MonsterType::Monkey);
    // Called directly, because the play button cannot be pressed while an unowned monster is
    // previewed.
    shop->Play();
    EXPECT_EQ(root->MonsterType, MonsterType::Shark);
}

TEST_F(MonsterShopTest, AdvertsAreCountedPerVisitUntilThePriceIsReached) {
    Visit();
    Click(MonsterType::Frog);
    // The two texts differ in spacing: selecting the cell writes "0 / 3", and a counted advert
    // writes "1/3".
    EXPECT_EQ(shop->_priceText->Text(), "0 / 3");
    EXPECT_EQ(shop->_priceImage->Sprite(), kVideo);
    Press(shop->_buyButton.Get());
    EXPECT_EQ(shop->_priceText->Text(), "1/3");
    // Only this one request closes early. It leaves the count at 1, and the next press completes
    // again and brings it to 2.
    ads->rewardedScript = {engine::RewardedOutcome::ClosedEarly};
    Press(shop->_buyButton.Get());
    EXPECT_EQ(shop->_priceText->Text(), "1/3");
    Press(shop->_buyButton.Get());
    EXPECT_EQ(shop->_priceText->Text(), "2/3");
    // A new menu visit starts again from 0.
    Visit();
    Click(MonsterType::Frog);
    EXPECT_EQ(shop->_priceText->Text(), "0 / 3");
    // The 2 adverts of the earlier visit are not carried over, so all three are needed: 1, 2, then
    // 3, which reaches the price and buys the monster.
    for (int i = 0; i < 3; ++i) Press(shop->_buyButton.Get());
    EXPECT_TRUE(Owned(MonsterType::Frog));
    EXPECT_EQ(root->MonsterType, MonsterType::Frog);
    // One Buy sound for three adverts: it marks the purchase, not each advert counted.
    EXPECT_EQ(Sounds("Buy"), 1);
    EXPECT_FALSE(BuyShown());
    EXPECT_EQ(CountOf(AchivTypes::GlimmokKing), 1);
}

// The advert is asked for on Frog's cell and finishes while Monkey is shown. Its reward must go to
// the cell that asked, while the buy button, the play button and the current monster stay as the
// later selection left them.
TEST_F(MonsterShopTest, ALateAdvertCountsForItsOwnCellWithoutTouchingTheOneShownNow) {
    Visit();
    // A price of 1 lets a single advert complete the purchase. It is changed after Construct and
    // still takes effect, so the price is read when it is needed.
    cells[MonsterType::Frog]->_skinData.price = 1;
    ads->rewardedScript = {engine::RewardedOutcome::StaysOpen};
    Click(MonsterType::Frog);
    Press(shop->_buyButton.Get());
    Click(MonsterType::Monkey);
    ads->FinishOpenRewarded(true);
    EXPECT_TRUE(Owned(MonsterType::Frog));
    EXPECT_FALSE(cells[MonsterType::Frog]->_pricePanel->ActiveSelf());
    // The two are Shark, owned from the start, and Frog.
    EXPECT_TRUE(Stored().skinProgress.broughtMonsterSkins.size() == 2);
    // Monkey is still on offer and cannot be played; the current monster has not moved.
    EXPECT_TRUE(BuyShown());
    EXPECT_EQ(shop->_priceText->Text(), "500");
    EXPECT_FALSE(play->_playButton->Interactable());
    EXPECT_EQ(root->MonsterType, MonsterType::Shark);
    // Another completion for Frog, now owned, grants nothing more.
    shop->UpdateRewardedCount(*cells[MonsterType::Frog]);
    EXPECT_EQ(Saved().skinProgress.broughtMonsterSkins.size(), 2u);
}

TEST_F(MonsterShopTest, TheBuyButtonOffersOnlyTheMonsterShownNow) {
    // The 2000 would pay for Monkey's 500. If the button still acted for the earlier selection,
    // the press would buy Monkey and lower this balance, so both checks below would fail.
    money->AddCurrency(2000);
    Visit();
    Click(MonsterType::Monkey);
    Click(MonsterType::Cat);  // 10 flasks, none held
    Press(shop->_buyButton.Get());
    EXPECT_EQ(Sounds("NoMoney"), 1);
    EXPECT_EQ(money->Currency(), 2000);
    EXPECT_FALSE(Owned(MonsterType::Monkey));
    EXPECT_EQ(shop->_priceImage->Sprite(), kFlask);
}

// Balerina is saved and owned but has no cell to select, so the owned list is searched in order:
// Balerina is passed over and Cat, the next one, has a cell. The choice holds for the visit and is
// not written to storage.
TEST_F(MonsterShopTest, ASavedMonsterWithoutACellFallsBackForTheVisitToTheFirstOwnedOne) {
    engine::LogCapture log;
    Saved().skinProgress.monsterSkin = MonsterType::Balerina;
    Saved().skinProgress.broughtMonsterSkins = {MonsterType::Balerina, MonsterType::Cat};
    Visit();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Balerina has no cell"));
    EXPECT_EQ(root->MonsterType, MonsterType::Cat);
    EXPECT_TRUE(Shown(MonsterType::Cat));
    EXPECT_TRUE(play->_playButton->Interactable());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(Stored().skinProgress.monsterSkin, MonsterType::Shark);  // nothing stored on its behalf
}

// With no owned monster to fall back on, the monster side cannot play, but the play button is
// shared with the hider's side. Blocking it must therefore last only while the monster shop is
// open.
TEST_F(MonsterShopTest, ARecordOwningNoMonsterInACellStopsOnlyTheMonsterSide) {
    engine::LogCapture log;
    Saved().skinProgress.monsterSkin = MonsterType::Balerina;
    Saved().skinProgress.broughtMonsterSkins = {MonsterType::Balerina};
    Visit();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no owned monster has one either"));
    EXPECT_FALSE(play->_playButton->Interactable());
    Press(play->_backButton.Get());
    EXPECT_TRUE(play->_playButton->Interactable());  // the hider's shop plays through the same button

    // The saved monster has a cell but is not owned: it is offered when the shop opens.
    Saved().skinProgress.monsterSkin = MonsterType::Shark;
    // Shark now has a cell but no owner, so the visit treats it like any other selected offer:
    // framed, priced at 0 and not playable.
    Saved().skinProgress.broughtMonsterSkins.clear();
    Visit();
    EXPECT_TRUE(cells[MonsterType::Shark]->_frame->Enabled());
    EXPECT_FALSE(play->_playButton->Interactable());
    ASSERT_TRUE(BuyShown());
    EXPECT_EQ(shop->_priceText->Text(), "0");
    Press(play->_backButton.Get());
    EXPECT_TRUE(play->_playButton->Interactable());
    shop->OpenShop();
    // Both balances are 0 here, and a price of 0 is still covered, so the press buys Shark and
    // frees the play button.
    Press(shop->_buyButton.Get());
    EXPECT_TRUE(Owned(MonsterType::Shark));
    EXPECT_TRUE(play->_playButton->Interactable());
    EXPECT_EQ(root->MonsterType, MonsterType::Shark);
}

// Destroys only the shop component, leaving its cells and the play panel alive with their buttons.
// Pressing those must neither reach the destroyed shop nor change the monster, and Back must still
// close the panel.
TEST_F(MonsterShopTest, ThePlayPanelAndTheCellsOutlivingTheShopReachNothingGone) {
    Visit();
    engine::Destroy(shop);
    Step();
    Click(MonsterType::Monkey);  // a cell outliving its shop selects nothing
    EXPECT_EQ(root->MonsterType, MonsterType::Shark);
    EXPECT_TRUE(play->_playButton->Interactable());
    Press(play->_backButton.Get());
    EXPECT_FALSE(play->_panel->ActiveSelf());
}

// One purchase attempt. The balance and the amount left are in the currency of that monster's
// price, and the name becomes part of the test's name.
struct MonsterPurchase {
    const char* name;
    MonsterType monster;
    int balance;
    bool bought;
    int left;
};

class MonsterPurchaseTest : public MonsterShopFixture,
                            public ::testing::WithParamInterface<MonsterPurchase> {};

// Presses twice on the same offer, so each row checks both the price limit and that a purchase
// cannot be charged again.
TEST_P(MonsterPurchaseTest, BuysWithEnoughCurrencyOnly) {
    const MonsterPurchase& c = GetParam();
    // Cat is the only monster in the rows that costs flasks; this choice picks the balance, price,
    // icon and colour to expect.
    const bool hard = c.monster == MonsterType::Cat;
    (hard ? flasks : money)->AddCurrency(c.balance);
    Visit();
    Click(c.monster);
    EXPECT_EQ(shop->_priceText->Text(), hard ? "10" : "500");
    EXPECT_EQ(shop->_priceImage->Sprite(), hard ? kFlask : kMoney);
    EXPECT_EQ(shop->_priceText->GetColor(), engine::ToColor(hard ? kHardColor : kSoftColor));
    EXPECT_FALSE(play->_playButton->Interactable());
    Press(shop->_buyButton.Get());
    // Invokes the handler directly, since after a purchase the button is hidden. From 2000 the
    // balance must end at 1500, not 1000. When the balance is too small, both presses are refused,
    // hence two NoMoney sounds.
    shop->_buyButton->onClick.Invoke();  // a second press reaching the hiding button
    EXPECT_EQ(Owned(c.monster), c.bought);
    EXPECT_EQ((hard ? flasks : money)->Currency(), c.left);
    EXPECT_EQ(Sounds("Buy"), c.bought ? 1 : 0);
    EXPECT_EQ(Sounds("NoMoney"), c.bought ? 0 : 2);
    // The refused rows show that previewing and failing to pay save nothing; a bought row ends
    // with two saves.
    EXPECT_EQ(saves, c.bought ? 2 : 0);
    EXPECT_EQ(CountOf(AchivTypes::GlimmokKing), c.bought ? 1 : 0);
    EXPECT_EQ(cells[c.monster]->_pricePanel->ActiveSelf(), !c.bought);
    EXPECT_EQ(play->_playButton->Interactable(), c.bought);
    EXPECT_EQ(root->MonsterType, c.bought ? c.monster : MonsterType::Shark);
    if (c.bought) {
        const Progress stored = Stored();
        EXPECT_EQ(stored.skinProgress.monsterSkin, c.monster);
        EXPECT_EQ(hard ? stored.globalProgress.hardCurrency : stored.globalProgress.softCurrency, c.left);
    }
}

// The rows sit on both sides of each price: 499 and 9 are refused, while 500 and 10 are enough and
// leave 0. Names must be unique and made of letters, digits or underscores, as the test framework
// requires.
INSTANTIATE_TEST_SUITE_P(
    ByPriceAndBalance, MonsterPurchaseTest,
    ::testing::Values(MonsterPurchase{"MoneyShort", MonsterType::Monkey, 499, false, 499},
                      MonsterPurchase{"MoneyExact", MonsterType::Monkey, 500, true, 0},
                      MonsterPurchase{"MoneyPlenty", MonsterType::Monkey, 2000, true, 1500},
                      MonsterPurchase{"FlasksShort", MonsterType::Cat, 9, false, 9},
                      MonsterPurchase{"FlasksExact", MonsterType::Cat, 10, true, 0}),
    [](const ::testing::TestParamInfo<MonsterPurchase>& info) { return std::string(info.param.name); });

class RotationPanelTest : public MenuFixture {};

TEST_F(RotationPanelTest, DragsTurnThePreviewsAboutTheVerticalAxisOnFrameTime) {
    auto* panel = UiEntity("Rotation")->AddComponent<SkinRotationPanel>();
    engine::Entity* model = world->CreateEntity("Model");
    panel->_skins = {model};
    panel->_speed = 60.0f;
    engine::PointerEventData drag;
    auto yaw = [&] { return model->Transform().EulerAngles(); };
    // The large vertical part must have no effect: only the horizontal -1 turns the model, so the
    // x and z angles stay near 0.
    drag.delta = {-1.0f, 5.0f};
    // Runs a frame of 0.25 seconds before the drag, so that there is a frame time for the turn to
    // be scaled by.
    Step(0.25);
    panel->OnDrag(drag);
    const glm::vec3 left = yaw();
    EXPECT_GT(left.y, 0.0f);
    EXPECT_LT(left.y, 180.0f);
    EXPECT_NEAR(left.x, 0.0f, 1e-3f);
    EXPECT_NEAR(left.z, 0.0f, 1e-3f);
    drag.delta = {2.0f, 0.0f};
    panel->OnDrag(drag);
    // The second drag is twice as long and goes the other way, so the model ends on the far side
    // of its start. A small negative yaw is read as an angle just below 360, for example -10 as
    // 350.
    EXPECT_GT(yaw().y, 180.0f);  // turned back past the start
    engine::Time::SetTimeScale(0.0f);
    // The new time scale needs a frame to reach the frame time; after it, a drag multiplies by 0
    // and the yaw stays put.
    Step(0.25);
    const glm::vec3 paused = yaw();
    panel->OnDrag(drag);
    EXPECT_NEAR(yaw().y, paused.y, 1e-4f);
}

}  // namespace
}  // namespace menu_test
