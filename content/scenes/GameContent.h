#pragma once
// Registers on a world the scenes this content provides and their build list, and into an asset
// database the assets they load by key:
//   scenes   Boot (the composition root), Loading, and, unless already registered by the content
//            that fills them, the levels House, Farm and Saloon (LevelScenes.h), Menu (MenuScene.h),
//            OnlineLobby (OnlineLobbyScene.h), OnlineRoom (OnlineRoomScene.h) and OnlineMatch (an
//            empty scene with only its name)
//            and the session flow's three scenes (SessionFlowScenes.h)
//   build    0 Boot, 1 OnlineMatch, 2 OnlineRoom (the indices the networking layer loads by), then the
//            session flow's intro, lobby and map scenes
//   assets   "PrefabDataBase", the object-template database
//            and the templates behind its level keys (content/game/LevelTemplates.h), the online
//            interface hub, its floating label and the "EmotionList" asset (content/game/OnlineInterface.h)
// Calling it again replaces what it registered and leaves the rest alone.
#include "engine/assets/Assets.h"

namespace engine {
class World;
}

void RegisterGameContent(engine::World& world, engine::AssetDatabase& assets = engine::Assets::Database());
