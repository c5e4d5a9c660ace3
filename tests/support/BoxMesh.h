#pragma once
// A box mesh for the drawing tests: plain, outward-wound faces, no blend shapes.
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/Math.h"
#include "engine/Mesh.h"

namespace testsupport {

// A box of half size h around c, every face wound so that its front looks out.
inline eng::Mesh Box3(eng::Vector3 c, eng::Vector3 h) {
    eng::Mesh m;
    m.name = "box";
    const eng::Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {-1.f, 1.f}) {
            const eng::Vector3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            const eng::Vector3 fc = c + eng::Vector3{n.x * h.x, n.y * h.y, n.z * h.z};
            const eng::Vector3 du{u.x * h.x, u.y * h.y, u.z * h.z}, dv{v.x * h.x, v.y * h.y, v.z * h.z};
            const auto base = static_cast<std::uint32_t>(m.positions.size());
            for (eng::Vector3 q : {fc - du - dv, fc + du - dv, fc + du + dv, fc - du + dv}) {
                m.positions.push_back(q);
                m.normals.push_back(n);
            }
            std::uint32_t t[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            if (eng::Vector3::Dot(eng::Vector3::Cross(m.positions[base + 1] - m.positions[base], m.positions[base + 2] - m.positions[base]), n) < 0) {
                std::swap(t[1], t[2]);
                std::swap(t[4], t[5]);
            }
            m.indices.insert(m.indices.end(), std::begin(t), std::end(t));
        }
    return m;
}

}  // namespace testsupport
