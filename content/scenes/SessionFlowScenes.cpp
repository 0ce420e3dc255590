/*
 * Builds the session flow's three scenes and its templates in code, with no scene data on disk.
 * Register hands the world one builder function per scene path, and RegisterTemplates hands the
 * assets a factory for each of the two networked templates. The flow is tied together by shared
 * constants: the App gets prefab ids made from the same keys the templates are registered under,
 * and the Session template carries the same lobby and map paths that Register uses. The browser
 * and lobby windows are filled while inactive and activated last, so their components find every
 * field set. Buttons hold no logic; each forwards its click to a method of its panel or row.
 */
#include "content/scenes/SessionFlowScenes.h"

#include <string>

#include "content/game/OnlineServiceContent.h"
#include "content/scenes/LevelScenes.h"
#include "content/ui/UiKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/monster/EnemySpawner.h"
#include "game/online/OnlineMap.h"
#include "game/online/SessionListPages.h"
#include "game/sessionflow/App.h"
#include "game/sessionflow/CreateSessionPanel.h"
#include "game/sessionflow/HostSessionItem.h"
#include "game/sessionflow/PlayerListItem.h"
#include "game/sessionflow/RoomLobbySettings.h"
#include "game/sessionflow/SPlayer.h"
#include "game/sessionflow/Session.h"
#include "game/sessionflow/SessionListPanel.h"

