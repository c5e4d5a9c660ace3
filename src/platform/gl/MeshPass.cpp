/*
 * Draws a frame's meshes with OpenGL in two steps. Prepare sends the bone palettes, groups the
 * pieces into batches and renders the light's depth map; Draw then lays down opaque surfaces,
 * outlines, shadows and see-through surfaces in that order. Draw uses Prepare's batches and shadow
 * volume only if it gets the same MeshFrame object, compared by address, and any other frame is
 * drawn piece by piece with blob shadows. Vertex data stays on the GPU between frames, keyed by
 * mesh id, with a second cache of blended vertices keyed by renderer instance. Periodic sweeps
 * from Draw drop what has gone unused. A current GL context is needed throughout, including for
 * destruction.
 */
#include "platform/gl/MeshPass.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlShader.h"
#include "platform/gl/MeshBatcher.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/Shaders.h"
#include "platform/gl/ShadowMap.h"

namespace eng::gl {

namespace {

// Serves both as the gap between sweeps and as the age an entry may reach, so an unused mesh goes
// 121 to 240 Draw calls after its last use: one last used at 119 goes at 240, one last used at 120
// goes at 360.
constexpr std::uint64_t kEvictAfterFrames = 120;
// Build ties the shader's bone block to this binding point and BindPalette attaches a buffer range
// to it, so the two must agree.
constexpr GLuint kBonesBinding = 0;
// Beside a shadow map, the blob under a figure stays as a faint, smaller contact shadow.
constexpr float kContactShadow = 0.8f, kContactRadius = 0.55f;

// Reads the sixteen floats as four columns without transposing, so Matrix4 must hold its elements
// column by column, as the GL_FALSE in the matrix uploads also expects.
glm::mat4 ToGlm(const Matrix4& m) { return glm::make_mat4(m.m); }

using Attribs = GpuAttribs;
using PosNormal = GpuPosNormal;

// A linked program with its uniform locations. A location stays -1 where the variant has no such
// uniform, and GL ignores writes to -1, so the same uniform code can serve several variants.
struct MeshProgram {
    GLuint id = 0;
    GLint model = -1, normalMatrix = -1, viewProjection = -1, outlineWidth = -1, color = -1, shadeColor = -1,
          ramp = -1, rimColor = -1, specularEmission = -1, lightDirection = -1, lightColor = -1, ambientSky = -1,
          ambientGround = -1, eye = -1, outlineColor = -1, outlinePixel = -1;
    bool skinned = false;
    // `defines` picks the variant (see kMeshVertex); the lighting goes in front of both stages.
    bool Build(bool es, bool skin, const char* defines, std::string* error) {
        skinned = skin;
        id = LinkProgram(shaders::kMeshVertex, shaders::kMeshFragment, es,
                         std::string(skin ? "#define SKINNED 1\n" : "") + defines + shaders::kMeshLighting, error);
        // From here on the id is set even if a later step fails; Impl's destructor deletes the
        // program when Create gives up.
        if (!id) return false;
        auto at = [&](const char* n) { return glGetUniformLocation(id, n); };
        model = at("uModel");
        normalMatrix = at("uNormalMatrix");
        viewProjection = at("uViewProjection");
        outlineWidth = at("uOutlineWidth");
        outlinePixel = at("uOutlinePixel");
        color = at("uColor");
        shadeColor = at("uShadeColor");
        ramp = at("uRamp");
        rimColor = at("uRimColor");
        specularEmission = at("uSpecularEmission");
        lightDirection = at("uLightDirection");
        lightColor = at("uLightColor");
        ambientSky = at("uAmbientSky");
        ambientGround = at("uAmbientGround");
        eye = at("uEye");
        outlineColor = at("uOutlineColor");
        if (skinned) {
            const GLuint block = glGetUniformBlockIndex(id, "Bones");
            if (block == GL_INVALID_INDEX) {
                if (error) *error = "the skinned program has no bone block";
                return false;
            }
            // The block binding is part of the program's state, so setting it once here lasts for
            // the life of the program.
            glUniformBlockBinding(id, block, kBonesBinding);
        }
        return true;
    }
};

// One mesh's buffers and the vertex array over them, made at the first Upload of its id.
// GpuBlended entries borrow attribs and ibo from here, so these must live at least as long as the
// entries using them.
struct GpuMesh {
    GLuint vao = 0, posNormal = 0, attribs = 0, ibo = 0;
    GLsizei indexCount = 0;
    // Skinned: the coarse triangles the shadow map draws (0: the mesh's own).
    GLuint casterIbo = 0;
    GLsizei casterCount = 0;
    bool skinned = false;
    // Value of Impl::frame at the last Upload call, cache hits included; EvictStale measures age
    // from it.
    std::uint64_t lastUsed = 0;
    // Skinned: each bone's place in the bind pose and how far the skin it leads reaches from
    // it (0: none); the figure's bounds in the shadow map come from where its bones are.
    std::vector<Vector3> bindBones;
    std::vector<float> boneReach;
    // Rigid: its bounds as a sphere in its own space.
    Vector3 centre;
    float radius = 0;
};

// A renderer's own blended positions, normals and occlusion. Colours, joints, weights and indices
// don't change with blend shapes, so its vertex array points at the GpuMesh's buffers for those
// and this entry owns only vao and posNormal.
struct GpuBlended {
    GLuint vao = 0, posNormal = 0;
    std::uint64_t meshId = 0;
    // The weights the buffer was last blended with. VaoFor empties the list to force a blend,
    // which works because it gets that far only with a non-empty list to compare.
    std::vector<float> weights;
    std::uint64_t lastUsed = 0;
};

// Records two interleaved buffers in a vertex array: positions, normals and occlusion at locations
// 0, 1 and 5, and colour, joints and weights at 2, 3 and 4. Each pointer call captures the array
// buffer bound at that moment, so the order of binds and pointers matters. The buffers may still
// be empty, since only their names are recorded.
void BindLayout(GLuint vao, GLuint posNormal, GLuint attribs, GLuint ibo, bool skinned) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, posNormal);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PosNormal), reinterpret_cast<void*>(offsetof(PosNormal, p)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PosNormal), reinterpret_cast<void*>(offsetof(PosNormal, n)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, sizeof(PosNormal), reinterpret_cast<void*>(offsetof(PosNormal, occlusion)));
    glBindBuffer(GL_ARRAY_BUFFER, attribs);
    glEnableVertexAttribArray(2);
    // Normalised bytes: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Attribs), reinterpret_cast<void*>(offsetof(Attribs, color)));
    if (skinned) {
        glEnableVertexAttribArray(3);
        // The integer form keeps joint numbers as integers; the plain pointer call would convert
        // them to floats, which cannot feed an integer shader input.
        glVertexAttribIPointer(3, 4, GL_UNSIGNED_BYTE, sizeof(Attribs), reinterpret_cast<void*>(offsetof(Attribs, joints)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Attribs), reinterpret_cast<void*>(offsetof(Attribs, weights)));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    // Unbinding keeps later element buffer binds from changing this vertex array, since that
    // binding is stored in it.
    glBindVertexArray(0);
}

