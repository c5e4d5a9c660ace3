/*
 * Gathers a mesh piece by piece and turns it into an engine mesh. Each vertex has one entry in
 * each of five parallel arrays (position, colour, bone weights, shape deltas, first copy), and
 * triangles are index triples into them. The solids place their vertices through AddVertex and let
 * AddTriangle settle the winding, while Emerge and AddTubeMorph alter vertices already there, so
 * they depend on the order in which pieces were added. BuildRigid takes the surface alone; Build
 * adds skinning, blend shapes and, on request, occlusion. Both are const and work on copies, so
 * the builder keeps its contents.
 */
#include "art/character/MeshBuilder.h"

#include "art/character/SurfaceOcclusion.h"

#include <algorithm>
#include <numeric>

namespace ironpulse::art {

using eng::Color;
using eng::Vector3;

namespace {

// The cross products are summed unnormalised, so a triangle counts by its area. Each corner adds
// to the first copy of its vertex, which joins the triangles on both sides of a colour edge into
// one normal.
std::vector<Vector3> Normals(const std::vector<Vector3>& p, const std::vector<uint32_t>& idx, const std::vector<int>& same) {
    std::vector<Vector3> n(p.size());
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vector3 f = Vector3::Cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        for (int k = 0; k < 3; ++k) n[static_cast<std::size_t>(same[idx[t + static_cast<std::size_t>(k)]])] += f;
    }
    // Working in place relies on a first copy having a lower index than its copies: it points to
    // itself and is normalised first, and the later ones then read the finished normal.
    for (std::size_t v = 0; v < n.size(); ++v) n[v] = n[static_cast<std::size_t>(same[v])].normalized();
    return n;
}

}  // namespace

// All five arrays must grow together, since one index serves them all. A new vertex is its own
// first copy until AddColorCopy says otherwise.
int MeshBuilder::AddVertex(Vector3 p, Color c, const Weights& w, const ShapeDeltas& d) {
    pos_.push_back(p);
    col_.push_back(c);
    w_.push_back(w);
    d_.push_back(d);
    same_.push_back(static_cast<int>(pos_.size()) - 1);
    return static_cast<int>(pos_.size()) - 1;
}

int MeshBuilder::AddColorCopy(int of, Color c) {
    const auto o = static_cast<std::size_t>(of);
    const int v = AddVertex(pos_[o], c, w_[o], d_[o]);
    // Takes the original's entry, not its index, so a copy of a copy still leads to the first:
    // vertex 9 copied from 5, then 12 copied from 9, both hold 5.
    same_.back() = same_[o];
    return v;
}

void MeshBuilder::AddTriangle(int a, int b, int c, Vector3 inside) {
    const Vector3 pa = pos_[static_cast<std::size_t>(a)], pb = pos_[static_cast<std::size_t>(b)],
                  pc = pos_[static_cast<std::size_t>(c)];
    // The winding is right when the normal points the same way as the line from inside to the
    // triangle's middle. For (0,0,0), (1,0,0), (0,1,0) the normal is (0,0,1): with inside at
    // (0,0,-1) the dot product is 1 and the order stays, with inside at (0,0,1) it is -1 and b and
    // c swap.
    const Vector3 n = Vector3::Cross(pb - pa, pc - pa);
    const Vector3 out = (pa + pb + pc) / 3.f - inside;
    if (Vector3::Dot(n, out) < 0) std::swap(b, c);
    AddTriangleAsIs(a, b, c);
}

void MeshBuilder::AddTriangleAsIs(int a, int b, int c) {
    idx_.push_back(static_cast<uint32_t>(a));
    idx_.push_back(static_cast<uint32_t>(b));
    idx_.push_back(static_cast<uint32_t>(c));
}

// Two poles with rings - 1 rings between them, so the defaults give 2 + 7 * 12 = 86 vertices. The
// fans at the poles read the first and last ring, so rings must be at least 2.
void MeshBuilder::AddEllipsoid(Vector3 center, Vector3 radii, Color c, Bone bone, const ShapeDeltas& follow,
                               int segments, int rings) {
    const Weights w = Weights::Of(bone);
    const int top = AddVertex(center + Vector3{0, radii.y, 0}, c, w, follow);
    std::vector<int> grid;
    for (int r = 1; r < rings; ++r) {
        const float phi = eng::Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float th = 2 * eng::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            grid.push_back(AddVertex(center + Vector3{radii.x * std::sin(phi) * std::cos(th), radii.y * std::cos(phi),
                                                      radii.z * std::sin(phi) * std::sin(th)},
                                     c, w, follow));
        }
    }
    const int bottom = AddVertex(center - Vector3{0, radii.y, 0}, c, w, follow);
    // The modulo closes the seam: with 12 segments, column 12 is column 0 again.
    auto at = [&](int r, int s) { return grid[static_cast<std::size_t>(r * segments + (s % segments))]; };
    for (int s = 0; s < segments; ++s) {
        AddTriangle(top, at(0, s), at(0, s + 1), center);
        AddTriangle(bottom, at(rings - 2, s + 1), at(rings - 2, s), center);
        for (int r = 0; r + 1 < rings - 1; ++r) {
            AddTriangle(at(r, s), at(r + 1, s), at(r + 1, s + 1), center);
            AddTriangle(at(r, s), at(r + 1, s + 1), at(r, s + 1), center);
        }
    }
}