namespace SessionFlowScenes {
namespace {
using engine::Entity;
using engine::World;

// One constant serves as the template's own name, its registration key and the source of the App's
// prefab id, so the three can't drift apart. The same holds for the player key.
constexpr const char* kSessionKey = "Session";
constexpr const char* kPlayerKey = "SPlayer";
// Used for both row templates and for the width of the column that holds them. The child offsets
// in the row templates are chosen for this width, so changing it means moving them as well.
constexpr glm::vec2 kRowSize{1000, 80};
// Both the map's layout and its enemy data are looked up with this one value, which keeps the
// enemies matched to the geometry.
constexpr Scenes kMapLayout = Scenes::House;

// A column of rows from the top of `parent`'s element, five at a time.
Entity& RowColumn(World& world, Entity& parent, const char* name, glm::vec2 at, float height) {
    // Both callers pass a height of 440, which is exactly one page: five rows of 80 plus four gaps
    // of 10. A change to the row height, the spacing or the rows per page needs those heights
    // changed too.
    Entity& rows = UiKit::Element(world, &parent, name, at, {kRowSize.x, height});
    auto* pages = rows.AddComponent<SessionListPages>();
    pages->rowsPerPage = 5;
    pages->spacing = 10.0f;
    return rows;
}

engine::Button& Button(World& world, Entity& parent, const char* name, glm::vec2 at, glm::vec2 size,
                       const char* caption, engine::Color color = UiKit::kButton) {
    // The button is made without a text of its own and the plain caption is then written to its
    // label, so the captions of this flow are fixed words. If the button has no label, the caption
    // is skipped.
    engine::Button& button = UiKit::TextButton(world, &parent, name, at, size, {}, color);
    if (engine::Label* text = UiKit::ButtonText(button)) text->SetText(caption);
    return button;
}

// The create-session panel, hidden until "New session" shows it.
CreateSessionPanel& BuildCreatePanel(World& world, Entity& canvas) {
    // A child of the canvas and not of the browser window, so hiding the browser doesn't hide this
    // panel with it.
    Entity& window = UiKit::Panel(world, &canvas, "CreateSessionPanel", {0, 0}, {900, 700}).GetEntity();
    auto* panel = window.AddComponent<CreateSessionPanel>();
    UiKit::Text(world, &window, "Title", {0, 290}, {800, 80}, "New session", 52.0f);
    panel->_inputName = &UiKit::TextField(world, &window, "Name", {0, 170}, {600, 74}, {}, 32);
    engine::Button& minus = Button(world, window, "Minus", {-200, 60}, {90, 74}, "-");
    // The "4" is just the label's first text. The buttons on either side don't touch the label;
    // they call the panel, which holds this pointer.
    panel->_textMaxPlayers = &UiKit::Text(world, &window, "MaxPlayers", {0, 60}, {200, 74}, "4", 40.0f);
    engine::Button& plus = Button(world, window, "Plus", {200, 60}, {90, 74}, "+");
    UiKit::Text(world, &window, "Map1Label", {-250, -50}, {200, 60}, "Map 1", 32.0f);
    panel->_toggleMap1 = &UiKit::CheckBox(world, &window, "Map1", {-120, -50}, 60);
    UiKit::Text(world, &window, "Map2Label", {80, -50}, {200, 60}, "Map 2", 32.0f);
    panel->_toggleMap2 = &UiKit::CheckBox(world, &window, "Map2", {210, -50}, 60);
    UiKit::Text(world, &window, "LateJoinLabel", {-80, -140}, {300, 60}, "Late join", 32.0f);
    panel->_allowLateJoin = &UiKit::CheckBox(world, &window, "LateJoin", {110, -140}, 60);
    engine::Button& create =
        Button(world, window, "Create", {-200, -270}, {320, 90}, "Create", UiKit::kGreen);
    engine::Button& cancel = Button(world, window, "Cancel", {200, -270}, {320, 90}, "Cancel");
    // Each listener copies this Ref by value, because the local pointer is gone once the function
    // returns while the clicks come later.
    engine::Ref<CreateSessionPanel> self = panel;
    minus.onClick.AddContentListener(*panel, [self] { self->OnDecreaseMaxPlayers(); });
    plus.onClick.AddContentListener(*panel, [self] { self->OnIncreaseMaxPlayers(); });
    create.onClick.AddContentListener(*panel, [self] { self->OnCreateSession(); });
    cancel.onClick.AddContentListener(*panel, [self] { self->Hide(); });
    // The typed text is dropped here: OnEditText is told that the name changed, not what it
    // became.
    panel->_inputName->onValueChanged.AddContentListener(*panel,
                                                         [self](const std::string&) { self->OnEditText(); });
    // Hidden only after the last listener is attached, so the panel is complete whenever it is
    // first shown.
    window.SetActive(false);
    return *panel;
}

// Made as a child of the App's entity, so it stays inactive while the App is being set up and goes
// with the App wherever that entity goes. It isn't hidden here; the App holds the pointer to it.
Entity& LoadingScreen(World& world, Entity& app) {
    Entity* screen = world.CreateEntity("LoadingScreen", &app);
    UiKit::ScreenCanvas(*screen, 100);
    // Twice the reference size and fully opaque, so half a reference width and height are spare on
    // each side when the screen's shape differs from the reference.
    UiKit::Panel(world, screen, "Shade", {0, 0}, UiKit::kReference * 2.0f, {0.05f, 0.05f, 0.1f, 1.0f});
    UiKit::Text(world, screen, "Text", {0, 0}, {900, 120}, "Loading...", 64.0f);
    return *screen;
}

}  // namespace

// The Session's scene paths are written by the template itself, so each spawned Session knows its
// lobby and map without the spawner passing them.
std::shared_ptr<engine::ObjectTemplate> SessionTemplate() {
    auto t = std::make_shared<engine::ObjectTemplate>(kSessionKey);
    t->WithRoot<engine::NetworkObject>([](engine::NetworkObject& o) {
         // This is the one network setting in which the session differs from the player's
         // template, which leaves its NetworkObject as it comes.
         o.SetMoveToNewMaster(true);
     }).WithRoot<Session>([](Session& s) {
        s.lobbyScene.scenePath = kLobby;
        s.mapScene.scenePath = kMap;
    });
    return t;
}

// Neither component gets a setup function, so a player's record starts with the defaults of both.
std::shared_ptr<engine::ObjectTemplate> PlayerTemplate() {
    auto t = std::make_shared<engine::ObjectTemplate>(kPlayerKey);
    t->WithRoot<engine::NetworkObject>().WithRoot<SPlayer>();
    return t;
}

// This row isn't registered as an asset; BuildIntro gives it straight to the browser panel. The
// size and the item component come first, because the Build step below works on a root that
// already has them.
std::shared_ptr<engine::ObjectTemplate> SessionRowTemplate() {
    auto row = std::make_shared<engine::ObjectTemplate>("HostSessionItem");
    row->WithRoot<engine::RectTransform>([](engine::RectTransform& r) { r.SetSizeDelta(kRowSize); })
        .WithRoot<HostSessionItem>()
        .Build([](Entity& root) {
            World& world = root.GetWorld();
            auto* back = root.AddComponent<engine::Image>();
            back->SetColor(UiKit::kCell);
            // The background doesn't take part in pointer hits, which leaves the Join button as
            // the row's target.
            back->SetRaycastTarget(false);
            // Fetched, not added: WithRoot<HostSessionItem> above has put it on the root, so that
            // call has to stay ahead of Build.
            auto* item = root.GetComponent<HostSessionItem>();
            // The offsets count from the row's centre, which leaves 500 to each side. The name
            // spans -490 to 30, the map 40 to 200, the players 200 to 320 and the Join button 335
            // to 485, so widening one of them means shifting its neighbours.
            item->_name = &UiKit::Text(world, &root, "Name", {-230, 0}, {520, 70}, "", 28.0f);
            item->_name->SetAlignment(engine::TextAlignment::MiddleLeft);
            item->_map = &UiKit::Text(world, &root, "Map", {120, 0}, {160, 70}, "", 28.0f);
            item->_players = &UiKit::Text(world, &root, "Players", {260, 0}, {120, 70}, "", 30.0f);
            engine::Button& join = Button(world, root, "Join", {410, 0}, {150, 64}, "Join", UiKit::kGreen);
            engine::Ref<HostSessionItem> self = item;
            join.onClick.AddContentListener(*item, [self] { self->OnJoin(); });
        });
    return row;
}

// Built like the session row but without a button, so it only displays. BuildLobby gives it
// directly to the room lobby.
std::shared_ptr<engine::ObjectTemplate> PlayerRowTemplate() {
    auto row = std::make_shared<engine::ObjectTemplate>("PlayerListItem");
    row->WithRoot<engine::RectTransform>([](engine::RectTransform& r) { r.SetSizeDelta(kRowSize); })
        .WithRoot<PlayerListItem>()
        .Build([](Entity& root) {
            World& world = root.GetWorld();
            auto* back = root.AddComponent<engine::Image>();
            back->SetColor(UiKit::kCell);
            back->SetRaycastTarget(false);
            auto* item = root.GetComponent<PlayerListItem>();
            item->_name = &UiKit::Text(world, &root, "Name", {-100, 0}, {700, 70}, "", 32.0f);
            // The item gets the mark's entity and not its image, so the mark can be switched on
            // and off as a whole. It spans 395 to 445, clear of the name, which ends at 250.
            item->_ready =
                &UiKit::Panel(world, &root, "Ready", {420, 0}, {50, 50}, UiKit::kGreen).GetEntity();
        });
    return row;
}

// The order matters: the App is set up and activated, then the browser is filled while inactive,
// then the create panel is added, and the browser is activated at the end.
void BuildIntro(engine::Scene& scene) {
    World& world = scene.GetWorld();
    // The App first: the panels find it when they are made.
    Entity* appObject = world.CreateEntity("App");
    appObject->SetActive(false);  // set up before it starts
    auto* app = appObject->AddComponent<App>();
    app->_introScene.scenePath = kIntro;
    app->networkPrefabs = OnlineServiceContent::NetworkPrefabs();
    // The ids are computed from the keys alone, so nothing here checks that the templates exist.
    // RegisterTemplates has to register them under these same keys before the App can spawn them.
    app->_sessionPrefab = engine::NetworkPrefabId::FromKey(kSessionKey);
    app->_playerPrefab = engine::NetworkPrefabId::FromKey(kPlayerKey);
    app->loadingScreen = &LoadingScreen(world, *appObject);
    // The App becomes active only now, with its prefabs, scene path and loading screen in place,
    // and still before the first panel is made.
    appObject->SetActive(true);

    Entity& canvas = UiKit::ScreenCanvas(world, "SessionBrowserCanvas");
    Entity& window = UiKit::Panel(world, &canvas, "SessionListPanel", {0, 0}, {1200, 860}).GetEntity();
    window.SetActive(false);  // set up before it shows itself
    auto* panel = window.AddComponent<SessionListPanel>();
    panel->_header = &UiKit::Text(world, &window, "Header", {0, 370}, {900, 80}, "Sessions", 52.0f);
    panel->_error = &UiKit::Text(world, &window, "Error", {0, 300}, {900, 60}, "", 30.0f);
    // The panel keeps the template itself, not a key, so the rows need no asset lookup.
    panel->_hostSessionItemPrefab = SessionRowTemplate();
    panel->sessionList = &RowColumn(world, window, "Sessions", {0, 20}, 440);
    engine::Button& newSession =
        Button(world, window, "NewSession", {-250, -360}, {380, 90}, "New session", UiKit::kGreen);
    engine::Button& back = Button(world, window, "Back", {250, -360}, {380, 90}, "Back");
    engine::Ref<SessionListPanel> self = panel;
    newSession.onClick.AddContentListener(*panel, [self] { self->OnShowNewSessionUI(); });
    back.onClick.AddContentListener(*panel, [self] { self->Hide(); });
    // After the browser, so it is drawn over it while it shows.
    panel->_createSessionPanel = &BuildCreatePanel(world, canvas);
    // Comes last, because the panel may use its list, labels and create panel as soon as it is
    // active. The create panel itself stays hidden.
    window.SetActive(true);
}

// Follows the browser's pattern, but makes no App: this scene is reached from the intro, where the
// App is built.
void BuildLobby(engine::Scene& scene) {
    World& world = scene.GetWorld();
    Entity& canvas = UiKit::ScreenCanvas(world, "RoomLobbyCanvas");
    Entity& window = UiKit::Panel(world, &canvas, "RoomLobby", {0, 0}, {1200, 860}).GetEntity();
    // Kept inactive until the end of the function, since the component's list, row template and
    // button are assigned one by one below.
    window.SetActive(false);
    auto* room = window.AddComponent<RoomLobbySettings>();
    UiKit::Text(world, &window, "Title", {0, 370}, {900, 80}, "Players", 52.0f);
    room->_playerListItemPrefab = PlayerRowTemplate();
    room->playersList = &RowColumn(world, window, "PlayersList", {0, 40}, 440);
    // Start is stored in the component as well as wired, so the room can change the button's
    // state. Leave is only wired and needs no field.
    room->_startButton = &Button(world, window, "Start", {-250, -360}, {380, 90}, "Start", UiKit::kGreen);
    engine::Button& leave = Button(world, window, "Leave", {250, -360}, {380, 90}, "Leave");
    engine::Ref<RoomLobbySettings> self = room;
    room->_startButton->onClick.AddContentListener(*room, [self] { self->OnStart(); });
    leave.onClick.AddContentListener(*room, [self] { self->OnDisconnect(); });
    window.SetActive(true);
}

// The sun and camera are made before the level, so a level that fails to build still leaves a lit
// scene with a view.
void BuildMap(engine::Scene& scene) {
    Entity* sun = scene.CreateEntity("Sun");
    sun->Transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::DirectionalLight>();
    Entity* camera = scene.CreateEntity("MapCamera");
    camera->AddComponent<engine::Camera>();
    // The camera is as high as it is far back, so with a pitch of 45 degrees its line of sight
    // meets the ground at the origin.
    camera->Transform().SetPosition({0, 30, -30});
    camera->Transform().SetEulerAngles({45, 0, 0});

    const MapLayoutResult layout = LevelScenes::LoadMap(kMapLayout);
    LevelInstance* level = LevelScenes::BuildLevel(scene, layout);
    // Without a level there are no points to hand out, so the scene is left without the enemy
    // spawner and the OnlineMap.
    if (!level) {
        engine::Log::Error("SessionFlow/Map: the level could not be built");
        return;
    }
    EnemySpawner* spawner = LevelScenes::PlaceEnemySpawner(*level, LevelScenes::LevelEnemyData(kMapLayout));
    // Made after the spawner, because OnlineMap keeps a pointer to it. The item counts come from
    // the loaded layout, while the positions come from the level built out of it.
    Entity* builder = scene.CreateEntity("OnlineMap");
    builder->AddComponent<engine::NetworkObject>();
    auto* map = builder->AddComponent<OnlineMap>();
    map->_playerSpawn = level->Points("playerSpawn");
    map->_keysCount = layout.match.keysesCount;
    map->_flaskCount = layout.match.flaskCount;
    map->_keyPoints = level->Points("keyPoints");
    map->_flaskPoints = level->Points("flaskPoints");
    map->_boosterPoints = level->Points("boosterPoints");
    map->_hiderPlaces = level->Points("hiderPlaces");
    map->_enemySpawner = spawner;
}

// Each scene is checked by itself, so one that is already registered doesn't keep the other two
// out.
void Register(engine::World& world) {
    if (!world.HasScene(kIntro)) world.RegisterScene(kIntro, BuildIntro);
    if (!world.HasScene(kLobby)) world.RegisterScene(kLobby, BuildLobby);
    if (!world.HasScene(kMap)) world.RegisterScene(kMap, BuildMap);
}

// Passes the factory functions, not finished templates. The two row templates are absent because
// the scenes hand theirs over directly.
void RegisterTemplates(engine::AssetDatabase& assets) {
    OnlineServiceContent::RegisterNetworked(assets, kSessionKey, SessionTemplate);
    OnlineServiceContent::RegisterNetworked(assets, kPlayerKey, PlayerTemplate);
}

}  // namespace SessionFlowScenes
