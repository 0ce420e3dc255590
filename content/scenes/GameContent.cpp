#include "content/scenes/GameContent.h"

#include <string>

#include "content/game/LevelTemplates.h"
#include "content/game/OnlineAvatars.h"
#include "content/game/OnlineInterface.h"
#include "content/game/OnlinePickUps.h"
#include "content/game/PeripheryTemplates.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/LevelScenes.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/OnlineLobbyScene.h"
#include "content/scenes/OnlineMatchScene.h"
#include "content/scenes/OnlineRoomScene.h"
#include "content/scenes/PrefabDatabaseAsset.h"
#include "content/scenes/SceneNames.h"
#include "content/scenes/SessionFlowScenes.h"
#include "engine/core/World.h"
#include "game/core/Scenes.h"

void RegisterGameContent(engine::World& world, engine::AssetDatabase& assets) {
    world.RegisterScene(SceneNames::Boot, BuildBootScene);
    world.RegisterScene(SceneNames::Loading, BuildLoadingScene);
    LevelScenes::Register(world);
    MenuScene::Register(world);
    OnlineLobbyScene::Register(world);
    OnlineRoomScene::Register(world);
    OnlineMatchScene::Register(world);
    SessionFlowScenes::Register(world);
    std::vector<std::string> named;
    for (Scenes s : {Scenes::Menu, Scenes::OnlineLobby}) named.emplace_back(SceneName(s));
    named.emplace_back(SceneNames::OnlineMatch);
    named.emplace_back(SceneNames::OnlineRoom);
    for (const std::string& name : named)
        if (!world.HasScene(name)) world.RegisterScene(name, [](engine::Scene&) {});
    // The session flow's scenes after the game's: the networking layer finds them by path.
    world.SetBuildList({SceneNames::Boot, SceneNames::OnlineMatch, SceneNames::OnlineRoom,
                        SessionFlowScenes::kIntro, SessionFlowScenes::kLobby, SessionFlowScenes::kMap});
    PrefabDatabaseAsset::Register(assets);
    LevelTemplates::Register(assets);      // the templates behind the level keys
    PeripheryTemplates::Register(assets);  // the first games' tutorial and path guide
    OnlineInterface::Register(assets);     // the online interface hub, its floating label, the emote list
    OnlineAvatars::Register(assets);       // the online avatars, for the database and the network
    OnlinePickUps::Register(assets);       // the match's keys and flasks, likewise
    SessionFlowScenes::RegisterTemplates(assets);  // the session flow's Session and SPlayer
}
