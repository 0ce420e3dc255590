// The hider's outfit shop: equipping owned parts, previewing and buying others by kind of price and
// balance, tabs, the preview returning to the equipped outfit, and single payment.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/menu/Menu.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/PlayView.h"
#include "game/shop/CustomSkinFolder.h"
#include "game/shop/CustomSkinItem.h"
#include "game/shop/CustomSkinShop.h"

namespace menu_test {
namespace {

// One cell for AddTab to build. Its place in the list becomes the index the tests use for that
// cell. The flag defaults to false, so only a special part has to name it.
struct Part {
    PriceType priceType;
    int price;
    bool isBlogger = false;
};

// SetUp builds the scene but does not construct the shop. Open does that, so a test can first
// change the save, the balances or the advert script and see how the shop starts from them.
class OutfitShopFixture : public MenuFixture {
protected:
    CustomSkinShop* shop = nullptr;
    CustomSkinActivator* preview = nullptr;
    PlayView* play = nullptr;
    CustomSkinFolder* hatsTab = nullptr;
    CustomSkinFolder* glassTab = nullptr;
    // Filled by AddTab in the order of the parts given to it, so hats[1] is the cell of the second
    // hat in the list.
    std::vector<CustomSkinItem*> hats, glasses, colours;
    // Both balances start at zero and are shared with the shop by Construct. A test that needs
    // funds adds them to these counters before it calls Open.
    std::shared_ptr<CurrencyCounter> money = std::make_shared<CurrencyCounter>(0);
    std::shared_ptr<CurrencyCounter> flasks = std::make_shared<CurrencyCounter>(0);
    // The same two materials the preview receives, kept here so that a test can name the one it
    // expects on the body.
    std::vector<engine::MaterialRef> materials;

