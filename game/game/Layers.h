#pragma once
// The physics layers and tags of a level. Content puts objects on them; the collision matrix that
// goes with them is set by ApplyLevelCollisionMatrix when a level is built.
namespace Layers {
inline constexpr int Default = 0;        // static level geometry
inline constexpr int IgnoreRaycast = 2;  // volumes that must not stop sight or facing rays
inline constexpr int Hide = 8;           // a hider while hidden: left out of every sight mask
inline constexpr int Hider = 9;          // the player's Nibbet and the computer-controlled hiders
inline constexpr int Monster = 10;       // AI and playable monsters
inline constexpr int Pickup = 11;        // keys, flasks, boosters: only hiders touch them

inline constexpr int Bit(int layer) { return 1 << layer; }
// What a monster's eyes are stopped by and can see: walls and hiders, never the hiding layer.
inline constexpr int SightMask = Bit(Default) | Bit(Hider);
}  // namespace Layers

namespace Tags {
inline constexpr const char* Player = "Player";
}  // namespace Tags

// Pick-ups ignore monsters (monsters cannot take keys); the level's volumes (hiding places, sound
// makers, trampolines, deadly zones, platform riders) meet characters only: hiders, hidden or not,
// and monsters. Everything else collides as usual.
void ApplyLevelCollisionMatrix();
