#pragma once
// Shows exactly the items of one outfit on a hider model: the saved outfit of the player, a random
// one for computer-controlled hiders, or one received from another player.
//
// Ids come from the saved record, the shop and other peers: an id outside a category's items (or the
// materials), or a category with no entry on this model, is ignored with a warning, never used as
// an index.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/appearance/VisualData.h"
#include "game/persistence/CustomSkinType.h"

struct CustomSkin {
    CustomSkinType skinType = CustomSkinType::Bodies;
    engine::Ref<engine::Entity> parent;  // child n is item id n
};

class CustomSkinActivator : public engine::Component {
public:
    bool _isPlayer = false;
    engine::Ref<engine::MeshRenderer> _nibbetBody;
    std::vector<CustomSkin> _skins;
    std::vector<engine::MaterialRef> _materials;

    void Init();
    void SelectSkin(CustomSkinType skinType, int id);
    void SelectMaterial(int id);
    void GeneratePlayerSkin();
    void GenerateRandomSkin();
    void GeneratePlayerSkinOnline();
    void ApplyValues(const VisualData& data);

    void SetSelectBody(int index) { SelectSkin(CustomSkinType::Bodies, VisualData::Byte(index)); }
    void SetSelectGlass(int index) { SelectSkin(CustomSkinType::Glass, VisualData::Byte(index)); }
    void SetSelectHats(int index) { SelectSkin(CustomSkinType::Hats, VisualData::Byte(index)); }
    void SetSelectShoes(int index) { SelectSkin(CustomSkinType::Shoes, VisualData::Byte(index)); }
    void SetSelectAccessories(int index) { SelectSkin(CustomSkinType::Accessories, VisualData::Byte(index)); }
    void ResetSkin();

private:
    engine::Entity* CategoryParent(CustomSkinType type) const;
};
