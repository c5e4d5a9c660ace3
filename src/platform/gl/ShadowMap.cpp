/*
 * Fits a light's orthographic box round the casters' spheres, keeps the depth texture they are
 * drawn into, and darkens receivers where that depth lies nearer the light. FitShadowVolume makes
 * the ShadowVolume that the rest of the frame reads. The caller then calls Begin, draws the
 * casters with the volume's lightViewProjection, calls End, and goes on to DrawReceiver, or to
 * UseSurfaces followed by SurfaceModel for each surface. Both receiver paths share Impl::Use,
 * which binds the map and sets the common uniforms. CoarseCasterIndices stands apart and thins a
 * mesh's triangles for the depth pass.
 */
#include "platform/gl/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "platform/gl/GlShader.h"

namespace eng::gl {

namespace {

// The receivers: the ground quad (RECEIVER_GROUND, a unit square stretched over the rect)
// or a surface drawn again over itself at its model matrix.
constexpr const char* kReceiverVertex = R"(
#ifdef RECEIVER_GROUND
layout(location = 0) in vec2 aCorner;
uniform vec2 uOrigin;  // the rect's corner (x, z)
uniform vec4 uEdges;   // its two edges (x, z each)
uniform float uGround;
#else
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
#endif
uniform mat4 uViewProjection;
uniform mat4 uLight;
out vec3 vShadow;
void main() {
#ifdef RECEIVER_GROUND
    vec2 g = uOrigin + uEdges.xy * aCorner.x + uEdges.zw * aCorner.y;
    vec4 p = vec4(g.x, uGround, g.y, 1.0);
#else
    vec4 p = uModel * vec4(aPosition, 1.0);
#endif
    vShadow = (uLight * p).xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * p;
}
)";

// Four filtered lookups on a small rotated square: each is itself a 2 x 2 comparison, so
// the edge fades over a few texels instead of stepping.
constexpr const char* kReceiverFragment = R"(
uniform highp sampler2DShadow uMap;
uniform vec2 uKernel;  // the lookups' distance from the centre in map units, the depth bias
uniform float uStrength;
in vec3 vShadow;
layout(location = 0) out vec4 oColor;
void main() {
    float ref = vShadow.z - uKernel.y;
    vec2 a = vec2(0.92, 0.38) * uKernel.x, b = vec2(-0.38, 0.92) * uKernel.x;
    float lit = texture(uMap, vec3(vShadow.xy + a, ref)) + texture(uMap, vec3(vShadow.xy - a, ref)) +
                texture(uMap, vec3(vShadow.xy + b, ref)) + texture(uMap, vec3(vShadow.xy - b, ref));
    float k = (1.0 - lit * 0.25) * uStrength;
    oColor = vec4(0.08 * k, 0.05 * k, 0.12 * k, k);
}
)";

constexpr float kSoftRadius = 0.03f;  // world units: how wide the soft edge is
constexpr float kLift = 0.012f;       // the ground quad sits this much above the ground's own trims

// The ground and surface variants differ by one define, so each lacks some of these uniforms.
// Those locations stay -1, and GL silently ignores a value set on -1.
struct ReceiverProgram {
    GLuint id = 0;
    GLint viewProjection = -1, light = -1, map = -1, kernel = -1, strength = -1, origin = -1, edges = -1, ground = -1,
          model = -1;
    bool Build(bool es, bool ground, std::string* error) {
        id = LinkProgram(kReceiverVertex, kReceiverFragment, es, ground ? "#define RECEIVER_GROUND 1\n" : "", error);
        if (!id) return false;
        auto at = [&](const char* n) { return glGetUniformLocation(id, n); };
        viewProjection = at("uViewProjection");
        light = at("uLight");
        map = at("uMap");
        kernel = at("uKernel");
        strength = at("uStrength");
        origin = at("uOrigin");
        edges = at("uEdges");
        this->ground = at("uGround");
        model = at("uModel");
        return true;
    }
};

// Keeps glm's column order, which is why the matrices are uploaded later with transpose off.
Matrix4 FromGlm(const glm::mat4& g) {
    Matrix4 m;
    std::memcpy(m.m, glm::value_ptr(g), sizeof m.m);
    return m;
}

glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }

}  // namespace