// Interleaves the three streams into `out`, sized by the positions. A vertex without a normal gets
// straight up and one without occlusion gets 1, so meshes that lack either stream still fill the
// whole layout.
void FillPosNormal(std::span<const Vector3> p, std::span<const Vector3> n, std::span<const float> occlusion,
                   std::vector<PosNormal>& out) {
    out.resize(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector3 nn = i < n.size() ? n[i] : Vector3{0, 1, 0};
        out[i] = {{p[i].x, p[i].y, p[i].z}, {nn.x, nn.y, nn.z}, i < occlusion.size() ? occlusion[i] : 1.f};
    }
}

void SetVec3(GLint loc, Color c, float k = 1) { glUniform3f(loc, c.r * k, c.g * k, c.b * k); }

}  // namespace

struct MeshPass::Impl {
    // Rigid, skinned, and the outline hulls of each: index skinned + 2 * outline.
    MeshProgram programs[4];
    // The shadow map's: depth only, rigid and skinned.
    MeshProgram depth[2];
    GLuint blobProgram = 0, blobVao = 0, blobVbo = 0;
    GLint blobShape = -1, blobViewProjection = -1, blobStrength = -1;
    GLuint bones = 0;
    // Bytes from one palette to the next in the bones buffer: the palette's size rounded up to the
    // driver's offset alignment.
    GLsizeiptr slotStride = 0;
    std::unique_ptr<ShadowMap> shadow;  // null where it cannot be made: blobs then
    std::vector<CasterBounds> casters;
    // The frame Prepare drew the palettes and shadow map of, until its Draw.
    const MeshFrame* prepared = nullptr;
    // What RenderShadowMap returned in the last Prepare; Draw reads it back only for that same
    // frame.
    ShadowVolume volume;
    // Keyed by mesh id. References to entries survive later insertions, as unordered_map never
    // moves its nodes, which lets callers hold a GpuMesh& while other meshes are uploaded.
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    // Keyed by renderer instance and not by mesh, because two renderers can show one mesh with
    // different weights.
    std::unordered_map<std::uintptr_t, GpuBlended> blended;
    // `frame` counts Draw calls, so several views in one displayed frame each advance it.
    std::uint64_t frame = 0, reblends = 0;
    std::vector<PosNormal> posScratch;
    std::vector<Attribs> attribScratch;
    std::vector<Vector3> blendP, blendN;
    std::vector<float> blendO;
    std::vector<std::uint8_t> palettes;
    std::vector<const MeshItem*> order;
    // Alike rigid pieces of the main view merged into fewer draws; other views draw each
    // piece on its own (`single`).
    MeshBatcher batcher;
    // Counts the Prepare calls that had something to draw. The batcher's ages are measured on this
    // clock and not on `frame`, since batches are grouped only in Prepare.
    std::uint64_t prepares = 0;
    std::vector<BatchedDraw> single;

