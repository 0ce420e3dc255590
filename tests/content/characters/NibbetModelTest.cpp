// The Nibbet model and the outfit catalogue agree: every catalogued item exists on the model, id 0
// of each kind is free, every kind has at least four items, and each item has its shop picture.
#include <gtest/gtest.h>

#include "content/characters/NibbetModel.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteArt.h"
#include "game/appearance/CustomSkinActivator.h"
#include "support/WorldFixture.h"

class NibbetModelTest : public testing_support::WorldFixture {};

TEST_F(NibbetModelTest, CatalogueMatchesTheModelAndRandomOutfitsShowOneItemPerKind) {
    CustomSkinActivator* skin = NibbetModel::Build(*world, nullptr, false);
    // Fatal, because the loop below indexes _skins by kind.
    ASSERT_EQ(skin->_skins.size(), 5u);
    // Six kinds are checked against five entries in _skins: the Skin kind is counted in
    // _materials, while the others are counted as children under their parent entity.
    for (int k = 0; k <= 5; ++k) {
        const auto kind = static_cast<CustomSkinType>(k);
        const auto items = NibbetModel::Catalogue(kind);
        SCOPED_TRACE(k);
        EXPECT_GE(items.size(), 4u);
        EXPECT_EQ(static_cast<int>(items.size()), NibbetModel::ItemCount(kind));
        EXPECT_EQ(items[0].price, 0);
        EXPECT_EQ(items[0].priceType, PriceType::SoftCurrency);
        for (const auto& item : items) EXPECT_EQ(item.skinType, kind);
        if (kind == CustomSkinType::Skin)
            EXPECT_EQ(skin->_materials.size(), items.size());
        else
            EXPECT_EQ(skin->_skins[k].parent->Transform().ChildCount(), static_cast<int>(items.size()));
    }
    // A fixed seed repeats the same ten outfits on each run, so a failure can be reproduced.
    engine::Random::Seed(3);
    for (int round = 0; round < 10; ++round) {
        skin->Init();
        for (const CustomSkin& kind : skin->_skins) {
            int shown = 0;
            // Each flag adds 0 or 1. ActiveSelf reads the item's own switch, so the sum is the
            // number of items Init left on, whatever the state of their parents.
            for (auto* item : kind.parent->Transform().Children()) shown += item->GetEntity().ActiveSelf();
            EXPECT_EQ(shown, 1);
        }
    }
}

TEST_F(NibbetModelTest, EveryShopItemHasAPictureOfTheNibbetWearingIt) {
    // The art registry is shared state: it is emptied here so that only this test's registrations
    // count, and again at the end so that none reach other tests.
    engine::SpriteArt::Clear();
    NibbetModel::RegisterOutfitPictures();
    // The bare figure is the baseline: an item's picture must hold more shapes than this, or the
    // item was never drawn onto it.
    const std::size_t plain = engine::SpriteArt::Find("Outfit/None").shapes.size();
    for (int k = 0; k < 5; ++k) {
        const auto items = NibbetModel::Catalogue(static_cast<CustomSkinType>(k));
        for (std::size_t id = 1; id < items.size(); ++id) {
            const std::string& name = items[id].sprite->Name();
            SCOPED_TRACE(name);
            EXPECT_TRUE(engine::SpriteArt::Has(name));
            EXPECT_GT(engine::SpriteArt::Find(name).shapes.size(), plain) << "the item does not show";
        }
    }
    engine::SpriteArt::Clear();
}
