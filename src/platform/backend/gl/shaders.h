/*
 * Splits the work of drawing between vertex and pixel according to macros that are fixed before
 * compiling, so a variant carries only the steps it needs. The mesh vertex stage sums diffuse
 * light per vertex and passes it on with the shadow map position; the mesh fragment stage
 * multiplies it by the surface colour and dims the part that belongs to light 0. The shadow pair
 * fills the depth map which that stage samples, and the flat pair works apart from all of them.
 * Both stages of a program must be built with the same macro values, since their matching outputs
 * and inputs sit under the same conditions.
 */
#pragma once
// GLSL 3.30 sources of the window backend (the renderer puts the #version line and the
// variant's #defines in front, and before the mesh stages their shared sheen functions): the lit
// mesh shader, its shadow pass, and the one 2D shader that draws images, sprites, text and
// particles (plain, rounded-rectangle, gradient and fill modes).

#include "platform/services/graphics/material.h"

namespace pr::gl::shaders {

// The mesh stages write this bound as a literal 4 in uLightPos and uLightColour, so a change here
// has to be made in those four declarations too. Their loops take the directional lights from
// index 0 and the point lights straight after, so DIRECTIONAL_LIGHTS + POINT_LIGHTS must not pass
// 4: with 1 and 3 they read index 0, then 1 to 3. The light that casts shadows has to be
// directional and sit at index 0, the only index the SHADOW tests single out.
inline constexpr int kMaxLights = 4;
// As many stops as a gradient material declares (the renderer #defines MAX_STOPS to match).
inline constexpr int kMaxGradientStops = Shaders::kGradientCapacity;

// The highlights and the sky's sheen of surfaces that are not matte, put in front of both mesh
// stages: satin surfaces work them out at their vertices, glossy ones at each pixel. `n` faces
// the viewer, `v` points to the viewer, `nv` is their dot product, at least 0.
inline constexpr const char* kMeshSheen = R"(#if !UNLIT && !MATTE
// The highlight of a light towards `l` (unit), before the light's colour and the surface's tint.
float Highlight(vec3 n, vec3 v, vec3 l, float gloss) {
    float shininess = mix(12.0, 160.0, gloss);
    return pow(max(dot(n, normalize(l + v)), 0.0), shininess) * (0.08 + gloss * 1.2) *
           step(0.0, dot(n, l));
}
// A soft sky reflection and rim keep glossy paint and metal readable on a small screen.
struct Sheen {
    vec3 reflection;  // what the reflected view ray sees, before the tint
    float amount;     // of the reflection
    vec3 rim;
};
Sheen SkySheen(vec3 n, vec3 v, float nv, float gloss, vec3 sky, vec3 ground) {
    float ry = 2.0 * nv * n.y - v.y;  // the reflected view ray's height
    float rim = 1.0 - nv;
    float fres = rim * rim * rim;
    Sheen s;
    s.reflection = mix(ground, sky, ry * 0.5 + 0.5);
    s.amount = gloss * 0.35 + fres * 0.25 * gloss;
    s.rim = fres * 0.06 * sky;
    return s;
}
#endif
)";

// SHADOW, DIRECTIONAL_LIGHTS and POINT_LIGHTS stand in ordinary expressions here, so a lit variant
// needs a number for each, 0 included. Without SHADOW, light 0 joins vLight and vSun stays black.
// The normal is turned towards the camera only for the sums made here; vNormal goes out unturned
// and the glossy pixel code turns it again. A point light fades with the square of the range left:
// at half its range k is 0.5 and it gives a quarter of its light. Its dot product uses the
// full-length d, hence the division by dist, whose floor avoids dividing by zero.
inline constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uShadowMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec3 vShadow;
#if !UNLIT
// The diffuse light of every surface is worked out at its vertices (big flat ones come diced
// into small cells, so point lights still fall off smoothly): a pixel then only mixes in the
// main light's shadow, and a glossy one adds its highlights and reflection.
uniform vec3 uCamPos;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec4 uLightPos[4];
uniform vec4 uLightColour[4];
out vec3 vLight;  // sky, ground and every light but the shadowed one
out vec3 vSun;    // what the shadowed light brings where nothing is in its way
#endif
#if SATIN && !UNLIT
// Satin surfaces (a little gloss) have broad, faint highlights that vary slowly across a
// triangle: they are lit wholly at their vertices, and a pixel only tints and shadows the sums.
uniform float uGloss;
out vec3 vHigh;   // the shadowed light's highlight, before its shadow and tint
out vec3 vSheen;  // the other lights' highlights and the sky's reflection, before the tint
out vec3 vRim;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    vColour = aColour;
    // The light's projection is orthographic (w stays 1), so the map coordinates are linear
    // across a triangle and need no division per pixel.
    vShadow = (uShadowMat * w).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * w;
