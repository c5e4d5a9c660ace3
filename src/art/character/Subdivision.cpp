/*
 * Refines a quad cage by Catmull-Clark steps and records each new vertex as a weighted row over
 * the old ones. A single step numbers the edges, writes the rows for face, edge and corner points,
 * then splits each quad into four. The multi-level version repeats this, using Stencil::After to
 * fold each step into one stencil over the original cage. No positions are needed, only
 * connectivity.
 */
#include "art/character/Subdivision.h"

#include <algorithm>
#include <map>

namespace ironpulse::art {

namespace {

using Row = std::vector<std::pair<int, float>>;

// Sums weights per input vertex without a map: a dense scratch row and the list of
// the entries touched (rows are short, inputs many).
class Accumulator {
public:
    // `inputs` must be greater than every index later passed to Add.
    explicit Accumulator(int inputs) : w_(static_cast<std::size_t>(inputs), 0.f) {}
    void Add(int v, float w) {
        float& slot = w_[static_cast<std::size_t>(v)];
        // A zero slot means the vertex is not listed yet, so repeated positive weights for one
        // vertex merge into a single entry.
        if (slot == 0) touched_.push_back(v);
        slot += w;
    }
    // Returns the row in ascending vertex order and clears only the touched slots, leaving the
    // scratch ready for the next row at a cost that depends on the row's length, not on the input
    // count.
    Row Take() {
        std::sort(touched_.begin(), touched_.end());
        Row r;
        r.reserve(touched_.size());
        for (int v : touched_) {
            r.emplace_back(v, w_[static_cast<std::size_t>(v)]);
            w_[static_cast<std::size_t>(v)] = 0;
        }
        touched_.clear();
        return r;
    }

private:
    std::vector<float> w_;
    std::vector<int> touched_;
};

}  // namespace

// Works like a sparse matrix product: a weight of 0.5 on a middle vertex that itself takes 0.25 of
// an input adds 0.125 of that input. Every middle index used here must have a row in `first`.
Stencil Stencil::After(const Stencil& first) const {
    int inputs = 0;
    for (const Row& r : first.rows)
        for (const auto& [v, w] : r) inputs = std::max(inputs, v + 1);
    Accumulator acc(inputs);
    Stencil s;
    s.rows.reserve(rows.size());
    for (const Row& r : rows) {
        for (const auto& [mid, w] : r)
            for (const auto& [v, w2] : first.rows[static_cast<std::size_t>(mid)]) acc.Add(v, w * w2);
        s.rows.push_back(acc.Take());
    }
    return s;
}

// Output vertices are ordered as the V old corners, then F face points, then E edge points, and
// the index arithmetic below depends on it. A cube with 8 vertices, 6 faces and 12 edges gives 26
// vertices and 24 quads.
Subdivided CatmullClark(const QuadCage& cage) {
    const int V = cage.vertexCount, F = static_cast<int>(cage.quads.size());
    std::map<std::pair<int, int>, int> edgeIndex;
    std::vector<std::pair<int, int>> edges;
    std::vector<std::vector<int>> edgeFaces;
    std::vector<std::vector<int>> vertexFaces(static_cast<std::size_t>(V)), vertexEdges(static_cast<std::size_t>(V));
    auto edgeOf = [&](int a, int b) {
        // Sorting the ends gives both neighbouring faces the same edge, whichever way each one
        // walks it.
        const auto key = std::minmax(a, b);
        auto [it, fresh] = edgeIndex.try_emplace(key, static_cast<int>(edges.size()));
        if (fresh) {
            edges.push_back(key);
            edgeFaces.emplace_back();
            vertexEdges[static_cast<std::size_t>(key.first)].push_back(it->second);
            vertexEdges[static_cast<std::size_t>(key.second)].push_back(it->second);
        }
        return it->second;
    };
    std::vector<std::array<int, 4>> faceEdges(static_cast<std::size_t>(F));
    for (int f = 0; f < F; ++f) {
        const auto& q = cage.quads[static_cast<std::size_t>(f)];
        for (int k = 0; k < 4; ++k) {
            // Edge k of a face runs from corner k to corner k + 1; the split at the end relies on
            // this.
            const int e = edgeOf(q[static_cast<std::size_t>(k)], q[static_cast<std::size_t>((k + 1) % 4)]);
            faceEdges[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)] = e;
            edgeFaces[static_cast<std::size_t>(e)].push_back(f);
            vertexFaces[static_cast<std::size_t>(q[static_cast<std::size_t>(k)])].push_back(f);
        }
    }
    const int E = static_cast<int>(edges.size());
    Subdivided out;
    out.cage.vertexCount = V + F + E;
    out.stencil.rows.resize(static_cast<std::size_t>(V + F + E));
    Accumulator acc(V);
    auto addFace = [&](int f, float w) {
        // A face point is the mean of its four corners, so a face's share w is spread as a quarter
        // to each.
        for (int v : cage.quads[static_cast<std::size_t>(f)]) acc.Add(v, w * 0.25f);
    };
    for (int f = 0; f < F; ++f) {
        addFace(f, 1);
        out.stencil.rows[static_cast<std::size_t>(V + f)] = acc.Take();
    }
    for (int e = 0; e < E; ++e) {
        const auto [a, b] = edges[static_cast<std::size_t>(e)];
        const auto& faces = edgeFaces[static_cast<std::size_t>(e)];
        // The two ends and two face points count a quarter each. Since the ends are also corners
        // of both faces, each ends up with 0.25 + 2 * 0.0625 = 0.375, and the other four corners
        // with 0.0625.
        if (faces.size() == 2) {
            acc.Add(a, 0.25f);
            acc.Add(b, 0.25f);
            addFace(faces[0], 0.25f);
            addFace(faces[1], 0.25f);
        } else {
            acc.Add(a, 0.5f);
            acc.Add(b, 0.5f);
        }
        out.stencil.rows[static_cast<std::size_t>(V + F + e)] = acc.Take();
    }
    for (int v = 0; v < V; ++v) {
        const auto& vf = vertexFaces[static_cast<std::size_t>(v)];
        const auto& ve = vertexEdges[static_cast<std::size_t>(v)];
        bool border = vf.empty();
        // An edge shared by three or more faces counts as border too, just like one with a single
        // face.
        for (int e : ve) border = border || edgeFaces[static_cast<std::size_t>(e)].size() != 2;
        const float n = static_cast<float>(ve.size());
        // Below three edges the factor (n - 3) / n would turn negative, so such a vertex is kept
        // in place.
        if (border || n < 3) {
            acc.Add(v, 1);
        } else {
            // The face points share 1/n, the edge midpoints 2/n and the vertex keeps (n - 3)/n,
            // which sums to 1. With n = 4 that is 0.25, 0.5 and 0.25.
            for (int f : vf) addFace(f, 1.f / (n * static_cast<float>(vf.size())));
            for (int e : ve) {
                const float w = 2.f / (n * n) * 0.5f;
                acc.Add(edges[static_cast<std::size_t>(e)].first, w);
                acc.Add(edges[static_cast<std::size_t>(e)].second, w);
            }
            acc.Add(v, (n - 3.f) / n);
        }
        out.stencil.rows[static_cast<std::size_t>(v)] = acc.Take();
    }
    for (int f = 0; f < F; ++f) {
        const auto& q = cage.quads[static_cast<std::size_t>(f)];
        const auto& fe = faceEdges[static_cast<std::size_t>(f)];
        const int fp = V + f;
        for (int k = 0; k < 4; ++k) {
            // Each child runs from the old corner to the next edge point, the face point and the
            // previous edge point, which preserves the parent's winding.
            const int prevEdge = V + F + fe[static_cast<std::size_t>((k + 3) % 4)];
            const int nextEdge = V + F + fe[static_cast<std::size_t>(k)];
            out.cage.quads.push_back({q[static_cast<std::size_t>(k)], nextEdge, fp, prevEdge});
            out.parentQuad.push_back(f);
        }
    }
    return out;
}

Subdivided CatmullClark(const QuadCage& cage, int levels) {
    Subdivided acc;
    acc.cage = cage;
    acc.stencil.rows.resize(static_cast<std::size_t>(cage.vertexCount));
    // Starts from the identity, so zero levels return the cage unchanged with each vertex and quad
    // mapped to itself.
    for (int v = 0; v < cage.vertexCount; ++v) acc.stencil.rows[static_cast<std::size_t>(v)] = {{v, 1.f}};
    for (std::size_t f = 0; f < cage.quads.size(); ++f) acc.parentQuad.push_back(static_cast<int>(f));
    for (int l = 0; l < levels; ++l) {
        Subdivided step = CatmullClark(acc.cage);
        Subdivided next;
        next.cage = std::move(step.cage);
        next.stencil = step.stencil.After(acc.stencil);
        // The step's parents index the previous level's quads, so they are looked up once more to
        // reach the original cage.
        for (int p : step.parentQuad) next.parentQuad.push_back(acc.parentQuad[static_cast<std::size_t>(p)]);
        acc = std::move(next);
    }
    return acc;
}

}  // namespace ironpulse::art
