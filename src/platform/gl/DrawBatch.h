#pragma once
// One pass of screen-space triangles on the logical canvas (origin bottom left, y up),
// textured from atlas pages and tinted per vertex. Consecutive triangles from the same
// page share one draw; untextured triangles use the white texel every page has, so they
// join whatever draw is open.
#include <cstdint>
#include <vector>

namespace eng::gl {

struct BatchVertex {
    float x = 0, y = 0;  // canvas units
    float u = 0, v = 0;  // atlas texture coordinates
    std::uint8_t r = 255, g = 255, b = 255, a = 255;  // premultiplied colour
};
static_assert(sizeof(BatchVertex) == 20);

class DrawBatch {
public:
    static constexpr int kAnyPage = -1;
    struct Draw {
        int page = kAnyPage;
        std::uint32_t firstIndex = 0, indexCount = 0;
    };

    void Clear() {
        vertices_.clear();
        indices_.clear();
        draws_.clear();
    }
    // Starts `count` new vertices on `page` (kAnyPage: untextured) and returns where they go;
    // indices added next through Index() count from the first of them.
    BatchVertex* AddVertices(std::size_t count, int page);
    void Index(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.insert(indices_.end(), {base_ + a, base_ + b, base_ + c});
        draws_.back().indexCount += 3;
    }
    // Appends indices (relative to the last AddVertices) in one go.
    void Indices(const int* idx, std::size_t count);

    const std::vector<BatchVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Draw>& draws() const { return draws_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }

private:
    std::vector<BatchVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Draw> draws_;
    std::uint32_t base_ = 0;
};

// A premultiplied 8-bit colour from straight-alpha floats.
void Premultiply(float r, float g, float b, float a, BatchVertex& v);

}  // namespace eng::gl
