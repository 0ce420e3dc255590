#pragma once
// The room scene's starter of the room view: on its first frame it shows the hub's room view and
// writes the current session's name into it.
#include "engine/core/Component.h"

class InterfaceManagerHook : public engine::Component {
public:
    void OnFirstFrame() override;
};
