#pragma once
// Draws a world's 3D view with OpenGL 3.3 core: a sky gradient, the primitive meshes lit by the
// scene's directional light and ambient light (with a little distance haze), then lines and
// particles as camera-facing bands and soft discs. Needs a current GL context for its whole life.
#include <array>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/RenderList.h"

namespace engine {

class Camera;
class World;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Clears the viewport and draws the world from `camera` (nullptr: only the sky). Returns the
    // number of meshes drawn.
    // `behindScene` paints between the sky and the meshes (the UI's backdrops); it may change GL
    // state as long as it restores it.
    int Draw(const World& world, const Camera* camera, glm::ivec2 viewport,
             const std::function<void()>& behindScene = {});

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct ColorVertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };
    void DrawSky();
    void DrawMeshes(const std::vector<MeshDraw>& draws);
    void DrawColored(const std::vector<ColorVertex>& vertices);
    void AddBands(const RenderList& list, const glm::mat4& view, std::vector<ColorVertex>& out) const;

    unsigned litProgram_ = 0, colorProgram_ = 0;
    std::array<GpuMesh, 6> meshes_{};
    unsigned streamVao_ = 0, streamVbo_ = 0;
    // Uniform locations
    int uModel_ = -1, uViewProj_ = -1, uNormalMat_ = -1, uColor_ = -1, uLightDir_ = -1, uLightColor_ = -1,
        uAmbient_ = -1, uEye_ = -1, uHaze_ = -1, uColorViewProj_ = -1;
};

}  // namespace engine
