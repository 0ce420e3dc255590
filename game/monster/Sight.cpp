/*
 * Decides whether a target position is visible, running the cheap distance and angle checks before
 * the physics line.
 */
#include "game/monster/Sight.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "game/rules/BaseDie.h"

namespace Sight {

std::uint32_t WorkingAngle(const Cone& cone, float d) {
    // With a critical distance of 2 and an angle of 80, a target at 2.0 gets 360 and one at 2.1
    // gets 80.
    return d <= static_cast<float>(cone.criticalDistance) ? 360u : cone.angle;
}

BaseDie* Test(const Cone& cone, const glm::vec3& target, std::uint32_t& workingAngle) {
    const float d = glm::distance(cone.origin, target);
    workingAngle = WorkingAngle(cone, d);
    // Applies inside the critical distance too: with distance 1 and critical distance 5, a target
    // at 3 is not seen.
    if (!(d < static_cast<float>(cone.distance))) return nullptr;
    if (!(engine::Math::Angle(cone.forward, target - cone.origin) < static_cast<float>(workingAngle)))
        return nullptr;
    engine::RaycastHit hit;
    // An unobstructed line that hits nothing is a miss, so the target needs a collider on the mask
    // to be seen.
    if (!engine::Physics::Linecast(cone.eye, target + glm::vec3(0, cone.height, 0), hit, cone.mask))
        return nullptr;
    return hit.entity ? hit.entity->GetComponent<BaseDie>() : nullptr;
}

}  // namespace Sight
