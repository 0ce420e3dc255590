/*
 * Draws the sky, the world's meshes, and its lines and particles into the current GL context. Two
 * programs do the work: a lit one for meshes uploaded once in the constructor, and an unlit one
 * for coloured triangles streamed on every call. Draw sets the frame's state and uniforms, and the
 * helpers rely on them, so its order counts: sky, the caller's backdrop, opaque meshes,
 * transparent meshes, then lines and particles. A context must be current from construction to
 * destruction.
 */
#include "engine/window/GlRenderer.h"

// Has to come before the GL headers, which declare the newer functions, such as those for shaders
// and buffers, only when it is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {
namespace {

// Normals get a matrix of their own, because uModel would tilt them under uneven scaling (see
// DrawMeshes).
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMat * aNormal;
    gl_Position = uViewProj * world;
}
)";

// Lambert light plus a sky-to-ground ambient, and a faint haze with distance so depth reads.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Wrapped a little past the terminator, so faces turned from the sun keep their shape.
    float diffuse = max(dot(n, -uLightDir) * 0.8 + 0.2, 0.0);
    float sky = 0.8 + 0.2 * n.y;
    vec3 lit = uColor.rgb * (uAmbient * sky + uLightColor * diffuse);
    float haze = clamp((length(vWorld - uEye) - 25.0) / 120.0, 0.0, 0.6);
    fragColor = vec4(mix(lit, uHaze, haze), uColor.a);
}
)";

// There is no model matrix: positions arrive in world space for lines and particles, and in clip
// space for the sky.
const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// uv (0.5, 0.5) is solid; particles fade out towards their rim.
const char* kColorFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vUv - vec2(0.5)) * 2.0;
    float a = vColor.a * (1.0 - smoothstep(0.7, 1.0, d));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Returns a compiled shader or throws with the driver's log; the failed shader is deleted first,
// so nothing is left behind by it.
unsigned Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader: ") + log);
    }
    return shader;
}

unsigned Link(const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it along with the program, so this
    // is right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader program: ") + log);
    }
    return program;
}

constexpr glm::vec3 kSkyTop{0.38f, 0.62f, 0.92f};
// Also the clear colour and the haze colour, so distant meshes fade into the same tone the sky has
// at its lower edge.
constexpr glm::vec3 kSkyHorizon{0.78f, 0.88f, 0.97f};

}  // namespace