// Returns the default volume, valid still false, when it cannot fit one. The limit on l.y keeps
// the divisions by -l.y bounded: a shadow is at most ten radii long from its middle. Impl::Use
// rebuilds the map's side from texelWorld times kSize, so a volume meant for ShadowMap must be
// fitted with mapSize equal to kSize.
ShadowVolume FitShadowVolume(std::span<const CasterBounds> casters, Vector3 lightDirection, float ground, int mapSize) {
    ShadowVolume v;
    const Vector3 l = lightDirection.normalized();
    if (casters.empty() || l.y > -0.1f || mapSize <= 0) return v;
    Vector3 centre;
    for (const CasterBounds& c : casters) centre = centre + c.centre;
    centre = centre / static_cast<float>(casters.size());
    const glm::vec3 dir = ToGlm(l);
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // takes Z instead.
    const glm::vec3 up = std::fabs(l.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The distance of 10 limits nothing: the projection is orthographic and its near and far
    // planes come from the depths measured below.
    const glm::mat4 view = glm::lookAt(ToGlm(centre) - dir * 10.f, ToGlm(centre), up);

    // The map's square: round the casters as the light sees them. Depth: the casters and the
    // ground under their shadows, so every receiver point falls inside the map's range.
    // A sphere's shadow on the ground is an ellipse round where the light carries its centre:
    // as wide as the sphere across the light's way, longer along it. The rect round them is
    // laid along the light or upright, whichever is smaller: little more than the shadows.
    Vector3 along{l.x, 0, l.z};
    // A vertical light has no direction across the ground to normalise. Any axis will do then,
    // since a sphere's shadow is a circle.
    along = along.magnitude() > 1e-4f ? along.normalized() : Vector3{1, 0, 0};
    const Vector3 across{-along.z, 0, along.x};
    glm::vec3 lo(1e9f), hi(-1e9f);
    struct Frame {
        Vector3 a, b;
        float a0 = 1e9f, a1 = -1e9f, b0 = 1e9f, b1 = -1e9f;
        float area() const { return (a1 - a0) * (b1 - b0); }
    } frames[2] = {{along, across}, {{1, 0, 0}, {0, 0, 1}}};
    for (const CasterBounds& c : casters) {
        const float r = std::max(c.radius, 0.01f);
        const glm::vec3 q = glm::vec3(view * glm::vec4(ToGlm(c.centre), 1.f));
        lo = glm::min(lo, q - glm::vec3(r));
        hi = glm::max(hi, q + glm::vec3(r));
        const float h = std::max(c.centre.y - ground, 0.f);
        // Follows the light from the centre down to the ground. With l = (0.6, -0.8, 0) and a
        // centre 1 above the ground, the way is 1 / 0.8 = 1.25 and the spot moves 0.75 along x. A
        // radius of 0.4 then reaches 0.5 along the light and stays 0.4 across it. A centre below
        // the ground has h = 0 and is not moved.
        const Vector3 spot = c.centre + l * (h / -l.y);
        const float stretch = r / -l.y;
        for (Frame& f : frames) {
            // The ellipse's half extent along each edge of the frame.
            auto reach = [&](Vector3 e) {
                const float x = stretch * Vector3::Dot(along, e), y = r * Vector3::Dot(across, e);
                return std::sqrt(x * x + y * y);
            };
            const float u = Vector3::Dot(spot, f.a), w = Vector3::Dot(spot, f.b), ru = reach(f.a), rw = reach(f.b);
            f.a0 = std::min(f.a0, u - ru);
            f.a1 = std::max(f.a1, u + ru);
            f.b0 = std::min(f.b0, w - rw);
            f.b1 = std::max(f.b1, w + rw);
        }
    }
    const Frame& f = frames[0].area() <= frames[1].area() ? frames[0] : frames[1];
    const Vector3 corner = f.a * f.a0 + f.b * f.b0 + Vector3{0, ground, 0};
    const Vector3 edgeAlong = f.a * (f.a1 - f.a0), edgeAcross = f.b * (f.b1 - f.b0);
    // The rect's corners widen the depth range alone, not the square. Ground outside the square
    // reads the map's outermost texels, which the margin below keeps free of casters.
    for (const Vector3& g : {corner, corner + edgeAlong, corner + edgeAcross, corner + edgeAlong + edgeAcross}) {
        const glm::vec3 q = glm::vec3(view * glm::vec4(ToGlm(g), 1.f));
        lo.z = std::min(lo.z, q.z);
        hi.z = std::max(hi.z, q.z);
    }
    // Square texels, with two to spare on each side so no caster touches the map's edge
    // (its outermost texels are read for everything outside it).
    float side = std::max(hi.x - lo.x, hi.y - lo.y);
    // For a map of 1024 and a side of 2 this gives about 2.0078, some four texels more across the
    // whole square.
    side *= 1.f + 4.f / static_cast<float>(mapSize);
    const float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
    const float depthPad = 0.05f;
    // The view looks down its negative z, so the largest z is nearest the light and, negated,
    // becomes the near plane.
    const glm::mat4 projection =
        glm::ortho(cx - side * 0.5f, cx + side * 0.5f, cy - side * 0.5f, cy + side * 0.5f, -hi.z - depthPad, -lo.z + depthPad);
    v.lightViewProjection = FromGlm(projection * view);
    v.ground = ground;
    v.receiverCorner = corner;
    v.receiverAlong = edgeAlong;
    v.receiverAcross = edgeAcross;
    v.texelWorld = side / static_cast<float>(mapSize);
    v.depthRange = (hi.z - lo.z) + 2 * depthPad;
    v.valid = true;
    return v;
}

// The first vertex met in a cell stands for the others with its own position and weights, so no
// vertex data is made or changed. A cell of zero or less returns the full index list. The mesh's
// indices must be below positions.size(), as they are looked up unchecked.
std::vector<std::uint32_t> CoarseCasterIndices(const Mesh& mesh, float cell) {
    std::vector<std::uint32_t> out;
    const std::size_t n = mesh.positions.size();
    if (cell <= 0 || n == 0) return mesh.indices;
    // Each vertex stands for itself or for the first vertex of its cell on its bone.
    std::vector<std::uint32_t> stand(n);
    std::unordered_map<std::uint64_t, std::uint32_t> first;
    first.reserve(n);
    const Vector3 lo = mesh.bounds.min;
    for (std::size_t i = 0; i < n; ++i) {
        // Vertices without weights share bone 0 and are grouped by place alone. Keeping bones
        // apart stops parts that touch in the rest pose from being joined and then stretched when
        // the pose parts them.
        std::uint64_t bone = 0;
        if (i < mesh.boneWeights.size() && i < mesh.boneIndices.size()) {
            const auto& w = mesh.boneWeights[i];
            bone = mesh.boneIndices[i][static_cast<std::size_t>(std::max_element(w.begin(), w.end()) - w.begin())];
        }
        const Vector3 q = (mesh.positions[i] - lo) / cell;
        auto axis = [](float v) { return static_cast<std::uint64_t>(std::clamp(v, 0.f, 65535.f)); };
        // Sixteen bits an axis, with the bone above them. With a cell of 0.03, vertices 0.10 and
        // 0.11 from the minimum give 3.3 and 3.7, both cell 3. The clamp in axis keeps one
        // coordinate from spilling into the next one's bits.
        const std::uint64_t key = axis(q.x) | axis(q.y) << 16 | axis(q.z) << 32 | bone << 48;
        stand[i] = first.try_emplace(key, static_cast<std::uint32_t>(i)).first->second;
    }
    out.reserve(mesh.indices.size() / 2);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = stand[mesh.indices[t]], b = stand[mesh.indices[t + 1]], c = stand[mesh.indices[t + 2]];
        if (a == b || b == c || a == c) continue;
        out.insert(out.end(), {a, b, c});
    }
    return out;
}

