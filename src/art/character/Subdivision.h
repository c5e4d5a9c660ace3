#pragma once
// Catmull-Clark subdivision of a quad cage, kept as a stencil: every output vertex is a
// fixed weighted sum of cage vertices. Positions, blend-shape deltas, bone weights,
// colours and UVs all go through the same stencil, so every shape of a character has
// the topology of its base by construction.
#include <array>
#include <utility>
#include <vector>

namespace ironpulse::art {

struct QuadCage {
    int vertexCount = 0;
    std::vector<std::array<int, 4>> quads;
};

struct Stencil {
    // Output vertex -> (input vertex, weight) pairs; the weights of a row sum to 1.
    std::vector<std::vector<std::pair<int, float>>> rows;

    template <class T>
    std::vector<T> Apply(const std::vector<T>& in) const {
        std::vector<T> out(rows.size(), T{});
        for (std::size_t o = 0; o < rows.size(); ++o)
            for (const auto& [i, w] : rows[o]) out[o] = out[o] + in[static_cast<std::size_t>(i)] * w;
        return out;
    }
    // This stencil applied after `first` (first: cage -> level 1, this: level 1 -> level 2).
    Stencil After(const Stencil& first) const;
};

struct Subdivided {
    QuadCage cage;
    Stencil stencil;
    std::vector<int> parentQuad;  // per output quad: the input quad it came from
};

// One step. Edges with a single face (open borders) keep a straight border: their points
// are edge midpoints and their corner vertices stay put.
Subdivided CatmullClark(const QuadCage& cage);
// `levels` steps, with one composed stencil and parents traced back to the cage.
Subdivided CatmullClark(const QuadCage& cage, int levels);

}  // namespace ironpulse::art
