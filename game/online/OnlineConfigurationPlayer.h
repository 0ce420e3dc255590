#pragma once
// An avatar's networked nickname and look, written by its owner when it spawns. The look dresses the
// avatar on every peer; on every other peer a floating nickname label follows the avatar (the owner
// never sees one over its own). A later nickname change updates that one label. A blank nickname
// shows as "Player" and four random digits, drawn here (not the room's number).
#include <memory>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/NetworkString.h"
#include "engine/net/session/Networked.h"
#include "engine/net/wire/PlayerRef.h"
#include "game/appearance/VisualData.h"
#include "game/online/NickName.h"

class CustomSkinActivator;
class WorldUIText;

class OnlineConfigurationPlayer : public engine::NetworkBehaviour {
public:
    engine::Networked<engine::NetworkString<NickName::kMaxLength>> Nickname{
        this, &OnlineConfigurationPlayer::NicknameChanged};
    engine::Networked<::VisualData> VisualData{this, &OnlineConfigurationPlayer::VisualChanged};

    engine::Ref<engine::Entity> uiPoint;              // what the nickname label follows
    engine::Ref<engine::Entity> cameraFollow;         // the avatar's follow camera, switched on at its owner
    engine::Ref<CustomSkinActivator> _skinActivator;  // none on a monster
    std::shared_ptr<engine::ObjectTemplate> namePrefab;  // a WorldUIText
    engine::Ref<WorldUIText> nicknameUI;

    // The nickname as this peer shows it (cleaned, as it came from another peer).
    std::string NicknameText() const;

    void NicknameChanged();
    void VisualChanged();
    void SetNickname(const std::string& nick);
    void CreateNameUI();
    // The label goes when this avatar's player is caught.
    void DestroyName(engine::PlayerRef playerRef);

    // "Player" and a number from 1000 to 9999 for a blank name (empty or white space), else `name`.
    static std::string ShownName(const std::string& name);

    void OnSpawned() override;
    void OnAfterSpawned() override;
};
