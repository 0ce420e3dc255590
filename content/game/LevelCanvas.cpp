/*
 * Builds the interface of an offline level in code, as object templates whose build callbacks
 * create a tree of entities under the root. Each builder makes its widgets, then stores pointers
 * to them in the fields of the root's GameplayHUD or HUD, which is how those components reach the
 * widgets later. BuildControlsPanel and BuildResultPanel know nothing of these two roots: they
 * return what they made, and BuildControls and BuildResultScreen connect it here. Parts that
 * appear later are built complete and then switched off, so showing one is a matter of activating
 * its entity.
 */
#include "content/game/LevelCanvas.h"

#include <string>

#include "content/localization/Translations.h"
#include "content/ui/SharedWidgets.h"
#include "content/ui/UiKit.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/currency/CurrencyCounterView.h"
#include "game/hud/CatcherRow.h"
#include "game/hud/CatcherView.h"
#include "game/hud/CounterView.h"
#include "game/hud/FeedStack.h"
#include "game/hud/GameOver.h"
#include "game/hud/GameplayHUD.h"
#include "game/hud/HUD.h"
#include "game/input/Joystick.h"
#include "game/input/MobileRotationTouchZone.h"
#include "game/input/UIVirtualButton.h"
#include "game/input/VirtualButtonsContainer.h"
#include "game/rules/BoostType.h"
#include "game/rules/BoosterManager.h"
#include "game/rules/BoosterView.h"
#include "game/widgets/MultyplySlider.h"
#include "game/widgets/NoThanksButton.h"
#include "game/widgets/SettingsView.h"

namespace LevelCanvas {
namespace {
using engine::Entity;
using engine::World;

constexpr engine::Color kRed{0.83f, 0.07f, 0.07f, 1};
constexpr engine::Color kGreen{0.25f, 0.8f, 0.35f, 1};
constexpr engine::Color kKnob{1, 1, 1, 0.55f};
constexpr engine::Color kPad{0.1f, 0.1f, 0.16f, 0.35f};

// Canvases with a higher sort order draw on top: the level canvas passes 0 and the HUD 10, so the
// pause shade covers the counters and the result screen.
void MakeCanvas(Entity& root, int sortOrder) { UiKit::ScreenCanvas(root, sortOrder); }
using UiKit::Pin;

engine::Image& Icon(World& world, Entity* parent, const char* name, glm::vec2 at, float size,
                    const char* sprite) {
    engine::Image& icon = UiKit::Panel(world, parent, name, at, {size, size}, UiKit::kText);
    icon.SetSprite(std::make_shared<engine::Sprite>(sprite));
    icon.SetRaycastTarget(false);
    return icon;
}

// An icon and "count/max" beside it, pinned to the top left.
CounterView* CounterRow(World& world, Entity* canvas, const char* name, float y, const char* sprite) {
    Entity& row = Pin(UiKit::Element(world, canvas, name, {0, 0}, {300, 80}), {0, 1}, {190, y});
    Icon(world, &row, "Icon", {-100, 0}, 70, sprite);
    auto* view = row.AddComponent<CounterView>();
    view->_keyCounterText = &UiKit::Text(world, &row, "Text", {50, 0}, {200, 70}, "0/0", 48);
    return view;
}

// Only the panel inside starts hidden. The GameOver entity itself stays active with its component,
// which holds the panel in _gameOverPanel and can switch it on.
void BuildResultScreen(World& world, Entity* canvas, GameplayHUD& hud) {
    Entity& screen = UiKit::Fill(world, canvas, "GameOver");
    auto* result = screen.AddComponent<GameOver>();
    AssignResult(*result, BuildResultPanel(world, &screen));
    hud._gameOver = result;
}

// Unlike Icon, this leaves the image's raycast setting alone, because the picture is also the
// surface that receives the press for the UIVirtualButton on the same entity.
UIVirtualButton& RoundButton(World& world, Entity* parent, const char* name, glm::vec2 anchor, glm::vec2 at,
                             float size, const char* sprite) {
    Entity& e = Pin(UiKit::Element(world, parent, name, {0, 0}, {size, size}), anchor, at);
    auto* image = e.AddComponent<engine::Image>();
    image->SetColor(kKnob);
    image->SetSprite(std::make_shared<engine::Sprite>(sprite));
    return *e.AddComponent<UIVirtualButton>();
}

// BuildControlsPanel returns the panel shown, so it is hidden here; the HUD reaches it through
// _virtualButtons to bring it back.
void BuildControls(World& world, Entity* hudRoot, HUD& hud) {
    VirtualButtonsContainer& container = BuildControlsPanel(world, hudRoot);
    container.GetEntity().SetActive(false);
    hud._virtualButtons = &container;
}

// Under the counters at the top left, clear of the pause panel's middle column: each running
// booster's icon, whole, with its countdown as a bar beneath it.
void BuildBoosterPanel(World& world, Entity* hudRoot) {
    Entity& panel = Pin(UiKit::Element(world, hudRoot, "Boosters", {0, 0}, {420, 150}), {0, 1}, {250, -285});
    auto* manager = panel.AddComponent<BoosterManager>();
    // The index of a name is also the number cast to BoostType below, so this list must follow the
    // order of that enum; a swapped pair would show one booster's picture for another.
    static constexpr const char* kIcons[] = {"BoostSpeed", "BoostJump", "BoostInvisible"};
    for (int kind = 0; kind < 3; ++kind) {
        Entity& icon =
            UiKit::Element(world, &panel, std::string(kIcons[kind]), {(kind - 1) * 140.0f, 0}, {120, 150});
        Icon(world, &icon, "Icon", {0, 12}, 120, kIcons[kind]);
        engine::Image& track = UiKit::Panel(world, &icon, "Track", {0, -64}, {110, 14}, kPad);
        track.SetRaycastTarget(false);
        // The bar is a child of the track and has its exact size, so the track shows wherever the
        // horizontal fill has run down.
        engine::Image& bar =
            UiKit::Panel(world, &track.GetEntity(), "Countdown", {0, 0}, {110, 14}, UiKit::kFill);
        bar.SetFillMethod(engine::FillMethod::Horizontal);
        bar.SetRaycastTarget(false);
        auto* view = icon.AddComponent<BoosterView>();
        view->boosterImage = &bar;
        view->boosterType = static_cast<BoostType>(kind);
        manager->boosterViews.emplace_back(view);
        icon.SetActive(false);
    }
}

void BuildPausePanel(World& world, Entity* hudRoot, HUD& hud) {
    Entity& shade = UiKit::Fill(world, hudRoot, "PausePanel");
    shade.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});  // and it takes the clicks behind it
    UiKit::Text(world, &shade, "Title", {0, 420}, {800, 110}, "", 84, "Pause");