void MeshBuilder::AddTube(const std::vector<Vector3>& pts, float radius, Color c, Bone bone, const ShapeDeltas& follow,
                          int sides) {
    AddTaperedTube(pts, radius, radius, c, bone, follow, sides);
}

// Affects everything from first to the current end, so it belongs right after the part is added
// and before anything else is.
void MeshBuilder::Emerge(int first, Shape shape, Vector3 hidden) {
    for (std::size_t v = static_cast<std::size_t>(first); v < pos_.size(); ++v) {
        const Vector3 full = pos_[v];
        // Two hundredths of the size remain, because a part shrunk to a single point would have
        // triangles without area and so no normals. A vertex 0.1 from hidden rests at 0.002 and
        // gets a delta of 0.098, which brings it back at full weight.
        pos_[v] = hidden + (full - hidden) * 0.02f;
        d_[v][static_cast<std::size_t>(shape)] += full - pos_[v];
    }
}

void MeshBuilder::AddTaperedTube(const std::vector<Vector3>& pts, float radius0, float tip, Color c, Bone bone,
                                 const ShapeDeltas& follow, int sides) {
    if (pts.size() < 2) return;
    // The radius runs evenly by point number, not by length along the tube: from 0.01 to 0.002
    // over five points, the third has 0.006 however the points are spaced.
    auto radiusAt = [&](std::size_t i) {
        return radius0 + (tip - radius0) * static_cast<float>(i) / static_cast<float>(pts.size() - 1);
    };
    const Weights w = Weights::Of(bone);
    std::vector<std::vector<int>> ringIdx;
    Vector3 u;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // An inner ring faces along the line between its two neighbours, which tilts it halfway
        // into the bend; the end rings have one neighbour and use the point itself for the other.
        const Vector3 a = pts[i == 0 ? 0 : i - 1], b = pts[std::min(i + 1, pts.size() - 1)];
        const Vector3 axis = (b - a).normalized();
        // The first ring's frame from a fixed reference, every later one carried along the
        // bend: a curling tube (a finger) never twists where the reference would flip.
        if (i == 0) {
            // A nearly vertical axis would give almost no cross product with y, so x stands in for
            // it.
            const Vector3 ref = std::fabs(axis.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
            u = Vector3::Cross(axis, ref).normalized();
        } else {
            u = (u - axis * Vector3::Dot(u, axis)).normalized();
        }
        const Vector3 v = Vector3::Cross(u, axis).normalized();
        std::vector<int> ring;
        for (int s = 0; s < sides; ++s) {
            const float th = 2 * eng::Mathf::PI * static_cast<float>(s) / static_cast<float>(sides);
            ring.push_back(AddVertex(pts[i] + (u * std::cos(th) + v * std::sin(th)) * radiusAt(i), c, w, follow));
        }
        ringIdx.push_back(std::move(ring));
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vector3 mid = (pts[i] + pts[i + 1]) * 0.5f;
        for (int s = 0; s < sides; ++s) {
            const int a = ringIdx[i][static_cast<std::size_t>(s)], b = ringIdx[i][static_cast<std::size_t>((s + 1) % sides)];
            const int cc = ringIdx[i + 1][static_cast<std::size_t>((s + 1) % sides)],
                      d = ringIdx[i + 1][static_cast<std::size_t>(s)];
            AddTriangle(a, b, cc, mid);
            AddTriangle(a, cc, d, mid);
        }
    }
    // Rounded ends: a point half a radius past each end.
    for (int end = 0; end < 2; ++end) {
        const std::size_t i = end ? pts.size() - 1 : 0, j = end ? pts.size() - 2 : 1;
        const Vector3 dir = (pts[i] - pts[j]).normalized();
        const float radius = radiusAt(i);
        // The cap lies 0.6 of the ring's radius beyond the end. The inside point for its fan is a
        // radius back into the tube, and the minimum keeps it behind the ring even where the tip
        // has no radius.
        const int cap = AddVertex(pts[i] + dir * (radius * 0.6f), c, w, follow);
        for (int s = 0; s < sides; ++s)
            AddTriangle(cap, ringIdx[i][static_cast<std::size_t>(s)], ringIdx[i][static_cast<std::size_t>((s + 1) % sides)],
                        pts[i] - dir * std::max(radius, 1e-4f));
    }
}