#if !UNLIT
    vec3 n = normalize(vNormal);
    if (dot(n, uCamPos - w.xyz) < 0.0) n = -n;  // open shells are lit on both faces
    vLight = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vSun = vec3(0.0);
    for (int i = 0; i < DIRECTIONAL_LIGHTS; ++i) {
        vec3 c = uLightColour[i].rgb * max(dot(n, uLightPos[i].xyz), 0.0);
        if (SHADOW == 1 && i == 0)
            vSun = c;
        else
            vLight += c;
    }
    for (int i = DIRECTIONAL_LIGHTS; i < DIRECTIONAL_LIGHTS + POINT_LIGHTS; ++i) {
        vec3 d = uLightPos[i].xyz - w.xyz;
        float dist = length(d);
        float k = clamp(1.0 - dist / max(uLightColour[i].a, 1e-3), 0.0, 1.0);
        vLight += uLightColour[i].rgb * (k * k) * max(dot(n, d), 0.0) / max(dist, 1e-4);
    }
#if SATIN
    vec3 v = normalize(uCamPos - w.xyz);
    float nv = max(dot(n, v), 0.0);
    vHigh = vec3(0.0);
    vSheen = vec3(0.0);
    for (int i = 0; i < DIRECTIONAL_LIGHTS; ++i) {
        float spec = Highlight(n, v, uLightPos[i].xyz, uGloss);
        if (SHADOW == 1 && i == 0)
            vHigh = uLightColour[i].rgb * spec;
        else
            vSheen += uLightColour[i].rgb * spec;
    }
    Sheen sheen = SkySheen(n, v, nv, uGloss, uSky, uGround);
    vSheen += sheen.reflection * sheen.amount;
    vRim = sheen.rim;
#endif
#endif
}
)";

// Shadow() returns 1 outside the map, so surfaces beyond the light's box stay lit. It adds no
// bias, because the casters' depths were already pushed back by the polygon offset when the map
// was drawn. Full shadow keeps 0.35 of light 0, and a half-covered lookup gives 0.675; the other
// lights, the sky and the rim are not dimmed. Vertex alpha weakens only the texture's colour:
// alpha 0.25 over a texel of 0.2 multiplies by 0.8, while the texel's own alpha applies in full.
// uMetal moves the highlights' tint from white at 0 to the surface colour at 1.
inline constexpr const char* kMeshFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec3 vShadow;
uniform vec4 uColour;
uniform sampler2D uTex;
uniform vec4 uTexel;  // a flat texture's one colour
uniform vec2 uTiling;
uniform float uGloss;
uniform float uMetal;
uniform vec3 uCamPos;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec4 uLightPos[4];     // w = 0: unit direction towards the light; w = 1: point position
uniform vec4 uLightColour[4];  // rgb: colour x intensity; a: range
uniform sampler2DShadow uShadowMap;
#if !UNLIT
in vec3 vLight;
in vec3 vSun;
#endif
#if SATIN && !UNLIT
in vec3 vHigh;
in vec3 vSheen;
in vec3 vRim;
#endif
out vec4 fragColour;

#if SHADOW
float Shadow() {
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One lookup: the map's linear filter already blends the four nearest comparisons.
    return texture(uShadowMap, p);
}
#endif

