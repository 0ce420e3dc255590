#pragma once
// A volume that carries the characters inside it: a character mover entering is parented to this
// object (keeping its world pose), so it rides a moving or turning platform; leaving puts it back
// at the scene root.
#include "engine/core/Component.h"

class ParentController : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
