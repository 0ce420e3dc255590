#pragma once
// A volume that pushes one character standing in it by `force` (metres per second, world axes),
// with collision. It pushes the character mover of the last collider that entered: any other
// collider entering ends the push, and so does any character mover leaving.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterMover.h"

class MoveForce : public engine::Component {
public:
    glm::vec3 force{0.0f};

    engine::CharacterMover* Pushed() const { return _player.Get(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnFrame() override;

private:
    engine::Ref<engine::CharacterMover> _player;
};
