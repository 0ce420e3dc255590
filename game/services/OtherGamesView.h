#pragma once
// Lists the other games: one button per database entry, made on the first frame.
#include <memory>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/services/OtherGame.h"

class OtherGamesView : public engine::Component {
public:
    std::shared_ptr<OtherGamesDatabase> _gameDatabase;
    engine::Ref<engine::Entity> _otherGamesParent;
    std::shared_ptr<engine::ObjectTemplate> _gameLinkButtonPrefab;  // roots a GameLinkButton

    void OnFirstFrame() override;
};
