#pragma once
// Lets a panel's bindings pick the desktop or the mobile texts when it opens, and react to its
// closing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TutorialEvent : public engine::Component {
public:
    engine::BoundEvent<> OnDesktop;
    engine::BoundEvent<> OnMobile;
    engine::BoundEvent<> OnClose;

    void OnActivate() override;
    void OnDeactivate() override;
};
