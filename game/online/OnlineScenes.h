#pragma once
// The online scenes' places in the world's build list (content/scenes/GameContent.cpp): the
// networking layer loads them by index, so these numbers are part of what peers agree on.
namespace OnlineScenes {
inline constexpr int kMatch = 1;
inline constexpr int kRoom = 2;
}  // namespace OnlineScenes
