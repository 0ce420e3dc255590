#pragma once
// A leaderboard booth: entering it is logged; its buttons open (pausing the game and freeing the
// cursor) and close it.
#include "engine/core/Component.h"

class LeaderbordTrigger : public engine::Component {
public:
    void OpenLeaderboard();
    void CloseLeaderboard();
    void OnTriggerEnter(engine::Collider& other) override;
};
