#pragma once
// The cone-and-line sight test shared by the AI monster's vision and the playable monster's vision.
#include <cstdint>
#include <glm/glm.hpp>

class BaseDie;

namespace Sight {

struct Cone {
    glm::vec3 origin{0.0f};   // where distance and direction are measured from
    glm::vec3 forward{0.0f};  // the cone's axis
    glm::vec3 eye{0.0f};      // where the sight line starts
    std::uint32_t angle = 80;
    std::uint32_t distance = 10;
    std::uint32_t criticalDistance = 2;
    int mask = 0;
    float height = 0.5f;  // the line ends this far above the target's position
};

// The working cone angle for a target `d` metres away: the whole circle within the critical distance.
std::uint32_t WorkingAngle(const Cone& cone, float d);

// Tests one target position: closer than `distance`, less than the working angle off `forward`, and
// a line from the eye to the target raised by `height` that hits something on `mask`. Gives the
// BaseDie on the collider that line hits first (it can be another hider standing in the way), or
// nullptr. `workingAngle` receives the angle used.
BaseDie* Test(const Cone& cone, const glm::vec3& target, std::uint32_t& workingAngle);

}  // namespace Sight
