#pragma once
// How open each point of a body's surface is to the light that comes from all round it: 1
// in the open, less in a crease (between the plates of a stomach, under the chest) or in a
// hollow that other parts of the body close in (an armpit, between the fingers). Worked out
// once, when a mesh is made, from the surface itself: every few centimetres of it stands in
// as a small disc that shades the points facing it, by the share of their sky it covers.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace ironpulse::art {

std::vector<float> SurfaceOcclusion(std::span<const eng::Vector3> positions, std::span<const eng::Vector3> normals,
                                    std::span<const uint32_t> triangles);

}  // namespace ironpulse::art
