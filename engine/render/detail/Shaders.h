/*
 * Holds the shader pairs for instanced meshes, depth-only passes, the sky and the UI. The strings
 * carry no #version line, so it and the variant's #defines have to be put in front before
 * compiling. The vertex stages fix the attribute locations, which the vertex arrays must match.
 * Mesh and depth shaders share theirs, so one vertex array serves both.
 */
#pragma once
// GLSL 330 sources of the renderer. Variants are chosen at compile time by
// #defines (LIT, TEXTURED, SHADOWS, FOG, VCOLOR, POINTS), never by uniform
// branches: on the software rasteriser that matters.
namespace engine::render::shaders {

// Locations 4 to 7 are the columns of the instance's model matrix. uUVTransform scales by xy, then
// shifts by zw: with (2, 2, 0.5, 0) a u of 0.25 becomes 1.0.
inline constexpr const char* kMeshVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUVTransform;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
out vec4 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(model) * aNormal;
  vUV = aUV * uUVTransform.xy + uUVTransform.zw;
  vColor = aColor;
#ifdef SHADOWS
  vShadow = uShadowMatrix * w;
#endif
  gl_Position = uViewProj * w;
}
)";

// Light and fog change rgb and leave alpha alone. Shadows average four comparisons: two lit of
// four at strength 0.8 give mix(1, 0.5, 0.8) = 0.6, and points outside the map count as lit.
// uPointPos.w is a light's range; at half of it the squared falloff is 0.25. FOG needs a value: 1
// is linear (start 10, end 50, distance 30 gives 0.5), 2 exponential, another number exponential
// squared.
inline constexpr const char* kMeshFS = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec4 uPointPos[4];
uniform vec4 uPointColor[4];
uniform vec3 uCameraPos;
uniform vec4 uFog;  // start, end, density
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 base = uColor;
#ifdef TEXTURED
  base *= texture(uTex, vUV);
#endif
#ifdef VCOLOR
  base *= vColor;
#endif
  vec3 rgb = base.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float ndl = max(dot(n, -uSunDir), 0.0);
  float lit = 1.0;
#ifdef SHADOWS
  vec3 sc = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (sc.x > 0.0 && sc.x < 1.0 && sc.y > 0.0 && sc.y < 1.0 && sc.z < 1.0) {
    float bias = 0.0015;
    float s = texture(uShadowMap, vec3(sc.xy + vec2(-0.5, -0.5) * uShadowTexel, sc.z - bias));
    s += texture(uShadowMap, vec3(sc.xy + vec2(0.5, -0.5) * uShadowTexel, sc.z - bias));
    s += texture(uShadowMap, vec3(sc.xy + vec2(-0.5, 0.5) * uShadowTexel, sc.z - bias));
    s += texture(uShadowMap, vec3(sc.xy + vec2(0.5, 0.5) * uShadowTexel, sc.z - bias));
    lit = mix(1.0, s * 0.25, uShadowStrength);
  }
#endif
  vec3 light = uAmbient + uSunColor * ndl * lit;
#ifdef POINTS
  for (int i = 0; i < 4; ++i) {
    vec3 d = uPointPos[i].xyz - vWorld;
    float dist = length(d);
    float att = clamp(1.0 - dist / max(uPointPos[i].w, 0.001), 0.0, 1.0);
    light += uPointColor[i].rgb * max(dot(n, d / max(dist, 0.0001)), 0.0) * att * att;
  }
#endif
  rgb *= light;
#endif
#ifdef FOG
  float dist = distance(vWorld, uCameraPos);
#if FOG == 1
  float f = clamp((uFog.y - dist) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
#elif FOG == 2
  float f = exp(-uFog.z * dist);
#else
  float f = exp(-(uFog.z * dist) * (uFog.z * dist));
#endif
  rgb = mix(uFogColor, rgb, f);
#endif
  fragColor = vec4(rgb, base.a);
}
)";

inline constexpr const char* kDepthVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0)); }
)";

// No colour is written; the depth value comes from the rasteriser.
inline constexpr const char* kDepthFS = R"(
void main() {}
)";

// Draw three vertices without attributes: IDs 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the screen. Its depth is 1.0, so a GL_LESS test against a buffer cleared to
// 1.0 would reject it.
inline constexpr const char* kSkyVS = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes; their difference is the view ray, whose height
// picks the blend.
inline constexpr const char* kSkyFS = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.6)) : mix(uHorizon, uBottom, pow(-d.y, 0.4));
  fragColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kUiVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 1.0);
}
)";

// Plain shapes sample a white texel, which leaves just the vertex colour.
inline constexpr const char* kUiFS = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV) * vColor; }
)";

}  // namespace engine::render::shaders
