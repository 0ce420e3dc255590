#pragma once
// An off-mesh link placed in a scene: its endpoints are given in the entity's local space. While
// the component is enabled and active, agents may take it; disabled, it stays in the mesh but is
// left out of later paths. Setters apply at once; UpdateLink() re-reads the entity's placement.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshLinkData.h"

namespace engine {

class NavMeshLink : public Component {
public:
    glm::vec3 StartPoint() const { return start_; }
    void SetStartPoint(const glm::vec3& local);
    glm::vec3 EndPoint() const { return end_; }
    void SetEndPoint(const glm::vec3& local);
    float Width() const { return width_; }
    void SetWidth(float width);
    bool Bidirectional() const { return bidirectional_; }
    void SetBidirectional(bool bidirectional);
    int Area() const { return area_; }
    void SetArea(int area);
    // Cost per metre of the link; negative: its area's cost.
    float CostModifier() const { return costModifier_; }
    void SetCostModifier(float cost);
    int AgentTypeId() const { return agentTypeId_; }  // -1: every agent type
    void SetAgentTypeId(int agentTypeId);

    void UpdateLink();
    // The link as the meshes hold it (world space).
    NavMeshLinkData Data() const;
    // Whether both ends reach the mesh of every agent type the link is on (false when on none).
    bool IsConnected() const;
    // The link's id on the mesh of an agent type (0 when it is not on it).
    NavLinkId IdOn(const NavMeshData& mesh) const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

    // Called by NavMesh when a mesh of the link's world appears or goes away.
    void Attach(const std::shared_ptr<NavMeshData>& mesh);
    void Detach(const NavMeshData& mesh);

private:
    struct Placement {
        std::weak_ptr<NavMeshData> mesh;
        NavLinkId id = 0;
    };
    void Apply();

    glm::vec3 start_{0.0f};
    glm::vec3 end_{0.0f, 0.0f, 1.0f};
    float width_ = 0;
    bool bidirectional_ = true;
    int area_ = 0;
    float costModifier_ = -1;
    int agentTypeId_ = -1;
    bool registered_ = false;
    std::vector<Placement> placements_;
};

}  // namespace engine
