/*
 * Starts the change to the menu first and asks for the advert after it, so a missing root object
 * or service never blocks the way out of the level.
 */
#include "game/hud/MenuExit.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/core/Scenes.h"
#include "game/services/AdController.h"

void LeaveForMenu(engine::World& world, bool withInterstitial) {
    EntryPoint* root = EntryPoint::Instance();
    if (SceneLoader* loader = root ? root->SceneLoader() : nullptr)
        loader->LoadMenu();
    else
        world.LoadScene(SceneName(Scenes::Menu));
    if (!withInterstitial) return;
    if (AdController* ads = root ? root->AdController() : nullptr) ads->ShowInterstitial();
}
