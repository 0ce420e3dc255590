/*
 * Builds the whole main menu in code: the 3D previews, a faint backdrop canvas, and one screen
 * canvas with the main panel, the play panel, the two shops, the terminal, the daily reward, the
 * rate panel and the settings. Each Build function creates its entities, writes pointers to them
 * straight into the fields of a view component, and returns that component so that Build can hook
 * it to the Menu. Order matters, because later parts take references to earlier ones: the previews
 * come before the shops, and the main panel before the play panel. The views with a panel of their
 * own sit on a root that stays active while the child panel starts hidden. Prices, rewards and map
 * requirements come from the plain lists near the end.
 */
#include "content/scenes/MenuScene.h"

#include <memory>
#include <string>

#include "content/characters/MonsterModels.h"
#include "content/characters/NibbetModel.h"
#include "content/localization/Translations.h"
#include "content/ui/SharedWidgets.h"
#include "content/ui/UiKit.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/core/Scenes.h"
#include "game/currency/CurrencyCounterView.h"
#include "game/localization/Language.h"
#include "game/localization/LocalizationButton.h"
#include "game/menu/DailyReward.h"
#include "game/menu/MapSelectionView.h"
#include "game/menu/Menu.h"
#include "game/menu/PlayView.h"
#include "game/menu/RatePanel.h"
#include "game/menu/RewardItem.h"
#include "game/menu/UrlButton.h"
#include "game/services/NotificationSender.h"
#include "game/shop/CurrencyTerminalView.h"
#include "game/shop/CustomSkinFolder.h"
#include "game/shop/CustomSkinItem.h"
#include "game/shop/CustomSkinShop.h"
#include "game/shop/SkinActivator.h"
#include "game/shop/SkinRotationPanel.h"
#include "game/shop/SkinShop.h"
#include "game/shop/SkinView.h"
#include "game/widgets/PanelShade.h"
#include "game/widgets/SettingsView.h"

