#pragma once
// The match's networked pick-ups, each registered once for both the template database
// ("Templates/<key>") and the network's template table:
//   "OnlineKey"    root: NetworkObject (moves to the new master client when its state authority
//                  leaves, so the keys stay in play), OnlineKey, OnlineRotator turning the model;
//                  child "Pickup": the key's trigger volume (OnlineTrigger) and its model
//   "OnlineFlask"  the same with OnlineFlask and OnlineFlaskTrigger
// A taken pick-up's "Pickup" child is deactivated on every peer (OnKeyFound / OnTake), which takes
// its trigger and its model out of play; the networked root stays until the match scene goes.
#include <memory>

#include "engine/assets/ObjectTemplate.h"

namespace engine {
class AssetDatabase;
}

namespace OnlinePickUps {

inline constexpr float kTurnSpeed = 90.0f;  // degrees per second, the same on every peer

std::shared_ptr<engine::ObjectTemplate> KeyTemplate();
std::shared_ptr<engine::ObjectTemplate> FlaskTemplate();

void Register(engine::AssetDatabase& assets);

}  // namespace OnlinePickUps