    // Also runs on a half-built Impl when Create fails, hence the checks for zero names.
    ~Impl() {
        batcher.ForEachBatch([](MeshBatch& b) { Drop(b); });
        for (auto& [id, m] : meshes) Drop(m);
        for (auto& [k, b] : blended) Drop(b);
        for (const MeshProgram& p : programs)
            if (p.id) glDeleteProgram(p.id);
        for (const MeshProgram& p : depth)
            if (p.id) glDeleteProgram(p.id);
        if (blobProgram) glDeleteProgram(blobProgram);
        if (blobVao) glDeleteVertexArrays(1, &blobVao);
        if (blobVbo) glDeleteBuffers(1, &blobVbo);
        if (bones) glDeleteBuffers(1, &bones);
    }
    // The names are not reset, so the caller must discard the entry afterwards, as EvictStale does
    // by erasing it.
    static void Drop(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        GLuint b[4] = {m.posNormal, m.attribs, m.ibo, m.casterIbo};
        glDeleteBuffers(m.casterIbo ? 4 : 3, b);
    }
    // Leaves attribs and ibo alone: they belong to the GpuMesh.
    static void Drop(GpuBlended& b) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.posNormal);
    }
    static void Drop(MeshBatch& b) {
        if (!b.vao) return;
        glDeleteVertexArrays(1, &b.vao);
        GLuint names[4] = {b.posNormal, b.attrib, b.ibo, b.casterIbo};
        glDeleteBuffers(4, names);
        // Zero names let the batch be used again: Upload makes a new vertex array when vao is 0,
        // and a new coarse buffer when casterIbo is 0. The other three names are overwritten
        // there.
        b.vao = b.casterIbo = 0;
    }

    // A batch's arrays on the GPU, sent again when they were made again.
    void Upload(MeshBatch& b) {
        if (!b.vao) {
            glGenVertexArrays(1, &b.vao);
            GLuint names[3];
            glGenBuffers(3, names);
            b.posNormal = names[0];
            b.attrib = names[1];
            b.ibo = names[2];
            BindLayout(b.vao, b.posNormal, b.attrib, b.ibo, b.palette >= 0);
            // New buffers hold nothing, so the arrays must be sent even if the batcher has not
            // changed them.
            b.rebuilt = true;
        }
        if (!b.rebuilt) return;
        // A batch marked still is expected to keep its data over many frames; the others are
        // likely to be sent again soon, which the hint tells the driver.
        const GLenum usage = b.still ? GL_STATIC_DRAW : GL_STREAM_DRAW;
        // The element buffer binding belongs to the bound vertex array, so with another one bound
        // the binds below would replace its indices.
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, b.posNormal);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(PosNormal)), b.vertices.data(), usage);
        glBindBuffer(GL_ARRAY_BUFFER, b.attrib);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.attribs.size() * sizeof(Attribs)), b.attribs.data(), usage);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices.size() * sizeof(std::uint32_t)), b.indices.data(), usage);
        if (!b.coarse.empty()) {
            if (!b.casterIbo) glGenBuffers(1, &b.casterIbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.casterIbo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.coarse.size() * sizeof(std::uint32_t)), b.coarse.data(), usage);
        }
        b.rebuilt = false;
    }

    // The draw list of a view that merges nothing: every opaque piece.
    const std::vector<BatchedDraw>& Single(const MeshFrame& f) {
        // Refills the same vector on each call, so the returned list holds until the next call,
        // and its pointers lead into the frame's items.
        single.clear();
        for (std::size_t i = 0; i < f.count; ++i)
            if (!f.items[i].material->transparent) single.push_back({&f.items[i], nullptr});
        return single;
    }

    // Returns the GPU copy of a mesh, building it the first time its id is seen. A hit only
    // refreshes lastUsed, so changes to a mesh that keeps its id don't reach the GPU while the
    // entry is cached.
    GpuMesh& Upload(const Mesh& mesh) {
        auto [it, fresh] = meshes.try_emplace(mesh.id());
        GpuMesh& g = it->second;
        g.lastUsed = frame;
        if (!fresh) return g;
        g.skinned = mesh.skinned();
        FillPosNormal(mesh.positions, mesh.normals, mesh.occlusion, posScratch);
        attribScratch.resize(mesh.positions.size());
        for (std::size_t i = 0; i < attribScratch.size(); ++i)
            attribScratch[i] = g.skinned ? SkinnedAttribs(mesh, i) : RigidAttribs(mesh, i);
        glGenVertexArrays(1, &g.vao);
        GLuint b[3];
        glGenBuffers(3, b);
        g.posNormal = b[0];
        g.attribs = b[1];
        g.ibo = b[2];
        glBindBuffer(GL_ARRAY_BUFFER, g.posNormal);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(posScratch.size() * sizeof(PosNormal)), posScratch.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, g.attribs);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(attribScratch.size() * sizeof(Attribs)), attribScratch.data(), GL_STATIC_DRAW);
        // No vertex array may be bound while the index buffers are filled, or its own element
        // binding would change; BindLayout attaches g.ibo afterwards.
        glBindVertexArray(0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(mesh.indices.size());
        if (g.skinned) {
            // The coarse list indexes the same vertices as the full one, so the shadow map can
            // draw from the same vertex array with just the element buffer swapped.
            const std::vector<std::uint32_t> coarse = CoarseCasterIndices(mesh, kCoarseCasterCell);
            glGenBuffers(1, &g.casterIbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.casterIbo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(coarse.size() * sizeof(std::uint32_t)), coarse.data(),
                         GL_STATIC_DRAW);
            g.casterCount = static_cast<GLsizei>(coarse.size());
        }
        BindLayout(g.vao, g.posNormal, g.attribs, g.ibo, g.skinned);
        Reach(mesh, g);
        return g;
    }

    // Works out the bounds RenderShadowMap fits its volume to. The sphere's radius is half the
    // box's diagonal: a box of 2 x 2 x 1 has a diagonal of 3 and a radius of 1.5. Skinned meshes
    // also get a sphere per bone, because the box of the bind pose says little about a posed
    // figure.
    static void Reach(const Mesh& mesh, GpuMesh& g) {
        g.centre = mesh.bounds.center();
        g.radius = mesh.bounds.size().magnitude() * 0.5f;
        if (!g.skinned || mesh.bindposes.empty()) return;
        const std::size_t n = std::min<std::size_t>(mesh.bindposes.size(), MeshFrame::kPaletteBones);
        // A bind pose takes mesh space to bone space, so its inverse applied to the origin gives
        // the bone's place in the mesh. A pose that shifts by (0, -1, 0) puts the bone at (0, 1,
        // 0).
        for (std::size_t k = 0; k < n; ++k) g.bindBones.push_back(mesh.bindposes[k].Inverse().MultiplyPoint({0, 0, 0}));
        g.boneReach.assign(n, 0.f);
        for (std::size_t i = 0; i < mesh.positions.size() && i < mesh.boneIndices.size(); ++i) {
            const auto& w = mesh.boneWeights[i];
            // A vertex counts toward its heaviest bone alone, the first one on a tie. With that
            // bone at (0, 1, 0), a vertex at (0, 1.3, 0) raises its reach to at least 0.3.
            const std::size_t lead = static_cast<std::size_t>(std::max_element(w.begin(), w.end()) - w.begin());
            const std::size_t k = mesh.boneIndices[i][lead];
            if (k < n) g.boneReach[k] = std::max(g.boneReach[k], Vector3::Distance(mesh.positions[i], g.bindBones[k]));
        }
    }

    // The light's depth picture of every opaque caster; the volume to read it back with
    // (invalid when nothing casts, and then the blobs stand in).
    ShadowVolume RenderShadowMap(const MeshFrame& f, RenderStats& stats) {
        casters.clear();
        // The lowest blob gives the ground height for the fit. Without blobs the starting value
        // would remain, so no map is drawn then.
        float ground = 1e9f;
        for (const BlobShadow& b : f.blobs) ground = std::min(ground, b.centre.y);
        if (f.blobs.empty()) return {};
        for (std::size_t i = 0; i < f.count; ++i) {
            const MeshItem& item = f.items[i];
            if (!item.material->castShadows || item.material->transparent) continue;
            const GpuMesh& g = Upload(*item.mesh);
            if (item.palette >= 0 && g.skinned) {
                // Blend shapes move the skin a little past the base shape's reach.
                const Matrix4* palette = f.palettes.data() + static_cast<std::size_t>(item.palette) * MeshFrame::kPaletteBones;
                // Palette matrices take bind-pose points to their posed place, so the bone's bind
                // position gives the sphere's centre. A reach of 0.3 becomes 0.3 * 1.15 + 0.02 =
                // 0.365. Bones that lead no vertex are left out.
                for (std::size_t k = 0; k < g.bindBones.size(); ++k)
                    if (g.boneReach[k] > 0) casters.push_back({palette[k].MultiplyPoint(g.bindBones[k]), g.boneReach[k] * 1.15f + 0.02f});
            } else {
                // Estimates the model's scale. For an even scale s, turning (1, 1, 1) keeps its
                // length at s times the root of 3, so the largest component lies between s and
                // 1.73 s and the sphere is never too small.
                const Vector3 s = item.model.MultiplyVector({1, 1, 1});
                const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
                casters.push_back({item.model.MultiplyPoint(g.centre), g.radius * scale});
            }
        }
        ShadowVolume volume = FitShadowVolume(casters, f.lightDirection, ground, ShadowMap::kSize);
        volume.soft = f.softShadows;
        if (!volume.valid) return volume;

        shadow->Begin();
        const glm::mat4 light = ToGlm(volume.lightViewProjection);
        // Uniforms stay with their program, so both depth programs get the light's matrix up front
        // and the loop can switch between them freely.
        for (const MeshProgram& p : depth) {
            glUseProgram(p.id);
            glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(light));
        }
        int current = -1, boundSlot = -1;
        // This list comes from the batcher's Group, so Prepare must group the frame before it asks
        // for the shadow map.
        for (const BatchedDraw& d : batcher.casters()) {
            const MeshItem& item = *d.item;
            GpuMesh& g = Upload(*item.mesh);
            const bool skin = d.batch ? d.batch->palette >= 0 : item.palette >= 0 && g.skinned;
            const int which = skin ? 1 : 0;
            if (which != current) glUseProgram(depth[which].id);
            current = which;
            if (skin && item.palette != boundSlot) {
                BindPalette(item.palette);
                boundSlot = item.palette;
            }
            // The vertex array, and the coarse triangles to draw from it this once (it keeps its own).
            GLuint vao = 0, ibo = 0, coarse = 0;
            GLsizei count = g.indexCount;
            if (d.batch) {
                Upload(*d.batch);
                // Merged vertices already have their pieces' transforms applied, so the model
                // matrix must be identity or they would be moved twice.
                if (!skin) ModelUniforms(depth[which], Matrix4::Identity());
                vao = d.batch->vao;
                ibo = d.batch->ibo;
                coarse = d.batch->casterIbo;
                count = static_cast<GLsizei>(coarse ? d.batch->coarse.size() : d.batch->indices.size());
                // Casters count pieces while drawCalls counts draws: a batch of five members adds
                // five here and one below.
                stats.shadowCasters += d.batch->members.size();
            } else {
                if (!skin) ModelUniforms(depth[which], item.model);
                vao = VaoFor(item, g);
                ibo = g.ibo;
                coarse = g.casterIbo;
                if (coarse) count = g.casterCount;
                ++stats.shadowCasters;
            }
            glBindVertexArray(vao);
            if (coarse) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, coarse);
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
            // Puts the full index list back into the vertex array; otherwise the main view, which
            // draws from the same one, would show the coarse triangles.
            if (coarse) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            ++stats.drawCalls;
            stats.shadowTriangles += static_cast<std::size_t>(count / 3);
        }
        shadow->End();
        return volume;
    }

    // Attaches one palette's slot to the shader's bone block. The offset is a whole number of
    // strides and so meets the driver's alignment, while the range covers just the matrices
    // without the padding.
    void BindPalette(int slot) {
        glBindBufferRange(GL_UNIFORM_BUFFER, kBonesBinding, bones, slot * slotStride,
                          MeshFrame::kPaletteBones * static_cast<GLsizeiptr>(sizeof(Matrix4)));
    }
    static void ModelUniforms(const MeshProgram& p, const Matrix4& m) {
        const glm::mat4 model = ToGlm(m);
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
        // where the model matrix itself would tilt them.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    }

    // The vertex array to draw an item with: the mesh's own, or its renderer's blended copy,
    // blended again only when the weights moved.
    GLuint VaoFor(const MeshItem& item, GpuMesh& g) {
        if (item.weights.empty() || item.mesh->blendShapes.empty()) return g.vao;
        auto [it, fresh] = blended.try_emplace(item.instance);
        GpuBlended& b = it->second;
        b.lastUsed = frame;
        if (fresh || b.meshId != item.mesh->id()) {
            if (!b.vao) {
                glGenVertexArrays(1, &b.vao);
                glGenBuffers(1, &b.posNormal);
            }
            b.meshId = item.mesh->id();
            // A copy made for another mesh must not pass the comparison below, even when the
            // weights happen to be equal.
            b.weights.clear();
            // Attaches the current mesh's attribs and ibo to the blended vertex array. It has to
            // be done again whenever the renderer's mesh changes.
            BindLayout(b.vao, b.posNormal, g.attribs, g.ibo, g.skinned);
        }
        if (b.weights != item.weights) {
            item.mesh->Blend(item.weights, blendP, blendN, &blendO);
            FillPosNormal(blendP, blendN, blendO, posScratch);
            glBindBuffer(GL_ARRAY_BUFFER, b.posNormal);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(posScratch.size() * sizeof(PosNormal)), posScratch.data(),
                         GL_DYNAMIC_DRAW);
            b.weights = item.weights;
            ++reblends;
        }
        return b.vao;
    }

    // Every palette of the frame in one upload; each skeleton binds its slot.
    void UploadPalettes(const MeshFrame& f) {
        const std::size_t slots = f.palettes.size() / MeshFrame::kPaletteBones;
        if (slots == 0) return;
        // Palettes are packed tightly in the frame but a stride apart in the buffer, so they are
        // copied slot by slot into zeroed bytes, which leaves the padding at zero.
        palettes.assign(slots * static_cast<std::size_t>(slotStride), 0);
        for (std::size_t s = 0; s < slots; ++s)
            std::memcpy(palettes.data() + s * static_cast<std::size_t>(slotStride),
                        f.palettes.data() + s * MeshFrame::kPaletteBones, MeshFrame::kPaletteBones * sizeof(Matrix4));
        glBindBuffer(GL_UNIFORM_BUFFER, bones);
        // Replaces the buffer's whole contents, so after uploading one frame's palettes another
        // frame's slots can no longer be bound; Draw uploads again for a frame that is not the
        // prepared one.
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(palettes.size()), palettes.data(), GL_STREAM_DRAW);
    }

    // Drops what no frame has drawn for a while (meshes of a scene that is gone).
    template <class Map>
    void EvictStale(Map& map) {
        // lastUsed is always copied from `frame`, which only grows, so the unsigned difference
        // cannot wrap. GL names are released before the entry that holds them is erased.
        for (auto it = map.begin(); it != map.end();) {
            if (frame - it->second.lastUsed <= kEvictAfterFrames) {
                ++it;
                continue;
            }
            Drop(it->second);
            it = map.erase(it);
        }
    }
    void Evict() {
        // VaoFor is called only after Upload has stamped the same mesh, so a mesh is never older
        // than a blended copy made from it. A sweep that drops the mesh therefore drops the copy
        // too, and no copy keeps pointing at deleted buffers.
        EvictStale(meshes);
        EvictStale(blended);
        batcher.Evict(prepares, kEvictAfterFrames, [](MeshBatch& b) { Drop(b); });
    }

    // Makes the program current and sets what stays the same over one Draw; Draw's `use` calls it
    // once for each program it needs.
    void FrameUniforms(const MeshProgram& p, const MeshFrame& f, const glm::mat4& viewProjection) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        const Vector3 l = f.lightDirection.normalized();
        glUniform3f(p.lightDirection, l.x, l.y, l.z);
        SetVec3(p.lightColor, f.lightColor, f.lightIntensity);
        SetVec3(p.ambientSky, f.ambientSky);
        SetVec3(p.ambientGround, f.ambientGround);
        glUniform3f(p.eye, f.eye.x, f.eye.y, f.eye.z);
        if (p.outlinePixel >= 0) {
            // An outline at least 1.3 pixels wide wherever the figure stands.
            GLint viewport[4] = {0, 0, 0, 0};
            glGetIntegerv(GL_VIEWPORT, viewport);
            // With a perspective projection, one pixel spans 2 / (m[5] * height) units for each
            // unit of distance. For m[5] = 2 and a height of 650, focal is 1300 and the result is
            // 2.6 / 1300 = 0.002, so 1.3 pixels cover 0.01 units at distance 5.
            const float focal = f.projection.m[5] * static_cast<float>(std::max(viewport[3], 1));
            glUniform1f(p.outlinePixel, focal > 0 ? 1.3f * 2.f / focal : 0.f);
        }
    }

    // Writes to the program in use, so `p` must already be current. An opaque material is drawn
    // with alpha 1 whatever its colour says, and softness, rim power and emission are held to
    // their ranges here.
    void MaterialUniforms(const MeshProgram& p, const Material& m) {
        glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.transparent ? m.color.a : 1.f);
        SetVec3(p.shadeColor, m.shadeColor);
        glUniform4f(p.ramp, m.rampThreshold, std::max(0.f, m.rampSoftness), m.rimStrength, std::max(0.01f, m.rimPower));
        SetVec3(p.rimColor, m.rimColor);
        glUniform2f(p.specularEmission, m.specular, std::clamp(m.emission, 0.f, 1.f));
        glUniform4f(p.outlineColor, m.outlineColor.r, m.outlineColor.g, m.outlineColor.b, 1.f);
    }
};