namespace MenuScene {
namespace {
using engine::Entity;
using engine::World;

constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kCell{0.22f, 0.24f, 0.36f, 1.0f};
constexpr engine::Color kFrame{0.98f, 0.78f, 0.20f, 1.0f};
constexpr engine::Color kGreen{0.25f, 0.75f, 0.35f, 1.0f};
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Each call makes a new Sprite object, so two calls with the same name give two different
// pointers.
std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
    return std::make_shared<engine::Sprite>(name);
}

// White leaves a sprite in its own colours. The image has no sprite yet: either the caller sets
// one, or the component that holds the pointer has to.
engine::Image& Icon(World& world, Entity* parent, const char* name, glm::vec2 at, glm::vec2 size) {
    return UiKit::Panel(world, parent, name, at, size, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

// A counter with its icon and a "+" that opens the exchange terminal.
CurrencyCounterView& Counter(World& world, Entity* parent, const char* name, glm::vec2 at,
                             engine::Button*& plus) {
    // `plus` is an output: the caller's pointer is overwritten with the new button, so that Build
    // can put both counters' buttons into the Menu's terminal list.
    Entity& box = UiKit::Panel(world, parent, name, at, {300, 70}).GetEntity();
    auto* view = box.AddComponent<CurrencyCounterView>();
    view->_icon = &Icon(world, &box, "Icon", {-110, 0}, {56, 56});
    view->_text = &UiKit::Text(world, &box, "Amount", {10, 0}, {170, 60}, "0", 36.0f);
    plus = &UiKit::TextButton(world, &box, "Plus", {125, 0}, {50, 50}, "Exchange", kGreen);
    // The button's own caption is switched off, since a separate "+" text takes its place.
    // ButtonText can give null, hence the check.
    if (engine::Label* caption = UiKit::ButtonText(*plus)) caption->GetEntity().SetActive(false);
    UiKit::Text(world, &plus->GetEntity(), "Sign", {0, 0}, {50, 50}, "+", 40.0f);
    return *view;
}

// A price row: the currency icon and the amount.
void PriceRow(World& world, Entity* parent, glm::vec2 at, engine::Ref<engine::Image>& icon,
              engine::Ref<engine::Label>& text) {
    // Both results go into the caller's own fields, so one helper serves the shop cells and the
    // buy buttons of both shops although their field names differ. The icon stands 45 left of `at`
    // and the amount 25 right of it; the amount stays blank until the owner fills it.
    icon = &Icon(world, parent, "PriceIcon", at + glm::vec2(-45, 0), {36, 36});
    text = &UiKit::Text(world, parent, "Price", at + glm::vec2(25, 0), {110, 40}, "", 28.0f);
}

// A shop's panel on the right, between the top bar and the play buttons.
Entity& ShopPanel(World& world, Entity& shop) {
    return UiKit::Panel(world, &shop, "ShopPanel", {480, 40}, {860, 800}).GetEntity();
}

// The grid position of cell `i` of `columns` per row.
glm::vec2 GridAt(int i, int columns, glm::vec2 cell, glm::vec2 origin) {
    // Cells fill a row from left to right, then go one row down, which is why y is subtracted.
    // With 5 columns, a 160 by 160 cell and the origin (-320, 240), cell 7 is in column 2 of row 1
    // and lands at (0, 80). `columns` must not be zero.
    const int column = i % columns;
    const int row = i / columns;
    return origin + glm::vec2(static_cast<float>(column) * cell.x, -static_cast<float>(row) * cell.y);
}

// ---- main panel: map selector, play buttons, other games ----

MapSelectionView& BuildMapSelection(World& world, Entity& main, Entity& backdrop, Menu& menu) {
    // The view's root covers the full 1920 by 1080 layout, while the visible parts sit on the
    // smaller MapPanel, so the view can hide the panel without switching itself off.
    auto* maps =
        UiKit::Element(world, &main, "MapSelection", {0, 0}, {1920, 1080}).AddComponent<MapSelectionView>();
    Entity& panel = UiKit::Element(world, &maps->GetEntity(), "MapPanel", {0, 40}, {760, 460});
    maps->_mapPanel = &panel;
    // The backdrop lies on another canvas, and its Image is looked up here, so Build has to add
    // that Image before it calls this function. Otherwise the view would hold null.
    maps->_bgImage = backdrop.GetComponent<engine::Image>();
    maps->_mapImage = &Icon(world, &panel, "MapImage", {0, 20}, {560, 340});
    maps->_previousButton = &UiKit::TextButton(world, &panel, "Previous", {-340, 20}, {70, 120}, {});
    maps->_nextButton = &UiKit::TextButton(world, &panel, "Next", {340, 20}, {70, 120}, {});
    UiKit::Text(world, &maps->_previousButton->GetEntity(), "Arrow", {0, 0}, {70, 120}, "<", 56.0f);
    UiKit::Text(world, &maps->_nextButton->GetEntity(), "Arrow", {0, 0}, {70, 120}, ">", 56.0f);
    // Navigation starts at the first map: nothing before it.
    maps->_previousButton->SetInteractable(false);
    // Same place and size as the map picture and created after it, so the dark panel covers
    // exactly the picture and leaves the arrow buttons free.
    Entity& locked = UiKit::Panel(world, &panel, "Locked", {0, 20}, {560, 340}, kShade).GetEntity();
    maps->_lockedPanel = &locked;
    maps->_requiredImage = &Icon(world, &locked, "Required", {-60, 0}, {90, 90});
    maps->_lockCounter = &UiKit::Text(world, &locked, "LockCounter", {60, 0}, {180, 90}, "", 48.0f);
    // The field names do not match the pictures: _cheeseSprite holds "Key" and _nibbetSprite holds
    // "People". They fit the two kinds of requirement in Maps(), keys found and hiders caught.
    maps->_cheeseSprite = Picture("Key");
    maps->_nibbetSprite = Picture("People");
    maps->_menu = &menu;
    maps->_maps = Maps();
    // With no map or a single one there is nothing to step to, so Next starts disabled; the three
    // entries of Maps() enable it.
    maps->_nextButton->SetInteractable(maps->_maps.size() > 1);
    return *maps;
}

Entity& BuildOtherGames(World& world, Entity& main) {
    Entity& panel = UiKit::Panel(world, &main, "OtherGames", {790, -120}, {300, 420}).GetEntity();
    UiKit::Text(world, &panel, "Title", {0, 170}, {280, 50}, "Our games", 30.0f, "OtherGames");
    const struct {
        const char* name;
        const char* url;
    } links[] = {
        {"Nibbet Run", "https://play.google.com/store/apps/details?id=com.nibbet.run"},
        {"Nibbet Party", "https://play.google.com/store/apps/details?id=com.nibbet.party"},
    };
    // The buttons are centred at 70 and -70 and are 110 high, so they end at -125 inside a panel
    // that reaches down to -210. A third link would be centred at -210 and stick out below, so the
    // panel has to grow with the list.
    float y = 70;
    for (const auto& link : links) {
        auto* button = &UiKit::TextButton(world, &panel, link.name, {0, y}, {260, 110}, {});
        UiKit::Text(world, &button->GetEntity(), "Name", {0, 0}, {250, 100}, link.name, 28.0f);
        auto* url = button->GetEntity().AddComponent<UrlButton>();
        url->_button = button;
        url->_url = link.url;
        y -= 140;
    }
    return panel;
}

// ---- play panel ----

PlayView& BuildPlayView(World& world, Entity& canvas, Entity& main, MapSelectionView& maps,
                        Entity& otherGames) {
    // The view takes references to the main panel, the map selection and the other games because
    // it works across all three; they must exist before this call. Its own panel is a child that
    // starts hidden, which leaves the component on the active root.
    auto* view = UiKit::Fill(world, &canvas, "PlayView").AddComponent<PlayView>();
    Entity& panel = UiKit::Fill(world, &view->GetEntity(), "PlayPanel");
    view->_panel = &panel;
    view->_playButton = &UiKit::TextButton(world, &panel, "Play", {700, -440}, {360, 110}, "Play", kGreen);
    view->_backButton = &UiKit::TextButton(world, &panel, "Back", {-780, -440}, {240, 90}, "Back");
    // PlayHider on the main panel carries the same mark. The two do not compete at the start,
    // since this panel is hidden then.
    view->_playButton->SetFirstSelected(true);
    view->_mainPanel = &main;
    view->_mapSelectionView = &maps;
    view->_otherGames = &otherGames;
    panel.SetActive(false);
    return *view;
}

// ---- hider's outfit shop ----

struct Tab {
    // `kind` picks the catalogue. `key` is both the button's caption and the end of the entity's
    // name, such as "TabHats", so it should stay unique among the tabs.
    CustomSkinType kind;
    const char* key;
};
// The order here is the order of the tab buttons from left to right, and the first entry is the
// tab that starts open.
constexpr Tab kTabs[] = {{CustomSkinType::Bodies, "Bodies"},
                         {CustomSkinType::Glass, "Glass"},
                         {CustomSkinType::Hats, "Hats"},
                         {CustomSkinType::Shoes, "Shoes"},
                         {CustomSkinType::Accessories, "Accessories"},
                         {CustomSkinType::Skin, "Colours"}};

// Builds one shop with a tab per clothing kind. The tabs and the cells all point back to the shop,
// so a click on a cell can reach the shared buy button and the preview. All cells are created now,
// including those on closed tabs.
CustomSkinShop& BuildOutfitShop(World& world, Entity& canvas, CustomSkinActivator& preview) {
    auto* shop = UiKit::Fill(world, &canvas, "OutfitShop").AddComponent<CustomSkinShop>();
    Entity& panel = ShopPanel(world, shop->GetEntity());
    shop->_shopPanel = &panel;
    shop->_skinActivator = &preview;
    engine::Button& buy = UiKit::TextButton(world, &panel, "Buy", {0, -360}, {300, 80}, {}, kGreen);
    shop->_buyButton = &buy;
    // The price row is shown in place of a caption. The whole button then starts hidden, as no
    // outfit is picked yet.
    if (engine::Label* caption = UiKit::ButtonText(buy)) caption->GetEntity().SetActive(false);
    PriceRow(world, &buy.GetEntity(), {0, 0}, shop->_priceImg, shop->_priceText);
    buy.GetEntity().SetActive(false);

    const int tabs = static_cast<int>(std::size(kTabs));
    for (int t = 0; t < tabs; ++t) {
        const Tab& tab = kTabs[t];
        auto* folder = UiKit::Element(world, &panel, std::string("Tab") + tab.key, {0, 0}, {860, 820})
                           .AddComponent<CustomSkinFolder>();
        folder->_skinShop = shop;
        // Tab centres run from -355 for the first to -355 + 5 * 142 = 355 for the sixth. At 136
        // wide they leave gaps of 6 and reach 423 to each side, just inside the 860-wide panel, so
        // a seventh tab needs a smaller step and width.
        folder->_folder = &UiKit::TextButton(world, &folder->GetEntity(), "TabButton",
                                             {-355 + t * 142.0f, 360}, {136, 70}, tab.key);
        // The cells are the only children of the tab's panel, in catalogue order: a cell's place is its id.
        Entity& cells = UiKit::Element(world, &folder->GetEntity(), "Cells", {0, 0}, {860, 820});
        folder->panel = &cells;
        const std::vector<CustomSkinData> catalogue = NibbetModel::Catalogue(tab.kind);
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            // Five columns reach from -320 to 320. Rows are centred at 240, 80, -80 and -240, and
            // the fourth ends at -314, just above the buy button, whose top is at -320. So a tab
            // has room for 20 cells; a longer catalogue would run over the button.
            const glm::vec2 at = GridAt(static_cast<int>(i), 5, {160, 160}, {-320, 240});
            Entity& e =
                UiKit::Panel(world, &cells, "Cell" + std::to_string(i), at, {148, 148}, kCell).GetEntity();
            auto* cell = e.AddComponent<CustomSkinItem>();
            cell->_data = catalogue[i];
            cell->_skinShop = shop;
            // The Button sits on the cell's own entity, so the whole cell is the click area. The
            // selection frame and the icon are taken out of pointer hits below, because they lie
            // on top of that area.
            cell->_selectButton = e.AddComponent<engine::Button>();
            // The frame is as large as the cell, so it must be created before the icon and the
            // price, which would otherwise be covered by it.
            cell->_selected = &UiKit::Panel(world, &e, "Selected", {0, 0}, {148, 148}, kFrame);
            cell->_selected->SetRaycastTarget(false);
            cell->_icon = &Icon(world, &e, "Icon", {0, 14}, {100, 100});
            cell->_icon->SetRaycastTarget(false);
            Entity& price = UiKit::Panel(world, &e, "PricePanel", {0, -52}, {140, 40}, kShade).GetEntity();
            cell->_pricePanel = &price;
            PriceRow(world, &price, {0, 0}, cell->_currencyImg, cell->_priceText);
        }
        // Only the cells are hidden, not the folder entity: the tab button is a child of the
        // folder and has to stay visible for the tab to be opened.
        if (t > 0) {
            cells.SetActive(false);
        } else {
            folder->_folder->SetInteractable(false);  // the first tab starts open
        }
    }
    panel.SetActive(false);
    return *shop;
}

// ---- monster shop ----

SkinShop& BuildMonsterShop(World& world, Entity& canvas, CustomSkinActivator& hiderPreview,
                           SkinActivator& monsters) {
    // Laid out like the outfit shop but without tabs. The cells share their parent with the title
    // and the buy button, so a cell's place among the children says nothing about its offer; the
    // shop gets an explicit list of cells instead. It receives both previews, since the hider and
    // the monsters stand on the same spot.
    auto* shop = UiKit::Fill(world, &canvas, "MonsterShop").AddComponent<SkinShop>();
    Entity& panel = ShopPanel(world, shop->GetEntity());
    shop->_shopPanel = &panel;
    shop->_nibbetSkin = &hiderPreview;
    shop->_monsterSkin = &monsters;
    UiKit::Text(world, &panel, "Title", {0, 360}, {600, 60}, "Monsters", 40.0f, "Monsters");
    engine::Button& buy = UiKit::TextButton(world, &panel, "Buy", {0, -360}, {300, 80}, {}, kGreen);
    shop->_buyButton = &buy;
    if (engine::Label* caption = UiKit::ButtonText(buy)) caption->GetEntity().SetActive(false);
    PriceRow(world, &buy.GetEntity(), {0, 0}, shop->_priceImage, shop->_priceText);
    buy.GetEntity().SetActive(false);
    const std::vector<SkinData> offers = MonsterOffers();
    for (std::size_t i = 0; i < offers.size(); ++i) {
        // Four columns, 200 apart, hold the eleven offers in rows of 4, 4 and 3; the last one, i =
        // 10, lands at (100, -120). The grid has room for 12, as a fourth row would be centred at
        // -300 and overlap the buy button.
        const glm::vec2 at = GridAt(static_cast<int>(i), 4, {200, 180}, {-300, 240});
        Entity& e =
            UiKit::Panel(world, &panel, "Cell" + std::to_string(i), at, {180, 164}, kCell).GetEntity();
        auto* cell = e.AddComponent<SkinView>();
        cell->_skinData = offers[i];
        cell->_button = e.AddComponent<engine::Button>();
        cell->_frame = &UiKit::Panel(world, &e, "Frame", {0, 0}, {180, 164}, kFrame);
        cell->_frame->SetRaycastTarget(false);
        // This turns off only the drawing of the frame; its entity stays active, so showing it
        // again takes a SetEnabled(true) on the image, not a SetActive.
        cell->_frame->SetEnabled(false);
        cell->_icon = &Icon(world, &e, "Icon", {0, 18}, {110, 110});
        cell->_icon->SetRaycastTarget(false);
        UiKit::Text(world, &e, "Name", {0, -34}, {170, 30}, std::string(MonsterTypeName(offers[i].skin)),
                    22.0f);
        Entity& price = UiKit::Panel(world, &e, "PricePanel", {0, -62}, {170, 36}, kShade).GetEntity();
        cell->_pricePanel = &price;
        PriceRow(world, &price, {0, 0}, cell->_priceImage, cell->_priceText);
        // Cells are added in the order of MonsterOffers(), the same order in which BuildPreviews
        // lists the models.
        shop->_skins.emplace_back(cell);
    }
    panel.SetActive(false);
    return *shop;
}

// ---- exchange terminal ----

// A slot's own background, so its icon, amount and button lie on it.
void SlotBack(Entity& root) {
    auto* back = root.AddComponent<engine::Image>();
    back->SetColor(kCell);
    back->SetRaycastTarget(false);
}

// Describes a slot without creating one in the scene; the terminal receives the template and the
// list of grants to make copies from. The build step captures nothing and takes the world from the
// root it is given, so it does not depend on anything that lives only while the menu is being
// built.
std::shared_ptr<engine::ObjectTemplate> RewardedSlotTemplate() {
    auto slot = std::make_shared<engine::ObjectTemplate>("RewardedSlot");
    slot->WithRoot<engine::RectTransform>([](engine::RectTransform& r) {
            // Three slots of 220 with gaps of 40 take 740 of the 1000-wide row. Four would fill it
            // exactly.
            r.SetSizeDelta({220, 200});
        })
        .WithRoot<RewardedCurrencySlot>()
        .Build([](Entity& root) {
            World& world = root.GetWorld();
            // The component is there because WithRoot added it above. Without that line this would
            // be null and the assignments below would crash.
            auto* s = root.GetComponent<RewardedCurrencySlot>();
            SlotBack(root);
            s->_rewardImage = &Icon(world, &root, "Icon", {0, 45}, {90, 90});
            s->_rewardText = &UiKit::Text(world, &root, "Reward", {0, -20}, {200, 40}, "", 32.0f);
            s->_rewardButton = &UiKit::TextButton(world, &root, "Watch", {0, -70}, {180, 50}, {}, kGreen);
            engine::Image& video = Icon(world, &s->_rewardButton->GetEntity(), "Video", {0, 0}, {60, 44});
            // The video picture is the same for every slot, so it is set here; the reward's icon
            // and amount differ per grant and stay empty.
            video.SetSprite(Picture("Video"));
            video.SetRaycastTarget(false);
        });
    return slot;
}

// Works like the rewarded slot, except that the price is drawn on the button itself: the soft
// amount stands at the top of the slot, and the hard icon and number are children of the change
// button.
std::shared_ptr<engine::ObjectTemplate> ChangeSlotTemplate() {
    auto slot = std::make_shared<engine::ObjectTemplate>("ChangeSlot");
    slot->WithRoot<engine::RectTransform>([](engine::RectTransform& r) {
            r.SetSizeDelta({220, 200});
        })
        .WithRoot<ChangeCurrencySlot>()
        .Build([](Entity& root) {
            World& world = root.GetWorld();
            auto* s = root.GetComponent<ChangeCurrencySlot>();
            SlotBack(root);
            s->_softImage = &Icon(world, &root, "SoftIcon", {-50, 45}, {70, 70});
            s->_softText = &UiKit::Text(world, &root, "Soft", {45, 45}, {120, 40}, "", 30.0f);
            s->_changeButton = &UiKit::TextButton(world, &root, "Change", {0, -50}, {190, 60}, {}, kGreen);
            s->_hardImage = &Icon(world, &s->_changeButton->GetEntity(), "HardIcon", {-50, 0}, {44, 44});
            s->_hardText =
                &UiKit::Text(world, &s->_changeButton->GetEntity(), "Hard", {30, 0}, {110, 50}, "", 28.0f);
        });
    return slot;
}

// Unlike the shops, this panel holds no finished cells. The view gets a template, a data list and
// a parent for each kind of slot, and all three must match in kind.
CurrencyTerminalView& BuildTerminal(World& world, Entity& canvas) {
    auto* terminal = UiKit::Fill(world, &canvas, "Terminal").AddComponent<CurrencyTerminalView>();
    Entity& panel = UiKit::Fill(world, &terminal->GetEntity(), "TerminalPanel");
    panel.AddComponent<engine::Image>()->SetColor(kShade);
    terminal->_terminalPanel = &panel;
    Entity& box = UiKit::Panel(world, &panel, "Box", {0, 0}, {1000, 640}).GetEntity();
    UiKit::Text(world, &box, "Title", {0, 270}, {600, 60}, "Exchange", 44.0f, "Exchange");
    terminal->_closeButton = &UiKit::TextButton(world, &box, "Close", {440, 270}, {90, 70}, {});
    UiKit::Text(world, &terminal->_closeButton->GetEntity(), "X", {0, 0}, {90, 70}, "X", 36.0f);
    terminal->_rewardedSlotPrefab = RewardedSlotTemplate();
    terminal->_changeSlotPrefab = ChangeSlotTemplate();
    terminal->_rewardedSlots = RewardedGrants();
    terminal->_changeSlots = Exchanges();
    // Each kind's copies stand in a row on their holder.
    Entity& rewarded = UiKit::Element(world, &box, "RewardedSlots", {0, 110}, {1000, 220});
    Entity& change = UiKit::Element(world, &box, "ChangeSlots", {0, -150}, {1000, 220});
    // The row layout sets the positions of the copies, so the templates give only a size. Both
    // rows must use the same spacing to look alike, hence the shared loop.
    for (Entity* row : {&rewarded, &change}) row->AddComponent<engine::RowLayout>()->spacing = 40.0f;
    terminal->_rewardSlotsParent = &rewarded;
    terminal->_changeSlotsParent = &change;
    panel.SetActive(false);
    return *terminal;
}

// ---- daily reward, rate panel ----

DailyReward& BuildDailyReward(World& world, Entity& canvas, NotificationSender& notifications) {
    // Shows the daily steps as a row of items above two claim buttons. The items are stored in the
    // order of DailySteps(), so an item's index is its step, while the number drawn on it is one
    // higher. The notification sender belongs to the menu canvas and must exist before this call.
    auto* reward = UiKit::Fill(world, &canvas, "DailyReward").AddComponent<DailyReward>();
    Entity& panel = UiKit::Fill(world, &reward->GetEntity(), "RewardPanel");
    panel.AddComponent<engine::Image>()->SetColor(kShade);
    reward->_rewardPanel = &panel;
    reward->_rewardTime = kDailyRewardSeconds;
    reward->_notificationSender = &notifications;
    Entity& box = UiKit::Panel(world, &panel, "Box", {0, 0}, {1500, 600}).GetEntity();
    UiKit::Text(world, &box, "Title", {0, 240}, {800, 70}, "Daily reward", 48.0f, "DailyReward");
    const std::vector<RewardData> steps = DailySteps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The step of 200 puts seven items at -600 to 600, centred in the 1500-wide box. An eighth
        // would be centred at 800, beyond the box's edge at 750, so more steps need a new layout.
        const glm::vec2 at{-600.0f + 200.0f * static_cast<float>(i), 40};
        Entity& e = UiKit::Element(world, &box, "Day" + std::to_string(i + 1), at, {180, 240});
        auto* item = e.AddComponent<RewardItem>();
        item->_rewardData = steps[i];
        // The frame is 184 by 244 and the back created after it 170 by 230, so an active frame
        // shows as a border 7 wide around the item. Created the other way round, it would cover
        // the back.
        item->_activeFrame = &UiKit::Panel(world, &e, "ActiveFrame", {0, 0}, {184, 244}, kFrame);
        item->_activeFrame->SetEnabled(false);
        UiKit::Panel(world, &e, "Back", {0, 0}, {170, 230}, kCell);
        UiKit::Text(world, &e, "Day", {0, 90}, {170, 40}, std::to_string(i + 1), 30.0f);
        item->_rewardImage = &Icon(world, &e, "Icon", {0, 10}, {100, 100});
        item->_rewardText = &UiKit::Text(world, &e, "Amount", {0, -80}, {170, 50}, "", 36.0f);
        reward->_items.emplace_back(item);
    }
    reward->_claimButton = &UiKit::TextButton(world, &box, "Claim", {-200, -220}, {320, 90}, "Claim");
    reward->_claimButtonX2 =
        &UiKit::TextButton(world, &box, "ClaimX2", {200, -220}, {320, 90}, "ClaimX2", kGreen);
    panel.SetActive(false);
    return *reward;
}

// The money and flask amounts are given as numbers and their labels start blank, so the constants
// are the one place to change them.
RatePanel& BuildRatePanel(World& world, Entity& canvas) {
    auto* rate = UiKit::Fill(world, &canvas, "RatePanel").AddComponent<RatePanel>();
    rate->_addCurrency = true;
    rate->_show = true;
    rate->_moneyCount = kRateMoney;
    rate->_flasksCount = kRateFlasks;
    rate->_storeUrl = std::string(kStoreUrl);
    Entity& panel = UiKit::Fill(world, &rate->GetEntity(), "Panel");
    panel.AddComponent<engine::Image>()->SetColor(kShade);
    rate->_panel = &panel;
    Entity& box = UiKit::Panel(world, &panel, "Box", {0, 0}, {800, 480}).GetEntity();
    UiKit::Text(world, &box, "Title", {0, 170}, {760, 70}, "Do you like the game?", 44.0f, "RateTitle");
    UiKit::Text(world, &box, "Stars", {0, 90}, {600, 70}, "★★★★★", 56.0f);
    Entity& rewards = UiKit::Element(world, &box, "Rewards", {0, -10}, {700, 80});
    // Both icons and both amounts share this parent, so the view can switch the whole reward row
    // with one call.
    rate->_rewards = &rewards;
    Icon(world, &rewards, "MoneyIcon", {-200, 0}, {60, 60}).SetSprite(Picture("Coin"));
    rate->_moneyText = &UiKit::Text(world, &rewards, "Money", {-90, 0}, {160, 60}, "", 36.0f);
    Icon(world, &rewards, "FlaskIcon", {80, 0}, {60, 60}).SetSprite(Picture("Flask"));
    rate->_flasksText = &UiKit::Text(world, &rewards, "Flasks", {190, 0}, {160, 60}, "", 36.0f);
    rate->_later = &UiKit::TextButton(world, &box, "Later", {-180, -160}, {280, 90}, "Later");
    rate->_rate = &UiKit::TextButton(world, &box, "Rate", {180, -160}, {280, 90}, "Rate", kGreen);
    panel.SetActive(false);
    return *rate;
}

// ---- the 3D previews ----

struct Previews {
    Entity* stage = nullptr;  // turned by the rotation panel
    CustomSkinActivator* hider = nullptr;
    SkinActivator* monsters = nullptr;
};

// Creates the camera and one stage that carries the hider and the monsters, so that turning the
// stage turns whichever is shown. Build dereferences the returned hider and monster pointers
// without a check, so both must be set here.
Previews BuildPreviews(World& world) {
    Entity* camera = world.CreateEntity("MenuCamera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 40.0f;
    // Off to the right, so the previews stand in the left half, where dragging turns them and no
    // shop panel covers them.
    camera->Transform().SetPosition({2.0f, 1.4f, -6.5f});
    camera->Transform().SetEulerAngles({6.0f, 0.0f, 0.0f});

    Previews out;
    Entity* stage = world.CreateEntity("Preview");
    stage->Transform().SetPosition({0.0f, 0.0f, 0.0f});
    stage->Transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing the camera
    out.stage = stage;
    Entity* hider = world.CreateEntity("NibbetPreview", stage);
    out.hider = NibbetModel::Build(world, hider, true);

    Entity* monsters = world.CreateEntity("MonsterPreview", stage);
    out.monsters = monsters->AddComponent<SkinActivator>();
    // One model is built for every offer up front, which means that each monster cell in the shop
    // has a model of its type to show. The temporary list lives until the loop ends.
    for (const SkinData& offer : MonsterOffers()) {
        Entity* model = world.CreateEntity(std::string(MonsterTypeName(offer.skin)), monsters);
        MonsterModels::Build(world, *model, offer.skin);
        out.monsters->_skins.push_back({offer.skin, model});
        model->SetActive(false);
    }
    // The holder and each model are off, so only the hider is visible at first. To show a monster,
    // both its model and this holder must be switched on.
    monsters->SetActive(false);
    return out;
}

}  // namespace

// The list order is the order of navigation. The number is the amount needed to unlock the map,
// and the gameplay type beside it says in which role it is earned: 15 for the farm as Nibbet, 6
// for the saloon as Monster.
std::vector<MapData> Maps() {
    // The first map is open from the start; the farm after some keys found, the saloon after some
    // hiders caught as the monster.
    return {{MapType::Town, Picture("Map/Town"), 0, GameplayType::Nibbet},
            {MapType::Farm, Picture("Map/Farm"), 15, GameplayType::Nibbet},
            {MapType::Saloon, Picture("Map/Saloon"), 6, GameplayType::Monster}};
}

// Read twice while the menu is built, for the preview models and for the shop cells, so a new
// entry appears in both. It also needs a picture named "Monster/" plus its type name.
std::vector<SkinData> MonsterOffers() {
    auto icon = [](MonsterType t) { return Picture("Monster/" + std::string(MonsterTypeName(t))); };
    const struct {
        MonsterType type;
        PriceType priceType;
        // The unit depends on the price type: 1500 is soft currency, 20 is hard currency, and 3
        // with Video is a number of videos. The first offer costs 0.
        int price;
    } offers[] = {
        {MonsterType::Shark, PriceType::SoftCurrency, 0},
        {MonsterType::TungTung, PriceType::SoftCurrency, 1500},
        {MonsterType::Monkey, PriceType::Video, 3},
        {MonsterType::Crocodile, PriceType::SoftCurrency, 2500},
        {MonsterType::Frog, PriceType::HardCurrency, 20},
        {MonsterType::BrrBrr, PriceType::SoftCurrency, 4000},
        {MonsterType::Beaver, PriceType::Video, 5},
        {MonsterType::TripiTropi, PriceType::HardCurrency, 40},
        {MonsterType::Balerina, PriceType::SoftCurrency, 6000},
        {MonsterType::Assassino, PriceType::HardCurrency, 60},
        {MonsterType::Cat, PriceType::Video, 8},
    };
    std::vector<SkinData> list;
    for (const auto& o : offers) list.push_back({o.type, o.priceType, o.price, icon(o.type)});
    return list;
}

// Larger exchanges have a better rate: 1000 / 10 is 100 per unit, 6000 / 50 is 120 and 15000 / 100
// is 150. Keep that rise when changing the numbers.
std::vector<ChangeTerminalData> Exchanges() {
    return {{10, 1000, Picture("MoneyBag/Small")},
            {50, 6000, Picture("MoneyBag/Medium")},
            {100, 15000, Picture("MoneyBag/Large")}};
}

std::vector<RewardedTerminalData> RewardedGrants() {
    return {{250, PriceType::SoftCurrency}, {5, PriceType::HardCurrency}, {500, PriceType::SoftCurrency}};
}

// One entry per step, in order. Over the seven steps this gives 1500 soft and 40 hard currency.
std::vector<RewardData> DailySteps() {
    return {{100, PriceType::SoftCurrency}, {200, PriceType::SoftCurrency}, {5, PriceType::HardCurrency},
            {400, PriceType::SoftCurrency}, {10, PriceType::HardCurrency},  {800, PriceType::SoftCurrency},
            {25, PriceType::HardCurrency}};
}

// The order of the calls is part of the design. Children created later lie over earlier ones, and
// several parts need pointers made before them, so moving a call can change both the drawing and
// the wiring.
void Build(engine::Scene& scene) {
    World& world = scene.GetWorld();
    const Previews previews = BuildPreviews(world);

    Entity& canvas = UiKit::ScreenCanvas(world, "MenuCanvas");
    auto* menu = canvas.AddComponent<Menu>();
    // Added before the panels because BuildDailyReward dereferences this pointer.
    menu->_notificationSender = canvas.AddComponent<NotificationSender>();

    // The map's picture lies behind the 3D previews, on a canvas drawn before the scene; faint over
    // the sky, so the menu reads over it.
    Entity& behind = UiKit::ScreenCanvas(world, "MenuBackdrop");
    behind.GetComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceBackdrop);
    Entity& backdrop = UiKit::Fill(world, &behind, "Backdrop");
    auto* backdropImage = backdrop.AddComponent<engine::Image>();
    backdropImage->SetColor({1.0f, 1.0f, 1.0f, 0.4f});
    backdropImage->SetRaycastTarget(false);

