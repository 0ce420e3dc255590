/*
 * Builds the lobby screen as entity trees and stores their widgets in one MultiplayerView. Build
 * adds the session service, makes the canvas and its view, then calls one builder per window, and
 * each of these fills its own share of the view's fields. The row template is handed to the view
 * too, for the session list. The start window stays active, while the list, the room form and the
 * loader are switched off once built. No click handlers are attached here, so a new button also
 * needs a field in the view.
 */
#include "content/scenes/OnlineLobbyScene.h"

#include "content/game/OnlineServiceContent.h"
#include "content/ui/UiKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/Scenes.h"
#include "game/online/MultiplayerView.h"
#include "game/online/NickName.h"
#include "game/online/SessionInfoView.h"
#include "game/online/SessionListPages.h"

namespace OnlineLobbyScene {
namespace {
using engine::Entity;
using engine::World;

constexpr engine::Color kCell{0.22f, 0.24f, 0.36f, 1.0f};
constexpr engine::Color kGreen{0.25f, 0.75f, 0.35f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Used by RowTemplate for the row itself and by BuildSessionList for the box around a page of
// rows, so a change here moves both.
constexpr glm::vec2 kRowSize{1200, 90};
// Columns are placed by their centres: the name covers -580 to -20 in a row that runs from -600 to
// 600, and the count begins at 30. Widening the name by more than 100 would make the two overlap.
constexpr float kNameWidth = 560;

// The columns of a row, shared by the list's headings.
constexpr float kNameX = -300, kCountX = 110, kRegionX = 280, kLockX = 410, kJoinX = 520;

// A button whose action waits for a rewarded advert: the advert's mark beside its caption.
engine::Button& AdvertButton(World& world, Entity& parent, const char* name, glm::vec2 at, glm::vec2 size,
                             const char* key, engine::Color color = UiKit::kButton) {
    engine::Button& button = UiKit::TextButton(world, &parent, name, at, size, key, color);
    // The mark's centre lies 44 in from the button's left edge whatever the width: at x -236 on a
    // button 560 wide, at -146 on one 380 wide.
    engine::Image& video =
        UiKit::Panel(world, &button.GetEntity(), "Video", {-size.x * 0.5f + 44, 0}, {56, 42}, kWhite);
    video.SetSprite(std::make_shared<engine::Sprite>("Video"));
    // The mark lies over the button, so it must not take the pointer from it.
    video.SetRaycastTarget(false);
    if (engine::Label* caption = UiKit::ButtonText(button)) {
        // The caption keeps clear of the mark.
        auto* rect = caption->GetEntity().GetComponent<engine::RectTransform>();
        // The negative width counts on a caption stretched over its button. Taking 80 off and
        // shifting by 40 moves the left edge alone: on a button 560 wide the caption runs from
        // -200 to 280, and the mark ends at -208.
        rect->SetSizeDelta({-80, 0});
        rect->SetAnchoredPosition({40, 0});
    }
    return button;
}

// The literal text stays empty because the caption comes from the key; alignment is set afterwards
// on the label that UiKit returns.
engine::Label& LeftText(World& world, Entity& parent, const char* name, glm::vec2 at, glm::vec2 size,
                        const char* key) {
    engine::Label& label = UiKit::Text(world, &parent, name, at, size, "", 34.0f, key);
    label.SetAlignment(engine::TextAlignment::MiddleLeft);
    return label;
}

// The one window left active at the end, so it is what the player sees when the scene opens.
void BuildStartWindow(World& world, Entity& canvas, MultiplayerView& view) {
    Entity& window = UiKit::Panel(world, &canvas, "StartWindow", {0, 0}, {900, 780}).GetEntity();
    view.multiplayerStartWindow = &window;
    UiKit::Text(world, &window, "Title", {0, 325}, {800, 80}, "Online", 56.0f, "Online");
    LeftText(world, window, "NicknameLabel", {-300, 205}, {260, 60}, "Lobby.Nickname");
    // The nickname row is packed with gaps of 10: the label ends at -170, the field runs from -160
    // to 250 and the save button starts at 260. Changing one width means moving its neighbours.
    view.playerNameInput = &UiKit::TextField(world, &window, "Nickname", {45, 205}, {410, 74},
                                             "Lobby.Nickname", NickName::kMaxLength);
    view.saveNickNameButton =
        &UiKit::TextButton(world, &window, "SaveNickname", {345, 205}, {170, 74}, "Lobby.Save", kGreen);
    view.saveNickNameButton->GetEntity().SetActive(false);  // shown once the player types
    view.quickPlayButton =
        &UiKit::TextButton(world, &window, "QuickPlay", {0, 75}, {560, 104}, "Lobby.QuickPlay", kGreen);
    view.quickPlayButton->SetFirstSelected(true);
    view.findSessionButton =
        &AdvertButton(world, window, "FindSession", {0, -50}, {560, 104}, "Lobby.FindSession");
    view.createSessionButton =
        &UiKit::TextButton(world, &window, "CreateSession", {0, -175}, {560, 104}, "Lobby.CreateSession");
    view.closeMultiplayerStartWindowButton =
        &UiKit::TextButton(world, &window, "Close", {0, -310}, {320, 84}, "Close");
}

// Builds the frame of the list without any rows; those come from the view's row template. The
// window is switched off last, after its parts are in place.
void BuildSessionList(World& world, Entity& canvas, MultiplayerView& view) {
    Entity& window = UiKit::Panel(world, &canvas, "SessionListWindow", {0, 0}, {1400, 860}).GetEntity();
    view.sessionListWindow = &window;
    UiKit::Text(world, &window, "Title", {0, 375}, {900, 80}, "Games", 52.0f, "Lobby.Sessions");
    const float headY = 300;
    // The rows' box sits 40 left of the window's centre to leave room for the page buttons, so
    // each heading takes 40 off its column's x to stay above it.
    UiKit::Text(world, &window, "NameHeading", {kNameX - 40, headY}, {kNameWidth, 50}, "", 30.0f,
                "Lobby.Name")
        .SetAlignment(engine::TextAlignment::MiddleLeft);
    UiKit::Text(world, &window, "CountHeading", {kCountX - 40, headY}, {160, 50}, "", 30.0f, "Lobby.Players");
    UiKit::Text(world, &window, "RegionHeading", {kRegionX - 40, headY}, {160, 50}, "", 30.0f,
                "Lobby.Region");

    // Five rows of 90 with 10 between: the list's box, its top under the headings.
    constexpr float kListHeight = kRowsPerPage * kRowSize.y + (kRowsPerPage - 1) * 10.0f;
    // The height is 5 * 90 + 4 * 10 = 490, so the box is centred at y 20 and runs from 265 down to
    // -225, clear of the headings above and the buttons below.
    Entity& rows =
        UiKit::Element(world, &window, "Rows", {-40, 265 - kListHeight * 0.5f}, {kRowSize.x, kListHeight});
    view.container = &rows;
    auto* pages = rows.AddComponent<SessionListPages>();
    pages->rowsPerPage = kRowsPerPage;
    // This gap is also written into kListHeight; with a different value here a full page would no
    // longer match its box.
    pages->spacing = 10.0f;
    // Centred on the same point as the rows' box but made a child of the window, so it does not
    // count among the rows.
    Entity& hint = UiKit::Text(world, &window, "NoSessions", {-40, 265 - kListHeight * 0.5f}, {900, 80}, "",
                               36.0f, "Lobby.NoSessions")
                       .GetEntity();
    pages->emptyHint = &hint;
    // The page buttons get no text key, since their captions are plain symbols set directly below.
    // Their left edge at 588 clears the rows, which end at 560.
    pages->previousButton = &UiKit::TextButton(world, &window, "PreviousPage", {630, 150}, {84, 140}, {});
    pages->nextButton = &UiKit::TextButton(world, &window, "NextPage", {630, -150}, {84, 140}, {});
    UiKit::ButtonText(*pages->previousButton)->SetText("^");
    UiKit::ButtonText(*pages->nextButton)->SetText("v");

    view.refreshButton =
        &UiKit::TextButton(world, &window, "Refresh", {-250, -360}, {320, 84}, "Lobby.Refresh");
    view.closeSessionListButton = &UiKit::TextButton(world, &window, "Back", {250, -360}, {320, 84}, "Back");
    view.closeSessionListButton->SetFirstSelected(true);
    window.SetActive(false);
}

// Labels stand on the left and inputs on the right, 120 apart in height. Like the session list,
// the window starts hidden.
void BuildCreateRoom(World& world, Entity& canvas, MultiplayerView& view) {
    Entity& window = UiKit::Panel(world, &canvas, "CreateRoomWindow", {0, 0}, {1000, 820}).GetEntity();
    view.createRoomWindow = &window;
    UiKit::Text(world, &window, "Title", {0, 340}, {900, 80}, "Create a room", 52.0f, "Lobby.CreateSession");
    const glm::vec2 label{440, 64};
    LeftText(world, window, "MaxPlayersLabel", {-225, 220}, label, "Lobby.Players");
    view.maxPlayersDropdown =
        &UiKit::TextDropdown(world, &window, "MaxPlayers", {235, 220}, {380, 74}, MaxPlayersOptions());
    LeftText(world, window, "RoundTimeLabel", {-225, 100}, label, "Lobby.RoundTime");
    view.roundTimeDropdown =
        &UiKit::TextDropdown(world, &window, "RoundTime", {235, 100}, {380, 74}, RoundTimeOptions());
    LeftText(world, window, "RoomNameLabel", {-225, -20}, label, "Lobby.RoomName");
    // A room name may be 16 characters longer than the longest nickname.
    view.roomNameInput = &UiKit::TextField(world, &window, "RoomName", {235, -20}, {380, 74},
                                           "Lobby.RoomName", NickName::kMaxLength + 16);
    LeftText(world, window, "PrivateLabel", {-225, -140}, label, "Lobby.Private");
    view.privateRoomToggle = &UiKit::CheckBox(world, &window, "Private", {85, -140}, 74);
    view.privateRoomToggle->SetIsOnWithoutNotify(true);  // creation starts private
    view.createRoomButton =
        &AdvertButton(world, window, "Create", {-220, -310}, {380, 96}, "Lobby.Create", kGreen);
    view.createRoomButton->SetFirstSelected(true);
    view.closeCreateRoomButton = &UiKit::TextButton(world, &window, "Back", {220, -310}, {380, 96}, "Back");
    window.SetActive(false);
}

}  // namespace

// The largest choice must not exceed OnlineRoomScene::kSlotCount, which is 5, or the room scene
// would have too few slots for its players.
std::vector<std::string> MaxPlayersOptions() { return {"2", "3", "4", "5"}; }
std::vector<std::string> RoundTimeOptions() { return {"60", "90", "120", "180"}; }

// The callback runs on the root of a new row, after the components named with WithRoot are there,
// which is why it can fetch SessionInfoView without a test. Everything it captures is constant, so
// one template serves any number of rows.
std::shared_ptr<engine::ObjectTemplate> RowTemplate() {
    auto row = std::make_shared<engine::ObjectTemplate>("SessionRow");
    row->WithRoot<engine::RectTransform>([](engine::RectTransform& r) { r.SetSizeDelta(kRowSize); })
        .WithRoot<SessionInfoView>()
        .Build([](Entity& root) {
            World& world = root.GetWorld();
            auto* back = root.AddComponent<engine::Image>();
            back->SetColor(kCell);
            // The backdrop is decoration and leaves pointer input to the join button.
            back->SetRaycastTarget(false);
            auto* view = root.GetComponent<SessionInfoView>();
            // Left-aligned and smaller: quick play's names run to some forty characters.
            view->sessionName = &UiKit::Text(world, &root, "Name", {kNameX, 0}, {kNameWidth, 80}, "", 24.0f);
            view->sessionName->SetAlignment(engine::TextAlignment::MiddleLeft);
            view->playerCountText = &UiKit::Text(world, &root, "Players", {kCountX, 0}, {160, 80}, "", 32.0f);
            view->regionText = &UiKit::Text(world, &root, "Region", {kRegionX, 0}, {160, 80}, "", 32.0f);
            engine::Image& lock = UiKit::Panel(world, &root, "Lock", {kLockX, 0}, {60, 60}, kWhite);
            lock.SetSprite(std::make_shared<engine::Sprite>("Lock"));
            lock.SetRaycastTarget(false);
            // The view keeps the lock's entity, not its image, so the whole mark can be switched
            // on or off per row.
            view->isLock = &lock.GetEntity();
            view->joinButton =
                &UiKit::TextButton(world, &root, "Join", {kJoinX, 0}, {140, 70}, "Lobby.Join", kGreen);
        });
    return row;
}

// The session service is added before the view is made. The view's fields are still unset while
// AddComponent runs and are filled by the calls after it, so the view cannot rely on them in its
// constructor.
void Build(engine::Scene& scene) {
    World& world = scene.GetWorld();
    AddSessionService(scene);

    Entity& canvas = UiKit::ScreenCanvas(world, "LobbyCanvas");
    auto* view = canvas.AddComponent<MultiplayerView>();
    view->sessionInfoViewPrefab = RowTemplate();
    BuildStartWindow(world, canvas, *view);
    BuildSessionList(world, canvas, *view);
    BuildCreateRoom(world, canvas, *view);

    // Over the top edge, clear of the windows, so the buttons that stay usable can still be reached.
    Entity& loader = UiKit::Panel(world, &canvas, "Loader", {0, 480}, {560, 84}).GetEntity();
    // At y 480 with a height of 84, the loader's lower edge is at 438, just above the 430 reached
    // by the session list, the tallest window.
    UiKit::Text(world, &loader, "Text", {0, 0}, {540, 80}, "Connecting...", 36.0f, "Lobby.Connecting");
    view->loader = &loader;
    loader.SetActive(false);
}

// Calling this twice is harmless: the second call finds the name taken and leaves the first
// registration alone.
void Register(engine::World& world) {
    const std::string name(SceneName(Scenes::OnlineLobby));
    if (!world.HasScene(name)) world.RegisterScene(name, &Build);
}

}  // namespace OnlineLobbyScene
