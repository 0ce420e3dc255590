#pragma once
// The view the world is drawn from: a perspective projection from its entity's position and
// rotation (scale is ignored), looking along the entity's +Z with its +Y up, over the whole screen
// (the aspect is engine::Screen's width over height). The window draws with Main(); UI that
// follows world points maps them to the screen through it, and a world-space canvas is handed its
// ViewProjectionMatrix.
//
// Matrices follow OpenGL: view space looks down -Z, clip depth runs -1 (near) to 1 (far). Screen
// points are pixels from the bottom-left corner, y up (Screen.h).
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera : public Component {
public:
    // Out-of-range values are brought into range when used: the field of view to 1..179 degrees,
    // the near plane to at least 0.001, the far plane to beyond the near one.
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // An entity whose tree this camera does not draw (a follow camera's own character while the
    // camera stands inside it). Empty: everything is drawn.
    Ref<Entity> hiddenTree;

    // The most recently activated camera that is still active and enabled, or nullptr.
    static Camera* Main();

    float Aspect() const;
    // The field of view and near plane as the projection uses them (brought into range).
    float FieldOfView() const;
    float NearPlane() const;
    // Half the near-plane rectangle's width and height, in world units.
    glm::vec2 NearPlaneHalfSize() const;
    // The near-plane rectangle's corners in the world: lower left, lower right, upper right, upper left.
    std::array<glm::vec3, 4> NearPlaneCorners() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const;

    // x, y: the point's screen pixels; z: its distance in front of the camera along the view axis,
    // in world units. A point with z <= 0 is behind the camera (or level with it) and not on screen;
    // its x, y are then meaningless but finite.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
