#pragma once
// One row of the lobby's session list: the session's name, its player count, its region, a lock
// for a closed session and a join button. The screen that made it fills it again with every list.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/net/wire/SessionInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class MultiplayerView;

class SessionInfoView : public engine::Component {
public:
    // ---- set in the template ----
    engine::Ref<engine::Label> sessionName;
    engine::Ref<engine::Label> playerCountText;
    engine::Ref<engine::Label> regionText;
    engine::Ref<engine::Button> joinButton;
    engine::Ref<engine::Entity> isLock;
    int playerCount = 0;  // overwritten by Setup
    int maxPlayers = 0;

    const engine::SessionInfo& SessionInfo() const { return sessionInfo_; }

    // Fills the row; a closed or full session's join button is disabled.
    void Setup(const engine::SessionInfo& sessionInfo, MultiplayerView& multiplayer);
    // The join button: asks the screen to join this row's session.
    void JoinRoom();
    // Any closed error gives every row its join button back (a full or closed session then fails
    // through the service's failure path).
    void CloseError();

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::SessionInfo sessionInfo_;
    engine::Ref<MultiplayerView> _miltiplayer;
    engine::SubscriptionId joinClick_ = 0;
    engine::SubscriptionId closeError_ = 0;
};
