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

namespace eng::gl::shaders {

// The toon lighting, shared by both stages: half-Lambert through a soft ramp, an upward
// ambient (sky above, ground below), a Fresnel rim and an optional small highlight. Output
// is premultiplied.
inline constexpr const char* kMeshLighting = R"(
uniform vec4 uColor;
uniform vec3 uShadeColor;
uniform vec4 uRamp;       // threshold, softness, rim strength, rim power
uniform vec3 uRimColor;
uniform vec2 uSpecularEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
vec4 Shade(vec3 n, vec3 world, vec4 base) {
    vec3 l = -uLightDirection;
    float h = dot(n, l) * 0.5 + 0.5;
    h *= h;
    float t = smoothstep(uRamp.x - uRamp.y * 0.5, uRamp.x + uRamp.y * 0.5 + 0.0001, h);
    vec3 diffuse = mix(uShadeColor, vec3(1.0), t) * uLightColor;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = base.rgb * (diffuse * 0.8 + ambient * 0.32);
    vec3 v = normalize(uEye - world);
    float rim = pow(1.0 - max(dot(n, v), 0.0), uRamp.w) * uRamp.z;
    color += uRimColor * rim * (0.35 + 0.65 * t);
    vec3 halfway = normalize(l + v);
    color += uLightColor * pow(max(dot(n, halfway), 0.0), 48.0) * uSpecularEmission.x * t;
    color = mix(color, base.rgb, uSpecularEmission.y);
    return vec4(color * base.a, base.a);
}
)";

// Lit meshes. Rigid meshes go through uModel; skinned ones (SKINNED defined) through the
// bone palette, which is already in world space. The software rasteriser pays for every
// pixel's shading, so rigid meshes (the room's flat boxes, where a face's light is the same
// at every pixel, and small props) are lit per vertex (VERTEX_LIT); the characters' curved
// skin is lit per pixel. OUTLINE pushes the hull out along the normal and draws it flat and
// dark, with front faces culled.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// How open the surface is (1) or shut in by the body round it: the creases and the hollows
// under the arms take less of the light.
layout(location = 5) in float aOcclusion;
#ifdef SKINNED
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
layout(std140) uniform Bones {
    mat4 uBones[64];
};
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
#ifdef OUTLINE
uniform float uOutlineWidth;
// World size of the thinnest outline that still reads, per unit of depth: a far or small
// figure's outline widens so it never breaks up into dots.
uniform float uOutlinePixel;
#elif defined(VERTEX_LIT)
out vec4 vLit;
#else
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
#ifdef SKINNED
    mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
                uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    p = skin * p;
    vec3 n = mat3(skin) * aNormal;
#else
    p = uModel * p;
    vec3 n = uNormalMatrix * aNormal;
#endif
    n = normalize(n);
#ifdef OUTLINE
    // A vertex colour's alpha scales its outline (a figure's joins draw none); surfaces are
    // opaque whatever it is. DEPTH_ONLY (the shadow map) keeps the surface itself.
#ifndef DEPTH_ONLY
    p.xyz += n * max(uOutlineWidth, uOutlinePixel * (uViewProjection * p).w) * aColor.a;
#endif
#elif defined(VERTEX_LIT)
    vLit = Shade(n, p.xyz, uColor * vec4(aColor.rgb * aOcclusion, 1.0));
#else
    vWorld = p.xyz;
    vNormal = n;
    vColor = vec4(aColor.rgb * aOcclusion, 1.0);
#endif
    gl_Position = uViewProjection * p;
}
)";

inline constexpr const char* kMeshFragment = R"(
#ifdef OUTLINE
uniform vec4 uOutlineColor;
#elif defined(VERTEX_LIT)
in vec4 vLit;
#else
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
#endif
layout(location = 0) out vec4 oColor;
void main() {
#ifdef OUTLINE
    oColor = vec4(uOutlineColor.rgb, 1.0);
#elif defined(VERTEX_LIT)
    oColor = vLit;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    oColor = Shade(n, vWorld, uColor * vColor);
#endif
}
)";

// A soft dark disc on the ground: a unit quad scaled to the blob's radius.
inline constexpr const char* kBlobVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uBlob;  // centre, radius
uniform mat4 uViewProjection;
out vec2 vCorner;
void main() {
    vCorner = aCorner;
    vec3 p = uBlob.xyz + vec3(aCorner.x, 0.0, aCorner.y) * uBlob.w;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(
in vec2 vCorner;
uniform float uStrength;
layout(location = 0) out vec4 oColor;
void main() {
    float d = length(vCorner);
    float a = (1.0 - smoothstep(0.25, 1.0, d)) * uStrength;
    oColor = vec4(0.08 * a, 0.05 * a, 0.12 * a, a);
}
)";

}  // namespace eng::gl::shaders
