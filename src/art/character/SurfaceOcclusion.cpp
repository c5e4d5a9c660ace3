#include "art/character/SurfaceOcclusion.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace ironpulse::art {

using eng::Vector3;

namespace {

constexpr float kPatch = 0.035f;  // the discs: the surface in cells this wide
constexpr float kReach = 0.1f;    // how far a disc shades
constexpr float kCell = 0.05f;    // the cells points and discs are filed in
constexpr float kDarkest = 0.3f;  // the most a point loses
constexpr float kStrength = 2.2f;
// A crease narrower than the discs (between the plates of a stomach): how sharply the surface
// curves in round a point, from the points it shares triangles with; per unit of curvature
// (1/m) it loses this much, up to the most.
constexpr float kCrease = 0.006f, kCreaseDarkest = 0.25f;

struct Disc {
    Vector3 at, normal;  // area-weighted; the normal is a unit vector
    float area = 0;
};

std::int64_t Key(int x, int y, int z) {
    return (static_cast<std::int64_t>(x) & 0x1FFFFF) | ((static_cast<std::int64_t>(y) & 0x1FFFFF) << 21) |
           ((static_cast<std::int64_t>(z) & 0x1FFFFF) << 42);
}
int Cell(float v, float size) { return static_cast<int>(std::floor(v / size)); }

}  // namespace