    // Made by hand rather than with UiKit::TextButton, because the HUD takes a UIVirtualButton for
    // continuing and an engine::Button for the menu.
    Entity& resume = UiKit::Element(world, &shade, "Continue", {-250, 260}, {420, 100});
    resume.AddComponent<engine::Image>()->SetColor(kGreen);
    auto* caption = UiKit::Fill(world, &resume, "Text").AddComponent<engine::Label>();
    caption->SetFontSize(50);
    caption->SetAlignment(engine::TextAlignment::MiddleCenter);
    caption->SetColor(UiKit::kText);
    caption->SetRaycastTarget(false);
    Translations::Localize(*caption, "Continue");
    hud._continueButton = resume.AddComponent<UIVirtualButton>();

    engine::Button& menu =
        UiKit::TextButton(world, &shade, "Menu", {250, 260}, {420, 100}, "Menu", UiKit::kTrack);
    menu.GetEntity().SetActive(false);  // shown by the HUD when the level offers it
    hud._pauseMenuButton = &menu;

    hud._settingsView = &SharedWidgets::BuildSettingsPanel(world, &shade, {0, -130});
    shade.SetActive(false);
    hud._pausePanel = &shade;
}

}  // namespace

// Fills the container's fields one by one. The look zone comes first because the jump and pause
// buttons lie inside its half of the screen and have to be on top of it to get their own touches.
VirtualButtonsContainer& BuildControlsPanel(World& world, Entity* parent) {
    Entity& controls = UiKit::Fill(world, parent, "Controls");
    auto* container = controls.AddComponent<VirtualButtonsContainer>();

    // The look zone: the right half of the screen, under the buttons.
    Entity& zone = UiKit::Element(world, &controls, "LookZone", {0, 0}, {0, 0});
    auto* zoneRect = zone.GetComponent<engine::RectTransform>();
    // The anchors span x from 0.5 to 1 and the full height, and a zero size delta adds nothing to
    // that: at 1920 wide the zone runs from 960 to 1920.
    zoneRect->SetAnchors({0.5f, 0}, {1, 1});
    zoneRect->SetSizeDelta({0, 0});
    auto* look = zone.AddComponent<MobileRotationTouchZone>();
    look->containerRect = zoneRect;
    container->touchZone = look;

    Entity& stick = Pin(UiKit::Element(world, &controls, "Joystick", {0, 0}, {320, 320}), {0, 0}, {260, 260});
    auto* padImage = stick.AddComponent<engine::Image>();
    padImage->SetColor(kPad);
    padImage->SetSprite(std::make_shared<engine::Sprite>("JoystickPad"));
    Entity& knob = UiKit::Element(world, &stick, "Handle", {0, 0}, {140, 140});
    auto* knobImage = knob.AddComponent<engine::Image>();
    knobImage->SetColor(kKnob);
    knobImage->SetSprite(std::make_shared<engine::Sprite>("JoystickKnob"));
    // Touches have to land on the pad, which carries the Joystick; a knob that caught them would
    // get in the way just where the thumb rests.
    knobImage->SetRaycastTarget(false);
    auto* joystick = stick.AddComponent<Joystick>();
    joystick->background = stick.GetComponent<engine::RectTransform>();
    joystick->handle = knob.GetComponent<engine::RectTransform>();
    joystick->deadZone = 0.1f;
    container->joystick = joystick;

    container->jumpButton = &RoundButton(world, &controls, "Jump", {1, 0}, {-220, 220}, 200, "Jump");
    // Centred 110 from the right edge and 120 wide, it reaches 170 inward. The flask counter,
    // centred at 330 and 300 wide, ends 180 from the edge, so the two clear each other by 10.
    container->pauseButton = &RoundButton(world, &controls, "Pause", {1, 1}, {-110, -110}, 120, "Pause");
    return *container;
}