    // Dragging over the left half turns the previews.
    Entity& turn = UiKit::Panel(world, &canvas, "PreviewRotation", {-480, 0}, {900, 700}, kClear).GetEntity();
    auto* rotation = turn.AddComponent<SkinRotationPanel>();
    rotation->_speed = 12.0f;
    // Only the stage is listed: the hider and the monsters are its children and turn with it.
    rotation->_skins = {previews.stage};

    Entity& main = UiKit::Fill(world, &canvas, "MainPanel");
    engine::Button* softPlus = nullptr;
    engine::Button* hardPlus = nullptr;
    menu->_currencyCounterView = &Counter(world, &main, "Money", {-770, 480}, softPlus);
    menu->_flaskCounter = &Counter(world, &main, "Flasks", {-440, 480}, hardPlus);
    menu->_terminalButtons = {softPlus, hardPlus};
    menu->_achivButton =
        &UiKit::TextButton(world, &main, "Achievements", {560, 480}, {300, 70}, "Achievements");
    menu->_openSettingsButton =
        &UiKit::TextButton(world, &main, "Settings", {830, 480}, {200, 70}, "Settings");
    menu->_onlineButton = &UiKit::TextButton(world, &main, "Online", {240, 480}, {300, 70}, "Online");
    menu->_playHideButton =
        &UiKit::TextButton(world, &main, "PlayHider", {-260, -420}, {400, 120}, "PlayHider", kGreen);
    menu->_playSeekButton = &UiKit::TextButton(world, &main, "PlaySeeker", {260, -420}, {400, 120},
                                               "PlaySeeker", {0.85f, 0.3f, 0.3f, 1});
    menu->_playHideButton->SetFirstSelected(true);
    MapSelectionView& maps = BuildMapSelection(world, main, backdrop, *menu);
    Entity& otherGames = BuildOtherGames(world, main);

