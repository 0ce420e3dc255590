#pragma once
// Outfit part kinds. Skin (5) lives in SkinProgress.nibbetSkin, not in the equipped/purchased lists.
enum class CustomSkinType { Bodies = 0, Glass = 1, Hats = 2, Shoes = 3, Accessories = 4, Skin = 5 };
