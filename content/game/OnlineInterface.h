#pragma once
// The online interface hub's template ("OnlineInterfaceManager"): a screen canvas with the room view,
// the match's pre-start view, the match HUD, the emote panel with the message feed, pause and result
// views and the player-count label, the error view on a canvas of its own drawn above everything,
// and the holder of the floating labels and bubbles. Also the floating nickname label's template
// ("WorldUIText") and the emote list asset ("EmotionList", content/game/EmotionContent.h).
#include <memory>

#include "engine/assets/ObjectTemplate.h"

namespace engine {
class AssetDatabase;
}

namespace OnlineInterface {

inline constexpr int kScreenSortOrder = 50;  // above the online scenes' own canvases
inline constexpr int kErrorSortOrder = 100;  // above everything

std::shared_ptr<engine::ObjectTemplate> HubTemplate();
std::shared_ptr<engine::ObjectTemplate> WorldUITextTemplate();
// The match's on-screen controls ("OnlineHUD"): a screen canvas with the panel of controls, hidden.
std::shared_ptr<engine::ObjectTemplate> OnlineHudTemplate();
void Register(engine::AssetDatabase& assets);

}  // namespace OnlineInterface
