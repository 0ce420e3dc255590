#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletUtil.h"

namespace engine {

struct MeshCollider::Mesh {
    std::vector<btScalar> vertices;  // x, y, z per vertex
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;

    Mesh(std::vector<btScalar> v, std::vector<int> i) : vertices(std::move(v)), indices(std::move(i)) {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(vertices.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        array.addIndexedMesh(part, PHY_INTEGER);
        shape = std::make_unique<btBvhTriangleMeshShape>(&array, true);
    }
};

namespace {
// A scaled view of a mesh that keeps the mesh alive.
class ScaledMeshShape final : public btScaledBvhTriangleMeshShape {
public:
    ScaledMeshShape(const std::shared_ptr<const void>& keep, btBvhTriangleMeshShape* mesh,
                    const btVector3& scale)
        : btScaledBvhTriangleMeshShape(mesh, scale), keep_(keep) {}

private:
    std::shared_ptr<const void> keep_;
};
}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error(Str("MeshCollider on '", Name(), "': ", indices.size(), " indices do not form triangles"));
        return false;
    }
    std::vector<int> ints;
    ints.reserve(indices.size());
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            Log::Error(Str("MeshCollider on '", Name(), "': index ", i, " is beyond ", vertices.size(),
                           " vertices"));
            return false;
        }
        ints.push_back(static_cast<int>(i));
    }
    if (ints.empty()) {
        mesh_.reset();
    } else {
        std::vector<btScalar> flat;
        flat.reserve(vertices.size() * 3);
        for (const glm::vec3& v : vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
        mesh_ = std::make_shared<Mesh>(std::move(flat), std::move(ints));
    }
    ShapeChanged();
    return true;
}

int MeshCollider::TriangleCount() const { return mesh_ ? static_cast<int>(mesh_->indices.size() / 3) : 0; }

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& absScale) const {
    if (!mesh_) return nullptr;
    const glm::vec3 scale = glm::max(absScale, glm::vec3(detail::kMinExtent));
    return std::make_unique<ScaledMeshShape>(mesh_, mesh_->shape.get(), detail::ToBt(scale));
}

}  // namespace engine
