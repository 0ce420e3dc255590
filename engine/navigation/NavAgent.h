#pragma once
// A character that walks the nav mesh of its agent type. Setting a destination computes the path at
// once (HasPath() can be read right after); the agent then steers along it in its frame hook on
// scaled time, with its speed, acceleration and stopping distance, turns its entity toward its
// motion, steps aside for more important agents and takes off-mesh links, by itself or, with
// automatic traversal off, by stopping on the link until script completes it.
//
// The entity's position is the agent's point on the mesh raised by the base offset. A transform
// moved by anything else (a script, a parent) is taken as the agent's new place: it is found on the
// mesh again and the path re-planned. Calls on an agent that is off the mesh fail: they log once and
// return false.
//
// An agent is a moving body for trigger volumes: when its entity has no collider of its own by its
// first frame, it gets a kinematic capsule of the agent's radius and height, standing on its feet.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/navigation/NavArea.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class CapsuleCollider;

// The link an agent stands on.
struct OffMeshLinkData {
    bool valid = false;
    glm::vec3 startPos{0.0f};
    glm::vec3 endPos{0.0f};
    NavLinkId linkId = 0;  // the link's id on the agent's mesh
};

class NavAgent : public Component {
public:
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration) { acceleration_ = acceleration < 0 ? 0 : acceleration; }
    float AngularSpeed() const { return angularSpeed_; }  // degrees per second
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    // The agent stands still once it is this close to the end of its path (it keeps the path).
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance < 0 ? 0 : distance; }
    float BaseOffset() const { return baseOffset_; }
    void SetBaseOffset(float offset);
    float Height() const { return height_; }
    void SetHeight(float height);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // 0..99; lower is more important. An agent steps aside for more important ones and shares the
    // way with equals; it does not give way to less important ones.
    int AvoidancePriority() const { return priority_; }
    void SetAvoidancePriority(int priority) {
        priority_ = priority < 0 ? 0 : (priority > 99 ? 99 : priority);
    }
    int AreaMask() const { return areaMask_; }
    void SetAreaMask(int mask);
    int AgentTypeId() const { return agentTypeId_; }
    void SetAgentTypeId(int agentTypeId);
    bool AutoTraverseOffMeshLink() const { return autoTraverse_; }
    void SetAutoTraverseOffMeshLink(bool on) { autoTraverse_ = on; }
    // A stopped agent keeps its path but does not move along it.
    bool IsStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }

    // Plans a path to `target` (or to the reachable point nearest it) and follows it. False, with
    // no path, when no path can be found or the agent is off the mesh.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 Destination() const { return destination_; }
    // True from a successful SetDestination until the end of the path is reached or the path reset.
    bool HasPath() const { return hasPath_; }
    NavMeshPathStatus PathStatus() const { return status_; }
    // Distance along the path to its end (0 without a path).
    float RemainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }
    // A path from the agent to `target` with its mask and agent type, without following it.
    bool CalculatePath(const glm::vec3& target, NavMeshPath& path);
    void ResetPath();
    // Moves the agent to the mesh point at `position` (within the mesh's locate extents) and drops
    // its path.
    bool Warp(const glm::vec3& position);

    glm::vec3 Velocity() const { return velocity_; }
    bool IsOnNavMesh() const { return onMesh_; }
    bool IsOnOffMeshLink() const { return link_ != LinkState::None; }
    OffMeshLinkData CurrentLinkData() const {
        return link_ != LinkState::None ? linkData_ : OffMeshLinkData{};
    }
    // Ends the link the agent stands on: it is placed at the link's end and goes on along its path.
    bool CompleteOffMeshLink();

    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    enum class LinkState { None, Auto, Script };

    // Follows mesh changes and outside moves of the transform; false when the agent is off the mesh.
    bool Sync();
    void Relocate(const glm::vec3& feet);
    void Replan();
    void UpdateCorners();
    bool FailOffMesh(const char* what);
    void Steer(float dt);
    glm::vec3 Avoidance(const glm::vec3& desired, float dt, float& slowdown) const;
    // Moves toward `to` on the surface; false when the corridor was lost and re-planned.
    void MoveOnSurface(const glm::vec3& to);
    void BeginLink(const NavCorner& corner);
    void FinishLink();
    void Arrive();
    void WriteTransform();
    void Turn(const glm::vec3& direction, float dt);
    glm::vec3 Feet() const;
    void FitCapsule();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0;
    float baseOffset_ = 0;
    float height_ = 2.0f;
    float radius_ = 0.5f;
    int priority_ = 50;
    int areaMask_ = NavArea::AllAreas;
    int agentTypeId_ = 0;
    bool autoTraverse_ = true;
    bool isStopped_ = false;

    std::shared_ptr<NavMeshData> mesh_;
    std::uint64_t meshVersion_ = 0;
    NavLocation location_;
    bool onMesh_ = false;
    bool loggedOffMesh_ = false;
    glm::vec3 written_{0.0f};

    bool hasPath_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    glm::vec3 destination_{0.0f};
    glm::vec3 pathEnd_{0.0f};
    std::vector<NavPolyRef> corridor_;
    std::vector<NavCorner> corners_;
    std::vector<NavPolyRef> visited_;
    float remaining_ = 0;

    glm::vec3 velocity_{0.0f};
    float forwardSpeed_ = 0;
    glm::vec3 lateral_{0.0f};

    LinkState link_ = LinkState::None;
    OffMeshLinkData linkData_;

    Ref<CapsuleCollider> capsule_;  // the body given to the agent when its entity had none
};

}  // namespace engine
