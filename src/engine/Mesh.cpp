/*
 * Turns filled-in vertex arrays into a shared read-only mesh and evaluates blend shapes on it.
 * Finish drives the build: it makes normals when their count is off, normalises the bone weights,
 * validates, measures the box and stamps the id. Validation comes after the two repairs because it
 * judges their results. Blend reads the mesh and writes only to the caller's vectors.
 */
#include "engine/Mesh.h"

#include <atomic>

#include "engine/Log.h"

namespace eng {

// min and max must already hold a real point: a default box would keep the origin inside it.
void Bounds::Encapsulate(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

int Mesh::BlendShapeIndex(std::string_view shape) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shape) return static_cast<int>(i);
    return -1;
}

void Mesh::Blend(std::span<const float> weights, std::vector<Vector3>& outPositions, std::vector<Vector3>& outNormals,
                 std::vector<float>* outOcclusion) const {
    outPositions = positions;
    outNormals = normals;
    // A mesh that failed Validate can still arrive here, so vertices without a normal get up and
    // the loops below stop at the shorter array.
    outNormals.resize(positions.size(), Vector3{0, 1, 0});
    if (outOcclusion) *outOcclusion = occlusion;
    const std::size_t n = positions.size();
    for (std::size_t s = 0; s < blendShapes.size() && s < weights.size(); ++s) {
        // Weights are percentages: 50 adds half of each delta. Nothing is clamped, so 150 goes
        // past the shape.
        const float w = weights[s] / 100.f;
        if (w == 0) continue;
        const BlendShape& shape = blendShapes[s];
        for (std::size_t v = 0; v < n && v < shape.deltaPositions.size(); ++v) outPositions[v] += shape.deltaPositions[v] * w;
        for (std::size_t v = 0; v < n && v < shape.deltaNormals.size(); ++v) outNormals[v] += shape.deltaNormals[v] * w;
        if (outOcclusion)
            for (std::size_t v = 0; v < outOcclusion->size() && v < shape.deltaOcclusion.size(); ++v)
                (*outOcclusion)[v] += shape.deltaOcclusion[v] * w;
    }
    // Deltas can cancel a normal out; normalized then returns zero (length up to 1e-6) and up
    // stands in for it.
    for (Vector3& nrm : outNormals) {
        Vector3 u = nrm.normalized();
        nrm = u == Vector3{} ? Vector3{0, 1, 0} : u;
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3{});
    // With 7 indices the triangles start at 0 and 3, and the leftover index is ignored.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Finish calls this before Validate, so indices out of range must be skipped here.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised: longer for larger triangles, which is the area weighting.
        const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        Vector3 u = n.normalized();
        n = u == Vector3{} ? Vector3{0, 1, 0} : u;
    }
}

void Mesh::NormalizeBoneWeights() {
    for (std::size_t v = 0; v < boneWeights.size(); ++v) {
        BoneWeights& w = boneWeights[v];
        float sum = 0;
        for (float& x : w) {
            // Negative weights are dropped before summing: {2, -1, 2, 0} ends as {0.5, 0, 0.5, 0}.
            x = std::max(x, 0.f);
            sum += x;
        }
        if (sum <= 1e-8f) {
            w = {1, 0, 0, 0};
            if (v < boneIndices.size()) boneIndices[v] = {boneIndices[v][0], 0, 0, 0};
            continue;
        }
        for (int k = 0; k < kBonesPerVertex; ++k) {
            w[k] /= sum;
            // Validate checks all four slots whatever their weight, so a leftover index in an
            // unused slot could fail the mesh.
            if (w[k] == 0 && v < boneIndices.size()) boneIndices[v][k] = 0;
        }
    }
}

std::string Mesh::Validate() const {
    const std::size_t n = positions.size();
    if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
    for (uint32_t i : indices)
        if (i >= n) return "index " + std::to_string(i) + " past " + std::to_string(n) + " vertices";
    if (normals.size() != n) return "normals do not match the positions";
    if (!uvs.empty() && uvs.size() != n) return "UVs do not match the positions";
    if (!colors.empty() && colors.size() != n) return "colours do not match the positions";
    if (!occlusion.empty() && occlusion.size() != n) return "occlusion does not match the positions";
    if (boneIndices.size() != boneWeights.size()) return "bone indices and weights differ in length";
    if (!boneIndices.empty() && boneIndices.size() != n) return "bone weights do not match the positions";
    if (bindposes.size() > static_cast<std::size_t>(kMaxBones)) return "more than 64 bones";
    if (!boneNames.empty() && boneNames.size() != bindposes.size()) return "bone names do not match the bind poses";
    for (const BoneIndices& b : boneIndices)
        for (uint8_t i : b)
            if (i >= bindposes.size()) return "bone index " + std::to_string(i) + " past the palette";
    for (const BlendShape& s : blendShapes) {
        if (s.deltaPositions.size() != n) return "blend shape '" + s.name + "' does not match the positions";
        if (!s.deltaNormals.empty() && s.deltaNormals.size() != n)
            return "blend shape '" + s.name + "' normals do not match the positions";
        // Blend adds these deltas onto a copy of the mesh's own occlusion, so they need one to add
        // to.
        if (!s.deltaOcclusion.empty() && (s.deltaOcclusion.size() != n || occlusion.empty()))
            return "blend shape '" + s.name + "' occlusion does not match the mesh's";
    }
    return "";
}

std::shared_ptr<const Mesh> Mesh::Finish(Mesh&& mesh) {
    // Starts at 1 so that 0 stays the mark of an unfinished mesh; atomic, so threads finishing
    // meshes together get different ids.
    static std::atomic<uint64_t> nextId{1};
    if (mesh.normals.size() != mesh.positions.size()) mesh.RecalculateNormals();
    mesh.NormalizeBoneWeights();
    if (const std::string fault = mesh.Validate(); !fault.empty())
        Debug::LogError("Mesh '" + mesh.name + "': " + fault);
    if (!mesh.positions.empty()) {
        // Starting from the first vertex keeps the origin out of the box unless the mesh reaches
        // it.
        mesh.bounds = {mesh.positions[0], mesh.positions[0]};
        for (const Vector3& p : mesh.positions) mesh.bounds.Encapsulate(p);
    }
    mesh.id_ = nextId.fetch_add(1);
    return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace eng
