#pragma once
// What a frame draws, gathered from the world without touching GL, so tests can check what would
// be drawn: every active, enabled mesh renderer with its world matrix and colour (a material
// swapped in since the last frame shows at once), every line and every live particle.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

class Entity;
class World;

struct MeshDraw {
    PrimitiveMesh mesh;
    glm::mat4 model;
    glm::vec4 color;
};

struct LineDraw {
    std::vector<glm::vec3> points;  // world space
    float width;
    glm::vec4 color;
};

struct ParticleDraw {
    glm::vec3 position;
    float size;
    glm::vec4 color;
};

struct RenderList {
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;  // alpha below 1; drawn after the opaque ones, farthest first
    std::vector<LineDraw> lines;
    std::vector<ParticleDraw> particles;
};

// The neutral grey of a mesh without a material.
inline constexpr glm::vec4 kDefaultMeshColor{0.7f, 0.7f, 0.7f, 1.0f};

// Gathers the world's drawables, leaving out `hidden` and everything under it (a camera's hidden
// tree); transparent meshes are ordered for a camera at `eye`.
RenderList GatherRenderList(const World& world, const glm::vec3& eye, const Entity* hidden = nullptr);

}  // namespace engine