void main() {
    vec4 albedo = vec4(uColour.rgb * vColour.rgb, uColour.a);
#if TEXTURED
    // A vertex colour's alpha is how much of the texture shows there: 0 leaves the plain colour
    // (the brush strips the rust off down to the metal).
#if FLAT_TEXTURE
    vec4 texel = uTexel;
#else
    vec4 texel = texture(uTex, vUv * uTiling);
#endif
#if GREY_TEXTURE
    texel = texel.rrra;  // one channel: red holds the grey, alpha reads 1
#endif
    albedo.rgb *= mix(vec3(1.0), texel.rgb, vColour.a);
    albedo.a *= texel.a;
#endif
#if UNLIT
    fragColour = albedo;
#else
#if SHADOW
    float sun = mix(0.35, 1.0, Shadow());
#else
    float sun = 1.0;
#endif
    vec3 colour = albedo.rgb * (vLight + vSun * sun);
#if SATIN
    colour += mix(vec3(1.0), albedo.rgb, uMetal) * (vHigh * sun + vSheen) + vRim;
#elif !MATTE
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamPos - vWorld);
    float nv = dot(n, v);
    if (nv < 0.0) {  // open shells (peeled coating) are lit on both faces
        n = -n;
        nv = -nv;
    }
    vec3 specTint = mix(vec3(1.0), albedo.rgb, uMetal);
    // Each kind of light has its own loop of a fixed count: the software rasteriser runs every
    // branch of a shader, so nothing is decided per pixel that the variant already knows.
    for (int i = 0; i < DIRECTIONAL_LIGHTS; ++i) {
        vec3 light = uLightColour[i].rgb;
        if (SHADOW == 1 && i == 0) light *= sun;
        colour += specTint * Highlight(n, v, uLightPos[i].xyz, uGloss) * light;
    }
#if POINT_HIGHLIGHTS
    for (int i = DIRECTIONAL_LIGHTS; i < DIRECTIONAL_LIGHTS + POINT_LIGHTS; ++i) {
        vec3 d = uLightPos[i].xyz - vWorld;
        float dist = length(d);
        float k = clamp(1.0 - dist / max(uLightColour[i].a, 1e-3), 0.0, 1.0);
        colour += specTint * Highlight(n, v, d / max(dist, 1e-4), uGloss) *
                  (uLightColour[i].rgb * (k * k));
    }
#endif
    Sheen sheen = SkySheen(n, v, nv, uGloss, uSky, uGround);
    colour += sheen.reflection * specTint * sheen.amount;
    colour += sheen.rim;
#endif
    fragColour = vec4(colour, albedo.a);
#endif
}
)";

// RenderShadowMap sets uViewProj to the light's matrix once per redraw, and DrawCasters sets
// uModel before each caster. The position sits at location 0 as in the lit mesh shader, so the
// same vertex arrays serve both passes and the other attributes go unread. The lit pass has to
// look up the map with the very matrix used here, or shadows slip away from their casters.
inline constexpr const char* kShadowVertex = R"(layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// The body is empty because the map's framebuffers have no colour buffer and the rasteriser
// supplies the depth. Writing gl_FragDepth here would replace the depth that the polygon offset
// has already shifted. With no texture read and no discard, a caster with see-through texels still
// casts its whole outline.
inline constexpr const char* kShadowFragment = R"(void main() {}
)";

// Locations 1 and 2 hold the texture coordinate and colour here but the normal and texture
// coordinate in the mesh shader, so vertex arrays cannot be shared between them. Shapes, fills and
// gradients also use vUv as the position within the quad, which must then run from 0 to 1 across
// it. In a box 100 wide with radius 10 and uSoftPx 1, halfway up the right edge d is 1 and alpha
// 0; one pixel inside alpha is 0.5, two pixels inside it is 1, so the soft edge lies within the
// box. Gradient variants drop vColour and keep only uColour's alpha.
inline constexpr const char* kFlatVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// Compiled in variants (ROUNDED, SOFT_DOT, GRADIENT, FILL, GREY): the software rasteriser pays for
// every branch of a shader, taken or not. Modes: 0 texture, 1 rounded rectangle of uRadiusPx
// corners in a uSizePx box (uSoftPx edge), 2 the particles' soft dot (as the "soft" sprite).
// Gradients: 0 none, 1 linear with alpha stops, 2 linear, 3 radial with alpha stops; the blend
// runs left to right (radial: centre to edge) and multiplies the shape's own alpha.
// Fill: 0 none, 1 horizontal, 2 vertical, 3 radial (clockwise from the top).
inline constexpr const char* kFlatFragment = R"(in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTex;
uniform vec4 uColour;
uniform vec2 uSizePx;
uniform float uRadiusPx;
uniform float uSoftPx;
uniform int uGradient;
uniform vec4 uColors[MAX_STOPS];
uniform float uColorAnchors[MAX_STOPS];
uniform float uAlphas[MAX_STOPS];
uniform float uAlphaAnchors[MAX_STOPS];
uniform int uColorCount;
uniform int uAlphaCount;
uniform int uFill;
uniform float uFillAmount;
uniform float uGrey;
out vec4 fragColour;

