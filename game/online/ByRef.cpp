/*
 * Follows service, runner, avatar and configuration in turn to a nickname, where a null at any
 * link gives the empty string.
 */
#include "game/online/ByRef.h"

#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnlineConfigurationPlayer.h"

std::string ByRef::GetName(engine::PlayerRef player) {
    const NetworkManager* service = NetworkManager::Instance();
    const engine::NetworkRunner* runner = service ? service->Runner() : nullptr;
    const engine::NetworkObject* avatar = runner ? runner->GetPlayerObject(player) : nullptr;
    const auto* config = avatar ? avatar->GetBehaviour<OnlineConfigurationPlayer>() : nullptr;
    // An avatar that exists but whose configuration has not spawned also gives an empty name.
    return config && config->IsSpawned() ? config->NicknameText() : std::string();
}
