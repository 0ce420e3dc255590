#pragma once
// The result of a path query: its status and its corner points, start first.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class NavMeshPathStatus {
    Complete,  // the path reaches the requested end
    Partial,   // the end cannot be reached; the path ends at the reachable point nearest to it
    Invalid,   // no path: the start or the end is not on the nav mesh, or there is no mesh
};

class NavMeshPath {
public:
    NavMeshPathStatus Status() const { return status_; }
    const std::vector<glm::vec3>& Corners() const { return corners_; }
    // Length along the corners.
    float Length() const {
        float sum = 0;
        for (std::size_t i = 1; i < corners_.size(); ++i) sum += glm::distance(corners_[i - 1], corners_[i]);
        return sum;
    }
    void Clear() {
        status_ = NavMeshPathStatus::Invalid;
        corners_.clear();
    }
    void Set(NavMeshPathStatus status, std::vector<glm::vec3> corners) {
        status_ = status;
        corners_ = std::move(corners);
    }

private:
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    std::vector<glm::vec3> corners_;
};

}  // namespace engine