#if GRADIENT
vec4 GradientColour(float t) {
    int n = clamp(uColorCount, 0, MAX_STOPS);
    if (n == 0) return vec4(1.0);
    if (n == 1 || t <= uColorAnchors[0]) return uColors[0];
    for (int i = 1; i < MAX_STOPS; ++i) {
        if (i >= n) break;
        if (t <= uColorAnchors[i]) {
            float a = uColorAnchors[i - 1], b = uColorAnchors[i];
            return mix(uColors[i - 1], uColors[i], b > a ? (t - a) / (b - a) : 1.0);
        }
    }
    return uColors[n - 1];
}

float GradientAlpha(float t) {
    int n = clamp(uAlphaCount, 0, MAX_STOPS);
    if (n == 0) return 1.0;
    if (n == 1 || t <= uAlphaAnchors[0]) return uAlphas[0];
    for (int i = 1; i < MAX_STOPS; ++i) {
        if (i >= n) break;
        if (t <= uAlphaAnchors[i]) {
            float a = uAlphaAnchors[i - 1], b = uAlphaAnchors[i];
            return mix(uAlphas[i - 1], uAlphas[i], b > a ? (t - a) / (b - a) : 1.0);
        }
    }
    return uAlphas[n - 1];
}
#endif

void main() {
#if FILL
    if (uFill == 1 && vUv.x > uFillAmount) discard;
    if (uFill == 2 && vUv.y > uFillAmount) discard;
    if (uFill == 3) {
        vec2 d = vUv - 0.5;
        float a = atan(d.x, d.y) / 6.28318530718;
        if (a < 0.0) a += 1.0;
        if (a > uFillAmount) discard;
    }
#endif
#if ROUNDED
    vec2 p = (vUv - 0.5) * uSizePx;
    vec2 halfSize = uSizePx * 0.5;
    float r = min(uRadiusPx, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + r + uSoftPx;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    vec4 base = vec4(1.0, 1.0, 1.0, clamp(0.5 - d / max(uSoftPx * 2.0, 1.0), 0.0, 1.0));
#elif SOFT_DOT
    // The particles' blurred dot: smooth from the centre to nothing at the rim, as the "soft"
    // sprite is painted on the CPU (a test draws both and compares them).
    float a = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
    vec4 base = vec4(1.0, 1.0, 1.0, a * a * (3.0 - 2.0 * a));
#else
    vec4 base = texture(uTex, vUv);
#endif
    vec4 c = base * uColour * vColour;
#if GRADIENT
    if (uGradient == 1 || uGradient == 2) {
        vec4 g = GradientColour(vUv.x);
        c.rgb = base.rgb * g.rgb;
        c.a = base.a * g.a * (uGradient == 1 ? GradientAlpha(vUv.x) : 1.0) * uColour.a;
    } else {
        float t = clamp(length(vUv - 0.5) * 2.0, 0.0, 1.0);
        vec4 g = GradientColour(t);
        c.rgb = base.rgb * g.rgb;
        c.a = base.a * g.a * GradientAlpha(t) * uColour.a;
    }
#endif
#if GREY
    float lum = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    c.rgb = mix(c.rgb, vec3(lum), uGrey);
#endif
    if (c.a <= 0.002) discard;
    fragColour = c;
}
)";

}  // namespace pr::gl::shaders
