#pragma once
// On the camera's entity: keeps the camera behind and above the character's camera target,
// turning with it (the controller turns the target by the look input), and pulls the camera in
// front of level geometry so that no part of its near-plane rectangle lies inside a wall: it never
// looks through one. When the way clears it glides back out rather than jumping. Where even the
// target's own place leaves no room (the character's back to a wall), the camera stands inside the
// character, and the character is then not drawn from it, so the view never shows its inside.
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
    // The character the target belongs to: hidden from the camera while the camera is inside it.
    engine::Ref<engine::Entity> Character;
    // The camera's place in the target's turned frame: x to the side, y up, z behind (negative).
    glm::vec3 Offset{0.0f, 0.6f, -4.0f};
    // What stops the camera: level geometry; characters and pick-ups never do.
    int CollisionLayers = Layers::Bit(Layers::Default);
    float ReturnSpeed = 6.0f;  // metres a second back out once the way is clear

    // Follows the controller's camera target from now on.
    void Follow(const ThirdPersonController& controller);
    // Places the camera at once, without gliding out (after a spawn or a teleport).
    void SnapToTarget();

    // How far behind its pivot the camera stands now (the offset's length when nothing is in the way).
    float CurrentDistance() const { return distance_; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    // Where this entity's camera has its near plane: the rectangle's centre's distance in front of
    // the camera and the radius of the ball around that centre that holds the whole rectangle.
    struct NearPlaneBall {
        float ahead = 0.3f;
        float radius = 0.35f;
    };
    NearPlaneBall NearPlane() const;
    void Place(bool snap);
    // The longest distance from the pivot along `direction`, at most `wanted`, at which the near
    // plane is clear of the level.
    float ClearDistance(const glm::vec3& pivot, const glm::vec3& direction, const glm::vec3& forward,
                        float wanted) const;
    // Whether the near plane's ball at `centre` reaches into any drawn part of the character.
    bool InsideCharacter(const glm::vec3& centre, float radius) const;

    engine::SystemId system_ = 0;
    float distance_ = -1.0f;  // below 0 until first placed
};
