#include "engine/render/shaders.h"

namespace nuppi::shaders {

// Attributes: position, normal, colour (rgb linear, a = baked occlusion), baked sun visibility,
// texture coordinates, joints and weights. Skinned meshes carry world-space bone matrices, so
// their model matrix is the identity. The outline is an inverted hull pushed out along the
// normal by a constant number of pixels.
const char* const kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSun;
layout(location = 4) in vec2 aUV;
layout(location = 5) in vec4 aJoints;
layout(location = 6) in vec4 aWeights;
uniform mat4 uVP;
uniform mat4 uModel;
uniform mat4 uBones[64];
uniform int uSkinned;
uniform vec2 uPixel;
uniform float uOutline;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out float vSun;
out vec2 vUV;
void main() {
    mat4 m = uModel;
    if (uSkinned == 1) {
        m = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
            uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    }
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = normalize(mat3(m) * aNormal);
    vColor = aColor;
    vSun = aSun;
    vUV = aUV;
    vec4 p = uVP * w;
    if (uOutline > 0.0) {
        vec4 q = uVP * vec4(w.xyz + vNormal * 0.01, 1.0);
        vec2 d = (q.xy / q.w - p.xy / p.w) / uPixel;
        p.xy += d / max(length(d), 0.3) * uPixel * uOutline * p.w;
        p.z += 0.0015 * p.w;
    }
    gl_Position = p;
}
)";

// Shadings: 0 toon, 1 character, 2 unlit, 3 sprite, 4 line. Shadows are more saturated and
// rosier than the lit colour, never grey; characters get a warm rim; the room's three ambient
// colours tint everything; blob shadows darken the floor under things that move.
const char* const kFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in float vSun;
in vec2 vUV;
uniform int uShading;
uniform float uOutline;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec4 uBlobs[8];
uniform vec2 uBlobRange[8];
uniform int uBlobCount;
uniform sampler2D uTex;
uniform int uHasTex;
out vec4 o;
vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
}
void main() {
    vec4 texel = uHasTex == 1 ? texture(uTex, vUV) : vec4(1.0);
    vec3 b = pow(clamp(vColor.rgb * uColor.rgb, 0.0, 1.0), vec3(1.0 / 2.2)) * texel.rgb;
    float alpha = uColor.a * texel.a;
    if (uShading >= 3) {
        o = vec4(pow(clamp(vColor.rgb, 0.0, 1.0), vec3(1.0 / 2.2)) * uColor.rgb * texel.rgb,
                 vColor.a * alpha);
        return;
    }
    if (uOutline > 0.0) {
        vec3 ink = uShading == 1 ? b * b * vec3(0.56, 0.40, 0.38) + vec3(0.06, 0.03, 0.04)
                                 : b * b * vec3(0.76, 0.64, 0.62);
        o = vec4(ink * Ambient(vec3(0.0, 1.0, 0.0)), 1.0);
        return;
    }
    if (uShading == 2) {
        o = vec4(b, alpha);
        return;
    }
    vec3 N = normalize(vNormal);
    float d = dot(N, uToLight) * 0.5 + 0.5;
    vec3 shade = b * mix(b, vec3(1.0), 0.55) * vec3(0.93, 0.84, 0.87);
    vec3 deep = shade * mix(b, vec3(1.0), 0.5) * vec3(0.78, 0.66, 0.72);
    float ao = smoothstep(0.0, 0.95, vColor.a);
    float l;
    if (uShading == 1) {
        l = smoothstep(0.42, 0.72, d);
    } else {
        l = mix(0.35, 1.0, smoothstep(0.35, 0.8, d)) * mix(0.15, 1.0, smoothstep(0.15, 0.95, vSun));
    }
    if (uShading == 0) {
        for (int i = 0; i < 8; ++i) {
            if (i >= uBlobCount) {
                break;
            }
            vec2 h = (vWorld.xz - uBlobs[i].xy) / uBlobs[i].z;
            float near = step(uBlobRange[i].x, vWorld.y) * step(vWorld.y, uBlobRange[i].y);
            float blob = (1.0 - smoothstep(0.3, 1.0, length(h))) * near * uBlobs[i].w;
            l *= 1.0 - blob;
            ao *= 1.0 - 0.55 * blob;
        }
    }
    vec3 k = mix(deep, mix(shade, b, l), mix(0.08, 1.0, ao));
    k += 0.045 * smoothstep(0.88, 1.0, d);
    if (uShading == 1) {
        float r = 1.0 - max(dot(N, normalize(uEye - vWorld)), 0.0);
        k += vec3(0.16, 0.14, 0.07) * smoothstep(0.5, 0.85, r) * smoothstep(-0.1, 0.6, N.y);
    }
    o = vec4(k * Ambient(N), alpha);
}
)";

} // namespace nuppi::shaders
