/*
 * Keeps a list of activated cameras for each world and does the maths between world space and
 * screen pixels. OnActivate appends to the list, OnDeactivate removes from it, and Main reads its
 * end after dropping stale entries. The projection, the near-plane helpers and both point mappings
 * get their limits through FieldOfView and NearPlane, so they agree on one view volume. Matrices
 * are not cached: a call rebuilds them from the transform, the public fields and the screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Transform.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
// Per world, newest last: each game in a process has its own.
std::vector<Ref<Camera>>& Activated(World& world) {
    static PerWorld<std::vector<Ref<Camera>>> cameras;
    return cameras.Of(world);
}
std::vector<Ref<Camera>>& Activated() {
    // Stands in when no world is current, so Main finds an empty list and returns nullptr.
    static std::vector<Ref<Camera>> none;
    World* world = World::Current();
    return world ? Activated(*world) : none;
}
}  // namespace

Camera* Camera::Main() {
    auto& cameras = Activated();
    // An entry dropped here comes back only through OnActivate.
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c || !c->IsActiveAndEnabled(); });
    return cameras.empty() ? nullptr : cameras.back().Get();
}

void Camera::OnActivate() { Activated(GetWorld()).push_back(Ref<Camera>(this)); }

void Camera::OnDeactivate() {
    std::erase_if(Activated(GetWorld()), [this](const Ref<Camera>& c) { return c.Get() == this || !c; });
}

float Camera::Aspect() const {
    const glm::vec2 screen = Screen::Size();  // at least one pixel each way
    return screen.x / screen.y;
}

glm::mat4 Camera::ViewMatrix() const {
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), Transform().Position()) * glm::mat4_cast(Transform().Rotation());
    // Our forward is +Z; OpenGL's view space looks down -Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(placement);
}

float Camera::FieldOfView() const {
    // NaN is caught first because std::clamp would pass it through.
    return std::isnan(fieldOfView) ? 60.0f : std::clamp(fieldOfView, 1.0f, 179.0f);
}

float Camera::NearPlane() const { return std::isnan(nearClipPlane) ? 0.3f : std::max(nearClipPlane, 0.001f); }

glm::mat4 Camera::ProjectionMatrix() const {
    const float nearPlane = NearPlane();
    // Keeps far beyond near so the depth range does not collapse: near 2000 with far 1000 gives
    // 2002.
    const float farPlane = std::max(std::isnan(farClipPlane) ? 1000.0f : farClipPlane, nearPlane * 1.001f);
    return glm::perspective(glm::radians(FieldOfView()), Aspect(), nearPlane, farPlane);
}

glm::vec2 Camera::NearPlaneHalfSize() const {
    // At 60 degrees and near 0.3 this is 0.3 * tan(30 degrees), about 0.173.
    const float halfHeight = NearPlane() * std::tan(glm::radians(FieldOfView()) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

std::array<glm::vec3, 4> Camera::NearPlaneCorners() const {
    const glm::vec2 half = NearPlaneHalfSize();
    const glm::vec3 centre = Transform().Position() + Transform().Forward() * NearPlane();
    const glm::vec3 right = Transform().Right() * half.x, up = Transform().Up() * half.y;
    return {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
}

glm::mat4 Camera::ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(worldPoint, 1.0f);
    const float depth = glm::dot(worldPoint - Transform().Position(), Transform().Forward());
    constexpr float kTiny = 1e-6f;
    // clip.w equals the depth along the view axis, so it reaches zero level with the camera; the
    // floor keeps the division finite and copysign keeps the side.
    const float w = std::abs(clip.w) < kTiny ? std::copysign(kTiny, clip.w) : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return glm::vec3((ndc + 1.0f) * 0.5f * Screen::Size(), depth);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    // Pixels to -1..1: on a screen 1920 pixels wide, x 480 becomes -0.5.
    const glm::vec2 ndc = screenPoint / Screen::Size() * 2.0f - 1.0f;
    const glm::mat4 toWorld = glm::inverse(ViewProjectionMatrix());
    const glm::vec4 nearPoint = toWorld * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = toWorld * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 far = glm::vec3(farPoint) / farPoint.w;
    return Ray{origin, glm::normalize(far - origin)};
}

}  // namespace engine
