#pragma once
// A trampoline: a character tagged "Player" standing in it jumps `jumpHeithtModifier` metres. It
// keeps the characters inside one by one, so each gets the trampoline's height on its own entry and
// its own jump height back on its own exit (the controller derives it from its base value), however
// several characters come and go. The offline controller is lifted directly; any other controller
// through TrampolineJumper (the online avatar's).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class JumpModifier : public engine::Component {
public:
    engine::BoundEvent<> onEnter;
    engine::BoundEvent<> onExit;
    float jumpHeithtModifier = 2.0f;

    // Someone is on the trampoline.
    bool IsInside() const;
    int InsideCount() const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Lifts or lowers the entity's controller; false when it has none.
    bool Apply(engine::Entity& character, bool lift);
    void DropGone();

    std::vector<engine::Ref<engine::Entity>> inside_;  // in the order they came
};
