#include "game/game/Layers.h"

#include "engine/physics/Physics.h"

void ApplyLevelCollisionMatrix() {
    engine::Physics::IgnoreLayerCollision(Layers::Pickup, Layers::Monster, true);
    engine::Physics::IgnoreLayerCollision(Layers::Pickup, Layers::Default, true);
    engine::Physics::IgnoreLayerCollision(Layers::Pickup, Layers::Pickup, true);
}
