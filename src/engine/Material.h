#pragma once
// How a surface is shaded, as plain values the renderer turns into uniforms: a base
// colour (times the mesh's vertex colours), a soft toon ramp, a rim light, shadow
// casting and an optional dark outline.
#include <string>

#include "engine/Math.h"

namespace eng {

struct Material {
    std::string name;
    Color color = Color::white();  // base colour; vertex colours multiply it
    // Toon ramp over the half-Lambert term: the lit/shade boundary and how soft it is
    // (0 hard, 1 a plain smooth gradient); shaded parts take shadeColor × colour.
    float rampThreshold = 0.5f;
    float rampSoftness = 0.35f;
    Color shadeColor = Color::Hex(0x9A8FB8);
    // Fresnel rim: brightens the silhouette against the background.
    Color rimColor = Color::white();
    float rimStrength = 0.25f;
    float rimPower = 3.0f;
    float specular = 0.0f;     // small highlight (shiny balls, metal), 0 = none
    float emission = 0.0f;     // 0..1: how much of the colour shows unlit (windows, screens)
    bool castShadows = true;
    bool receiveShadows = false;  // figures' shadows fall on it too (mats, benches), not only the floor
    bool outline = false;      // inverted hull drawn behind the surface
    Color outlineColor = Color::Hex(0x2A2230);
    float outlineWidth = 0.006f;  // world units along the normal
    bool transparent = false;  // colour alpha blends (drawn after the opaque pass)
};

}  // namespace eng
