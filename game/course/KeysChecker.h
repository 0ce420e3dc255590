#pragma once
// Shows the saved key count against the keys a gate needs, and opens it (OnKeysCollected) once
// enough keys were saved.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class KeysChecker : public engine::Component {
public:
    int _requireKeys = 1;
    engine::Ref<engine::Label> _keysCounterText;
    engine::BoundEvent<> OnKeysCollected;

    void CheckKeys();
};
