#pragma once
// Copies its entity's world position and rotation from the state authority to the other peers,
// where it is shown interpolated between the received ticks. Put it on an avatar's root.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/net/session/Interpolation.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/Networked.h"

namespace engine {

class NetworkTransform : public NetworkBehaviour {
public:
    Networked<glm::vec3> position{this};
    Networked<glm::quat> rotation{this, glm::quat(1, 0, 0, 0)};

    void OnSpawned() override;
    void OnStateAuthorityChanged() override;

protected:
    void OnCaptureState() override;
    void OnStateArrived() override;
    void OnNetworkRender() override;

private:
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    static Pose Blend(const Pose& a, const Pose& b, float t);
    Interpolation<Pose> samples_;
};

}  // namespace engine
