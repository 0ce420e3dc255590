/*
 * Builds the online match's interface in code and registers its templates. HubTemplate makes a
 * main canvas and an error canvas under one root, adds the view components and hands most of them
 * to a Build function, which lays out the widgets and stores pointers to them in the view's
 * fields. Nothing here listens to a button or opens a view: the room, waiting, error, HUD and
 * pause panels are left hidden. Within a canvas later siblings lie on top, so the order of the
 * Build calls decides what covers what. The touch controls and the name plates over the avatars
 * are templates of their own.
 */
#include "content/game/OnlineInterface.h"

#include <string>

#include "content/game/EmotionContent.h"
#include "content/game/LevelCanvas.h"
#include "content/scenes/PrefabDatabaseAsset.h"
#include "content/ui/SharedWidgets.h"
#include "content/ui/UiKit.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/PrefabKeys.h"
#include "game/core/EmotionList.h"
#include "game/input/VirtualButtonsContainer.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/ErrorView.h"
#include "game/online/MessageViewer.h"
#include "game/online/OnlineGameOverView.h"
#include "game/online/OnlineGameplayHUDView.h"
#include "game/online/OnlineHUD.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlinePauseView.h"
#include "game/online/PreStartPlayView.h"
#include "game/online/RoomView.h"
#include "game/online/WorldUI.h"
#include "game/widgets/SettingsView.h"

