/*
 * Builds open-ended tubes, one per strand, for bones to bend. The first pass lays out rings, each
 * with its own bone, bind pose and vertices; the second joins neighbouring rings with triangles
 * and relies on the strand, ring, side order in which the first appended them.
 */
#include "art/room/TetherMesh.h"

#include <cmath>

#include "engine/Transform.h"

namespace ironpulse::art {

namespace {
constexpr float kStep = 0.1f;
}

// The underscore keeps pairs apart: (1, 12) gives Tether1_12, (11, 2) gives Tether11_2.
std::string TetherBoneName(int strand, int index) { return "Tether" + std::to_string(strand) + "_" + std::to_string(index); }

eng::MeshPtr TetherMesh(int strands, int segments, float radius, eng::Color color, int sides) {
    eng::Mesh m;
    m.name = "Tether";
    const int rings = segments + 1;
    for (int k = 0; k < strands; ++k)
        for (int i = 0; i < rings; ++i) {
            const float z = static_cast<float>(i) * kStep;
            m.boneNames.push_back(TetherBoneName(k, i));
            // Undoes the ring's rest offset: ring 3, at z = 0.3, moves back to its bone's origin.
            m.bindposes.push_back(eng::Matrix4::TRS({0, 0, -z}, {0, 0, 0}, {1, 1, 1}));
            // Bone numbers are bytes, so strands × (segments + 1) must not exceed 256.
            const auto bone = static_cast<std::uint8_t>(k * rings + i);
            for (int j = 0; j < sides; ++j) {
                const float a = 2 * eng::Mathf::PI * static_cast<float>(j) / static_cast<float>(sides);
                const eng::Vector3 n{std::cos(a), std::sin(a), 0};
                m.positions.push_back(eng::Vector3{n.x * radius, n.y * radius, z});
                m.normals.push_back(n);
                m.colors.push_back(color);
                m.boneIndices.push_back({bone, 0, 0, 0});
                m.boneWeights.push_back({1, 0, 0, 0});
            }
        }
    for (int k = 0; k < strands; ++k)
        for (int i = 0; i < segments; ++i)
            for (int j = 0; j < sides; ++j) {
                // The modulo closes the ring: with 8 sides, side 8 is side 0 again. With 4
                // segments, strand 1's at(2, 3) is (5 + 2) × 8 + 3 = 59.
                auto at = [&](int ring, int side) {
                    return static_cast<std::uint32_t>((k * rings + ring) * sides + (side % sides));
                };
                std::uint32_t q[6] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)};
                // Faces look out: the winding's normal along the ring's outward direction.
                const eng::Vector3 p0 = m.positions[q[0]], p1 = m.positions[q[1]], p2 = m.positions[q[2]];
                const eng::Vector3 out = m.normals[q[0]] + m.normals[q[1]];
                if (eng::Vector3::Dot(eng::Vector3::Cross(p1 - p0, p2 - p0), out) < 0) {
                    // Swapping the last two corners of both triangles reverses their winding
                    // together.
                    std::swap(q[1], q[2]);
                    std::swap(q[4], q[5]);
                }
                m.indices.insert(m.indices.end(), std::begin(q), std::end(q));
            }
    return eng::Mesh::Finish(std::move(m));
}

}  // namespace ironpulse::art