struct ShadowMap::Impl {
    GLuint texture = 0, fbo = 0;
    ReceiverProgram ground, surface;
    GLuint quadVao = 0, quadVbo = 0;
    // What Begin found bound, for End.
    GLint savedFbo = 0, savedViewport[4] = {};
    GLboolean savedScissor = GL_FALSE;

    // Needs the context current. It also cleans up after a Create that stopped halfway, so each
    // name is tested for having been made.
    ~Impl() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (texture) glDeleteTextures(1, &texture);
        if (ground.id) glDeleteProgram(ground.id);
        if (surface.id) glDeleteProgram(surface.id);
        if (quadVao) glDeleteVertexArrays(1, &quadVao);
        if (quadVbo) glDeleteBuffers(1, &quadVbo);
    }

    // Leaves the program in use, which the callers rely on to set their own uniforms next. The map
    // stays on unit 1, and unit 0 is made active again.
    void Use(const ReceiverProgram& p, const ShadowVolume& v, const float* viewProjection, float strength) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture);
        glActiveTexture(GL_TEXTURE0);
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection);
        glUniformMatrix4fv(p.light, 1, GL_FALSE, v.lightViewProjection.m);
        glUniform1i(p.map, 1);
        // Turns world lengths into map units: with a side of 3, the soft radius 0.03 becomes 0.01
        // of the map, about ten texels. A crisp volume gets 0, so the four lookups fall on the
        // same point.
        const float side = v.texelWorld * static_cast<float>(kSize);
        // A centimetre of depth keeps the ground right under a foot from shading itself.
        glUniform2f(p.kernel, v.soft ? kSoftRadius / std::max(side, 1e-3f) : 0.f, 0.01f / std::max(v.depthRange, 1e-3f));
        glUniform1f(p.strength, std::clamp(strength, 0.f, 1.f));
    }
};

