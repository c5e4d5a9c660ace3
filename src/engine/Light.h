#pragma once
// The scene's directional light: it shines along its object's forward axis. It also
// carries the ambient terms of the scene (sky from above, ground from below) and how
// dark the shadows it casts are.
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

// How the light's shadows are drawn: None leaves each figure only its cheap blob on the
// floor (weak devices); Hard and Soft cast real shadows from a depth map of the figures and
// what they hold, Soft with a filtered edge.
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour<Light> {
public:
    Light() { ticks_ = false; }
    Color color = Color::white();
    float intensity = 1.0f;
    Color ambientSky = Color::Hex(0xB8C4E0);
    Color ambientGround = Color::Hex(0x6E5A4A);
    float shadowStrength = 0.45f;  // 0 no shadow, 1 black
    LightShadows shadows = LightShadows::Soft;

    Vector3 direction() const;  // unit, world space: where the light travels
    // The first enabled light in the live scenes (null when there is none).
    static Light* main();
};

}  // namespace eng