namespace OnlineInterface {
namespace {
using engine::Entity;
using engine::World;
using UiKit::kGreen;
using UiKit::kShade;

// Worn by the leave buttons, the pause panel's close button and the yes that confirms leaving.
constexpr engine::Color kRed{0.80f, 0.22f, 0.22f, 1.0f};
constexpr engine::Color kBanner{0.98f, 0.78f, 0.20f, 1.0f};

using UiKit::Pin;

// Makes a canvas on a new child of `parent`; among screen canvases the higher `sortOrder` lies on
// top.
Entity& ScreenCanvas(World& world, Entity& parent, const char* name, int sortOrder) {
    Entity* e = world.CreateEntity(name, &parent);
    UiKit::ScreenCanvas(*e, sortOrder);
    return *e;
}

void BuildRoomView(World& world, Entity& canvas, RoomView& view) {
    Entity& room = UiKit::Fill(world, &canvas, "RoomView");
    view.roomViewObject = &room;
    // The session's name across the top, the way out in the top left corner.
    Entity& title =
        Pin(UiKit::Panel(world, &room, "RoomName", {0, 0}, {900, 110}).GetEntity(), {0.5f, 1}, {0, -75});
    // The text starts empty and has no key, unlike the fixed captions: the view fills it through
    // `roomNameText`.
    view.roomNameText = &UiKit::Text(world, &title, "Text", {0, 0}, {860, 100}, "", 48);
    engine::Button& leave = UiKit::TextButton(world, &room, "Leave", {0, 0}, {260, 90}, "Room.Leave", kRed);
    // The anchor is a fraction of the parent, x from the left and y from the bottom, so {0, 1} is
    // the top left corner, and the offset {150, -75} goes right and down from it. Pinned widgets
    // keep their distance to the edge when the screen's shape changes.
    Pin(leave.GetEntity(), {0, 1}, {150, -75});
    view.leaveSessionButton = &leave;
    leave.SetFirstSelected(true);  // a gamepad's first press lands on the way out
    // The countdown digit below the name.
    engine::Image& holder = UiKit::Panel(world, &room, "Timer", {0, 260}, {200, 200});
    view.timerObject = &holder.GetEntity();
    view.timerText = &UiKit::Text(world, &holder.GetEntity(), "Digit", {0, 0}, {180, 180}, "", 120);
    // Hidden separately from the room, so opening the room does not show an empty digit box;
    // `timerObject` has to be switched on as well. The force start below follows the same rule.
    holder.GetEntity().SetActive(false);
    // The master client's force start along the bottom, clear of the slots in the middle.
    engine::Button& start =
        UiKit::TextButton(world, &room, "ForceStart", {0, 0}, {420, 100}, "Room.ForceStart", kGreen);
    Pin(start.GetEntity(), {0.5f, 0}, {0, 90});
    view.forceStartButton = &start;
    start.GetEntity().SetActive(false);
    room.SetActive(false);
}

void BuildPreStartView(World& world, Entity& canvas, PreStartPlayView& view) {
    Entity& prestart = UiKit::Fill(world, &canvas, "PreStartPlayView");
    view.preStartPlayViewObject = &prestart;
    // The two banners take turns in one place at the top; the timer sits under them.
    auto banner = [&](const char* name, const char* key) -> Entity& {
        Entity& e =
            Pin(UiKit::Panel(world, &prestart, name, {0, 0}, {900, 120}).GetEntity(), {0.5f, 1}, {0, -80});
        // The literal text is empty because the caption is given by `key`.
        UiKit::Text(world, &e, "Text", {0, 0}, {860, 110}, "", 56, key).SetColor(kBanner);
        // Both banners start hidden and share one position, so whoever shows one must hide the
        // other or they overlap.
        e.SetActive(false);
        return e;
    };
    view.preStartBanner = &banner("PreStartBanner", "PreStart.Waiting");
    view.readyBanner = &banner("ReadyBanner", "PreStart.Ready");
    // The timer's centre is 130 below the banners'. Half heights of 60 and 50 leave a gap of 20.
    // The waiting box is 250 to the right, where half widths of 160 and 60 leave 30.
    Entity& timer =
        Pin(UiKit::Panel(world, &prestart, "Timer", {0, 0}, {320, 100}).GetEntity(), {0.5f, 1}, {0, -210});
    view.timerText = &UiKit::Text(world, &timer, "Text", {0, 0}, {300, 90}, "", 64);
    // The waiting number beside the timer.
    Entity& waiting = Pin(UiKit::Panel(world, &prestart, "Waiting", {0, 0}, {120, 100}).GetEntity(),
                          {0.5f, 1}, {250, -210});
    view.waitingPlayerText = &UiKit::Text(world, &waiting, "Text", {0, 0}, {110, 90}, "", 56);
    // Who connected, down the left side.
    Entity& list = Pin(UiKit::Panel(world, &prestart, "Connected", {0, 0}, {560, 600}).GetEntity(), {0, 0.5f},
                       {310, -60});
    engine::Label& names = UiKit::Text(world, &list, "Text", {0, 0}, {520, 560}, "", 32);
    // Lines start at the top left, so names already shown stay in place as more are added below
    // them.
    names.SetAlignment(engine::TextAlignment::UpperLeft);
    view.connectedPlayers = &names;
    prestart.SetActive(false);
}

void BuildErrorView(World& world, Entity& canvas, ErrorView& view) {
    Entity& error = UiKit::Fill(world, &canvas, "ErrorView");
    error.AddComponent<engine::Image>()->SetColor(kShade);  // holds the presses meant for what lies under it
    // The view gets the shade itself, so switching this one entity off removes the shade, panel
    // and button together and lets presses reach the screens below again.
    view.errorViewObject = &error;
    engine::Image& panel = UiKit::Panel(world, &error, "Panel", {0, 0}, {1000, 520});
    view.errorText = &UiKit::Text(world, &panel.GetEntity(), "Text", {0, 60}, {920, 300}, "", 44);
    view.closeButton = &UiKit::TextButton(world, &panel.GetEntity(), "Close", {0, -170}, {300, 100}, "Close");
    error.SetActive(false);
}

// The match HUD: keys and hiders in the top left, flasks and the pause button in the top right,
// the round timer in the middle and the caught player's notice under it.
void BuildMatchHud(World& world, Entity& canvas, OnlineGameplayHUDView& view) {
    // The full-screen element gets no Image, unlike the pause panel's, so presses between its
    // widgets can pass to the touch controls on the canvas beneath.
    Entity& hud = UiKit::Fill(world, &canvas, "MatchHUD");
    view._gamePlayHud = &hud;
    auto counter = [&](const char* name, glm::vec2 anchor, glm::vec2 at) -> engine::Label& {
        Entity& box = Pin(UiKit::Panel(world, &hud, name, {0, 0}, {220, 80}).GetEntity(), anchor, at);
        // Returns the label and not its box, since the view's fields hold the text to be changed.
        // The "0" stands until the view writes a value.
        return UiKit::Text(world, &box, "Text", {0, 0}, {200, 70}, "0", 48);
    };
    // Keys and people are 90 apart and 80 high, which leaves 10 between them; a taller box needs a
    // larger step.
    view._keyCounterText = &counter("Keys", {0, 1}, {150, -70});
    view._peopleCounterText = &counter("People", {0, 1}, {150, -160});
    // Placed to leave room for the pause button in the corner: the centres are 220 apart and the
    // half widths are 110 and 60, so 50 stays free.
    view._flaskCounterText = &counter("Flasks", {1, 1}, {-330, -70});
    view._timerText = &counter("Timer", {0.5f, 1}, {0, -70});
    engine::Label& notice = UiKit::Text(
        world, &Pin(UiKit::Element(world, &hud, "Caught", {0, 0}, {700, 80}), {0.5f, 1}, {0, -170}), "Text",
        {0, 0}, {680, 70}, "", 44);
    notice.SetColor(kBanner);
    // Only the label's entity is switched off. Its "Caught" holder stays active, so switching the
    // label on is enough to show the notice.
    notice.GetEntity().SetActive(false);
    view._catchedPlayerName = &notice;
    engine::Button& pause = UiKit::TextButton(world, &hud, "Pause", {0, 0}, {120, 120}, "Pause");
    Pin(pause.GetEntity(), {1, 1}, {-110, -70});
    view.pauseButton = &pause;
    hud.SetActive(false);
}

void BuildPauseView(World& world, Entity& canvas, OnlinePauseView& view) {
    Entity& shade = UiKit::Fill(world, &canvas, "PausePanel");
    shade.AddComponent<engine::Image>()->SetColor(kShade);  // and it takes the presses behind it
    // The title, buttons and both windows are children of the shade, so this one entity opens and
    // closes the whole pause screen.
    view.pausePanel = &shade;
    UiKit::Text(world, &shade, "Title", {0, 420}, {800, 110}, "", 84, "Pause");
    // Continue and leave are 500 apart and 420 wide, which leaves 80 between them.
    view.continueButton =
        &UiKit::TextButton(world, &shade, "Continue", {-250, 290}, {420, 100}, "Continue", kGreen);
    view.leaveButton = &UiKit::TextButton(world, &shade, "Leave", {250, 290}, {420, 100}, "Room.Leave", kRed);
    engine::Button& close = UiKit::TextButton(world, &shade, "Close", {0, 0}, {100, 100}, "", kRed);
    // The letter covers most of the button. Taken out of ray casts, it leaves the press to the
    // button beneath it.
    UiKit::Text(world, &close.GetEntity(), "X", {0, 0}, {90, 90}, "X", 56).SetRaycastTarget(false);
    Pin(close.GetEntity(), {1, 1}, {-90, -90});
    view.closePauseButton = &close;

    // The window's top is at -130 + 300 = 170 and the buttons above it end at 290 - 50 = 240, so a
    // window up to 70 higher at the top still clears them.
    Entity& settings = UiKit::Element(world, &shade, "SettingsWindow", {0, -130}, {900, 600});
    view.settingsView = &SharedWidgets::BuildSettingsPanel(world, &settings);
    view.settingsWindow = &settings;

    // The question lies in the same place as the settings and is made after them, so it would draw
    // over them. It is 100 lower in height, so settings left on would show above and below it.
    engine::Image& sure = UiKit::Panel(world, &shade, "SureExitWindow", {0, -130}, {900, 500});
    Entity* s = &sure.GetEntity();
    view.sureExitWindow = s;
    UiKit::Text(world, s, "Text", {0, 120}, {860, 120}, "", 56, "Match.SureLeave");
    // The colours follow the result, not the word: yes leaves the match and is red, no stays and
    // is green.
    view.yesLeeveButton = &UiKit::TextButton(world, s, "Yes", {-200, -100}, {300, 100}, "Consent.Yes", kRed);
    view.noStayButton = &UiKit::TextButton(world, s, "No", {200, -100}, {300, 100}, "Consent.No", kGreen);
    engine::Button& closeExit = UiKit::TextButton(world, s, "Close", {0, 0}, {80, 80}, "");
    UiKit::Text(world, &closeExit.GetEntity(), "X", {0, 0}, {70, 70}, "X", 44).SetRaycastTarget(false);
    Pin(closeExit.GetEntity(), {1, 1}, {-50, -50});
    view.closeExitButton = &closeExit;
    // Hidden apart from the panel, so opening the pause screen shows the settings first and not
    // the question.
    s->SetActive(false);
    shade.SetActive(false);
}

}  // namespace

std::shared_ptr<engine::ObjectTemplate> OnlineHudTemplate() {
    // A new template is made at each call; unlike the avatars' templates, none is kept here.
    auto t = std::make_shared<engine::ObjectTemplate>(PrefabKeys::GameplayKeys::OnlineHUD);
    t->WithRoot<OnlineHUD>().Build([](Entity& root) {
        World& world = root.GetWorld();
        // Under the hub's match views (their pause button and the pause panel take the presses).
        UiKit::ScreenCanvas(root, kScreenSortOrder - 1);
        auto* hud = root.GetComponent<OnlineHUD>();
        // The controls panel comes from LevelCanvas, so a change to BuildControlsPanel shows here
        // too.
        VirtualButtonsContainer& controls = LevelCanvas::BuildControlsPanel(world, &root);
        hud->_virtualButtons = &controls;
        // The container and the panel are one entity, so switching `hudPanel` switches the virtual
        // buttons with it. It starts hidden.
        hud->hudPanel = &controls.GetEntity();
        controls.GetEntity().SetActive(false);
    });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> HubTemplate() {
    auto t = std::make_shared<engine::ObjectTemplate>(PrefabKeys::GameplayKeys::OnlineInterfaceManager);
    t->WithRoot<OnlineInterfaceManager>().Build([](Entity& root) {
        World& world = root.GetWorld();
        auto* hub = root.GetComponent<OnlineInterfaceManager>();

        Entity& screen = ScreenCanvas(world, root, "OnlineCanvas", kScreenSortOrder);
        // The view components sit on the canvas entity, not on the panels they control, so hiding
        // a panel does not deactivate its view, which can still show the panel again. The
        // component has to exist before its Build function runs, as that function writes into its
        // fields.
        hub->roomView = screen.AddComponent<RoomView>();
        BuildRoomView(world, screen, *hub->roomView);
        hub->prestartPlayView = screen.AddComponent<PreStartPlayView>();
        BuildPreStartView(world, screen, *hub->prestartPlayView);
        // The count hangs directly on the canvas, outside the room and waiting panels, so hiding
        // either one does not hide it. It is made before the match views, which therefore lie over
        // it.
        Entity& count =
            Pin(UiKit::Element(world, &screen, "PlayerCount", {0, 0}, {220, 80}), {1, 1}, {-140, -75});
        hub->playerCounterText = count.AddComponent<engine::Label>();
        hub->playerCounterText->SetFontSize(48);
        hub->playerCounterText->SetAlignment(engine::TextAlignment::MiddleCenter);
        hub->playerCounterText->SetColor(UiKit::kText);

        // The match views: the HUD under the pause panel, the result screen above both.
        hub->onlineGameplayHUDView = screen.AddComponent<OnlineGameplayHUDView>();
        BuildMatchHud(world, screen, *hub->onlineGameplayHUDView);
        // The emote panel and the feed, under the pause panel and the result screen.
        hub->emotionsHUDView = screen.AddComponent<EmotionsHUDView>();
        // The MessageViewer is added in the argument and passed on by reference; the hub keeps no
        // pointer to it here.
        EmotionContent::BuildPanel(world, screen, *hub->emotionsHUDView,
                                   *screen.AddComponent<MessageViewer>());
        hub->onlinePauseView = screen.AddComponent<OnlinePauseView>();
        BuildPauseView(world, screen, *hub->onlinePauseView);
        hub->onlineGameOverView = screen.AddComponent<OnlineGameOverView>();
        // The panel is built first, and AssignResult then puts its parts into the view. The layout
        // belongs to LevelCanvas, so a change there reaches this screen.
        LevelCanvas::AssignResult(*hub->onlineGameOverView, LevelCanvas::BuildResultPanel(world, &screen));

        // Errors get a canvas of their own, so their place does not depend on sibling order in the
        // main one. They cover the other screens as long as kErrorSortOrder is greater than
        // kScreenSortOrder.
        Entity& errors = ScreenCanvas(world, root, "ErrorCanvas", kErrorSortOrder);
        hub->errorView = errors.AddComponent<ErrorView>();
        BuildErrorView(world, errors, *hub->errorView);

        // A bare entity with no Canvas component, in spite of its name: each name plate brings its
        // own.
        hub->worldCanvas = world.CreateEntity("WorldCanvas", &root);
    });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> WorldUITextTemplate() {
    auto t = std::make_shared<engine::ObjectTemplate>(PrefabKeys::GameplayKeys::WorldUIText);
    // Its target is a point already above the head (the avatar's label point): a hand's breadth more.
    t->WithRoot<WorldUIText>([](WorldUIText& label) {
         // For a hider the label point is at 1.7 m, so the plate sits at 1.7 + 0.2 = 1.9 m.
         label.offset = {0.0f, 0.2f, 0.0f};
     }).Build([](Entity& root) {
        // A world-space canvas of its own, in metres: a name plate a little over a metre wide.
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({1.6f, 0.4f});
        root.AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
        auto* text = UiKit::Fill(root.GetWorld(), &root, "Text").AddComponent<engine::Label>();
        // The size is in the canvas's metres, so 0.3 fits the 0.4 m high plate; the sizes of 32 to
        // 120 used on the screen canvases would be far too large here.
        text->SetFontSize(0.3f);
        text->SetAlignment(engine::TextAlignment::MiddleCenter);
        text->SetColor(UiKit::kText);
        // The label is a child of the root, so the root's component needs this pointer to reach
        // the nickname's text.
        root.GetComponent<WorldUIText>()->worldNicknameText = text;
    });
    return t;
}

void Register(engine::AssetDatabase& assets) {
    using keys = PrefabKeys::GameplayKeys;
    // The functions are passed uncalled, so no template is built in this function. Each key goes
    // through TemplateAssetKey, which gives the name under which the template database's entries
    // are registered.
    assets.Register<engine::ObjectTemplate>(
        PrefabDatabaseAsset::TemplateAssetKey(keys::OnlineInterfaceManager), HubTemplate);
    assets.Register<engine::ObjectTemplate>(PrefabDatabaseAsset::TemplateAssetKey(keys::WorldUIText),
                                            WorldUITextTemplate);
    assets.Register<engine::ObjectTemplate>(PrefabDatabaseAsset::TemplateAssetKey(keys::OnlineHUD),
                                            OnlineHudTemplate);
    // The emotion list is a plain asset and not an object template, so it is registered under its
    // bare key.
    assets.Register<EmotionList>(keys::EmotionList, EmotionContent::MakeEmotionList);
}

}  // namespace OnlineInterface