MeshPass::MeshPass(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which only this source
// has.
MeshPass::~MeshPass() = default;

// Builds the programs and fixed buffers, or returns null at the first failure, whereupon `impl`
// frees what was already made. A missing shadow map is no failure.
std::unique_ptr<MeshPass> MeshPass::Create(bool es, const GlLimits& limits, std::string* error) {
    auto impl = std::make_unique<Impl>();
    Impl& m = *impl;
    // Bit 0 of the index picks skinning and bit 1 the outline, the same numbering `use` applies in
    // Draw. Of the four, only the rigid surface program is built with VERTEX_LIT.
    for (int i = 0; i < 4; ++i)
        if (!m.programs[i].Build(es, i % 2 == 1, i >= 2 ? "#define OUTLINE 1\n" : i == 0 ? "#define VERTEX_LIT 1\n" : "", error))
            return nullptr;
    for (int i = 0; i < 2; ++i)
        if (!m.depth[i].Build(es, i == 1, "#define OUTLINE 1\n#define DEPTH_ONLY 1\n", error)) return nullptr;
    const GLsizeiptr paletteBytes = MeshFrame::kPaletteBones * static_cast<GLsizeiptr>(sizeof(Matrix4));
    // A limit of zero or less counts as unknown and passes.
    if (limits.maxUniformBlockSize > 0 && limits.maxUniformBlockSize < paletteBytes) {
        if (error) *error = "uniform blocks of " + std::to_string(limits.maxUniformBlockSize) + " bytes cannot hold 64 bones";
        return nullptr;
    }
    GLint align = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &align);
    align = std::max(align, 1);
    // Rounds up to a multiple of the alignment. At 256, a palette of 4096 bytes stays 4096 (4351 /
    // 256 = 16), while 4100 bytes would take 4352 (4355 / 256 = 17).
    m.slotStride = (paletteBytes + align - 1) / align * align;
    glGenBuffers(1, &m.bones);

    m.blobProgram = LinkProgram(shaders::kBlobVertex, shaders::kBlobFragment, es, "", error);
    if (!m.blobProgram) return nullptr;
    m.blobShape = glGetUniformLocation(m.blobProgram, "uBlob");
    m.blobViewProjection = glGetUniformLocation(m.blobProgram, "uViewProjection");
    m.blobStrength = glGetUniformLocation(m.blobProgram, "uStrength");
    const float quad[] = {-1, -1, -1, 1, 1, 1, -1, -1, 1, 1, 1, -1};  // clockwise from above
    glGenVertexArrays(1, &m.blobVao);
    glGenBuffers(1, &m.blobVbo);
    glBindVertexArray(m.blobVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.blobVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    // Without a shadow map (a context that cannot make one) the blobs stand in.
    std::string shadowError;
    m.shadow = ShadowMap::Create(es, &shadowError);
    return std::unique_ptr<MeshPass>(new MeshPass(std::move(impl)));
}

std::size_t MeshPass::meshesCached() const { return impl_->meshes.size(); }
std::size_t MeshPass::blendedCached() const { return impl_->blended.size(); }
std::uint64_t MeshPass::reblends() const { return impl_->reblends; }

// Runs before Draw with the same frame object, which must stay alive and unchanged until then
// because the batcher's lists and `prepared` point into it. The order inside matters: the shadow
// map needs the palettes on the GPU and the grouped casters.
void MeshPass::Prepare(const MeshFrame& f, RenderStats& stats) {
    Impl& m = *impl_;
    // Cleared before the early return, so an empty frame cannot leave an older frame marked as
    // prepared.
    m.prepared = nullptr;
    m.volume = {};
    if (!f.visible || f.count == 0) return;
    m.UploadPalettes(f);
    m.batcher.Group(f, ++m.prepares);
    if (f.shadowMap && m.shadow) m.volume = m.RenderShadowMap(f, stats);
    m.prepared = &f;
}

// Draws one view into the current framebuffer and viewport. With nothing to draw it returns before
// touching any GL drawing state, depth buffer included.
void MeshPass::Draw(const MeshFrame& f, RenderStats& stats) {
    Impl& m = *impl_;
    ++m.frame;
    if (m.frame % kEvictAfterFrames == 0) m.Evict();
    const bool prepared = m.prepared == &f;
    // One preparation serves one Draw. If another frame is drawn in between, the prepared one
    // later uploads its palettes again and falls back to blobs.
    m.prepared = nullptr;
    if (!f.visible || f.count == 0) return;

    const glm::mat4 viewProjection = ToGlm(f.projection) * ToGlm(f.view);
    if (!prepared) m.UploadPalettes(f);
    const ShadowVolume shadowVolume = prepared ? m.volume : ShadowVolume{};

    // Clears depth alone, so the colours already in the target stay behind the meshes.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // front faces wind clockwise as seen from the front
    glCullFace(GL_BACK);

    // These three track what GL has bound during this Draw, to skip repeated work. Code that
    // switches programs without `use` must set `current` to null.
    const MeshProgram* current = nullptr;
    bool ready[4] = {};
    int boundSlot = -1;
    auto use = [&](const BatchedDraw& d, bool outline) -> const MeshProgram& {
        const MeshItem& item = *d.item;
        const bool merged = d.batch != nullptr;
        const bool skin = merged ? d.batch->palette >= 0 : item.palette >= 0 && item.mesh->skinned();
        const int which = (skin ? 1 : 0) + (outline ? 2 : 0);
        const MeshProgram& p = m.programs[which];
        if (!ready[which]) {
            m.FrameUniforms(p, f, viewProjection);
            ready[which] = true;
        } else if (current != &p) {
            glUseProgram(p.id);
        }
        current = &p;
        // The buffer range stays bound across program changes, so the slot is tracked apart from
        // the program.
        if (skin && item.palette != boundSlot) {
            m.BindPalette(item.palette);
            boundSlot = item.palette;
        }
        if (!skin) Impl::ModelUniforms(p, merged ? Matrix4::Identity() : item.model);
        return p;
    };
    // The vertex array and index count of a list entry: its batch's, or its mesh's.
    auto bindEntry = [&](const BatchedDraw& d) -> GLsizei {
        if (d.batch) {
            m.Upload(*d.batch);
            glBindVertexArray(d.batch->vao);
            return static_cast<GLsizei>(d.batch->indices.size());
        }
        GpuMesh& g = m.Upload(*d.item->mesh);
        glBindVertexArray(m.VaoFor(*d.item, g));
        return g.indexCount;
    };
    // `use` has to come first, since the uniform calls after it write to the current program.
    auto draw = [&](const BatchedDraw& d, bool outline) {
        const MeshItem& item = *d.item;
        const MeshProgram& p = use(d, outline);
        const GLsizei count = bindEntry(d);
        m.MaterialUniforms(p, *item.material);
        if (outline) glUniform1f(p.outlineWidth, item.material->outlineWidth);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += static_cast<std::size_t>(count / 3);
    };
    // The batcher's list describes the prepared frame alone, so another view must build its own.
    const std::vector<BatchedDraw>& surfaces = prepared ? m.batcher.surfaces() : m.Single(f);

    // Opaque surfaces, then their outlines as inverted hulls (front faces culled).
    bool anyOutline = false, anyTransparent = false;
    for (std::size_t i = 0; i < f.count; ++i) anyTransparent = anyTransparent || f.items[i].material->transparent;
    for (const BatchedDraw& d : surfaces) {
        anyOutline = anyOutline || d.item->material->outline;
        draw(d, false);
    }
    if (anyOutline) {
        glCullFace(GL_FRONT);
        for (const BatchedDraw& d : surfaces)
            if (d.item->material->outline) draw(d, true);
        glCullFace(GL_BACK);
    }

    // Blob shadows on the ground: blended, tested against the room, never hiding anything.
    glEnable(GL_BLEND);
    // Source colours are expected to be already multiplied by their alpha: black at alpha 0.5 over
    // a grey of 0.8 leaves 0.4.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Stays off through the see-through surfaces too, which therefore don't hide one another and
    // rely on being sorted.
    glDepthMask(GL_FALSE);
    // Soft discs under the figures: the whole shadow where there is no map, a faint contact
    // shadow under the feet beside the map's.
    auto blobs = [&](float strength, float radiusScale) {
        if (f.blobs.empty() || strength <= 0) return;
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the disc toward the viewer in depth, on top of the small lift in height below, so
        // that it doesn't flicker against the floor it lies on.
        glPolygonOffset(-2.f, -2.f);
        glUseProgram(m.blobProgram);
        // The blob program is now in use; without this, `use` could take the last mesh program for
        // current and skip switching back.
        current = nullptr;
        glUniformMatrix4fv(m.blobViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1f(m.blobStrength, std::clamp(strength, 0.f, 1.f));
        glBindVertexArray(m.blobVao);
        for (const BlobShadow& b : f.blobs) {
            glUniform4f(m.blobShape, b.centre.x, b.centre.y + 0.002f, b.centre.z, b.radius * radiusScale);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            ++stats.drawCalls;
            stats.triangles += 2;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
    };
    if (shadowVolume.valid && f.shadowStrength > 0) {
        // The shadow map read back on the ground under the figures and on the surfaces that take it.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -2.f);
        // Surfaces are drawn again at the depth they already left in the buffer, and GL_LESS would
        // reject equal values.
        glDepthFunc(GL_LEQUAL);
        m.shadow->DrawReceiver(shadowVolume, glm::value_ptr(viewProjection), f.shadowStrength);
        ++stats.drawCalls;
        stats.triangles += 2;
        bool receivers = false;
        for (const BatchedDraw& d : surfaces) {
            const MeshItem& item = *d.item;
            // Skinned pieces are passed over, so figures don't receive the map's shadows.
            if (!item.material->receiveShadows || item.palette >= 0) continue;
            // Called once, at the first receiver, after which only the model matrix and geometry
            // change. No other program may be made current inside this loop.
            if (!receivers) m.shadow->UseSurfaces(shadowVolume, glm::value_ptr(viewProjection), f.shadowStrength);
            receivers = true;
            const glm::mat4 model = d.batch ? glm::mat4(1.f) : ToGlm(item.model);
            m.shadow->SurfaceModel(glm::value_ptr(model));
            GLsizei count = 0;
            if (d.batch) {
                // The surface pass already uploaded this batch, so binding it is enough.
                glBindVertexArray(d.batch->vao);
                count = static_cast<GLsizei>(d.batch->indices.size());
            } else {
                GpuMesh& g = m.Upload(*item.mesh);
                glBindVertexArray(g.vao);
                count = g.indexCount;
            }
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            stats.triangles += static_cast<std::size_t>(count / 3);
        }
        current = nullptr;
        glDepthFunc(GL_LESS);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
        // At strength 0.5 and a blob radius of 0.4, the contact shadow gets strength 0.4 and
        // radius 0.22.
        blobs(f.shadowStrength * kContactShadow, kContactRadius);
    } else {
        blobs(f.shadowStrength, 1.f);
    }

    // See-through surfaces last, far to near.
    if (anyTransparent) {
        m.order.clear();
        for (std::size_t i = 0; i < f.count; ++i)
            if (f.items[i].material->transparent) m.order.push_back(&f.items[i]);
        // The stable sort keeps pieces at equal distance in frame order, so they don't swap places
        // from one frame to the next.
        std::stable_sort(m.order.begin(), m.order.end(),
                         [](const MeshItem* a, const MeshItem* b) { return a->distance > b->distance; });
        for (const MeshItem* item : m.order) draw({item, nullptr}, false);
    }

    glBindVertexArray(0);
    // glClear obeys the depth mask, and the next Draw clears before it sets the mask, so writes
    // must be back on by the time this one ends. Blending is left enabled.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace eng::gl
