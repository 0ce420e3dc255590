/*
 * Switches collisions between pairs of physics layers off or on, for all 32 layers.
 */
#include "game/game/Layers.h"

#include "engine/physics/Physics.h"

void ApplyLevelCollisionMatrix() {
    engine::Physics::IgnoreLayerCollision(Layers::Pickup, Layers::Monster, true);
    engine::Physics::IgnoreLayerCollision(Layers::Pickup, Layers::Default, true);
    engine::Physics::IgnoreLayerCollision(Layers::Pickup, Layers::Pickup, true);
    for (int layer = 0; layer < 32; ++layer) {
        const bool character = layer == Layers::Hide || layer == Layers::Hider || layer == Layers::Monster;
        // Passing false for the three character layers turns their collisions on explicitly,
        // whatever was set before.
        engine::Physics::IgnoreLayerCollision(Layers::IgnoreRaycast, layer, !character);
    }
}