GlRenderer::GlRenderer() {
    litProgram_ = Link(kLitVertex, kLitFragment);
    colorProgram_ = Link(kColorVertex, kColorFragment);
    uModel_ = glGetUniformLocation(litProgram_, "uModel");
    uViewProj_ = glGetUniformLocation(litProgram_, "uViewProj");
    uNormalMat_ = glGetUniformLocation(litProgram_, "uNormalMat");
    uColor_ = glGetUniformLocation(litProgram_, "uColor");
    uLightDir_ = glGetUniformLocation(litProgram_, "uLightDir");
    uLightColor_ = glGetUniformLocation(litProgram_, "uLightColor");
    uAmbient_ = glGetUniformLocation(litProgram_, "uAmbient");
    uEye_ = glGetUniformLocation(litProgram_, "uEye");
    uHaze_ = glGetUniformLocation(litProgram_, "uHaze");
    uColorViewProj_ = glGetUniformLocation(colorProgram_, "uViewProj");

    // The slot in meshes_ is the numeric value of the PrimitiveMesh, which DrawMeshes uses as its
    // index.
    for (int i = 0; i < 6; ++i) {
        const MeshData& data = PrimitiveMeshData(static_cast<PrimitiveMesh>(i));
        std::vector<float> interleaved;
        // Six floats per vertex, position then normal: a stride of 24 bytes with the normal
        // starting at byte 12.
        interleaved.reserve(data.positions.size() * 6);
        for (std::size_t v = 0; v < data.positions.size(); ++v) {
            const glm::vec3 p = data.positions[v], n = data.normals[v];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        GpuMesh& m = meshes_[i];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ebo);
        // The vertex array remembers this binding, so it must be made while m.vao is bound.
        // glVertexAttribPointer likewise records the buffer bound to GL_ARRAY_BUFFER at the time
        // of the call.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        m.indexCount = static_cast<int>(data.indices.size());
    }
    // The layout is recorded once, before the buffer holds any data. It stays valid because
    // DrawColored refills the same buffer object instead of making a new one.
    glGenVertexArrays(1, &streamVao_);
    glBindVertexArray(streamVao_);
    glGenBuffers(1, &streamVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<const void*>(offsetof(ColorVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<const void*>(offsetof(ColorVertex, r)));
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    for (GpuMesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &streamVbo_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteProgram(litProgram_);
    glDeleteProgram(colorProgram_);
}

// Takes three vertices per triangle. The caller must already have colorProgram_ in use with its
// uViewProj set.
void GlRenderer::DrawColored(const std::vector<ColorVertex>& vertices) {
    if (vertices.empty()) return;
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Giving the buffer new storage on each call lets the driver keep the old one for draws still
    // in progress, instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ColorVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void GlRenderer::DrawSky() {
    glUseProgram(colorProgram_);
    // With the identity matrix the corners below are clip coordinates, so -1 to 1 fills the
    // viewport whatever the camera does.
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(uColorViewProj_, 1, GL_FALSE, glm::value_ptr(identity));
    auto v = [](float x, float y, glm::vec3 c) {
        // The uv of (0.5, 0.5) is the centre of the particle disc, where the fragment shader keeps
        // full alpha.
        return ColorVertex{x, y, 0.999f, 0.5f, 0.5f, c.r, c.g, c.b, 1.0f};
    };
    DrawColored({v(-1, -1, kSkyHorizon), v(1, -1, kSkyHorizon), v(1, 1, kSkyTop), v(-1, -1, kSkyHorizon),
                 v(1, 1, kSkyTop), v(-1, 1, kSkyTop)});
}

// Expects litProgram_ in use with the view, light and haze uniforms set; only what differs per
// mesh is set here.
void GlRenderer::DrawMeshes(const std::vector<MeshDraw>& draws) {
    for (const MeshDraw& d : draws) {
        const glm::mat3 linear(d.model);
        // Such a matrix has no usable inverse for the normals: a scale of (1, 0, 1) gives a
        // determinant of 0.
        if (std::abs(glm::determinant(linear)) < 1e-12f) continue;  // flattened to nothing
        // The inverse transpose keeps normals perpendicular to their surface. A scale of (2, 1, 1)
        // turns the normal (1, 1, 0) into (0.5, 1, 0); the shader normalises the length.
        const glm::mat3 normal = glm::transpose(glm::inverse(linear));
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(d.model));
        glUniformMatrix3fv(uNormalMat_, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4fv(uColor_, 1, glm::value_ptr(d.color));
        const GpuMesh& m = meshes_[static_cast<int>(d.mesh)];
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

void GlRenderer::AddBands(const RenderList& list, const glm::mat4& view,
                          std::vector<ColorVertex>& out) const {
    // The columns of the inverted view matrix are the camera's right, up and backward axes and its
    // position, all in world space.
    const glm::mat4 toWorld = glm::inverse(view);
    const glm::vec3 eye(toWorld[3]);
    const glm::vec3 right(toWorld[0]), up(toWorld[1]);
    auto push = [&](glm::vec3 p, glm::vec2 uv, glm::vec4 c) {
        out.push_back({p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    };
    for (const LineDraw& line : list.lines) {
        // Written as i + 1 < size so that an empty line gives no segments; size() - 1 would wrap
        // around to a huge number.
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            const glm::vec3 a = line.points[i], b = line.points[i + 1];
            // Perpendicular both to the segment and to the direction from its middle to the eye,
            // so the flat strip turns its broad side to the camera.
            glm::vec3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
            // Two equal points, or a segment aimed straight at the eye, give no sideways
            // direction, and normalising would divide by zero.
            if (glm::length(side) < 1e-6f) continue;
            // Half the width to each side: a width of 0.2 moves the edges 0.1 away from the line.
            side = glm::normalize(side) * (line.width * 0.5f);
            const glm::vec2 solid{0.5f, 0.5f};
            push(a - side, solid, line.color);
            push(b - side, solid, line.color);
            push(b + side, solid, line.color);
            push(a - side, solid, line.color);
            push(b + side, solid, line.color);
            push(a + side, solid, line.color);
        }
    }
    for (const ParticleDraw& p : list.particles) {
        // The square is spanned by the camera's own axes, so it faces the view. Its corners lie at
        // a distance of about 1.41 in the fragment shader, past the rim at 1, so only a round disc
        // remains.
        const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        push(p.position - r - u, {0, 0}, p.color);
        push(p.position + r - u, {1, 0}, p.color);
        push(p.position + r + u, {1, 1}, p.color);
        push(p.position - r - u, {0, 0}, p.color);
        push(p.position + r + u, {1, 1}, p.color);
        push(p.position - r + u, {0, 1}, p.color);
    }
}

int GlRenderer::Draw(const World& world, const Camera* camera, glm::ivec2 viewport,
                     const std::function<void()>& behindScene) {
    glViewport(0, 0, viewport.x, viewport.y);
    // A scissor left on would limit the clear to its rectangle, and with the depth mask off the
    // depth buffer would not be cleared at all.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(kSkyHorizon.r, kSkyHorizon.g, kSkyHorizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With the depth test off no depth is written either, so the sky cannot hide any mesh drawn
    // later.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // negative scales flip winding; the shader lights both faces
    DrawSky();
    if (behindScene) behindScene();
    // Without a camera the frame still shows the sky and the backdrop.
    if (!camera) return 0;

    const glm::mat4 view = camera->ViewMatrix();
    const glm::mat4 viewProj = camera->ViewProjectionMatrix();
    const glm::vec3 eye = camera->Transform().Position();
    const RenderList list = GatherRenderList(world, eye, camera->hiddenTree.Get());
    const Lighting light = CurrentLighting();

    // State, program and uniforms are set after behindScene, which may have changed them for its
    // own drawing.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glUseProgram(litProgram_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(uLightDir_, 1, glm::value_ptr(light.direction));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(light.color));
    glUniform3fv(uAmbient_, 1, glm::value_ptr(light.ambient));
    glUniform3fv(uEye_, 1, glm::value_ptr(eye));
    // The haze starts 25 units from the eye: at 85 units it is (85 - 25) / 120 = 0.5, and from 97
    // on it stays at 0.6, so far meshes never vanish entirely.
    glUniform3fv(uHaze_, 1, glm::value_ptr(kSkyHorizon));
    DrawMeshes(list.opaque);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are still hidden by opaque ones in front, but write no depth, so they do
    // not cut out what is drawn after them. The same holds for the lines and particles below.
    glDepthMask(GL_FALSE);
    DrawMeshes(list.transparent);

    std::vector<ColorVertex> bands;
    AddBands(list, view, bands);
    if (!bands.empty()) {
        glUseProgram(colorProgram_);
        // DrawSky left the identity matrix in this uniform, so the camera's has to be set here.
        glUniformMatrix4fv(uColorViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
        DrawColored(bands);
    }
    // Puts back plain state for whoever draws next; the UI is painted right after this in
    // GameWindow::Render.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    // Counts the meshes gathered, including flattened ones that DrawMeshes skipped, but no lines
    // or particles.
    return static_cast<int>(list.opaque.size() + list.transparent.size());
}

}  // namespace engine
