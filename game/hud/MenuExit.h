#pragma once
// Leaving a level for the menu: the curtain closes towards the menu (straight to the menu scene
// when the boot scene has no scene loader), with an interstitial advert when asked for and the
// advert service exists.
namespace engine {
class World;
}

void LeaveForMenu(engine::World& world, bool withInterstitial);
