/*
 * Turns live particle systems into world-space sprites and draws them as one indexed batch of
 * camera-facing quads. AppendWorldParticles resolves place, radius and colour into a list, and
 * Draw takes such a list from a MeshFrame, sorts it by view depth and expands every entry to four
 * vertices and six indices. The vectors in Impl are scratch space: they are refilled on each draw
 * and kept only for their capacity. Sprites test depth without writing it, so the frame's meshes
 * must already be in the depth buffer when Draw runs.
 */
#include "platform/gl/ParticlePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Particles.h"
#include "platform/gl/GlShader.h"
#include "platform/gl/Renderer.h"

namespace eng::gl {

namespace {

// Corners are pushed out in view space, so every sprite faces the camera whatever its place.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec3 aCornerRadius;  // corner -1..1, radius
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCornerRadius.xy;
    vColor = aColor;
    vec4 v = uView * vec4(aCentre, 1.0);
    v.xy += aCornerRadius.xy * aCornerRadius.z;
    gl_Position = uProjection * v;
}
)";

// Full strength out to 0.7 of the radius, then a smooth fall to nothing at the rim: at 0.85 the
// smoothstep gives 0.5, so half remains. The quad's corners lie about 1.41 out and are discarded.
// vColor arrives premultiplied, so scaling all four channels keeps it so.
constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    float d = length(vCorner);
    float a = 1.0 - smoothstep(0.7, 1.0, d);
    if (a <= 0.0) discard;
    oColor = vColor * a;  // premultiplied
}
)";

struct Vertex {
    float centre[3];
    float corner[3];  // x, y, radius
    std::uint8_t color[4];
};
// Three floats, three floats and four bytes: 12 + 12 + 4, with no padding between vertices.
static_assert(sizeof(Vertex) == 28);

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

void AppendWorldParticles(const ParticleSystem& system, std::vector<WorldParticle>& out) {
    // Such a system adds nothing. What `out` already holds is kept, so several systems can be
    // gathered into one list.
    if (system.ui || system.particles().empty() || !system.gameObject()) return;
    const Transform& t = system.gameObject()->transform;
    const Matrix4 m = t.localToWorldMatrix();
    // A sprite has a single radius, so only the x scale counts, made positive for mirrored
    // objects: size 0.4 under a scale of -2 gives 0.4 * 0.5 * 2 = 0.4.
    const float scale = std::fabs(t.lossyScale().x);
    for (const Particle& p : system.particles()) {
        const Color c = system.ColorOf(p);
        if (c.a <= 0) continue;
        out.push_back({m.MultiplyPoint(p.position), system.SizeOf(p) * 0.5f * scale, c});
    }
}

struct ParticlePass::Impl {
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
    GLint view = -1, projection = -1;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::pair<float, std::uint32_t>> order;  // view depth, particle
    // Deleting needs the context current. The checks let an Impl be dropped half built, as when
    // the program fails to link in Create.
    ~Impl() {
        if (program) glDeleteProgram(program);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
    }
};

ParticlePass::ParticlePass(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ParticlePass::~ParticlePass() = default;

std::unique_ptr<ParticlePass> ParticlePass::Create(bool es, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->program = LinkProgram(kParticleVertex, kParticleFragment, es, "", error);
    if (!impl->program) return nullptr;
    impl->view = glGetUniformLocation(impl->program, "uView");
    impl->projection = glGetUniformLocation(impl->program, "uProjection");
    glGenVertexArrays(1, &impl->vao);
    glGenBuffers(1, &impl->vbo);
    glGenBuffers(1, &impl->ibo);
    glBindVertexArray(impl->vao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->vbo);
    // The index buffer binding is recorded in the bound vertex array, and each attribute pointer
    // records the GL_ARRAY_BUFFER bound when it is set, so the order of these binds matters.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->ibo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, centre)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0..255 to 0..1 in the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return std::unique_ptr<ParticlePass>(new ParticlePass(std::move(impl)));
}

void ParticlePass::Draw(const MeshFrame& f, RenderStats& stats) {
    if (!f.visible || f.particles.empty()) return;
    Impl& m = *impl_;
    // Far to near (view z is the distance in front), so the soft edges blend over what lies behind them.
    m.order.clear();
    for (std::uint32_t i = 0; i < f.particles.size(); ++i)
        m.order.emplace_back(f.view.MultiplyPoint(f.particles[i].centre).z, i);
    // Stable, so sprites at equal depth keep their list order and do not swap from frame to frame.
    std::stable_sort(m.order.begin(), m.order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    m.vertices.clear();
    m.indices.clear();
    constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& [depth, i] : m.order) {
        const WorldParticle& p = f.particles[i];
        const Color c = p.color;
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        // The colour is multiplied by its alpha here to suit the blend function below, which adds
        // the source unscaled.
        for (const auto& k : kCorners)
            m.vertices.push_back({{p.centre.x, p.centre.y, p.centre.z},
                                  {k[0], k[1], p.radius},
                                  {Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a), Byte(c.a)}});
        // Two triangles sharing the diagonal from corner 0 to corner 2; the second sprite has base
        // 4 and gives 4, 5, 6 and 4, 6, 7.
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
    }

    if (f.count == 0) glClear(GL_DEPTH_BUFFER_BIT);  // no meshes drew: nothing to be hidden behind
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Without depth writes, overlapping sprites blend instead of cutting holes in one another.
    // This must follow the clear above, which obeys the mask.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m.program);
    glUniformMatrix4fv(m.view, 1, GL_FALSE, f.view.m);
    glUniformMatrix4fv(m.projection, 1, GL_FALSE, f.projection.m);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Vertex)), m.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += m.indices.size() / 3;
    glBindVertexArray(0);
    // Turned back on because a later depth clear would otherwise do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace eng::gl