ShadowMap::ShadowMap(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ShadowMap::~ShadowMap() = default;

std::unique_ptr<ShadowMap> ShadowMap::Create(bool es, std::string* error) {
    auto impl = std::make_unique<Impl>();
    Impl& m = *impl;
    if (!m.ground.Build(es, true, error) || !m.surface.Build(es, false, error)) return nullptr;
    glGenTextures(1, &m.texture);
    glBindTexture(GL_TEXTURE_2D, m.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // sampler2DShadow needs this mode. A lookup gives 1 where the reference depth is no farther
    // than the stored one, meaning lit, and 0 behind a caster.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    // The caller's framebuffer need not be 0, so it is read here and bound again before the status
    // is judged, on failure too.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.texture, 0);
    const GLenum none = GL_NONE;
    // There is no colour image, and some GL versions call such a framebuffer incomplete unless
    // drawing and reading colour are both off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the shadow map's framebuffer is incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    // Two triangles over the unit square, which the vertex shader stretches along the rect's
    // edges. By the right-hand rule both face up, which matters to whatever culling is on when
    // they are drawn.
    const float quad[] = {0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0};
    glGenVertexArrays(1, &m.quadVao);
    glGenBuffers(1, &m.quadVbo);
    glBindVertexArray(m.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return std::unique_ptr<ShadowMap>(new ShadowMap(std::move(impl)));
}

// Must be paired with End before it is called again, or the saved framebuffer would be the map's
// own. Depth, blend and cull settings made here are not put back by End, so the next pass sets its
// own.
void ShadowMap::Begin() {
    Impl& m = *impl_;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m.savedFbo);
    glGetIntegerv(GL_VIEWPORT, m.savedViewport);
    m.savedScissor = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glViewport(0, 0, kSize, kSize);
    // The scissor test and the depth mask both limit glClear, so they are set before it to have
    // the whole map cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Back faces only: half the work, and a closed caster's shadow is the same.
    glEnable(GL_CULL_FACE);
    // Clockwise counts as front and front is culled, so the counter-clockwise triangles are the
    // ones drawn.
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
}

void ShadowMap::End() {
    Impl& m = *impl_;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m.savedFbo));
    glViewport(m.savedViewport[0], m.savedViewport[1], m.savedViewport[2], m.savedViewport[3]);
    if (m.savedScissor) glEnable(GL_SCISSOR_TEST);
}

// The shader's colour is already multiplied by its alpha: at strength 0.5 with two of the four
// lookups lit, alpha is 0.25. Blending is not set here, so the caller turns it on with factors for
// premultiplied colour.
void ShadowMap::DrawReceiver(const ShadowVolume& v, const float* viewProjection, float strength) {
    Impl& m = *impl_;
    if (!v.valid || strength <= 0) return;
    m.Use(m.ground, v, viewProjection, strength);
    glUniform2f(m.ground.origin, v.receiverCorner.x, v.receiverCorner.z);
    glUniform4f(m.ground.edges, v.receiverAlong.x, v.receiverAlong.z, v.receiverAcross.x, v.receiverAcross.z);
    glUniform1f(m.ground.ground, v.ground + kLift);
    glBindVertexArray(m.quadVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

// Does not test v.valid or the strength as DrawReceiver does; that is left to the caller.
void ShadowMap::UseSurfaces(const ShadowVolume& v, const float* viewProjection, float strength) {
    impl_->Use(impl_->surface, v, viewProjection, strength);
}

// Writes to the program in use, so it must follow UseSurfaces with no DrawReceiver between them.
void ShadowMap::SurfaceModel(const float* model) { glUniformMatrix4fv(impl_->surface.model, 1, GL_FALSE, model); }

}  // namespace eng::gl