std::vector<float> SurfaceOcclusion(std::span<const Vector3> p, std::span<const Vector3> n, std::span<const uint32_t> tris) {
    const std::size_t count = p.size();
    std::vector<float> open(count, 1.f);
    if (n.size() != count) return open;
    // Each vertex stands for a third of the triangles round it.
    std::vector<float> area(count, 0.f);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const uint32_t a = tris[t], b = tris[t + 1], c = tris[t + 2];
        if (a >= count || b >= count || c >= count) continue;
        const float third = Vector3::Cross(p[b] - p[a], p[c] - p[a]).magnitude() / 6.f;
        area[a] += third;
        area[b] += third;
        area[c] += third;
    }
    // How the surface curves in round each point: its neighbours' rise over its own plane,
    // over their distance squared (1/(2r) for a hollow of radius r, negative where it bulges).
    std::vector<float> bend(count, 0.f), neighbours(count, 0.f);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const uint32_t corner[3] = {tris[t], tris[t + 1], tris[t + 2]};
        if (corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;
        for (int i = 0; i < 3; ++i)
            for (int j = 1; j < 3; ++j) {
                const uint32_t a = corner[i], b = corner[(i + j) % 3];
                const Vector3 d = p[b] - p[a];
                const float len2 = Vector3::Dot(d, d);
                if (len2 < 1e-10f) continue;
                bend[a] += Vector3::Dot(n[a], d) / len2;
                neighbours[a] += 1;
            }
    }
    // The discs: the vertices of a cell, facing much the same way, gathered into one.
    std::unordered_map<std::int64_t, std::size_t> discOf;
    std::vector<Disc> discs;
    std::vector<Vector3> sumAt, sumNormal;
    for (std::size_t v = 0; v < count; ++v) {
        if (area[v] <= 0) continue;
        // Cells split by the way the surface faces too, so the two sides of a thin part
        // (a finger, an ear) stay two discs.
        const int facing = (n[v].x > 0) | ((n[v].y > 0) << 1) | ((n[v].z > 0) << 2);
        const std::int64_t key = Key(Cell(p[v].x, kPatch) * 8 + facing, Cell(p[v].y, kPatch), Cell(p[v].z, kPatch));
        auto [it, fresh] = discOf.try_emplace(key, discs.size());
        if (fresh) {
            discs.emplace_back();
            sumAt.emplace_back();
            sumNormal.emplace_back();
        }
        discs[it->second].area += area[v];
        sumAt[it->second] += p[v] * area[v];
        sumNormal[it->second] += n[v] * area[v];
    }
    // The discs filed by where they are in a grid over the body (each cell's discs side by
    // side), the points likewise; each cell of points looks only at the discs within reach of
    // somewhere in it.
    Vector3 low = p[0], high = p[0];
    for (const Vector3& q : p) {
        low = {std::min(low.x, q.x), std::min(low.y, q.y), std::min(low.z, q.z)};
        high = {std::max(high.x, q.x), std::max(high.y, q.y), std::max(high.z, q.z)};
    }
    const int gx = Cell(high.x - low.x, kCell) + 1, gy = Cell(high.y - low.y, kCell) + 1, gz = Cell(high.z - low.z, kCell) + 1;
    auto cellOf = [&](Vector3 q) {
        const int x = std::clamp(Cell(q.x - low.x, kCell), 0, gx - 1), y = std::clamp(Cell(q.y - low.y, kCell), 0, gy - 1),
                  z = std::clamp(Cell(q.z - low.z, kCell), 0, gz - 1);
        return static_cast<std::size_t>((z * gy + y) * gx + x);
    };
    const std::size_t cells = static_cast<std::size_t>(gx) * static_cast<std::size_t>(gy) * static_cast<std::size_t>(gz);
    std::vector<std::size_t> discStart(cells + 1, 0), discOrder(discs.size());
    for (std::size_t d = 0; d < discs.size(); ++d) {
        discs[d].at = sumAt[d] / discs[d].area;
        discs[d].normal = sumNormal[d].normalized();
        ++discStart[cellOf(discs[d].at) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) discStart[c + 1] += discStart[c];
    {
        std::vector<std::size_t> fill(discStart.begin(), discStart.end() - 1);
        for (std::size_t d = 0; d < discs.size(); ++d) discOrder[fill[cellOf(discs[d].at)]++] = d;
    }
    std::vector<std::size_t> byCell(count);
    for (std::size_t v = 0; v < count; ++v) byCell[v] = v;
    std::vector<std::size_t> cellOfPoint(count);
    for (std::size_t v = 0; v < count; ++v) cellOfPoint[v] = cellOf(p[v]);
    std::sort(byCell.begin(), byCell.end(), [&](std::size_t a, std::size_t b) { return cellOfPoint[a] < cellOfPoint[b]; });
    const float reach2 = kReach * kReach;
    const int span = static_cast<int>(std::ceil(kReach / kCell));
    const float cellReach = kReach + kCell * 0.87f;  // from a cell's middle to past its corners
    // The discs near a cell, laid out side by side for the loop over its points.
    struct Near {
        std::vector<float> x, y, z, nx, ny, nz, area;
        void Clear() {
            for (auto* v : {&x, &y, &z, &nx, &ny, &nz, &area}) v->clear();
        }
        void Add(const Disc& d) {
            x.push_back(d.at.x), y.push_back(d.at.y), z.push_back(d.at.z);
            nx.push_back(d.normal.x), ny.push_back(d.normal.y), nz.push_back(d.normal.z);
            area.push_back(d.area);
        }
    } within;
    std::vector<float> share;
    for (std::size_t i = 0; i < count;) {
        const std::size_t cell = cellOfPoint[byCell[i]];
        std::size_t end = i;
        while (end < count && cellOfPoint[byCell[end]] == cell) ++end;
        const int cx = static_cast<int>(cell % static_cast<std::size_t>(gx)),
                  cy = static_cast<int>(cell / static_cast<std::size_t>(gx) % static_cast<std::size_t>(gy)),
                  cz = static_cast<int>(cell / (static_cast<std::size_t>(gx) * static_cast<std::size_t>(gy)));
        const Vector3 middle =
            low + Vector3{static_cast<float>(cx) + 0.5f, static_cast<float>(cy) + 0.5f, static_cast<float>(cz) + 0.5f} * kCell;
        within.Clear();
        for (int z = std::max(0, cz - span); z <= std::min(gz - 1, cz + span); ++z)
            for (int y = std::max(0, cy - span); y <= std::min(gy - 1, cy + span); ++y)
                for (int x = std::max(0, cx - span); x <= std::min(gx - 1, cx + span); ++x) {
                    const std::size_t c = static_cast<std::size_t>((z * gy + y) * gx + x);
                    for (std::size_t k = discStart[c]; k < discStart[c + 1]; ++k) {
                        const Disc& d = discs[discOrder[k]];
                        if (Vector3::Distance(d.at, middle) < cellReach) within.Add(d);
                    }
                }
        const std::size_t m = within.area.size();
        for (; i < end; ++i) {
            const std::size_t v = byCell[i];
            const Vector3 at = p[v], up = n[v];
            share.resize(m);
            for (std::size_t d = 0; d < m; ++d) {
                const float tx = within.x[d] - at.x, ty = within.y[d] - at.y, tz = within.z[d] - at.z;
                const float r2 = tx * tx + ty * ty + tz * tz;
                // Only what lies over the point's own surface, facing it, shades it, by the share
                // of the point's sky it covers, fading out at the reach.
                const float over = std::max(0.f, up.x * tx + up.y * ty + up.z * tz);
                const float facing = std::max(0.f, -(within.nx[d] * tx + within.ny[d] * ty + within.nz[d] * tz));
                const float fade = std::max(0.f, 1 - r2 / reach2);
                const float a = within.area[d];
                share[d] = a * over * facing * fade / (r2 * (eng::Mathf::PI * r2 + a) + 1e-12f);
            }
            float shut = 0;
            for (float x : share) shut += x;
            const float crease = neighbours[v] > 0 ? std::clamp(kCrease * bend[v] / neighbours[v], 0.f, kCreaseDarkest) : 0.f;
            open[v] = (1 - std::min(kDarkest, kStrength * shut)) * (1 - crease);
        }
    }
    return open;
}

}  // namespace ironpulse::art
