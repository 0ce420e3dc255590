#pragma once
// The Nibbet, built from primitives: a round body with eyes, and under it one parent per outfit
// kind whose children are that kind's items in id order (item 0 of each kind is the plain look).
// The body takes one of the skin materials. The same model serves the player's hider (dressed in
// the saved outfit), the computer-controlled hiders (random outfits), the shop's preview and online
// avatars (received outfits).
#include <vector>

#include "engine/render/Material.h"
#include "game/appearance/CustomSkinData.h"
#include "game/persistence/CustomSkinType.h"

namespace engine {
class Entity;
class World;
}  // namespace engine
class CustomSkinActivator;

namespace NibbetModel {

// Items per outfit kind (Bodies, Glass, Hats, Shoes, Accessories) and body materials (Skin).
int ItemCount(CustomSkinType kind);
// The body materials, skin id n is entry n.
const std::vector<engine::MaterialRef>& SkinMaterials();

// Builds the model under `parent`, its activator wired to the parts; `isPlayer` dresses it in the
// saved outfit when Init runs, else in a random one.
CustomSkinActivator* Build(engine::World& world, engine::Entity* parent, bool isPlayer);

// Registers the outfit shop's pictures: "Outfit/<item>", the Nibbet from the front wearing the item,
// and "Skin/<colour>", the bare Nibbet in that colour.
void RegisterOutfitPictures();

// The outfit shop's catalogue of one kind, in id order: id 0 free and owned from the start.
std::vector<CustomSkinData> Catalogue(CustomSkinType kind);

}  // namespace NibbetModel
