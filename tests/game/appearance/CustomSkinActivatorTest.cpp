// Dressing a hider model: shown items per category, materials, random and received outfits.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/core/EntryPoint.h"
#include "game/persistence/SaveLoad.h"
#include "support/GameFixture.h"

using engine::Entity;

namespace {
// Builds a model with five kinds of six items, item 0 active in each, and five materials. Shown
// and MaterialIndex read the entities and the renderer rather than asking the activator, so the
// tests check what is really visible.
class Outfit : public testing_support::GameFixture {
protected:
    CustomSkinActivator* skin = nullptr;
    std::vector<Entity*> parents;

    EntryPoint* root = nullptr;
    void SetUp() override {
        // The root first: its first scene load would take the model with it.
        for (const char* n : {"House", "Menu"}) world->RegisterScene(n, [](engine::Scene&) {});
        root = world->CreateEntity("EntryPoint")->AddComponent<EntryPoint>();
        Steps(2);
        Entity* model = world->CreateEntity("Nibbet");
        skin = model->AddComponent<CustomSkinActivator>();
        Entity* body = world->CreateEntity("Body", model);
        skin->_nibbetBody = body->AddComponent<engine::MeshRenderer>();
        // The loop index is both the enum value and the index in parents, which is why Shown(2)
        // reads Hats and Shown(3) reads Shoes.
        for (int kind = 0; kind < 5; ++kind) {
            Entity* parent = world->CreateEntity("Kind", model);
            for (int i = 0; i < 6; ++i) world->CreateEntity("Item", parent)->SetActive(i == 0);
            skin->_skins.push_back({static_cast<CustomSkinType>(kind), parent});
            parents.push_back(parent);
        }
        for (int m = 0; m < 5; ++m) skin->_materials.push_back(std::make_shared<engine::Material>());
    }
    std::vector<int> Shown(int kind) const {
        std::vector<int> ids;
        const auto& items = parents[kind]->Transform().Children();
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i]->GetEntity().ActiveSelf()) ids.push_back(i);
        return ids;
    }
    // Compares pointers, so each material must be its own object. Gives -1 when the body wears
    // none of the listed ones, as before the first selection.
    int MaterialIndex() const {
        for (int i = 0; i < static_cast<int>(skin->_materials.size()); ++i)
            if (skin->_nibbetBody->GetMaterial() == skin->_materials[i]) return i;
        return -1;
    }
};
}  // namespace

// Selecting switches off one shown item, the first in child order, and then shows the new one.
// With 1 and 4 shown, choosing 5 hides 1 and leaves 4 and 5.
TEST_F(Outfit, SelectingHidesTheFirstShownItemOnly) {
    skin->SelectSkin(CustomSkinType::Hats, 2);
    EXPECT_EQ(Shown(2), (std::vector<int>{2}));
    skin->SelectSkin(CustomSkinType::Hats, 4);
    EXPECT_EQ(Shown(2), (std::vector<int>{4}));
    parents[2]->Transform().GetChild(1)->GetEntity().SetActive(true);  // two shown: 1 and 4
    skin->SelectSkin(CustomSkinType::Hats, 5);
    EXPECT_EQ(Shown(2), (std::vector<int>{4, 5}));
}

TEST_F(Outfit, OutOfRangeIdsAndMissingKindsAreIgnored) {
    engine::LogCapture log;
    skin->SelectSkin(CustomSkinType::Shoes, 6);
    skin->SelectSkin(CustomSkinType::Shoes, -1);
    skin->SelectMaterial(9);
    // Only the activator loses the kind. The parents list still holds its entity, so Shown(4) can
    // prove that nothing changed there.
    skin->_skins.pop_back();  // no Accessories entry any more
    skin->SelectSkin(CustomSkinType::Accessories, 1);
    EXPECT_EQ(Shown(3), (std::vector<int>{0}));
    EXPECT_EQ(Shown(4), (std::vector<int>{0}));
    EXPECT_EQ(skin->_nibbetBody->GetMaterial(), nullptr);
    // One warning for each refused call: ids 6 and -1, material 9 and the missing kind.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
    // Received ids that are too large keep only their low byte and are then checked.
    VisualData data{};
    data.hats = 3;
    // 300 keeps 44, still past the five materials. The hat in the same record is applied all the
    // same.
    data.skin = 300;
    skin->ApplyValues(data);
    EXPECT_EQ(Shown(2), (std::vector<int>{3}));
}

TEST_F(Outfit, SavedOutfitAndItsOnlineBytes) {
    SkinProgress& s = root->Progress().skinProgress;
    s.EquipSkin(CustomSkinType::Bodies, 3);
    s.EquipSkin(CustomSkinType::Hats, 1);
    s.EquipSkin(CustomSkinType::Shoes, 2);
    s.nibbetSkin = 4;
    // Must be set before Init, which then dresses the model from the saved progress.
    skin->_isPlayer = true;
    skin->Init();
    EXPECT_EQ(Shown(0), (std::vector<int>{3}));
    EXPECT_EQ(Shown(2), (std::vector<int>{1}));
    EXPECT_EQ(MaterialIndex(), 4);
    skin->GeneratePlayerSkinOnline();
    // Kinds come in enum order with 0 for those never equipped, and the material is the last word.
    EXPECT_EQ(LocalData::visualData->Words(), (std::array<std::uint32_t, 6>{3, 0, 1, 2, 0, 4}));
    // The networked layout: six words, one byte each, little end first.
    unsigned char bytes[24];
    // Word n starts at byte 4n, so bytes[8] is the hat and bytes[20] the material.
    std::memcpy(bytes, &*LocalData::visualData, sizeof bytes);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[8], 1);
    EXPECT_EQ(bytes[20], 4);
}

TEST_F(Outfit, AllZeroDataShowsFirstItemsAndRandomOutfitsStayInRange) {
    // Moves one kind off item 0 first, so the zero data has to change something back.
    skin->SelectSkin(CustomSkinType::Glass, 5);
    skin->ApplyValues(VisualData{});
    for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(Shown(kind), (std::vector<int>{0}));
    EXPECT_EQ(MaterialIndex(), 0);
    engine::Random::Seed(7);
    for (int round = 0; round < 20; ++round) {
        skin->Init();
        // Exactly one shown item per kind also proves that each Init replaces the outfit of the
        // round before instead of adding to it.
        for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(Shown(kind).size(), 1u);
        EXPECT_GE(MaterialIndex(), 0);
    }
    // A model with no items or materials: a random outfit does nothing.
    CustomSkinActivator* bare = world->CreateEntity("bare")->AddComponent<CustomSkinActivator>();
    bare->GenerateRandomSkin();
}