// Builds the moved tube in a scratch builder and pairs the vertices by number. That works because
// the same point count and sides give the same vertex order, so both paths need equally many
// points. The difference is added to whatever follow already holds for this shape.
void MeshBuilder::AddTubeMorph(const std::vector<Vector3>& pts, const std::vector<Vector3>& moved, Shape shape,
                               float radius, Color c, Bone bone, const ShapeDeltas& follow, int sides) {
    const std::size_t first = pos_.size();
    AddTube(pts, radius, c, bone, follow, sides);
    MeshBuilder there;
    there.AddTube(moved, radius, c, bone, {}, sides);
    for (std::size_t v = 0; v < there.pos_.size() && first + v < pos_.size(); ++v)
        d_[first + v][static_cast<std::size_t>(shape)] += there.pos_[v] - pos_[first + v];
}

void MeshBuilder::AddBox(Vector3 center, Vector3 half, Color c, Bone bone, const ShapeDeltas& follow) {
    const Weights w = Weights::Of(bone);
    // Each face gets its own four corners so the shading stays flat.
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // The corners go round the face as (-,-), (+,-), (+,+), (-,+), so q[0] to q[2] is a
            // diagonal and the two triangles fill the face without overlapping.
            int q[4];
            for (int k = 0; k < 4; ++k) {
                float f[3];
                f[axis] = static_cast<float>(sign);
                f[(axis + 1) % 3] = (k == 1 || k == 2) ? 1.f : -1.f;
                f[(axis + 2) % 3] = (k >= 2) ? 1.f : -1.f;
                q[k] = AddVertex(center + Vector3{f[0] * half.x, f[1] * half.y, f[2] * half.z}, c, w, follow);
            }
            AddTriangle(q[0], q[1], q[2], center);
            AddTriangle(q[0], q[2], q[3], center);
        }
}