// Builds the widgets and collects pointers to them in the returned struct. They point at entities
// under the panel, so they hold only while that panel exists; the caller copies them into its own
// component with AssignResult.
ResultWidgets BuildResultPanel(World& world, Entity* parent) {
    // Clear of the counters and the caught feed in the corners.
    ResultWidgets w;
    engine::Image& panel = UiKit::Panel(world, parent, "GameOverPanel", {0, 0}, {900, 820});
    Entity* p = &panel.GetEntity();
    w.panel = p;
    // Victory and defeat share one position, so both start hidden and at most one should be shown.
    w.victoryLabel = &UiKit::Text(world, p, "Victory", {0, 330}, {800, 110}, "", 84, "Victory").GetEntity();
    w.victoryLabel->GetComponent<engine::Label>()->SetColor(kGreen);
    w.defeatLabel = &UiKit::Text(world, p, "Defeat", {0, 330}, {800, 110}, "", 84, "Defeat").GetEntity();
    w.defeatLabel->GetComponent<engine::Label>()->SetColor(kRed);
    w.victoryLabel->SetActive(false);
    w.defeatLabel->SetActive(false);

    // The count: what was counted (keys, or hiders on the monster side), how many, what it earned.
    w.hotDogSprite = std::make_shared<engine::Sprite>("Key");
    w.peopleSprite = std::make_shared<engine::Sprite>("People");
    w.icon = &Icon(world, p, "Icon", {-300, 200}, 90, "Key");
    w.keyCounterText = &UiKit::Text(world, p, "Count", {-160, 200}, {160, 90}, "0", 56);
    Icon(world, p, "CoinIcon", {100, 200}, 70, "Coin");
    w.keyProfitText = &UiKit::Text(world, p, "KeyProfit", {250, 200}, {220, 90}, "0", 56);

    UiKit::Text(world, p, "RewardTitle", {-180, 100}, {400, 80}, "", 48, "Reward");
    Icon(world, p, "RewardIcon", {100, 100}, 70, "Coin");
    w.rewardText = &UiKit::Text(world, p, "Reward", {250, 100}, {220, 80}, "0", 56);

    // The row is one entity so that it can be shown or hidden as a whole through
    // victoryProfitLayout. It is centred on the panel, so its x positions of 100 and 250 line up
    // with the coin icons and amounts above.
    Entity& bonus = UiKit::Element(world, p, "VictoryProfit", {0, 10}, {860, 80});
    UiKit::Text(world, &bonus, "Title", {-180, 0}, {400, 80}, "", 40, "VictoryBonus");
    Icon(world, &bonus, "FlaskIcon", {100, 0}, 64, "Flask");
    w.victoryProfitText = &UiKit::Text(world, &bonus, "Amount", {250, 0}, {220, 80}, "0", 52);
    w.victoryProfitLayout = &bonus;

    w.multyplySlider = &SharedWidgets::BuildMultiplierSlider(world, p, {0, -110});
    // The 520 width is cut into seven stretches of about 74.3, with a label at the centre of each:
    // k = -3 gives x = -222.9, k = 0 gives 0 and k = 2 gives 148.6, labelled x2.
    for (int k = -3; k <= 3;
         ++k)  // the factor each stretch of the swing gives: x1 at the ends, x4 in the middle
        UiKit::Text(world, p, "Factor", {k * 520.0f / 7.0f, -50}, {70, 40},
                    "x" + std::to_string(4 - (k < 0 ? -k : k)), 28);

    engine::Button& claim = UiKit::TextButton(world, p, "Claim", {0, -220}, {420, 100}, "Claim", kGreen);
    w.claim = &claim;
    engine::Label* caption = UiKit::ButtonText(claim);
    // Moving the caption 70 left makes room for the amount, which is centred at 120 and 180 wide
    // and so ends at 210, the edge of the 420 wide button.
    if (caption) caption->GetEntity().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-70, 0});
    w.claimRewardText = &UiKit::Text(world, &claim.GetEntity(), "ClaimReward", {120, 0}, {180, 80}, "0", 44);

    NoThanksButton& decline = SharedWidgets::BuildNoThanksButton(world, p, {0, -335});
    w.menu = decline._button.Get();

    p->SetActive(false);
    return w;
}

