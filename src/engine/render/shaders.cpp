#include "engine/render/shaders.h"

#include <string_view>

namespace nuppi::shaders {

namespace {

// Attributes: position, normal, colour (rgb linear, a = baked occlusion), baked sun visibility,
// texture coordinates, joints and weights. Skinned meshes carry world-space bone matrices, so
// their model matrix is the identity. The outline is an inverted hull pushed out along the
// normal by a constant number of pixels.
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSun;
layout(location = 4) in vec2 aUV;
layout(location = 5) in vec4 aJoints;
layout(location = 6) in vec4 aWeights;
uniform mat4 uVP;
#if SKINNED
uniform mat4 uBones[64];
#else
uniform mat4 uModel;
#endif
#if HULL
uniform vec2 uPixel;
uniform float uOutline;
#endif
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out float vSun;
out vec2 vUV;
void main() {
#if SKINNED
    // Bones place and turn, so the last row of each is (0, 0, 0, 1) and is not read: each bone's
    // twelve other numbers are fetched one by one, per corner, by index. The blend's last row
    // would be the weights' sum, and so is the corner's w, summed in the same order.
    mat4x3 m = mat4x3(uBones[int(aJoints.x)]) * aWeights.x +
               mat4x3(uBones[int(aJoints.y)]) * aWeights.y +
               mat4x3(uBones[int(aJoints.z)]) * aWeights.z +
               mat4x3(uBones[int(aJoints.w)]) * aWeights.w;
    vec4 w = vec4(m * vec4(aPos, 1.0), aWeights.x + aWeights.y + aWeights.z + aWeights.w);
#else
    mat4 m = uModel;
    vec4 w = m * vec4(aPos, 1.0);
#endif
    vWorld = w.xyz;
    vNormal = normalize(mat3(m) * aNormal);
    // Colours are turned from linear to screen here, once a corner instead of once a pixel.
    vColor = vec4(pow(clamp(aColor.rgb, 0.0, 1.0), vec3(1.0 / 2.2)), aColor.a);
    vSun = aSun;
    vUV = aUV;
    vec4 p = uVP * w;
#if HULL
    vec4 q = uVP * vec4(w.xyz + vNormal * 0.01, 1.0);
    vec2 d = (q.xy / q.w - p.xy / p.w) / uPixel;
    p.xy += d / max(length(d), 0.3) * uPixel * uOutline * p.w;
    p.z += 0.0015 * p.w;
#endif
    gl_Position = p;
}
)";

// Shadings: 0 toon, 1 character, 2 unlit, 3 sprite (and lines). Shadows are more saturated and
// rosier than the lit colour, never grey; characters get a warm rim; the room's three ambient
// colours tint everything; blob shadows darken the floor under things that move.
constexpr std::string_view kFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in float vSun;
in vec2 vUV;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
#if BLOBS > 0
uniform vec4 uBlobs[BLOBS];
uniform vec2 uBlobRange[BLOBS];
#endif
uniform sampler2D uTex;
out vec4 o;
vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
}
void main() {
#if TEXTURED
    vec4 texel = texture(uTex, vUV);
#else
    vec4 texel = vec4(1.0);
#endif
#if SHADING >= 3
    o = vec4(vColor.rgb * uColor.rgb * texel.rgb, vColor.a * uColor.a * texel.a);
#else
    // uColor comes as seen on screen for these shadings (see the renderer).
    vec3 b = clamp(vColor.rgb * uColor.rgb, 0.0, 1.0) * texel.rgb;
#if HULL
#if SHADING == 1
    vec3 ink = b * b * vec3(0.56, 0.40, 0.38) + vec3(0.06, 0.03, 0.04);
#else
    vec3 ink = b * b * vec3(0.76, 0.64, 0.62);
#endif
    o = vec4(ink * Ambient(vec3(0.0, 1.0, 0.0)), 1.0);
#elif SHADING == 2
    o = vec4(b, uColor.a * texel.a);
#else
    vec3 N = normalize(vNormal);
    float d = dot(N, uToLight) * 0.5 + 0.5;
    vec3 shade = b * mix(b, vec3(1.0), 0.55) * vec3(0.93, 0.84, 0.87);
    vec3 deep = shade * mix(b, vec3(1.0), 0.5) * vec3(0.78, 0.66, 0.72);
    float ao = smoothstep(0.0, 0.95, vColor.a);
#if SHADING == 1
    float l = smoothstep(0.42, 0.72, d);
#else
    float l = mix(0.35, 1.0, smoothstep(0.35, 0.8, d)) * mix(0.15, 1.0, smoothstep(0.15, 0.95, vSun));
#if BLOBS > 0
    // A fixed count, so that the loop unrolls: a counted loop over uniforms is dear per pixel.
    for (int i = 0; i < BLOBS; ++i) {
        vec2 h = (vWorld.xz - uBlobs[i].xy) / uBlobs[i].z;
        float near = step(uBlobRange[i].x, vWorld.y) * step(vWorld.y, uBlobRange[i].y);
        float blob = (1.0 - smoothstep(0.3, 1.0, length(h))) * near * uBlobs[i].w;
        l *= 1.0 - blob;
        ao *= 1.0 - 0.55 * blob;
    }
#endif
#endif
    vec3 k = mix(deep, mix(shade, b, l), mix(0.08, 1.0, ao));
    k += 0.045 * smoothstep(0.88, 1.0, d);
#if SHADING == 1
    float r = 1.0 - max(dot(N, normalize(uEye - vWorld)), 0.0);
    k += vec3(0.16, 0.14, 0.07) * smoothstep(0.5, 0.85, r) * smoothstep(-0.1, 0.6, N.y);
#endif
    o = vec4(k * Ambient(N), uColor.a * texel.a);
#endif
#endif
}
)";

