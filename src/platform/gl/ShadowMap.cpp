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
uniform vec4 uRect;  // x0, z0, x1, z1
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
    vec4 p = vec4(mix(uRect.x, uRect.z, aCorner.x), uGround, mix(uRect.y, uRect.w, aCorner.y), 1.0);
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

struct ReceiverProgram {
    GLuint id = 0;
    GLint viewProjection = -1, light = -1, map = -1, kernel = -1, strength = -1, rect = -1, ground = -1, model = -1;
    bool Build(bool es, bool ground, std::string* error) {
        id = LinkProgram(kReceiverVertex, kReceiverFragment, es, ground ? "#define RECEIVER_GROUND 1\n" : "", error);
        if (!id) return false;
        auto at = [&](const char* n) { return glGetUniformLocation(id, n); };
        viewProjection = at("uViewProjection");
        light = at("uLight");
        map = at("uMap");
        kernel = at("uKernel");
        strength = at("uStrength");
        rect = at("uRect");
        this->ground = at("uGround");
        model = at("uModel");
        return true;
    }
};

Matrix4 FromGlm(const glm::mat4& g) {
    Matrix4 m;
    std::memcpy(m.m, glm::value_ptr(g), sizeof m.m);
    return m;
}

glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }

}  // namespace

ShadowVolume FitShadowVolume(std::span<const CasterBounds> casters, Vector3 lightDirection, float ground, int mapSize) {
    ShadowVolume v;
    const Vector3 l = lightDirection.normalized();
    if (casters.empty() || l.y > -0.1f || mapSize <= 0) return v;
    Vector3 centre;
    for (const CasterBounds& c : casters) centre = centre + c.centre;
    centre = centre / static_cast<float>(casters.size());
    const glm::vec3 dir = ToGlm(l);
    const glm::vec3 up = std::fabs(l.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(ToGlm(centre) - dir * 10.f, ToGlm(centre), up);

    // The map's square: round the casters as the light sees them. Depth: the casters and the
    // ground under their shadows, so every receiver point falls inside the map's range.
    glm::vec3 lo(1e9f), hi(-1e9f);
    float gx0 = 1e9f, gz0 = 1e9f, gx1 = -1e9f, gz1 = -1e9f;
    auto groundSpot = [&](Vector3 p, float r) {
        gx0 = std::min(gx0, p.x - r);
        gx1 = std::max(gx1, p.x + r);
        gz0 = std::min(gz0, p.z - r);
        gz1 = std::max(gz1, p.z + r);
        for (float sx : {-r, r})
            for (float sz : {-r, r}) {
                const glm::vec3 q = glm::vec3(view * glm::vec4(p.x + sx, ground, p.z + sz, 1.f));
                lo.z = std::min(lo.z, q.z);
                hi.z = std::max(hi.z, q.z);
            }
    };
    for (const CasterBounds& c : casters) {
        const float r = std::max(c.radius, 0.01f);
        const glm::vec3 q = glm::vec3(view * glm::vec4(ToGlm(c.centre), 1.f));
        lo = glm::min(lo, q - glm::vec3(r));
        hi = glm::max(hi, q + glm::vec3(r));
        // Where the light carries it down to the ground.
        const float h = std::max(c.centre.y - ground, 0.f);
        groundSpot(c.centre + l * (h / -l.y), r / -l.y);
    }
    // Square texels, with two to spare on each side so no caster touches the map's edge
    // (its outermost texels are read for everything outside it).
    float side = std::max(hi.x - lo.x, hi.y - lo.y);
    side *= 1.f + 4.f / static_cast<float>(mapSize);
    const float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
    const float depthPad = 0.05f;
    const glm::mat4 projection =
        glm::ortho(cx - side * 0.5f, cx + side * 0.5f, cy - side * 0.5f, cy + side * 0.5f, -hi.z - depthPad, -lo.z + depthPad);
    v.lightViewProjection = FromGlm(projection * view);
    v.ground = ground;
    v.receiverMin = {gx0, ground, gz0};
    v.receiverMax = {gx1, ground, gz1};
    v.texelWorld = side / static_cast<float>(mapSize);
    v.depthRange = (hi.z - lo.z) + 2 * depthPad;
    v.valid = true;
    return v;
}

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
        std::uint64_t bone = 0;
        if (i < mesh.boneWeights.size() && i < mesh.boneIndices.size()) {
            const auto& w = mesh.boneWeights[i];
            bone = mesh.boneIndices[i][static_cast<std::size_t>(std::max_element(w.begin(), w.end()) - w.begin())];
        }
        const Vector3 q = (mesh.positions[i] - lo) / cell;
        auto axis = [](float v) { return static_cast<std::uint64_t>(std::clamp(v, 0.f, 65535.f)); };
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

    ~Impl() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (texture) glDeleteTextures(1, &texture);
        if (ground.id) glDeleteProgram(ground.id);
        if (surface.id) glDeleteProgram(surface.id);
        if (quadVao) glDeleteVertexArrays(1, &quadVao);
        if (quadVbo) glDeleteBuffers(1, &quadVbo);
    }

    void Use(const ReceiverProgram& p, const ShadowVolume& v, const float* viewProjection, float strength) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture);
        glActiveTexture(GL_TEXTURE0);
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection);
        glUniformMatrix4fv(p.light, 1, GL_FALSE, v.lightViewProjection.m);
        glUniform1i(p.map, 1);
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the shadow map's framebuffer is incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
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

void ShadowMap::Begin() {
    Impl& m = *impl_;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m.savedFbo);
    glGetIntegerv(GL_VIEWPORT, m.savedViewport);
    m.savedScissor = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Back faces only: half the work, and a closed caster's shadow is the same.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
}

void ShadowMap::End() {
    Impl& m = *impl_;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m.savedFbo));
    glViewport(m.savedViewport[0], m.savedViewport[1], m.savedViewport[2], m.savedViewport[3]);
    if (m.savedScissor) glEnable(GL_SCISSOR_TEST);
}

void ShadowMap::DrawReceiver(const ShadowVolume& v, const float* viewProjection, float strength) {
    Impl& m = *impl_;
    if (!v.valid || strength <= 0) return;
    m.Use(m.ground, v, viewProjection, strength);
    glUniform4f(m.ground.rect, v.receiverMin.x, v.receiverMin.z, v.receiverMax.x, v.receiverMax.z);
    glUniform1f(m.ground.ground, v.ground + kLift);
    glBindVertexArray(m.quadVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void ShadowMap::UseSurfaces(const ShadowVolume& v, const float* viewProjection, float strength) {
    impl_->Use(impl_->surface, v, viewProjection, strength);
}

void ShadowMap::SurfaceModel(const float* model) { glUniformMatrix4fv(impl_->surface.model, 1, GL_FALSE, model); }

}  // namespace eng::gl
