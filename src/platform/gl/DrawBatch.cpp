/*
 * Appends triangles into flat vertex and index arrays and splits them into draws by atlas page, so
 * AddVertices must come before the indices that refer to it.
 */
#include "platform/gl/DrawBatch.h"

#include <algorithm>
#include <cmath>

namespace eng::gl {

// The returned pointer holds until the next AddVertices, whose resize may move the storage.
BatchVertex* DrawBatch::AddVertices(std::size_t count, int page) {
    if (draws_.empty()) {
        draws_.push_back({page, static_cast<std::uint32_t>(indices_.size()), 0});
    } else if (Draw& d = draws_.back(); page == kAnyPage || d.page == kAnyPage || d.page == page) {
        if (d.page == kAnyPage) d.page = page;  // untextured so far: it can take this page
    } else {
        draws_.push_back({page, static_cast<std::uint32_t>(indices_.size()), 0});
    }
    base_ = static_cast<std::uint32_t>(vertices_.size());
    vertices_.resize(vertices_.size() + count);
    return vertices_.data() + base_;
}

void DrawBatch::Indices(const int* idx, std::size_t count) {
    // With 4 vertices already stored, base_ is 4 and index 2 becomes 6.
    for (std::size_t i = 0; i < count; ++i) indices_.push_back(base_ + static_cast<std::uint32_t>(idx[i]));
    draws_.back().indexCount += static_cast<std::uint32_t>(count);
}

void Premultiply(float r, float g, float b, float a, BatchVertex& v) {
    auto q = [](float x) { return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.f, 1.f) * 255.f)); };
    a = std::clamp(a, 0.f, 1.f);
    v.r = q(r * a);
    v.g = q(g * a);
    v.b = q(b * a);
    v.a = q(a);
}

}  // namespace eng::gl