    // Hats: 0 owned, 1 for 300 money, 2 for an advert. Glass: 0 owned, 1 a special part for 5 flasks.
    // Colours (the Skin kind): 0 owned, 1 for 100 money.
    void SetUp() override {
        MenuFixture::SetUp();
        engine::Entity* canvas = UiEntity("Menu");
        engine::Entity* model = world->CreateEntity("Preview");
        preview = model->AddComponent<CustomSkinActivator>();
        preview->_isPlayer = true;
        preview->_nibbetBody = world->CreateEntity("Body", model)->AddComponent<engine::MeshRenderer>();
        // One material for each colour cell, so a colour's index is also its material's index:
        // colour 1 puts materials[1] on the body.
        for (int m = 0; m < 2; ++m) materials.push_back(std::make_shared<engine::Material>());
        preview->_materials = materials;
        // The counts match the cells of the two tabs below, so a cell's index can be compared with
        // what Worn returns. The Skin kind gets no category because a colour changes the body's
        // material instead of showing an item.
        AddCategory(model, CustomSkinType::Hats, 3);
        AddCategory(model, CustomSkinType::Glass, 2);

        shop = canvas->AddComponent<CustomSkinShop>();
        engine::Entity* panel = UiEntity("ShopPanel", canvas);
        shop->_shopPanel = panel;
        shop->_buyButton = NewButton("Buy", panel);
        shop->_priceText = NewLabel("Price", &shop->_buyButton->GetEntity());
        shop->_priceImg = NewImage("PriceIcon", &shop->_buyButton->GetEntity());
        // Hidden from the start, so BuyShown turns true only when the shop itself offers
        // something.
        shop->_buyButton->GetEntity().SetActive(false);
        shop->_skinActivator = preview;
        hatsTab = AddTab(
            panel, "Hats", CustomSkinType::Hats,
            {{PriceType::SoftCurrency, 0}, {PriceType::SoftCurrency, 300}, {PriceType::Video, 0}}, hats);
        // The third value marks the glass part as special, which is what the purchase row with the
        // Style achievement depends on.
        glassTab = AddTab(panel, "Glass", CustomSkinType::Glass,
                          {{PriceType::SoftCurrency, 0}, {PriceType::HardCurrency, 5, true}}, glasses);
        AddTab(panel, "Colours", CustomSkinType::Skin,
               {{PriceType::SoftCurrency, 0}, {PriceType::SoftCurrency, 100}}, colours);
        // Leaves hats as the tab the tests start from. A test that presses a glass cell has to
        // open this tab first.
        glassTab->panel->SetActive(false);
        // The shop starts closed, and the test of the menu's preview checks that it is still
        // closed when the outfit is put on.
        panel->SetActive(false);

        play = UiEntity("PlayView", canvas)->AddComponent<PlayView>();
        play->_panel = UiEntity("PlayPanel", &play->GetEntity());
        play->_playButton = NewButton("Play", play->_panel.Get());
        play->_backButton = NewButton("Back", play->_panel.Get());
        play->_panel->SetActive(false);
        Step();
    }
    // Adds one kind of part to the preview: a parent with one child for each item. The child's
    // position serves as the part's id, which is how Worn reads it back, so nothing else may be
    // added under this parent.
    void AddCategory(engine::Entity* model, CustomSkinType type, int count) {
        engine::Entity* parent = world->CreateEntity("Kind", model);
        // Only item 0 starts shown, like the part owned from the beginning. With a count of 3,
        // Item0 is active while Item1 and Item2 are not.
        for (int i = 0; i < count; ++i)
            world->CreateEntity("Item" + std::to_string(i), parent)->SetActive(i == 0);
        preview->_skins.push_back({type, parent});
    }
    // Builds a tab button with its panel of cells and hands the cells back through the last
    // parameter. The shop must exist already, because its pointer is given to the tab and to each
    // cell here.
    CustomSkinFolder* AddTab(engine::Entity* panel, const std::string& name, CustomSkinType type,
                             const std::vector<Part>& parts, std::vector<CustomSkinItem*>& cells) {
        auto* tab = UiEntity(name + "Tab", panel)->AddComponent<CustomSkinFolder>();
        tab->_skinShop = shop;
        tab->_folder = tab->GetEntity().AddComponent<engine::Button>();
        // The cells hang beside the tab and not under it, so hiding them leaves the tab's own
        // button in place to open them again.
        tab->panel = UiEntity(name + "Cells", panel);
        for (const Part& p : parts) {
            engine::Entity* e = UiEntity("Cell", tab->panel.Get());
            auto* cell = e->AddComponent<CustomSkinItem>();
            cell->_data.price = p.price;
            cell->_data.priceType = p.priceType;
            cell->_data.skinType = type;
            cell->_data.isBlogger = p.isBlogger;
            cell->_skinShop = shop;
            // The label and the currency icon are children of this panel, so an owned part loses
            // both by hiding one entity. The icon and the selection frame belong to the cell
            // itself and stay.
            cell->_pricePanel = UiEntity("PricePanel", e);
            cell->_priceText = NewLabel("Price", cell->_pricePanel.Get());
            cell->_currencyImg = NewImage("Currency", cell->_pricePanel.Get());
            cell->_icon = NewImage("Icon", e);
            cell->_selected = NewImage("Selected", e);
            cell->_selectButton = e->AddComponent<engine::Button>();
            cells.push_back(cell);
        }
        return tab;
    }
    // Constructs and opens the shop, then clears the log and the save count, so the tests count
    // only what happens afterwards. The flasks go before the money: both counters have the same
    // type, so swapping them would still compile and charge the wrong balance.
    void Open() {
        shop->Construct(flasks, money, play);
        shop->OpenShop();
        Step();
        record.clear();
        saves = 0;
    }
    // The shown item of the preview's kind.
    int Worn(CustomSkinType type) const {
        for (const CustomSkin& s : preview->_skins)
            if (s.skinType == type) {
                const auto& items = s.parent->Transform().Children();
                // Gives the first active child. The result is -1 when none is active or when the
                // preview has no category of this kind, as with Skin.
                for (std::size_t i = 0; i < items.size(); ++i)
                    if (items[i]->GetEntity().ActiveSelf()) return static_cast<int>(i);
            }
        return -1;
    }
    bool BuyShown() const { return shop->_buyButton->GetEntity().ActiveSelf(); }
};

// Gives the plain tests a suite of their own, while OutfitPurchaseTest builds on the same fixture
// and adds a parameter.
class OutfitShopTest : public OutfitShopFixture {};

TEST_F(OutfitShopTest, CellsShowTheirPriceAndIdsFollowTheirOrder) {
    Open();
    EXPECT_EQ(hats[1]->Id(), 1);
    EXPECT_EQ(hats[1]->_priceText->Text(), "300");
    EXPECT_EQ(hats[1]->_currencyImg->Sprite(), kMoney);
    // This hat and hat 0 both have a price of 0, but this one is paid for with an advert and is
    // not owned yet, so it shows a word instead of a number. Hat 0 is owned and hides its price
    // panel.
    EXPECT_EQ(hats[2]->_priceText->Text(), "Free");
    EXPECT_EQ(hats[2]->_currencyImg->Sprite(), kVideo);
    EXPECT_FALSE(hats[0]->_pricePanel->ActiveSelf());
    EXPECT_TRUE(hats[1]->_pricePanel->ActiveSelf());
    // No test code has bought or equipped anything here, so a new save must already count hat 0 as
    // equipped.
    EXPECT_TRUE(hats[0]->_selected->Enabled());
    EXPECT_FALSE(hats[1]->_selected->Enabled());
    EXPECT_EQ(root->GameplayType, GameplayType::Nibbet);
    EXPECT_TRUE(play->_panel->ActiveSelf());
}

TEST_F(OutfitShopTest, ClickingAnOwnedPartEquipsItMovesTheFrameAndSaves) {
    // Ownership is written straight into the progress, so no money is needed and the press below
    // meets a part that is already owned.
    Saved().skinProgress.BuySkin(CustomSkinType::Hats, 1);
    Open();
    Press(hats[1]->_selectButton.Get());
    EXPECT_TRUE(Saved().skinProgress.IsEquipped(CustomSkinType::Hats, 1));
    // Saved() is the progress the tests also write to, so checking it alone would miss a change
    // that was never stored.
    EXPECT_TRUE(Stored().skinProgress.IsEquipped(CustomSkinType::Hats, 1));
    EXPECT_GE(saves, 1);
    EXPECT_FALSE(BuyShown());
    EXPECT_TRUE(hats[1]->_selected->Enabled());
    EXPECT_FALSE(hats[0]->_selected->Enabled());
    EXPECT_EQ(Worn(CustomSkinType::Hats), 1);
}

TEST_F(OutfitShopTest, PreviewingAnUnownedPartAndClosingPutsTheEquippedOneBack) {
    Open();
    Press(hats[2]->_selectButton.Get());
    EXPECT_EQ(Worn(CustomSkinType::Hats), 2);
    ASSERT_TRUE(BuyShown());
    EXPECT_EQ(shop->_priceText->Text(), "Free");
    EXPECT_EQ(shop->_priceImg->Sprite(), kVideo);
    EXPECT_EQ(shop->_priceText->GetColor(), engine::ToColor(kVideoColor));
    // The preview wears hat 2 at this point, yet trying a part on must not reach the save.
    EXPECT_EQ(saves, 0);
    // The shop is closed through the play view's button. That one press has to hide the panel, put
    // hat 0 back on and withdraw the offer.
    Press(play->_backButton.Get());
    EXPECT_FALSE(shop->_shopPanel->ActiveSelf());
    EXPECT_EQ(Worn(CustomSkinType::Hats), 0);
    EXPECT_FALSE(BuyShown());
    EXPECT_TRUE(Saved().skinProgress.IsEquipped(CustomSkinType::Hats, 0));
}

TEST_F(OutfitShopTest, OpeningATabClosesTheOpenOneAndTheTabChangeRestoresThePreview) {
    Open();
    Press(hats[1]->_selectButton.Get());
    // Hat 1 is only being tried on, since it costs 300 and the balance is 0. Changing tabs
    // therefore has to drop it, and hat 0 is worn again.
    Press(glassTab->_folder.Get());
    Step();
    EXPECT_FALSE(hatsTab->panel->ActiveSelf());
    // A tab's button is disabled while its cells are open and enabled once another tab takes over,
    // so the open tab cannot be pressed again.
    EXPECT_TRUE(hatsTab->_folder->Interactable());
    EXPECT_TRUE(glassTab->panel->ActiveSelf());
    EXPECT_FALSE(glassTab->_folder->Interactable());
    EXPECT_EQ(Worn(CustomSkinType::Hats), 0);
    EXPECT_FALSE(BuyShown());
    EXPECT_EQ(glasses[1]->_priceText->Text(), "5");
    EXPECT_EQ(glasses[1]->_currencyImg->Sprite(), kFlask);
}

TEST_F(OutfitShopTest, TheMenusPreviewWearsTheSavedOutfitWhenTheMenuOpens) {
    Saved().skinProgress.BuySkin(CustomSkinType::Hats, 2);
    Saved().skinProgress.EquipSkin(CustomSkinType::Hats, 2);
    // The colour is a plain index stored apart from the other kinds, so it is set directly and not
    // through EquipSkin.
    Saved().skinProgress.nibbetSkin = 1;
    // Open is not called in this test. The menu is added after the outfit is saved, and the step
    // that follows has to dress the preview by itself.
    auto* menu = UiEntity("Runner")->AddComponent<Menu>();
    menu->_customSkinShop = shop;
    menu->_playView = play;
    Step();
    EXPECT_FALSE(shop->_shopPanel->ActiveSelf());  // before the shop ever opens
    EXPECT_EQ(Worn(CustomSkinType::Hats), 2);
    EXPECT_EQ(preview->_nibbetBody->GetMaterial(), materials[1]);
}

TEST_F(OutfitShopTest, BuyingAColourRecordsItAmongTheOwnedColours) {
    money->AddCurrency(100);
    Open();
    Press(hatsTab->_folder.Get());  // nothing: the hats tab is the open one
    // Selects the colour through the shop itself, with its index and its owned state, so the
    // colours tab need not be opened.
    shop->SelectSkin(colours[1]->_data, 1, colours[1]->IsPurchased());
    EXPECT_EQ(preview->_nibbetBody->GetMaterial(), materials[1]);
    Press(shop->_buyButton.Get());
    EXPECT_EQ(Stored().skinProgress.nibbetSkin, 1);
    // Colour 0 is owned from the start, so the purchase adds 1 to the list and does not replace
    // it.
    EXPECT_EQ(Stored().skinProgress.broughtNibbetSkins, (std::vector<int>{0, 1}));
    EXPECT_EQ(money->Currency(), 0);
}

TEST_F(OutfitShopTest, APartIsPaidForOnceWhateverIsPressedOrCompletesLate) {
    money->AddCurrency(1000);
    Open();
    // The buy button offers only the part shown last: the glass part, for flasks not held.
    Press(hats[1]->_selectButton.Get());
    // The last argument says the part is not owned. The 1000 money would cover the hat chosen
    // before, so buying that one by mistake would leave 700 and show up below.
    shop->SelectSkin(glasses[1]->_data, 1, false);
    Press(shop->_buyButton.Get());
    EXPECT_EQ(Sounds("NoMoney"), 1);
    EXPECT_EQ(money->Currency(), 1000);
    EXPECT_FALSE(Saved().skinProgress.IsPurchased(CustomSkinType::Hats, 1));

    Press(hats[1]->_selectButton.Get());
    auto buy = [&] { shop->_buyButton->onClick.Invoke(); };  // presses that reach a hiding button
    buy();
    buy();
    // One payment takes 1000 to 700. If the second call also paid, 400 would be left.
    EXPECT_EQ(money->Currency(), 700);
    EXPECT_EQ(CountOf(AchivTypes::Shopping), 1);
    EXPECT_EQ(Stored().skinProgress.purchased[static_cast<int>(CustomSkinType::Hats)].ids,
              (std::vector<int>{0, 1}));

    // An advert for the free hat completes after the player moved on to a glass part: the hat is
    // granted once, and the buy button still offers the glass part.
    ads->rewardedScript = {engine::RewardedOutcome::StaysOpen, engine::RewardedOutcome::StaysOpen};
    Press(hats[2]->_selectButton.Get());
    Press(shop->_buyButton.Get());
    Press(shop->_buyButton.Get());  // a second request replaces the first
    shop->SelectSkin(glasses[1]->_data, 1, false);
    ads->FinishOpenRewarded(true);
    EXPECT_TRUE(Saved().skinProgress.IsPurchased(CustomSkinType::Hats, 2));
    EXPECT_TRUE(Saved().skinProgress.IsEquipped(CustomSkinType::Hats, 2));
    EXPECT_FALSE(Saved().skinProgress.IsPurchased(CustomSkinType::Glass, 1));
    // The granted hat is put on even though a glass part is the current choice.
    EXPECT_EQ(Worn(CustomSkinType::Hats), 2);
    EXPECT_TRUE(BuyShown());
    EXPECT_EQ(shop->_priceText->Text(), "5");
    ads->FinishOpenRewarded(true);  // the replaced advert's completion grants nothing
    shop->OnReward();               // a stray repeat of the completion
    // One for the hat bought with money and one for the advert's hat. Neither the late completion
    // nor the stray call may add a third.
    EXPECT_EQ(CountOf(AchivTypes::Shopping), 2);
    EXPECT_EQ(flasks->Currency(), 0);
}

TEST_F(OutfitShopTest, ThePlayPanelOutlivingTheShopThatOpenedItStillCloses) {
    Open();
    Press(hats[2]->_selectButton.Get());
    // The shop goes away while an unowned hat is being tried on. The play panel must then close
    // without it, and the shop pointer must not be used after this line.
    engine::Destroy(shop);
    Step();
    Press(play->_backButton.Get());
    EXPECT_FALSE(play->_panel->ActiveSelf());
    EXPECT_TRUE(Saved().skinProgress.IsEquipped(CustomSkinType::Hats, 0));
}

// Buying by kind of price and balance.
struct PurchaseCase {
    // Becomes the last part of the test's name.
    const char* name;
    PriceType priceType;
    int balance;
    // Scripted for every row, but it decides the result only where the part is paid for with an
    // advert.
    engine::RewardedOutcome advert;
    bool bought;
    // What remains on the counter the test funds. For an advert that is the money, which must stay
    // untouched.
    int left;
    // Stays 0 for a completed advert too: that purchase succeeds without the sound.
    int buySounds;
    bool style;
};

// The shared fixture is not a parameterised one, so the parameter interface is mixed in here.
class OutfitPurchaseTest : public OutfitShopFixture, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(OutfitPurchaseTest, BuysOnlyWithEnoughOrAfterACompletedAdvert) {
    const PurchaseCase& c = GetParam();
    const bool hard = c.priceType == PriceType::HardCurrency;
    // Each of these cells starts unowned, so the press below leads to an offer and not to
    // equipping.
    CustomSkinItem* cell = c.priceType == PriceType::Video ? hats[2] : hard ? glasses[1] : hats[1];
    (hard ? flasks : money)->AddCurrency(c.balance);
    ads->rewardedScript = {c.advert};
    Open();
    if (hard) {
        Press(glassTab->_folder.Get());
        Step();
        // Changing tabs may add to the log and the save count after Open has cleared them, so both
        // are cleared again.
        record.clear();
        saves = 0;
    }
    Press(cell->_selectButton.Get());
    ASSERT_TRUE(BuyShown());
    if (c.priceType == PriceType::SoftCurrency) {
        EXPECT_EQ(shop->_priceText->Text(), "300");
        EXPECT_EQ(shop->_priceImg->Sprite(), kMoney);
        EXPECT_EQ(shop->_priceText->GetColor(), engine::ToColor(kSoftColor));
    }
    Press(shop->_buyButton.Get());
    const CustomSkinType kind = cell->_data.skinType;
    EXPECT_EQ(Saved().skinProgress.IsPurchased(kind, cell->Id()), c.bought);
    EXPECT_EQ(Saved().skinProgress.IsEquipped(kind, cell->Id()), c.bought);
    EXPECT_EQ((hard ? flasks : money)->Currency(), c.left);
    EXPECT_EQ(Sounds("Buy"), c.buySounds);
    // An advert closed early is a failed purchase, but not for lack of money, so it must stay
    // silent.
    EXPECT_EQ(Sounds("NoMoney"), !c.bought && c.priceType != PriceType::Video ? 1 : 0);
    // A purchase saves exactly twice and a refused one not at all. Adding or merging a save on
    // that path changes this number.
    EXPECT_EQ(saves, c.bought ? 2 : 0);
    // After a refusal the part stays on offer, so the player can try again.
    EXPECT_EQ(BuyShown(), !c.bought);
    EXPECT_EQ(CountOf(AchivTypes::Shopping), c.bought ? 1 : 0);
    EXPECT_EQ(CountOf(AchivTypes::Style), c.style ? 1 : 0);
    if (c.bought) {
        const Progress stored = Stored();
        EXPECT_TRUE(stored.skinProgress.IsPurchased(kind, cell->Id()));
        // The stored balance must match the counter, or the part would be kept while the payment
        // was lost on the next load.
        EXPECT_EQ(hard ? stored.globalProgress.hardCurrency : stored.globalProgress.softCurrency, c.left);
        EXPECT_TRUE(cell->_selected->Enabled());
        EXPECT_FALSE(cell->_pricePanel->ActiveSelf());
    }
}

using engine::RewardedOutcome;
// The balances sit around the price. For the hat at 300, 299 is refused, 300 leaves 0 and 1000
// leaves 700. The flask part at 5 is tried with 4 and 5.
INSTANTIATE_TEST_SUITE_P(ByPriceAndBalance, OutfitPurchaseTest,
                         ::testing::Values(PurchaseCase{"MoneyShort", PriceType::SoftCurrency, 299,
                                                        RewardedOutcome::Completed, false, 299, 0, false},
                                           PurchaseCase{"MoneyExact", PriceType::SoftCurrency, 300,
                                                        RewardedOutcome::Completed, true, 0, 1, false},
                                           PurchaseCase{"MoneyPlenty", PriceType::SoftCurrency, 1000,
                                                        RewardedOutcome::Completed, true, 700, 1, false},
                                           PurchaseCase{"FlasksShort", PriceType::HardCurrency, 4,
                                                        RewardedOutcome::Completed, false, 4, 0, false},
                                           PurchaseCase{"FlasksExactSpecial", PriceType::HardCurrency, 5,
                                                        RewardedOutcome::Completed, true, 0, 1, true},
                                           PurchaseCase{"AdvertCompleted", PriceType::Video, 0,
                                                        RewardedOutcome::Completed, true, 0, 0, false},
                                           PurchaseCase{"AdvertClosedEarly", PriceType::Video, 0,
                                                        RewardedOutcome::ClosedEarly, false, 0, 0, false}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ from one another.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace menu_test