void MeshBuilder::AddCylinder(Vector3 a, Vector3 b, float radius, Color c, int sides) {
    // BuildRigid drops these weights; in a skinned mesh the cylinder would move with the hips.
    const Weights w = Weights::Of(Bone::Hips);
    const Vector3 axis = (b - a).normalized();
    const Vector3 ref = std::fabs(axis.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
    const Vector3 u = Vector3::Cross(axis, ref).normalized(), v = Vector3::Cross(u, axis).normalized();
    const Vector3 mid = (a + b) * 0.5f;
    auto ring = [&](Vector3 at) {
        std::vector<int> r;
        for (int s = 0; s < sides; ++s) {
            const float th = 2 * eng::Mathf::PI * static_cast<float>(s) / static_cast<float>(sides);
            r.push_back(AddVertex(at + (u * std::cos(th) + v * std::sin(th)) * radius, c, w));
        }
        return r;
    };
    // Side and ends have their own vertices so the rims stay crisp.
    const std::vector<int> sa = ring(a), sb = ring(b), ca = ring(a), cb = ring(b);
    for (int s = 0; s < sides; ++s) {
        const std::size_t i = static_cast<std::size_t>(s), j = static_cast<std::size_t>((s + 1) % sides);
        AddTriangle(sa[i], sa[j], sb[j], mid);
        AddTriangle(sa[i], sb[j], sb[i], mid);
        // A fan from corner 0 has its first whole triangle at s = 2, so 16 sides make 14 triangles
        // per end. The opposite end serves as the inside point, which turns each cap outwards.
        if (s >= 2) {
            AddTriangle(ca[0], ca[i - 1], ca[i], b);
            AddTriangle(cb[0], cb[i - 1], cb[i], a);
        }
    }
}

eng::Mesh MeshBuilder::Surface(const std::string& name) const {
    eng::Mesh m;
    m.name = name;
    m.positions = pos_;
    m.colors = col_;
    m.indices = idx_;
    m.normals = Normals(pos_, idx_, same_);
    return m;
}

eng::MeshPtr MeshBuilder::BuildRigid(const std::string& name) const { return eng::Mesh::Finish(Surface(name)); }

eng::MeshPtr MeshBuilder::Build(const std::string& name, const CharacterRig& rig, bool occlusion) const {
    eng::Mesh m = Surface(name);
    const auto& bones = Bones();
    for (int b = 0; b < kBoneCount; ++b) {
        m.boneNames.emplace_back(bones[static_cast<std::size_t>(b)].name);
        // Pushed in bone order together with the names, so the bone indices below fit both lists.
        // The inverse takes a point into the space of its bone's head: with the head at height 1,
        // a vertex at 1.1 lies at 0.1.
        m.bindposes.push_back(eng::Matrix4::TRS(rig.head[static_cast<std::size_t>(b)], {}, {1, 1, 1}).Inverse());
    }
    m.boneIndices.resize(pos_.size());
    m.boneWeights.resize(pos_.size());
    for (std::size_t v = 0; v < pos_.size(); ++v) {
        // Only the four heaviest bones are kept. Weights of 0.7 on bone 5 and 0.3 on bone 2 become
        // indices 5, 2, 0, 0 with weights 0.7, 0.3, 0, 0. An index is stored in one byte, so
        // kBoneCount must not exceed 256.
        std::array<int, kBoneCount> order;
        std::iota(order.begin(), order.end(), 0);
        const auto& wv = w_[v].v;
        std::partial_sort(order.begin(), order.begin() + 4, order.end(),
                          [&](int a, int b) { return wv[static_cast<std::size_t>(a)] > wv[static_cast<std::size_t>(b)]; });
        for (int k = 0; k < 4; ++k) {
            const float wk = wv[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
            m.boneIndices[v][static_cast<std::size_t>(k)] = wk > 0 ? static_cast<uint8_t>(order[static_cast<std::size_t>(k)]) : 0;
            m.boneWeights[v][static_cast<std::size_t>(k)] = std::max(wk, 0.f);
        }
    }
    // The body table's three shapes on every mesh; the hands' and the face's only where they
    // move something.
    std::vector<std::string> order(rig.shapeOrder.begin(), rig.shapeOrder.end());
    // One vertex with a delta other than zero is enough. These come after the rig's shapes, so a
    // shape's position can differ between meshes while its name stays the same.
    for (Shape extra : {Shape::Grip, Shape::Effort, Shape::Blink})
        if (std::any_of(d_.begin(), d_.end(), [&](const ShapeDeltas& d) { return d[static_cast<std::size_t>(extra)] != Vector3{}; }))
            order.emplace_back(kShapeNames[static_cast<int>(extra)]);
    for (const std::string& shapeName : order) {
        // Deltas are stored by Shape, but the mesh lists shapes in the rig's order, so the name
        // links the two: if "muscular" comes first, blend shape 0 reads slot 2.
        int meaning = 0;
        for (int s = 0; s < kShapeCount; ++s)
            if (shapeName == kShapeNames[s]) meaning = s;
        eng::BlendShape shape;
        shape.name = shapeName;
        shape.deltaPositions.resize(pos_.size());
        std::vector<Vector3> full(pos_.size());
        for (std::size_t v = 0; v < pos_.size(); ++v) {
            shape.deltaPositions[v] = d_[v][static_cast<std::size_t>(meaning)];
            full[v] = pos_[v] + shape.deltaPositions[v];
        }
        // Normals are worked out afresh on the fully shaped surface, and their difference from the
        // base is stored. At full weight the sum is that surface's normal; in between it is a
        // blend and need not have unit length.
        const std::vector<Vector3> n = Normals(full, idx_, same_);
        shape.deltaNormals.resize(pos_.size());
        for (std::size_t v = 0; v < pos_.size(); ++v) shape.deltaNormals[v] = n[v] - m.normals[v];
        m.blendShapes.push_back(std::move(shape));
    }
    if (occlusion) {
        // The muscles' grooves and the hollows round them deepen with the muscular shape: its
        // own occlusion, blended in by the same weight as its positions.
        m.occlusion = SurfaceOcclusion(m.positions, m.normals, m.indices);
        // Runs after the shapes are built, as it needs their position and normal deltas. The other
        // shapes get no occlusion deltas.
        for (eng::BlendShape& shape : m.blendShapes) {
            if (shape.name != kShapeNames[static_cast<int>(Shape::Muscular)]) continue;
            std::vector<Vector3> p(m.positions.size()), n(m.positions.size());
            for (std::size_t v = 0; v < p.size(); ++v) {
                p[v] = m.positions[v] + shape.deltaPositions[v];
                n[v] = (m.normals[v] + shape.deltaNormals[v]).normalized();
            }
            const std::vector<float> open = SurfaceOcclusion(p, n, m.indices);
            shape.deltaOcclusion.resize(open.size());
            // Signed, and relative to the base: a groove that goes from 0.8 open to 0.65 stores
            // -0.15.
            for (std::size_t v = 0; v < open.size(); ++v) shape.deltaOcclusion[v] = open[v] - m.occlusion[v];
        }
    }
    return eng::Mesh::Finish(std::move(m));
}

}  // namespace ironpulse::art