    PlayView& play = BuildPlayView(world, canvas, main, maps, otherGames);
    menu->_playView = &play;
    menu->_customSkinShop = &BuildOutfitShop(world, canvas, *previews.hider);
    menu->_monsterShop = &BuildMonsterShop(world, canvas, *previews.hider, *previews.monsters);
    menu->_currencyTerminalView = &BuildTerminal(world, canvas);
    menu->_dailyReward = &BuildDailyReward(world, canvas, *menu->_notificationSender);
    menu->_ratePanel = &BuildRatePanel(world, canvas);

    // Created before the settings panel so that it lies behind it. It is a sibling, not a child,
    // because the panel itself gets switched off; PanelShade is given the panel and the image it
    // has to match, and the image starts disabled like the panel.
    Entity& settingsShade = UiKit::Fill(world, &canvas, "SettingsShade");
    SettingsView& settings = SharedWidgets::BuildSettingsPanel(world, &canvas, {0, 0});
    menu->_settings = &settings;
    auto* shade = settingsShade.AddComponent<PanelShade>();
    shade->panel = &settings.GetEntity();
    shade->image = settingsShade.AddComponent<engine::Image>();
    shade->image->SetColor(kShade);
    shade->image->SetEnabled(false);
    menu->_closeSettingsButton =
        &UiKit::TextButton(world, &settings.GetEntity(), "Close", {0, -300}, {260, 80}, "Close");
    // One button per language, each named in its own language, in a row under the settings.
    constexpr std::pair<Language, const char*> kLanguageNames[] = {
        {Language::English, "English"}, {Language::Russian, "Русский"},      {Language::Turkish, "Türkçe"},
        {Language::Spanish, "Español"}, {Language::Portuguese, "Português"}, {Language::French, "Français"},
    };
    // Six buttons, 118 apart, run from -295 to 295 and are centred under the settings; at 110 wide
    // they leave gaps of 8. Another language needs a new start and step.
    float x = -295;
    for (const auto& [language, name] : kLanguageNames) {
        engine::Button& button = UiKit::TextButton(world, &settings.GetEntity(),
                                                   std::string("Language ") + name, {x, -212}, {110, 50}, "");
        UiKit::ButtonText(button)->SetText(name);
        auto* choice = button.GetEntity().AddComponent<LocalizationButton>();
        choice->_language = language;
        choice->_languageButton = &button;
        x += 118;
    }
    // Done last, when the close and language buttons are in place. As children of the panel they
    // are hidden and shown with it.
    settings.GetEntity().SetActive(false);
}

// Only hands over the Build function; nothing of the menu is created here. Since the first
// registration wins, a replacement scene has to be registered before this call.
void Register(engine::World& world) {
    const std::string name(SceneName(Scenes::Menu));
    if (!world.HasScene(name)) world.RegisterScene(name, &Build);  // a scene registered first is kept
}

}  // namespace MenuScene
