#pragma once
// Names of the scenes content registers besides those the game's Scenes values name.
namespace SceneNames {
inline constexpr const char* Boot = "Boot";                // build index 0: the composition root
inline constexpr const char* OnlineMatch = "OnlineMatch";  // build index 1, loaded across peers
inline constexpr const char* OnlineRoom = "OnlineRoom";    // build index 2, loaded across peers
inline constexpr const char* Loading = "Loading";          // shown during every scene change
}  // namespace SceneNames
