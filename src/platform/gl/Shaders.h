#pragma once
// Shader texts, written in the subset that GLSL 3.30 core and GLSL ES 3.00 share; the
// version line (and ES's default precision) is put in front when they are compiled.

namespace eng::gl::shaders {

// Canvas-space triangles (the painted world and the UI): premultiplied texture times
// premultiplied vertex colour.
inline constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvasToClip;
// The painted world orders its triangles by depth through the vertex's place in the list
// (later is nearer); 0 for the UI, which draws without a depth test.
uniform float uDepthStep;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    float depth = 1.0 - uDepthStep * (float(gl_VertexID) + 1.0);
    gl_Position = vec4(aPosition * uCanvasToClip - 1.0, depth, 1.0);
}
)";

inline constexpr const char* kFlatFragment = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = texture(uAtlas, vUv) * vColor;
}
)";

}  // namespace eng::gl::shaders
