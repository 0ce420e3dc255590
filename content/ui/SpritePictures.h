#pragma once
// The pictures of the sprites the game names (currencies, counters, on-screen buttons, boosters,
// skins and outfits, the maps, the monsters and the money bags of the exchange), drawn from a few
// flat shapes so they read at a glance at any size (a map's picture is a little scene). The
// window's launcher registers them; names without a picture show a lettered badge.
namespace SpritePictures {
void Register();
}
