#pragma once
// On the camera's entity: keeps the camera behind and above the character's camera target,
// turning with it (the controller turns the target by the look input), and pulls the camera in
// front of level geometry between the target and the camera so it never looks through a wall.
// When the way clears it glides back out rather than jumping.
//
// The camera is placed just before drawing, after every frame and late-frame update, so it shows
// the target where it ended the frame whatever order the components were made in. With no target
// set it follows the first character controller's target it finds.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/game/Layers.h"

class ThirdPersonController;

class FollowCamera : public engine::Component {
public:
    engine::Ref<engine::Entity> CameraTarget;
    // The camera's place in the target's turned frame: x to the side, y up, z behind (negative).
    glm::vec3 Offset{0.0f, 0.6f, -4.0f};
    // What stops the camera: level geometry; characters and pick-ups never do.
    int CollisionLayers = Layers::Bit(Layers::Default);
    float CameraRadius = 0.2f;  // the room kept between the camera and a wall
    float ReturnSpeed = 6.0f;   // metres a second back out once the way is clear

    // Follows the controller's camera target from now on.
    void Follow(const ThirdPersonController& controller);
    // Places the camera at once, without gliding out (after a spawn or a teleport).
    void SnapToTarget();

    // How far behind its pivot the camera stands now (the offset's length when nothing is in the way).
    float CurrentDistance() const { return distance_; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Place(bool snap);
    // The longest clear distance from the pivot along `direction`, at most `wanted`.
    float ClearDistance(const glm::vec3& pivot, const glm::vec3& direction, float wanted) const;

    engine::SystemId system_ = 0;
    float distance_ = -1.0f;  // below 0 until first placed
};
