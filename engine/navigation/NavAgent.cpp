/*
 * Walks an agent over a nav mesh: location_ holds its point on the mesh, and the transform is
 * written from it. OnFrame first calls Sync, which follows mesh changes and outside moves, then
 * waits on a link, crosses it or calls Steer. Replan fills corridor_, the polygons to walk
 * through, and UpdateCorners derives from it the corners Steer heads for and the distance left.
 * MoveOnSurface keeps the corridor in step with the agent, while BeginLink and FinishLink hand the
 * position to a link and back. SetDestination, CalculatePath and Warp run Sync first, so that they
 * work on the current mesh.
 */
#include "engine/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"

namespace engine {

namespace {

constexpr float kMinCornerDistance = 0.01f;  // a corner this close counts as reached
constexpr int kMaxCorners = 64;
constexpr float kMovedEpsilon = 1e-3f;  // a transform further than this from where we put it was moved
constexpr float kHorizon = 2.0f;        // seconds ahead that avoidance looks
constexpr float kClearance = 0.3f;      // room kept between agents passing each other
constexpr float kPushRate = 10.0f;      // how fast overlapping agents are pushed apart (per second)
constexpr float kMinTurnSpeed = 0.05f;

const glm::vec3 kUp(0, 1, 0);

glm::vec2 XZ(const glm::vec3& v) { return {v.x, v.z}; }
glm::vec3 FromXZ(const glm::vec2& v) { return {v.x, 0.0f, v.y}; }

}  // namespace

void NavAgent::SetAreaMask(int mask) {
    areaMask_ = mask;
    // On a link nothing is planned here: FinishLink replans with the new mask.
    if (hasPath_ && onMesh_ && link_ == LinkState::None) Replan();
}

void NavAgent::SetAgentTypeId(int agentTypeId) {
    if (agentTypeId == agentTypeId_) return;
    agentTypeId_ = agentTypeId;
    // Another mesh: the next Sync finds the agent's place on it.
    mesh_.reset();
    onMesh_ = false;
}

void NavAgent::SetBaseOffset(float offset) {
    // The entity is not moved here; the next WriteTransform raises it by the new offset.
    baseOffset_ = offset;
    FitCapsule();
}
void NavAgent::SetHeight(float height) {
    height_ = height;
    FitCapsule();
}
void NavAgent::SetRadius(float radius) {
    radius_ = radius;
    FitCapsule();
}

void NavAgent::OnFirstFrame() {
    // Looked at only now, so that a template may add its own collider after the agent.
    if (GetEntity().GetComponent<Collider>()) return;
    capsule_ = GetEntity().AddComponent<CapsuleCollider>();
    FitCapsule();
}

void NavAgent::FitCapsule() {
    if (CapsuleCollider* c = capsule_.Get()) {
        c->SetRadius(radius_);
        c->SetHeight(height_);
        // The entity sits baseOffset_ above the feet, so the capsule's center is lowered by as
        // much. Height 2 and offset 0.5 put it 0.5 above the entity, which is 1 above the feet.
        c->SetCenter(glm::vec3(0.0f, 0.5f * height_ - baseOffset_, 0.0f));
    }
}

glm::vec3 NavAgent::Feet() const { return Transform().Position() - kUp * baseOffset_; }

void NavAgent::OnActivate() {
    NavMesh::Register(*this);
    // Forces Sync to locate the agent even if the transform still matches written_.
    onMesh_ = false;
    Sync();
}

void NavAgent::OnDeactivate() {
    NavMesh::Unregister(*this);
    link_ = LinkState::None;
    linkData_ = {};
    ResetPath();
    onMesh_ = false;
}

// The mesh is checked before the link and the position, since a replaced mesh or a new version of
// the same one makes location_ and corridor_ useless. While onMesh_ is false each call off a link
// tries to locate the agent again.
bool NavAgent::Sync() {
    auto mesh = NavMesh::MeshFor(GetWorld(), agentTypeId_);
    if (mesh != mesh_) {
        mesh_ = std::move(mesh);
        meshVersion_ = mesh_ ? mesh_->Version() : 0;
        onMesh_ = false;
    } else if (mesh_ && mesh_->Version() != meshVersion_) {
        meshVersion_ = mesh_->Version();
        onMesh_ = false;  // polygon refs are stale
    }
    if (!mesh_) {
        onMesh_ = false;
        ResetPath();
        return false;
    }
    if (link_ != LinkState::None) return true;  // the link owns the position
    // Only a move that WriteTransform did not make counts as an outside one, beyond a small
    // tolerance for rounding.
    if (onMesh_ && glm::distance(Transform().Position(), written_) <= kMovedEpsilon) return true;
    Relocate(Feet());
    // The old corridor starts where the agent was, so it has to be planned anew from the new
    // place.
    if (onMesh_ && hasPath_) Replan();
    return onMesh_;
}

// Success snaps the entity onto the mesh and lets the next failure be logged again. Failure drops
// the path and all motion but leaves the transform where it is.
void NavAgent::Relocate(const glm::vec3& feet) {
    location_ = mesh_ ? mesh_->Locate(feet, areaMask_) : NavLocation{};
    onMesh_ = static_cast<bool>(location_);
    if (onMesh_) {
        loggedOffMesh_ = false;
        WriteTransform();
    } else {
        hasPath_ = false;
        corridor_.clear();
        velocity_ = glm::vec3(0.0f);
        forwardSpeed_ = 0;
        lateral_ = glm::vec3(0.0f);
    }
}

// Plans from location_ to destination_, or from the link's end while on a link, because the agent
// walks on from there. Needs mesh_ to be set.
void NavAgent::Replan() {
    NavLocation start = location_;
    if (link_ != LinkState::None) start = mesh_->Locate(linkData_.endPos, areaMask_);
    status_ = start ? mesh_->FindCorridor(start, destination_, areaMask_, corridor_, pathEnd_)
                    : NavMeshPathStatus::Invalid;
    hasPath_ = status_ != NavMeshPathStatus::Invalid;
    if (!hasPath_) corridor_.clear();
    if (link_ != LinkState::None) {
        // The crossing counts as a straight line, followed by the walk from its end: a link 4 long
        // and then segments of 3 and 5 give 12. UpdateCorners would not do here, as it starts from
        // location_, which is still at the link's start.
        remaining_ = glm::distance(location_.point, linkData_.endPos);
        if (hasPath_) {
            mesh_->FindCorners(start.point, pathEnd_, corridor_, kMaxCorners, corners_);
            for (std::size_t i = 1; i < corners_.size(); ++i)
                remaining_ += glm::distance(corners_[i - 1].point, corners_[i].point);
        }
        return;
    }
    UpdateCorners();
}

void NavAgent::UpdateCorners() {
    corners_.clear();
    remaining_ = 0;
    if (!hasPath_) return;
    mesh_->FindCorners(location_.point, pathEnd_, corridor_, kMaxCorners, corners_);
    // Corner 0 is the agent's own place, so the segments add up to the distance still to walk.
    for (std::size_t i = 1; i < corners_.size(); ++i)
        remaining_ += glm::distance(corners_[i - 1].point, corners_[i].point);
}

bool NavAgent::FailOffMesh(const char* what) {
    if (!loggedOffMesh_) {
        Log::Warning(Str("Nav agent '", Name(), "': ", what, " failed: the agent is not on a nav mesh"));
        loggedOffMesh_ = true;
    }
    return false;
}

bool NavAgent::SetDestination(const glm::vec3& target) {
    // Stored before Sync, so that a replan made there already aims at the new target.
    destination_ = target;
    if (!Sync()) {
        hasPath_ = false;
        return FailOffMesh("SetDestination");
    }
    Replan();
    return hasPath_;
}

bool NavAgent::CalculatePath(const glm::vec3& target, NavMeshPath& path) {
    path.Clear();
    if (!Sync()) return FailOffMesh("CalculatePath");
    // On a link the path begins where the agent will land, as in Replan.
    const glm::vec3 from = link_ != LinkState::None ? linkData_.endPos : location_.point;
    return mesh_->CalculatePath(from, target, areaMask_, path);
}

// Leaves link_ alone: a crossing under way goes on, and FinishLink then finds no path to replan.
void NavAgent::ResetPath() {
    hasPath_ = false;
    corridor_.clear();
    corners_.clear();
    remaining_ = 0;
    forwardSpeed_ = 0;
    lateral_ = glm::vec3(0.0f);
    velocity_ = glm::vec3(0.0f);
}

bool NavAgent::Warp(const glm::vec3& position) {
    // The result is ignored because an agent off the mesh may be warped back onto it; the call
    // only brings mesh_ up to date. The target is located before anything is dropped, so a failed
    // warp keeps the path and link.
    Sync();
    const NavLocation target = mesh_ ? mesh_->Locate(position, areaMask_) : NavLocation{};
    if (!target) {
        Log::Warning(Str("Nav agent '", Name(), "': Warp failed: the position is not on a nav mesh"));
        return false;
    }
    link_ = LinkState::None;
    linkData_ = {};
    ResetPath();
    location_ = target;
    onMesh_ = true;
    loggedOffMesh_ = false;
    WriteTransform();
    return true;
}

bool NavAgent::CompleteOffMeshLink() {
    // Also ends an automatic crossing early, by placing the agent at the link's end.
    if (link_ == LinkState::None) return false;
    FinishLink();
    return true;
}

void NavAgent::OnFrame() {
    const float dt = GetWorld().GetTime().deltaTime;
    if (!Sync()) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    // With time stopped Sync has still run, but nothing moves, and the divisions by dt below are
    // avoided.
    if (dt <= 0) return;
    if (link_ == LinkState::Script) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    if (link_ == LinkState::Auto) {
        // Taken from the transform, as location_ stays at the link's start during the crossing. At
        // speed 3.5 and a dt of 0.02 the step is 0.07, so with 0.05 left the link is finished this
        // frame.
        const glm::vec3 pos = Transform().Position() - kUp * baseOffset_;
        const glm::vec3 to = linkData_.endPos - pos;
        const float d = glm::length(to);
        const float step = speed_ * dt;
        if (d <= step) {
            velocity_ = to / dt;
            FinishLink();
            return;
        }
        velocity_ = to / d * speed_;
        Transform().SetPosition(pos + to / d * step + kUp * baseOffset_);
        written_ = Transform().Position();
        Turn(velocity_, dt);
        return;
    }
    Steer(dt);
}

// Picks the next corner, sets the speed toward it, adds the sidestep from Avoidance, moves on the
// surface and derives the velocity from the distance really covered.
void NavAgent::Steer(float dt) {
    const glm::vec3 start = location_.point;
    const bool follow = hasPath_ && !isStopped_;
    std::size_t target = 0;
    glm::vec3 dir(0.0f);
    float targetSpeed = 0;

    // The first corner not yet reached; a reached link or end is acted on at once.
    auto nextCorner = [&]() -> bool {
        // Standing on the start of a link that comes next: Detour leaves such a link's start out of
        // the corners, so look at the corridor.
        if (corridor_.size() >= 2 && mesh_->LinkAt(corridor_[1]) != 0) {
            NavCorner start{glm::vec3(0.0f), corridor_[1], true, false};
            glm::vec3 end(0.0f);
            // LinkEndpoints fills in start.point, which the distance test after it reads.
            if (mesh_->LinkEndpoints(corridor_[0], corridor_[1], start.point, end) &&
                glm::distance(location_.point, start.point) < kMinCornerDistance) {
                BeginLink(start);
                return false;
            }
        }
        UpdateCorners();
        // The first corner is the agent's own place; it may carry the link's start too.
        for (std::size_t i = 0; i < corners_.size(); ++i) {
            if (glm::distance(location_.point, corners_[i].point) >= kMinCornerDistance) {
                target = i;
                return true;
            }
            if (corners_[i].linkStart) {
                // A copy, because BeginLink may replan and so rebuild corners_.
                BeginLink(NavCorner(corners_[i]));
                return false;
            }
            if (corners_[i].end) break;
        }
        Arrive();
        return false;
    };

    if (follow) {
        if (!nextCorner()) {
            velocity_ = glm::vec3(0.0f);
            // An automatic link keeps the forward speed, so the agent walks on from its end
            // without starting from rest.
            if (link_ == LinkState::None) forwardSpeed_ = 0;
            WriteTransform();
            return;
        }
        const glm::vec3 toCorner = corners_[target].point - start;
        dir = FromXZ(XZ(toCorner));
        dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : glm::vec3(0.0f);
        targetSpeed = speed_;
        if (stoppingDistance_ > 0 && remaining_ <= stoppingDistance_) {
            targetSpeed = 0;
        } else if (acceleration_ > 0 && corners_.back().end) {
            // Brake so as to come to rest at the end (or at the stopping distance).
            targetSpeed = std::min(
                targetSpeed, std::sqrt(2 * acceleration_ * std::max(0.0f, remaining_ - stoppingDistance_)));
        }
    }

    float slowdown = 0;
    const glm::vec3 avoid = Avoidance(dir * targetSpeed, dt, slowdown);
    targetSpeed *= 1 - slowdown;
    if (acceleration_ > 0) {
        forwardSpeed_ = Math::MoveTowards(forwardSpeed_, targetSpeed, acceleration_ * dt);
        lateral_ = Math::MoveTowards(lateral_, avoid, acceleration_ * dt);
    } else {
        forwardSpeed_ = targetSpeed;
        lateral_ = avoid;
    }
    // Takes effect at once when the speed limit was lowered during the walk.
    forwardSpeed_ = std::min(forwardSpeed_, speed_);

    if (follow && glm::length(lateral_) < 1e-3f) {
        // Walk the corners with this frame's distance, so that corners, links and the end are met exactly.
        float budget = forwardSpeed_ * dt;
        // With a budget of 0.07 and a corner 0.03 away, the agent goes to the corner and spends
        // 0.04 toward the next. Path and link are tested each round because a move can replan and
        // lose the path; the guard limits the corners taken in one frame.
        for (int guard = 0; guard < 8 && budget > 0 && hasPath_ && link_ == LinkState::None; ++guard) {
            // Copied, since MoveOnSurface may rebuild corners_ before the flags are read.
            const NavCorner corner = corners_[target];
            const float d = glm::distance(location_.point, corner.point);
            if (d > budget) {
                MoveOnSurface(location_.point + (corner.point - location_.point) * (budget / d));
                break;
            }
            MoveOnSurface(corner.point);
            budget -= d;
            if (corner.linkStart) {
                BeginLink(corner);
                break;
            }
            if (corner.end) {
                Arrive();
                break;
            }
            if (!nextCorner()) break;
        }
    } else if (forwardSpeed_ > 0 || glm::length(lateral_) > 0) {
        // While sidestepping the agent leaves the line between corners, so they are found again
        // afterward. Without a path to follow dir is zero and only the sidestep moves it.
        MoveOnSurface(location_.point + (dir * forwardSpeed_ + lateral_) * dt);
        if (follow && hasPath_) UpdateCorners();
    }

    velocity_ = link_ == LinkState::Script ? glm::vec3(0.0f) : (location_.point - start) / dt;
    Turn(velocity_, dt);
    WriteTransform();
}

// Returns a sideways velocity and sets slowdown to the share of speed to give up, at most 0.5.
// Overlaps push agents apart even at rest; avoiding a coming collision needs a wish to move.
glm::vec3 NavAgent::Avoidance(const glm::vec3& desired, float dt, float& slowdown) const {
    glm::vec2 steer(0.0f);
    slowdown = 0;
    const glm::vec2 pos = XZ(location_.point);
    const glm::vec2 want = XZ(desired);
    const float wantSpeed = glm::length(want);
    for (NavAgent* other : NavMesh::Agents(GetWorld())) {
        if (other == this || !other->onMesh_ || other->link_ != LinkState::None) continue;
        // Lower values are more important: give way fully to them, halfway to equals.
        const float share =
            other->priority_ < priority_ ? 1.0f : (other->priority_ == priority_ ? 0.5f : 0.0f);
        if (share == 0) continue;
        if (std::abs(other->location_.point.y - location_.point.y) > 0.5f * (height_ + other->height_))
            continue;
        const glm::vec2 rel = XZ(other->location_.point) - pos;
        const float dist = glm::length(rel);
        const float minDist = radius_ + other->radius_;

        if (dist < minDist) {
            glm::vec2 away = dist > 1e-4f
                                 ? -rel / dist
                                 : (wantSpeed > 0 ? glm::vec2(want.y, -want.x) / wantSpeed : glm::vec2(1, 0));
            // Radii of 0.5 and a distance of 0.9 overlap by 0.1, which gives a push of 1 per
            // second before share is applied.
            const float push = std::min((minDist - dist) * kPushRate, std::max(speed_, 1.0f));
            steer += away * push * share;
        }
        if (wantSpeed < 1e-3f) continue;
        const glm::vec2 vrel = want - XZ(other->velocity_);
        const float vv = glm::dot(vrel, vrel);
        if (vv < 1e-6f) continue;
        // Two equals head-on at speed 2 and 4 apart close at 4, so t is 1 and the miss 0. Urgency
        // is then 0.5, the sidestep 2 * 0.5 * 0.5 * 2 = 1 and the slowdown 0.125.
        const float t = glm::dot(rel, vrel) / vv;  // time of the closest approach
        if (t <= 0 || t > kHorizon) continue;
        const glm::vec2 closest = rel - vrel * t;  // where the other will be, seen from here
        const float comfort = minDist + kClearance;
        const float miss = glm::length(closest);
        if (miss >= comfort) continue;
        const glm::vec2 forward = want / wantSpeed;
        const glm::vec2 right(forward.y, -forward.x);
        // Keep to the right unless the other will pass on that side.
        const glm::vec2 side = glm::dot(closest, right) > 1e-3f ? -right : right;
        const float urgency = (1 - miss / comfort) * (1 - t / kHorizon);
        steer += side * (speed_ * urgency * share * 2.0f);
        slowdown = std::max(slowdown, 0.5f * urgency * share);
    }
    (void)dt;
    const float len = glm::length(steer);
    // The floor of 1 lets even an agent with speed 0 be pushed out of an overlap.
    const float cap = std::max(speed_, 1.0f);
    if (len > cap) steer *= cap / len;
    return FromXZ(steer);
}

void NavAgent::MoveOnSurface(const glm::vec3& to) {
    const NavLocation next = mesh_->MoveAlongSurface(location_, to, areaMask_, visited_);
    if (!next) return;
    location_ = next;
    if (!hasPath_ || visited_.empty()) return;
    // Fold the polygons crossed into the corridor (as Detour's path corridor does).
    int furthestPath = -1, furthestVisited = -1;
    for (int i = static_cast<int>(corridor_.size()) - 1; i >= 0 && furthestPath < 0; --i)
        for (int j = static_cast<int>(visited_.size()) - 1; j >= 0; --j)
            if (corridor_[i] == visited_[j]) {
                furthestPath = i;
                furthestVisited = j;
            }
    // No crossed polygon lies on the corridor, so it no longer leads from the agent to the end.
    if (furthestPath < 0) {
        Replan();
        return;
    }
    // The corridor must begin with the polygon the agent stands on. From A B C D, visiting A B
    // leaves B C D; from A B C, stepping aside from A to X gives X A B C.
    std::vector<NavPolyRef> merged(visited_.rbegin(), visited_.rend() - furthestVisited);
    merged.insert(merged.end(), corridor_.begin() + furthestPath + 1, corridor_.end());
    corridor_ = std::move(merged);
}

void NavAgent::BeginLink(const NavCorner& corner) {
    auto it = std::find(corridor_.begin(), corridor_.end(), corner.poly);
    // LinkEndpoints needs the polygon the link is entered from; the agent's own stands in when the
    // corridor has none before the link.
    const NavPolyRef previous =
        (it != corridor_.end() && it != corridor_.begin()) ? *(it - 1) : location_.poly;
    glm::vec3 s(0.0f), e(0.0f);
    if (!mesh_->LinkEndpoints(previous, corner.poly, s, e)) {
        Replan();
        return;
    }
    linkData_ = OffMeshLinkData{true, s, e, mesh_->LinkAt(corner.poly)};
    if (it != corridor_.end()) corridor_.erase(corridor_.begin(), it + 1);
    // The mode is fixed here, so a later SetAutoTraverseOffMeshLink applies from the next link on.
    link_ = autoTraverse_ ? LinkState::Auto : LinkState::Script;
    location_.point = s;
    lateral_ = glm::vec3(0.0f);
    if (link_ == LinkState::Script) forwardSpeed_ = 0;
}

void NavAgent::FinishLink() {
    const glm::vec3 end = linkData_.endPos;
    // Cleared before Replan, which would otherwise still plan as if on the link.
    link_ = LinkState::None;
    linkData_ = {};
    location_ = mesh_ ? mesh_->Locate(end, areaMask_) : NavLocation{};
    onMesh_ = static_cast<bool>(location_);
    if (!onMesh_) {
        hasPath_ = false;
        corridor_.clear();
        // The entity is put at the link's end even off the mesh, and the next Sync searches from
        // there.
        Transform().SetPosition(end + kUp * baseOffset_);
        written_ = Transform().Position();
        return;
    }
    WriteTransform();
    if (hasPath_) Replan();
}

// Unlike ResetPath it keeps velocity_ and lateral_, so Steer can still report the last step and
// ease out of a sidestep.
void NavAgent::Arrive() {
    hasPath_ = false;
    corridor_.clear();
    corners_.clear();
    remaining_ = 0;
    forwardSpeed_ = 0;
}

void NavAgent::WriteTransform() {
    Transform().SetPosition(location_.point + kUp * baseOffset_);
    // Must follow each move made here, or Sync would take it for an outside one and replan.
    written_ = Transform().Position();
}

void NavAgent::Turn(const glm::vec3& direction, float dt) {
    const glm::vec2 flat = XZ(direction);
    if (glm::length(flat) < kMinTurnSpeed) return;
    // Yaw 0 faces +Z and 90 faces +X. At 120 degrees per second and a dt of 0.02 the agent turns
    // by at most 2.4 degrees; pitch and roll are set to zero.
    const float target = glm::degrees(std::atan2(flat.x, flat.y));
    const float current = Transform().EulerAngles().y;
    const float step = std::max(0.0f, angularSpeed_) * dt;
    const float delta = Math::Clamp(Math::DeltaAngle(current, target), -step, step);
    Transform().SetRotation(Math::EulerToQuat(glm::vec3(0.0f, current + delta, 0.0f)));
}

}  // namespace engine
