#pragma once
// The online match's two avatar templates, each registered once for both the template database
// ("Templates/<key>") and the network's template table:
//   "OnlinePlayer"         the hider: a Nibbet dressed in its owner's outfit; tag "Player", layer 9;
//                          catchable (OnlinePlayerDie), takes flasks
//   "OnlineMonsterPlayer"  the monster, layer 10, with its catch trigger just in front of it
// Both carry the online controller and its input holder fed by the player-input component (the
// keyboard, mouse and gamepad, as offline), the animator with its parameters copied to the other
// peers, the network transform, the networked nickname and look with the label point, the emotes
// (their bubble over the label point and their animation, which ends at the first move), and a
// follow camera that only the owner switches on.
#include <memory>

#include "engine/assets/ObjectTemplate.h"
#include "engine/net/session/NetworkPrefabTable.h"
#include "game/core/MonsterType.h"

namespace engine {
class AssetDatabase;
}

namespace OnlineAvatars {

inline constexpr const char* kPeopleKey = "OnlinePlayer";
inline constexpr const char* kMonsterKey = "OnlineMonsterPlayer";
inline constexpr MonsterType kMonsterType = MonsterType::Shark;  // the monster avatar's model

std::shared_ptr<engine::ObjectTemplate> PeoplePlayerTemplate();
std::shared_ptr<engine::ObjectTemplate> MonsterPlayerTemplate();

// Their ids in the network's template table.
engine::NetworkPrefabId PeoplePlayerId();
engine::NetworkPrefabId MonsterPlayerId();

void Register(engine::AssetDatabase& assets);

}  // namespace OnlineAvatars
