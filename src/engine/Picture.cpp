/*
 * Evaluates a paint's colour at a point in design space and lists the library's picture names in
 * the map's sorted order.
 */
#include "engine/Picture.h"

#include <algorithm>
#include <cmath>

namespace eng {

Color PicturePaint::At(Vector2 p) const {
    switch (kind) {
    case Kind::Solid: return a;
    case Kind::Vertical: {
        const float t = y1 != y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f) : 0.f;
        return Color::Lerp(a, b, t);
    }
    case Kind::Radial: {
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        const float d = std::clamp(std::sqrt(dx * dx + dy * dy) / std::max(radius, 1e-6f), 0.f, 1.f);
        // With falloff 2, halfway out (d = 0.5) gives 1 - 0.25 = 0.75, already three quarters of
        // the way to the edge colour.
        return Color::Lerp(a, b, falloff == 1 ? d : 1 - std::pow(1 - d, falloff));
    }
    }
    return a;
}

std::vector<std::string> PictureLibrary::Names() const {
    std::vector<std::string> out;
    out.reserve(defs_.size());
    for (const auto& [name, _] : defs_) out.push_back(name);
    return out;
}

}  // namespace eng
