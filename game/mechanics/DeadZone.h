#pragma once
// A deadly volume: the player's hider is caught on contact (once; a caught hider stays caught).
// Computer hiders and everything else pass through.
#include "engine/core/Component.h"

class DeadZone : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
