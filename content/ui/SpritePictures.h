#pragma once
// The pictures of the sprites the game names (currencies, counters, on-screen buttons, boosters,
// skins and outfits), drawn from a few flat shapes so they read at a glance at any size. The
// window's launcher registers them; names without a picture show a lettered badge.
namespace SpritePictures {
void Register();
}
