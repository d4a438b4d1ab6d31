/*
 * Draws a frame with OpenGL from one process-wide state object that holds the GL objects, the
 * batch lists and the counters. Attaching builds the programs and registers a render hook, which
 * then runs the frame: clear the screen, draw each camera, then the canvases, the GUI pass and the
 * overlay. A camera turns its view into a list of batches, uploads that list's matrices into one
 * shared instance buffer and draws ranges of it, so an upload must come directly before the draws
 * that index it. Counters gather in a working copy during the frame and are published at its end.
 * Texture composites and pixel readbacks run outside this path but use the same texture cache and
 * need the renderer attached.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/FontAtlas.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GpuCache.h"
#include "engine/render/detail/Shaders.h"
#include "engine/render/detail/UiRenderer.h"
#include "engine/core/FrameHooks.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/WorldFacilities.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"

namespace engine {

using namespace render;

namespace {

// Feature bits that select a mesh shader. kFogShift is no flag but the position from which the fog
// mode is stored: lit (1) and textured (2) with fog mode 2 give 1 + 2 + (2 << 5) = 67, and 67 >> 5
// gives the 2 back. Mode 0 means no fog code is compiled in.
enum Variant : uint32_t { kLit = 1, kTextured = 2, kShadows = 4, kVColor = 8, kPoints = 16, kFogShift = 5 };

// What the renderer keeps between frames. The GL names in it mean something only while attached;
// Detach zeroes them so that a later Attach creates them afresh. The font paths and the overlay
// callback survive a Detach.
struct State {
  bool attached = false;
  GpuCache cache;
  FontAtlas font;
  std::unique_ptr<UiRenderer> ui;
  // Keyed by the Variant bits; filled on first use by MeshProgram.
  std::map<uint32_t, std::unique_ptr<GlProgram>> meshPrograms;
  GlProgram depthProgram, skyProgram, compositeProgram;
  GLuint instanceBuffer = 0, emptyVao = 0;
  // Size in bytes of the instance buffer's storage, not a count of matrices.
  size_t instanceCapacity = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  DrawList list, shadowList;
  // The frame in progress counts into building; stats holds the last finished frame, so a reader
  // in the middle of a frame sees complete numbers.
  RenderStats stats, building;
  uint64_t frame = 0;
  std::string fontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string fontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  bool fontTried = false;
  std::function<void()> overlay;
  bool inGui = false;
};
// Never destroyed: its GL objects die with the context, not at program exit.
State& G() {
  static State* s = new State;
  return *s;
}

// Finds or compiles the program of one combination of bits. A program that fails to build stays in
// the map too, so a broken variant is compiled once and answered with nullptr afterwards instead
// of being retried for each batch; DrawBatches skips such batches.
GlProgram* MeshProgram(uint32_t variant) {
  auto& s = G();
  auto it = s.meshPrograms.find(variant);
  if (it != s.meshPrograms.end()) return it->second->valid() ? it->second.get() : nullptr;
  std::string defines;
  if (variant & kLit) defines += "#define LIT\n";
  if (variant & kTextured) defines += "#define TEXTURED\n";
  if (variant & kShadows) defines += "#define SHADOWS\n";
  if (variant & kVColor) defines += "#define VCOLOR\n";
  if (variant & kPoints) defines += "#define POINTS\n";
  if (uint32_t fog = variant >> kFogShift) defines += "#define FOG " + std::to_string(fog) + "\n";
  auto p = std::make_unique<GlProgram>();
  p->Build("mesh variant " + std::to_string(variant), shaders::kMeshVS, shaders::kMeshFS, defines);
  GlProgram* raw = p.get();
  s.meshPrograms[variant] = std::move(p);
  return raw->valid() ? raw : nullptr;
}

// Replaces the whole content of the shared instance buffer, so batches of a list uploaded earlier
// can no longer be drawn. An empty list still reserves room for one matrix, which keeps the
// storage from having size zero.
void UploadInstances(const std::vector<glm::mat4>& m) {
  auto& s = G();
  size_t bytes = std::max<size_t>(m.size(), 1) * sizeof(glm::mat4);
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
  if (bytes > s.instanceCapacity) {
    // Growing at least twofold keeps a slowly growing scene from reallocating each time: with 6400
    // bytes (100 matrices), a list of 101 needs 6464 and gets 12800.
    s.instanceCapacity = std::max(bytes, s.instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceCapacity), nullptr, GL_STREAM_DRAW);
  } else {
    // Fresh storage of the same size lets the driver keep the old one for draws still in flight,
    // instead of waiting for them before the write below.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceCapacity), nullptr, GL_STREAM_DRAW);  // orphan
  }
  if (!m.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m.size() * sizeof(glm::mat4)), m.data());
}

// Makes the depth texture and its framebuffer, or keeps them when the size is unchanged. The size
// is clamped, so callers must read shadowSize afterwards rather than trust the size they asked
// for. Leaves framebuffer 0 bound.
void EnsureShadowMap(int size) {
  auto& s = G();
  size = std::clamp(size, 64, 8192);
  if (s.shadowFbo && s.shadowSize == size) return;
  if (s.shadowFbo) {
    glDeleteFramebuffers(1, &s.shadowFbo);
    glDeleteTextures(1, &s.shadowTex);
  }
  s.shadowSize = size;
  glGenTextures(1, &s.shadowTex);
  glBindTexture(GL_TEXTURE_2D, s.shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With a compare mode, sampling returns the result of a depth comparison instead of the depth;
  // linear filtering can then blend neighbouring results into a softer edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &s.shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTex, 0);
  // The framebuffer has no colour attachment, so colour drawing and reading are switched off for
  // it.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws batches from the matrices last uploaded and returns the number of draw calls. With a
// forced program (the shadow pass), materials, textures and culling are left alone; otherwise each
// batch picks its own variant from globalBits and its material. Batches without a usable mesh,
// submesh, index range or program are skipped and not counted.
int DrawBatches(const std::vector<Batch>& batches, GlProgram* forced, uint32_t globalBits, const glm::mat4& viewProj,
                const std::function<void(GlProgram&)>& setGlobals) {
  auto& s = G();
  int calls = 0;
  GlProgram* current = nullptr;
  for (const Batch& b : batches) {
    GpuMesh* gm = s.cache.Mesh(*b.mesh);
    if (!gm || b.subMesh >= static_cast<int>(gm->subMeshes.size())) continue;
    const auto& range = gm->subMeshes[static_cast<size_t>(b.subMesh)];
    if (range.count == 0) continue;
    GlProgram* p = forced;
    Material* m = b.material;
    GLuint tex = 0;
    if (!p) {
      uint32_t v = globalBits;
      // The view's bits are an upper bound that a batch narrows. Unlit materials lose shadows and
      // point lights along with the sun, since those only modify lighting; fog stays.
      if (!b.receiveShadows) v &= ~uint32_t(kShadows);
      if (!m || !m->lit) v &= ~uint32_t(kLit | kShadows | kPoints);
      if (m && m->vertexColors) v |= kVColor;
      if (m) {
        // A texture object set on the material wins over its texture path. If neither yields a
        // texture, the variant stays untextured and the plain colour is drawn.
        if (Object* t = m->texture.get()) {
          tex = s.cache.TextureOf(t);
        } else if (GpuTexture* gt = s.cache.MaterialTexture(m->mainTexture)) {
          tex = gt->id;
        }
      }
      if (tex) v |= kTextured;
      p = MeshProgram(v);
      if (!p) continue;
    }
    // Uniforms belong to a program, so the view's values are set again at each switch. Batches
    // that share a program in a row pay for this once; an order A, B, A sets A twice.
    if (p != current) {
      p->Use();
      p->Set("uViewProj", viewProj);
      if (setGlobals) setGlobals(*p);
      current = p;
    }
    if (!forced) {
      glm::vec4 color = m ? m->color : glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);  // no material: magenta, unlit
      p->Set("uColor", color);
      glm::vec2 sc = m ? m->mainTextureScale : glm::vec2(1.0f), of = m ? m->mainTextureOffset : glm::vec2(0.0f);
      // Scale goes in xy and offset in zw, packed into a single uniform.
      p->Set("uUVTransform", glm::vec4(sc, of));
      if (tex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
      }
      // Set for each batch, as the previous one may have left culling the other way.
      if (m && m->doubleSided) glDisable(GL_CULL_FACE);
      else glEnable(GL_CULL_FACE);
    }
    glBindVertexArray(gm->vao);
    // The instanced draw below has no base instance, so the attributes are pointed at the batch's
    // first matrix instead: first = 10 starts at byte 640, with 64 bytes to a matrix.
    GpuCache::BindInstances(s.instanceBuffer, static_cast<size_t>(b.first) * sizeof(glm::mat4));
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(range.first) * sizeof(uint32_t)), b.count);
    ++calls;
    // Three indices make a triangle: 36 indices drawn for 10 instances add 120. Shadow passes come
    // through here as well and count too.
    s.building.triangles += static_cast<long long>(range.count / 3) * b.count;
  }
  glBindVertexArray(0);
  return calls;
}

// The sun's view: an orthographic box around the part of the camera's view
// that gets shadows, snapped to whole shadow texels so that edges do not crawl.
glm::mat4 ShadowMatrix(const Camera& cam, const glm::vec3& sunDir, float distance, int size) {
  const glm::vec3 eye = cam.transform()->position(), fwd = cam.transform()->forward();
  // For a distance of 50 the radius is 30 and, with a perspective camera, the centre lies 22.5 in
  // front of the eye. The box is 60 wide and covers the near part of the view rather than all of
  // it.
  const float radius = distance * 0.6f;
  glm::vec3 centre = cam.orthographic ? eye + fwd * (cam.nearClipPlane + cam.farClipPlane) * 0.5f : eye + fwd * distance * 0.45f;
  // lookAt needs an up vector that is not parallel to the view direction, so a sun that is nearly
  // vertical uses the z axis.
  glm::vec3 up = std::abs(sunDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The view is taken from the world's origin and only rotates. Light space therefore stays put
  // while the camera moves, which the snapping below depends on.
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), sunDir, up);
  glm::vec4 lc = view * glm::vec4(centre, 1.0f);
  // World size of one shadow texel: 60 / 2048 is about 0.029. Rounding the centre down to
  // multiples of it makes the box move in whole texels.
  const float texel = 2.0f * radius / static_cast<float>(size);
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  // The depth range is lopsided on purpose of reach: four radii towards the sun, so that casters
  // outside the box still throw shadows into it, and two radii beyond the centre.
  glm::mat4 proj = glm::orthoLH_NO(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, lc.z - radius * 4.0f,
                                   lc.z + radius * 2.0f);
  return proj * view;
}

// Draws one camera: shadow map first, then clear or sky, opaque meshes, transparent meshes and
// sprites. The shadow pass changes framebuffer, viewport and several switches, so the camera's own
// target is bound only after it. Ends with framebuffer 0 bound.
void RenderCameraImpl(Camera& cam) {
  auto& s = G();
  const RenderSettingsData& rs = RenderSettings::current();
  // Target and viewport.
  GLuint fbo = 0;
  if (RenderTexture* rt = cam.targetTexture.get()) fbo = s.cache.Target(*rt).fbo;
  glm::ivec4 vp = cam.pixelRect();
  // An empty viewport has nothing to show; the camera is then not counted either.
  if (vp.z <= 0 || vp.w <= 0) return;
  ++s.building.cameras;
  const glm::mat4 view = cam.worldToCameraMatrix(), proj = cam.projectionMatrix(), viewProj = proj * view;
  const glm::vec3 eye = cam.transform()->position(), fwd = cam.transform()->forward();

  // Shadow map of the sun.
  Light* sun = Light::sun();
  // Without a sun the direction is a placeholder pointing down; the sun's colour is then black, so
  // it adds no light.
  glm::vec3 sunDir = sun ? glm::normalize(sun->transform()->forward()) : glm::vec3(0, -1, 0);
  bool shadows = sun && sun->shadows != LightShadows::None && sun->shadowStrength > 0.0f && s.depthProgram.valid();
  glm::mat4 shadowMatrix(1.0f);
  if (shadows) {
    EnsureShadowMap(rs.shadowMapSize);
    // Uses the clamped size that EnsureShadowMap stored, as the texel snapping must match the real
    // texture.
    shadowMatrix = ShadowMatrix(cam, sunDir, rs.shadowDistance, s.shadowSize);
    ViewParams sp;
    sp.viewProj = shadowMatrix;
    sp.position = eye;
    sp.forward = sunDir;
    sp.cullingMask = static_cast<uint32_t>(cam.cullingMask);
    sp.shadowCasters = true;
    // Shadow casters are gathered with the layer named Ground given as the excluded one.
    sp.excludedLayer = LayerMask::NameToLayer("Ground");
    s.shadowList.Build(sp, s.frame * 64 + 63);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glViewport(0, 0, s.shadowSize, s.shadowSize);
    // Scissor test and depth mask both affect glClear, so they are set before the depth clear.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // both faces cast: thin and open meshes too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    UploadInstances(s.shadowList.matrices);
    // Only the opaque batches are drawn here, so transparent meshes cast no shadow.
    s.building.drawCalls += DrawBatches(s.shadowList.opaque, &s.depthProgram, 0, shadowMatrix, nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(vp.x, vp.y, vp.z, vp.w);
  // glClear ignores the viewport; the scissor box keeps the clear from wiping other cameras' parts
  // of the same target.
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case CameraClearFlags::Skybox:
      // The colour is not cleared because the sky is painted over it.
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      if (s.skyProgram.valid()) {
        // With the depth test off the sky also writes no depth, so the meshes drawn later cover it
        // wherever they are.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        s.skyProgram.Use();
        s.skyProgram.Set("uInvViewProj", glm::inverse(viewProj));
        auto rgb = [](const Color& c) { return glm::vec3(c.r, c.g, c.b); };
        const bool fogSky = rs.fog;
        s.skyProgram.Set("uTop", rgb(rs.skyTopColor));
        // Under fog the horizon and the lower sky take the fog colour, so that distant fogged
        // meshes fade into the sky without a visible edge. The top keeps its own colour.
        s.skyProgram.Set("uHorizon", fogSky ? rgb(rs.fogColor) : rgb(rs.skyHorizonColor));
        s.skyProgram.Set("uBottom", fogSky ? rgb(rs.fogColor) : rgb(rs.skyBottomColor));
        // The draw reads no vertex attributes, yet a core profile still requires a bound vertex
        // array.
        glBindVertexArray(s.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++s.building.drawCalls;
      }
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  glDisable(GL_SCISSOR_TEST);

  ViewParams vpar;
  vpar.viewProj = viewProj;
  vpar.position = eye;
  vpar.forward = fwd;
  vpar.cullingMask = static_cast<uint32_t>(cam.cullingMask);
  vpar.farClip = cam.farClipPlane;
  vpar.layerCullDistances = &cam.layerCullDistances;
  // The number combines frame and camera: the first camera of frame 10 gives 10 * 64 + 1 = 641,
  // while the shadow list takes slot 63 and gives 703.
  s.list.Build(vpar, s.frame * 64 + static_cast<uint64_t>(s.building.cameras));
  s.building.visibleRenderers += s.list.visibleRenderers;

  // Point lights: the four nearest the camera.
  std::vector<Light*> points;
  for (Light* l : Light::All())
    if (l->type == LightType::Point && l->isActiveAndEnabled() && l->intensity > 0.0f) points.push_back(l);
  std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
    return glm::distance(a->transform()->position(), eye) < glm::distance(b->transform()->position(), eye);
  });
  // The shader receives arrays of four; farther lights are dropped for the whole view, not per
  // object.
  if (points.size() > 4) points.resize(4);

  uint32_t globals = kLit;
  if (shadows) globals |= kShadows;
  if (!points.empty()) globals |= kPoints;
  if (rs.fog) globals |= static_cast<uint32_t>(rs.fogMode) << kFogShift;
  // Runs from DrawBatches right after a program is put to use, which the direct glUniform calls
  // below rely on. It captures locals by reference and so must not outlive this call.
  auto setGlobals = [&](GlProgram& p) {
    const Color sc = sun ? sun->color : Color::black();
    const float si = sun ? sun->intensity : 0.0f;
    p.Set("uSunDir", sunDir);
    p.Set("uSunColor", glm::vec3(sc.r, sc.g, sc.b) * si);
    p.Set("uAmbient", glm::vec3(rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b));
    p.Set("uCameraPos", eye);
    p.Set("uFog", glm::vec4(rs.fogStartDistance, rs.fogEndDistance, rs.fogDensity, 0.0f));
    p.Set("uFogColor", glm::vec3(rs.fogColor.r, rs.fogColor.g, rs.fogColor.b));
    p.Set("uTex", 0);
    if (shadows) {
      p.Set("uShadowMatrix", shadowMatrix);
      p.Set("uShadowMap", 1);
      p.Set("uShadowStrength", sun->shadowStrength);
      // Size of one texel in texture coordinates, for sampling neighbours: 1 / 2048 for a 2048
      // map.
      p.Set("uShadowTexel", glm::vec2(1.0f / static_cast<float>(s.shadowSize)));
    }
    if (!points.empty()) {
      // Zeroed because all four slots are uploaded: with two lights, the other two have black
      // colour.
      glm::vec4 pos[4]{}, col[4]{};
      for (size_t i = 0; i < points.size(); ++i) {
        pos[i] = glm::vec4(points[i]->transform()->position(), points[i]->range);
        col[i] = points[i]->color.vec() * points[i]->intensity;
      }
      glUniform4fv(p.Loc("uPointPos"), 4, &pos[0].x);
      glUniform4fv(p.Loc("uPointColor"), 4, &col[0].x);
    }
  };
  if (shadows) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowTex);
    // Unit 0 must be active again: a texture that is first uploaded during the draws binds on the
    // active unit and would otherwise replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // the engine's front faces wind clockwise
  glCullFace(GL_BACK);
  // One upload serves both the opaque and the transparent batches, whose first indexes count into
  // the same array.
  UploadInstances(s.list.matrices);
  s.building.drawCalls += DrawBatches(s.list.opaque, nullptr, globals, viewProj, setGlobals);
  // Transparent: blended, depth tested, not written.
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5 +
  // 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  s.building.drawCalls += DrawBatches(s.list.transparent, nullptr, globals, viewProj, setGlobals);
  // Depth writes come back on, since a later depth clear would have no effect without them.
  glDepthMask(GL_TRUE);
  if (s.ui) s.building.drawCalls += s.ui->DrawSprites(cam, viewProj);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Stops at the first failure, which can leave the UI renderer unset; that is why its uses test the
// pointer first.
bool InitGl() {
  auto& s = G();
  if (!s.depthProgram.Build("shadow depth", shaders::kDepthVS, shaders::kDepthFS, "")) return false;
  if (!s.skyProgram.Build("sky", shaders::kSkyVS, shaders::kSkyFS, "")) return false;
  glGenBuffers(1, &s.instanceBuffer);
  glGenVertexArrays(1, &s.emptyVao);
  // Forces the first upload to allocate storage for the new buffer.
  s.instanceCapacity = 0;
  s.ui = std::make_unique<UiRenderer>(s.cache, s.font);
  if (!s.ui->Init()) return false;
  if (!s.fontTried) {
    s.font.Load(s.fontRegular, s.fontBold);
    s.fontTried = true;
  }
  return true;
}

}  // namespace

namespace {
// The render stage hook of one runtime world: a world's end takes it away, as
// it takes the world's objects (a new world draws after a new Attach).
struct RenderHook {
  // 0 means no hook is registered; Attach tests this to add one per world.
  int id = 0;
  ~RenderHook() { RemoveFrameHook(id); }
};
}  // namespace

// Has two independent halves: the GL objects are made once until Detach, the hook once per runtime
// world. Calling it again is harmless, and after a change of world it adds just the missing hook.
// Shader failures are logged but still answer true.
bool Graphics::Attach() {
  auto& s = G();
  if (!Window::isOpen()) {
    Debug::LogError("Graphics: no window to draw into");
    return false;
  }
  if (!s.attached) {
    if (!InitGl()) Debug::LogError("Graphics: the renderer's shaders are not usable; some drawing is skipped");
    s.attached = true;
  }
  auto& hook = WorldFacilities::Get<RenderHook>();
  if (!hook.id) hook.id = AddFrameHook(FrameStage::Render, [] { RenderFrame(); });
  return true;
}

// Deletes GL objects, so the context must still be current. The UI renderer goes first because it
// was built on the cache and the font, which are emptied further down.
void Graphics::Detach() {
  auto& s = G();
  if (!s.attached) return;
  if (auto* hook = WorldFacilities::Find<RenderHook>()) {
    RemoveFrameHook(hook->id);
    hook->id = 0;
  }
  s.ui.reset();
  for (auto& [v, p] : s.meshPrograms) p->Reset();
  s.meshPrograms.clear();
  s.depthProgram.Reset();
  s.skyProgram.Reset();
  s.compositeProgram.Reset();
  s.cache.Clear();
  if (s.instanceBuffer) glDeleteBuffers(1, &s.instanceBuffer);
  if (s.emptyVao) glDeleteVertexArrays(1, &s.emptyVao);
  if (s.shadowFbo) {
    glDeleteFramebuffers(1, &s.shadowFbo);
    glDeleteTextures(1, &s.shadowTex);
  }
  // EnsureShadowMap and RenderComposite take a nonzero name as proof that the object exists, so
  // the names must not outlive the objects.
  s.instanceBuffer = s.emptyVao = s.shadowFbo = s.shadowTex = 0;
  s.shadowSize = 0;
  s.font.Unload();
  s.fontTried = false;
  s.attached = false;
}

bool Graphics::attached() { return G().attached; }

// Called outside RenderFrame, its counts go into the working copy that the next frame resets, so
// they never reach stats().
void Graphics::RenderCamera(Camera& camera) {
  if (!G().attached) return;
  RenderCameraImpl(camera);
}

// Runs the whole frame in a fixed order, each step drawing over the one before. It does not
// present the result; the picture is left in the back buffer.
void Graphics::RenderFrame() {
  auto& s = G();
  if (!s.attached) return;
  auto t0 = std::chrono::steady_clock::now();
  ++s.frame;
  s.building = RenderStats{};
  const glm::ivec2 screen = Window::drawableSize();
  // Screen follows a resized window before cameras and canvases are drawn.
  if (screen.x != Screen::width() || screen.y != Screen::height()) Screen::SetResolution(screen.x, screen.y);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  std::vector<Camera*> cams = Camera::allCameras();
  // Cameras drawing into textures first, so that the screen's cameras and
  // the UI show this frame's pictures.
  std::stable_partition(cams.begin(), cams.end(), [](Camera* c) { return static_cast<bool>(c->targetTexture); });
  for (Camera* c : cams) RenderCameraImpl(*c);
  MeshRenderer::internalFrameRendered(static_cast<int>(s.frame));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  if (s.ui) s.building.drawCalls += s.ui->DrawCanvases(screen);
  s.inGui = true;
  Runtime::SendOnGUI();
  s.inGui = false;
  if (s.overlay) s.overlay();
  // The cache is tidied at frames 120, 240 and so on rather than each frame.
  if (s.frame % 120 == 0) s.cache.Collect();
  // Measures time on the CPU, including the GUI pass and the overlay; GL may finish the queued
  // work later.
  s.building.frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  // Published last, so an overlay that reads stats() shows the previous frame.
  s.stats = s.building;
}

// Draws immediately instead of queuing, so call order decides what lies on top. A null picture or
// one without an image becomes a white texture, which gives a flat rectangle in the tint's colour.
void Graphics::DrawScreenTexture(const ui::Sprite* picture, float x, float y, float w, float h, const Color& tint) {
  auto& s = G();
  if (!s.attached || !s.ui) return;
  const glm::ivec2 screen = Window::drawableSize();
  GLuint tex = picture && picture->hasImage() ? s.cache.SpriteTexture(picture) : s.cache.white();
  // GL counts y from the bottom: on a screen 1080 high, y = 100 with h = 50 gives a quad from 930
  // to 980.
  const float y0 = static_cast<float>(screen.y) - y - h;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  s.building.drawCalls += s.ui->DrawScreenQuad(tex, {x, y0, x + w, y0 + h}, tint, screen);
}

// Must run before the buffers are swapped, as the back buffer's content is undefined after that.
std::optional<Texture2D> Graphics::ReadScreen() {
  if (!G().attached) return std::nullopt;
  const glm::ivec2 size = Window::drawableSize();
  Texture2D img(size.x, size.y, TextureFormat::RGBA32);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, img.rawData().data());
  // Every fourth byte from index 3 is alpha; blending may have left other values there.
  for (size_t i = 3; i < img.rawData().size(); i += 4) img.rawData()[i] = 255;  // the screen is opaque
  return img;
}

// Unlike ReadScreen it keeps the alpha as drawn, and takes the size from the GPU target.
std::optional<Texture2D> Graphics::ReadRenderTexture(const RenderTexture& t) {
  auto& s = G();
  if (!s.attached) return std::nullopt;
  GpuTarget& g = s.cache.Target(t);
  Texture2D img(g.width, g.height, TextureFormat::RGBA32);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rawData().data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return img;
}

namespace {
constexpr const char* kCompositeVertex = R"GLSL(
out vec2 vUv;
void main() {
  // A full-target quad as a strip: corners (0,0) (1,0) (0,1) (1,1).
  vec2 c = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vUv = c;
  gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";
// Blends one layer over the result so far. Multiplying base 0.8 by source 0.5 gives 0.4; with a
// mask of 0.5 and a write mask of 1 the output is halfway, 0.6. A mask channel outside 0 to 3 uses
// each mask channel for its own colour channel. Clamping comes after the mix, so a negative
// difference still takes part in the blend.
constexpr const char* kCompositeFragment = R"GLSL(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform sampler2D cmMask;
uniform sampler2D cmMap;
uniform vec4 cmMul;
uniform vec4 cmWriteMask;
uniform int cmOp;
uniform int cmMaskChannel;
uniform int cmInverseMask;
void main() {
  vec4 base = texture(_MainTex, vUv);
  vec4 m = texture(cmMask, vUv);
  vec4 k = cmMaskChannel == 0 ? vec4(m.r) : cmMaskChannel == 1 ? vec4(m.g) : cmMaskChannel == 2 ? vec4(m.b)
         : cmMaskChannel == 3 ? vec4(m.a) : m;
  if (cmInverseMask == 1) k = vec4(1.0) - k;
  vec4 src = texture(cmMap, vUv) * cmMul;
  vec4 r = cmOp == 1 ? base * src : cmOp == 2 ? base + src : cmOp == 3 ? base - src : cmOp == 4 ? src - base : src;
  fragColor = clamp(mix(base, r, k * cmWriteMask), 0.0, 1.0);
}
)GLSL";
}  // namespace

// May be called between other drawing: framebuffer and viewport are saved and put back. The blend,
// depth, cull and scissor switches stay off afterwards. Both temporary targets are deleted before
// the return.
std::optional<Texture2D> Graphics::RenderComposite(int width, int height, const std::vector<CompositeLayerPass>& layers) {
  auto& s = G();
  if (!s.attached) {
    Debug::LogError("Hidden/CompositeMap: no renderer (the composite needs a window or an offscreen context)");
    return std::nullopt;
  }
  // The returned picture has the clamped size: 0 becomes 1 and 10000 becomes 8192.
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  // Built on first use; after a failure the next call tries again.
  if (!s.compositeProgram.valid() && !s.compositeProgram.Build("Hidden/CompositeMap", kCompositeVertex, kCompositeFragment, ""))
    return std::nullopt;
  GLint prevFbo = 0, prevViewport[4];
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
  glGetIntegerv(GL_VIEWPORT, prevViewport);
  GLuint tex[2], fbo[2];
  glGenTextures(2, tex);
  glGenFramebuffers(2, fbo);
  for (int i = 0; i < 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, tex[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex[i], 0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  GlProgram& p = s.compositeProgram;
  p.Use();
  if (!s.emptyVao) glGenVertexArrays(1, &s.emptyVao);
  glBindVertexArray(s.emptyVao);
  // Every texture is uploaded before anything is bound: an upload binds on the active unit.
  auto textureOf = [&](const std::string& path) {
    GpuTexture* t = path.empty() ? nullptr : s.cache.MaterialTexture(path);
    return t ? t->id : s.cache.white();
  };
  std::vector<std::pair<GLuint, GLuint>> ids;
  for (const CompositeLayerPass& layer : layers) ids.emplace_back(textureOf(layer.mask), textureOf(layer.map));
  // Index of the target to draw into; the other one holds the result so far. They must differ,
  // since sampling a texture while rendering into it is undefined. The first layer writes 0 and
  // reads the cleared 1.
  int a = 0;
  for (size_t i = 0; i < layers.size(); ++i) {
    const CompositeLayerPass& layer = layers[i];
    auto bind = [&](int unit, GLuint id, const char* name) {
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, id);
      p.Set(name, unit);
    };
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex[1 - a]);
    p.Set("_MainTex", 0);
    bind(1, ids[i].first, "cmMask");
    bind(2, ids[i].second, "cmMap");
    p.Set("cmMul", layer.mul);
    p.Set("cmOp", layer.operation);
    p.Set("cmMaskChannel", layer.maskChannel);
    p.Set("cmInverseMask", layer.inverseMask ? 1 : 0);
    p.Set("cmWriteMask", layer.writeMask);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo[a]);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    a = 1 - a;
  }
  // The last drawn target (the other one of a), or the cleared first one without layers.
  const int last = layers.empty() ? 0 : 1 - a;
  Texture2D img(width, height, TextureFormat::RGBA32);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo[last]);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rawData().data());
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
  glViewport(prevViewport[0], prevViewport[1], prevViewport[2], prevViewport[3]);
  glDeleteFramebuffers(2, fbo);
  glDeleteTextures(2, tex);
  glActiveTexture(GL_TEXTURE0);
  return img;
}

bool Graphics::SaveScreenshot(const std::filesystem::path& file) {
  auto img = ReadScreen();
  if (!img) {
    Debug::LogError("Screenshot " + file.string() + ": nothing is drawn (no window)");
    return false;
  }
  std::vector<uint8_t> png = img->EncodeToPNG();
  std::string error;
  // An empty encoding counts as failure; the logged error text is then empty, as nothing was
  // written.
  if (png.empty() || !Files::WriteAllBytes(file.string(), png, &error)) {
    Debug::LogError("Screenshot " + file.string() + " cannot be written: " + error);
    return false;
  }
  return true;
}

const RenderStats& Graphics::stats() { return G().stats; }

// Before Attach this just stores the paths, which InitGl loads later; while attached the faces are
// swapped at once.
void Graphics::SetFontFiles(std::string regular, std::string bold) {
  auto& s = G();
  s.fontRegular = std::move(regular);
  s.fontBold = std::move(bold);
  if (s.attached) {
    s.font.Unload();
    s.font.Load(s.fontRegular, s.fontBold);
    s.fontTried = true;
  }
}

// Replaces the previous callback; an empty function turns the overlay off.
void Graphics::SetOverlay(std::function<void()> draw) { G().overlay = std::move(draw); }

}  // namespace engine