std::shared_ptr<engine::ObjectTemplate> CatcherRowTemplate() {
    auto t = std::make_shared<engine::ObjectTemplate>("CatcherRow");
    t->WithRoot<CatcherRow>().Build([](Entity& e) {
        auto* rect = e.AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({420, 60});
        auto* label = e.AddComponent<engine::Label>();
        label->SetFontSize(38);
        label->SetAlignment(engine::TextAlignment::MiddleRight);
        label->SetColor(UiKit::kText);
        label->SetRaycastTarget(false);
        auto* row = e.GetComponent<CatcherRow>();
        row->_messageText = label;

        // The row's clip: it stays a few seconds, then its end event removes it.
        auto clip = std::make_shared<engine::AnimationClip>("CatcherRow", kRowSeconds, false);
        // Event and clip length both come from kRowSeconds, so the event stays on the last moment
        // of the clip if the constant changes. Its name must match the one passed to ClipEvent
        // below, or the row would stay.
        clip->AddEvent(kRowSeconds, "DestroyRow");
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddState("Show", clip);
        auto* animator = e.AddComponent<engine::Animator>();
        animator->SetController(controller);
        // A Ref is captured instead of the raw pointer, so the callback can tell when the row is
        // already gone.
        engine::Ref<CatcherRow> self = row;
        animator->ClipEvent("DestroyRow").AddContentListener(*row, [self](const engine::AnimationEvent&) {
            if (self) self->DestroyRow();
        });
    });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> GameplayCanvasTemplate() {
    // The row template is made once, outside the callback, and captured, so each canvas built from
    // this template spawns rows from the same one.
    auto row = CatcherRowTemplate();
    auto t = std::make_shared<engine::ObjectTemplate>("GameplayCanvas");
    t->WithRoot<GameplayHUD>().Build([row](Entity& e) {
        World& world = e.GetWorld();
        MakeCanvas(e, 0);
        auto* hud = e.GetComponent<GameplayHUD>();
        hud->_keyCounterView = CounterRow(world, &e, "Keys", -70, "Key");
        hud->_peopleCounterView = CounterRow(world, &e, "People", -160, "People");

        // Left of the corner, where a phone's pause button sits.
        Entity& flasks = Pin(UiKit::Element(world, &e, "Flasks", {0, 0}, {300, 80}), {1, 1}, {-330, -70});
        auto* flaskView = flasks.AddComponent<CurrencyCounterView>();
        flaskView->_icon = &Icon(world, &flasks, "Icon", {-100, 0}, 70, "Flask");
        flaskView->_text = &UiKit::Text(world, &flasks, "Text", {50, 0}, {200, 70}, "0", 48);
        hud->_flaskCounter = flaskView;

        // New rows appear at the feed's origin, the right edge below the flasks and a phone's pause
        // button, clear of the result panel.
        Entity& feed = Pin(UiKit::Element(world, &e, "Caught", {0, 0}, {420, 60}), {1, 1}, {-260, -240});
        feed.AddComponent<FeedStack>();
        auto* catcher = feed.AddComponent<CatcherView>();
        catcher->_catcherRow = row;
        hud->_catcherView = catcher;

        BuildResultScreen(world, &e, *hud);
    });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> HudTemplate() {
    auto t = std::make_shared<engine::ObjectTemplate>("HUD");
    t->WithRoot<HUD>().Build([](Entity& e) {
        World& world = e.GetWorld();
        MakeCanvas(e, 10);
        auto* hud = e.GetComponent<HUD>();
        // The pause panel is built last, after the controls and boosters that its full-screen
        // shade has to cover.
        BuildControls(world, &e, *hud);
        BuildBoosterPanel(world, &e);
        BuildPausePanel(world, &e, *hud);
    });
    return t;
}

}  // namespace LevelCanvas