std::string WithSwitches(const Variant& v, std::string_view body) {
    std::string s = "#version 300 es\nprecision highp float;\n";
    s += "#define SKINNED " + std::to_string(v.skinned ? 1 : 0) + "\n";
    s += "#define HULL " + std::to_string(v.hull ? 1 : 0) + "\n";
    s += "#define TEXTURED " + std::to_string(v.textured ? 1 : 0) + "\n";
    s += "#define SHADING " + std::to_string(v.shading) + "\n";
    s += "#define BLOBS " + std::to_string(v.blobs) + "\n";
    s += body;
    return s;
}

} // namespace

constexpr std::string_view kSmoothVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
void main() {
    gl_Position = vec4(aPos, 1.0);
}
)";

// Where the brightness steps between neighbouring pixels, the pixel is blended with the picture
// along the step, not across it: a stair of pixels along a slanting outline becomes a smooth
// ramp, and flat areas keep their colour. The step's direction comes from the brightness of the
// four corners, each read between four pixels (the picture is filtered linearly), and the blend
// is a short line of reads along it; where the longer line would bring in a colour from beyond
// the step (brighter or darker than anything around), the shorter one is used. Nine reads a
// pixel and no branch: a software rasteriser runs both sides of any branch anyway.
constexpr std::string_view kSmoothFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTex;
uniform vec2 uTexel; // one pixel, in texture coordinates
out vec4 o;

const float kLeast = 1.0 / 128.0; // the least weight of the corners' sum in the direction
const float kShare = 1.0 / 8.0;   // how much the corners' brightness weakens the direction
const float kReach = 8.0;         // the longest blend along the step, in pixels

float Brightness(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

vec3 At(vec2 uv) {
    return textureLod(uTex, uv, 0.0).rgb;
}

void main() {
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec2 half_ = 0.5 * uTexel;
    float nw = Brightness(At(uv + vec2(-half_.x, half_.y)));
    float ne = Brightness(At(uv + half_));
    float sw = Brightness(At(uv - half_));
    float se = Brightness(At(uv + vec2(half_.x, -half_.y)));
    float m = Brightness(At(uv));
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));

    // Along the step: at right angles to the way the brightness changes.
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float weaken = max((nw + ne + sw + se) * 0.25 * kShare, kLeast);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + weaken);
    dir = clamp(dir * scale, vec2(-kReach), vec2(kReach)) * uTexel;

    vec3 near = 0.5 * (At(uv + dir * (1.0 / 3.0 - 0.5)) + At(uv + dir * (2.0 / 3.0 - 0.5)));
    vec3 far = 0.5 * near + 0.25 * (At(uv - dir * 0.5) + At(uv + dir * 0.5));
    float b = Brightness(far);
    o = vec4(b < lo || b > hi ? near : far, 1.0);
}
)";

std::string SmoothVertex() {
    return std::string(kSmoothVertex);
}

std::string SmoothFragment() {
    return std::string(kSmoothFragment);
}

std::string Vertex(const Variant& v) {
    return WithSwitches(v, kVertex);
}

std::string Fragment(const Variant& v) {
    return WithSwitches(v, kFragment);
}

} // namespace nuppi::shaders
