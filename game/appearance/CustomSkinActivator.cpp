/*
 * Dresses a character by showing one child entity per outfit category and setting one body
 * material. The ids come from saved progress, from random draws or from a VisualData record, and
 * they all end in SelectSkin or SelectMaterial, which check the range. An id is a position in a
 * category's child list or in the material list, so reordering either changes what stored ids
 * mean.
 */
#include "game/appearance/CustomSkinActivator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/EntryPoint.h"
#include "game/persistence/Progress.h"

namespace {
// Skin is the odd one out: the generators send it to SelectMaterial, the rest to SelectSkin.
constexpr CustomSkinType kAll[] = {CustomSkinType::Bodies, CustomSkinType::Glass,       CustomSkinType::Hats,
                                   CustomSkinType::Shoes,  CustomSkinType::Accessories, CustomSkinType::Skin};
}

void CustomSkinActivator::Init() {
    if (_isPlayer)
        GeneratePlayerSkin();
    else
        GenerateRandomSkin();
}

// The first entry of the kind wins. Null means no such entry, or one whose parent is not set.
engine::Entity* CustomSkinActivator::CategoryParent(CustomSkinType type) const {
    for (const CustomSkin& s : _skins)
        if (s.skinType == type) return s.parent.Get();
    return nullptr;
}

// Both checks come before anything is hidden, so a refused id leaves the current item showing.
// With four children, ids 0 to 3 are taken and 4 only logs a warning.
void CustomSkinActivator::SelectSkin(CustomSkinType skinType, int id) {
    engine::Entity* parent = CategoryParent(skinType);
    if (!parent) {
        engine::Log::Warning(engine::Str("CustomSkinActivator '", Name(), "': no items of kind ",
                                         static_cast<int>(skinType), "; outfit part ignored"));
        return;
    }
    const auto& items = parent->Transform().Children();
    if (id < 0 || id >= static_cast<int>(items.size())) {
        engine::Log::Warning(engine::Str("CustomSkinActivator '", Name(), "': item ", id, " of kind ",
                                         static_cast<int>(skinType), " does not exist; ignored"));
        return;
    }
    // Hiding comes before showing, so choosing the item already worn turns it off and on again and
    // it ends up visible.
    for (engine::Transform* item : items) {
        if (item->GetEntity().ActiveSelf()) {
            item->GetEntity().SetActive(false);  // only the first shown item is hidden
            break;
        }
    }
    items[id]->GetEntity().SetActive(true);
}

void CustomSkinActivator::SelectMaterial(int id) {
    if (id < 0 || id >= static_cast<int>(_materials.size())) {
        engine::Log::Warning(
            engine::Str("CustomSkinActivator '", Name(), "': material ", id, " does not exist; ignored"));
        return;
    }
    if (auto* body = _nibbetBody.Get()) body->SetMaterial(_materials[id]);
}

// Without an EntryPoint the outfit stays as it was.
void CustomSkinActivator::GeneratePlayerSkin() {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) return;
    const SkinProgress& skins = root->Progress().skinProgress;
    for (CustomSkinType type : kAll) {
        if (type == CustomSkinType::Skin)
            SelectMaterial(skins.nibbetSkin);
        else
            SelectSkin(type, skins.GetActiveId(type));
    }
}

void CustomSkinActivator::GenerateRandomSkin() {
    for (CustomSkinType type : kAll) {
        if (type == CustomSkinType::Skin) {
            if (!_materials.empty())
                SelectMaterial(engine::Random::Range(0, static_cast<int>(_materials.size())));
            continue;
        }
        // A missing parent counts as zero items, so the category is skipped without SelectSkin's
        // warning.
        engine::Entity* parent = CategoryParent(type);
        const int count = parent ? parent->Transform().ChildCount() : 0;
        if (count > 0) SelectSkin(type, engine::Random::Range(0, count));  // an empty list: nothing to draw
    }
}

// Changes nothing on the character: it only copies the saved ids into the shared
// LocalData::visualData, in the form ApplyValues reads.
void CustomSkinActivator::GeneratePlayerSkinOnline() {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) return;
    const SkinProgress& s = root->Progress().skinProgress;
    VisualData& v = *LocalData::visualData;
    v.bodies = VisualData::Byte(s.GetActiveId(CustomSkinType::Bodies));
    v.glass = VisualData::Byte(s.GetActiveId(CustomSkinType::Glass));
    v.hats = VisualData::Byte(s.GetActiveId(CustomSkinType::Hats));
    v.shoes = VisualData::Byte(s.GetActiveId(CustomSkinType::Shoes));
    v.accessories = VisualData::Byte(s.GetActiveId(CustomSkinType::Accessories));
    v.skin = VisualData::Byte(s.nibbetSkin);
}

// Each id is checked on its own, so one that does not fit this character's lists is ignored while
// the others still apply.
void CustomSkinActivator::ApplyValues(const VisualData& data) {
    SelectSkin(CustomSkinType::Bodies, static_cast<int>(data.bodies));
    SelectSkin(CustomSkinType::Glass, static_cast<int>(data.glass));
    SelectSkin(CustomSkinType::Hats, static_cast<int>(data.hats));
    SelectSkin(CustomSkinType::Shoes, static_cast<int>(data.shoes));
    SelectSkin(CustomSkinType::Accessories, static_cast<int>(data.accessories));
    SelectMaterial(static_cast<int>(data.skin));
}

// Goes back to child 0 of the categories; the ids in saved progress are not touched.
void CustomSkinActivator::ResetSkin() {
    for (CustomSkinType type : kAll) SelectSkin(type, 0);
}
