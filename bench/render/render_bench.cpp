// The renderer offscreen on the software rasteriser at 320x180:
// - a scene of 2,000 boxes of 16 materials drawn through the engine
//   (transforms, culling, sorting, instancing) against a bare GL loop in the
//   same program drawing the same instances from a prepared buffer with the
//   same shader (target: at most 1.3 times), in ms per frame;
// - the CPU cost of gathering and sorting the draw list of those objects
//   (target under 150 us);
// - a UI canvas of 300 images and 50 texts, CPU per frame (target under 200 us).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "bench/support/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GpuCache.h"
#include "engine/render/detail/Shaders.h"
#include "engine/render/detail/UiRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"

namespace {

using namespace engine;

struct World {
  bool ok = false;
  Camera* camera = nullptr;
  std::vector<MeshRenderer*> renderers;
  std::vector<MeshPtr> meshes;

  World() {
    Debug::SetConsole(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions wo;
    wo.width = 320;
    wo.height = 180;
    wo.hidden = true;
    if (!Window::Open(wo)) {
      std::fprintf(stderr, "render_bench: no GL context\n");
      return;
    }
    RuntimeOptions o;
    o.headless = false;
    o.clock = std::make_unique<FixedClock>();
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    Graphics::Attach();
    auto* cgo = GameObject::Create("Camera");
    cgo->tag("MainCamera");
    cgo->transform()->position({0, 30, -60});
    cgo->transform()->LookAt(glm::vec3(0, 0, 40));
    camera = cgo->AddComponent<Camera>();
    camera->farClipPlane = 400;
    camera->clearFlags = CameraClearFlags::SolidColor;  // the bare loop clears the same way
    camera->backgroundColor = Color(0.5f, 0.6f, 0.8f, 1);
    auto* sun = GameObject::Create("Sun");
    sun->transform()->forward(glm::normalize(glm::vec3(0.4f, -1, 0.3f)));
    sun->AddComponent<Light>()->shadows = LightShadows::None;  // the bare loop draws no shadow map either
    std::vector<Material*> mats;
    for (int i = 0; i < 16; ++i) {
      auto* mgo = GameObject::Create("Mat");
      auto* m = mgo->AddComponent<Material>();
      m->color = glm::vec4(0.3f + 0.04f * i, 0.8f - 0.03f * i, 0.5f, 1.0f);
      mats.push_back(m);
    }
    for (int i = 0; i < 4; ++i) meshes.push_back(Primitives::Box(glm::vec3(1.0f + 0.3f * i, 1.0f + 0.5f * i, 1.0f)));
    // 50 x 40 boxes over 150 x 160 m; about a third lies outside the view.
    for (int i = 0; i < 2000; ++i) {
      auto* go = GameObject::Create("Box");
      go->transform()->position({(i % 50) * 3.0f - 75.0f, 0.5f, (i / 50) * 4.0f - 20.0f});
      go->transform()->localEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
      go->AddComponent<MeshFilter>()->sharedMesh(meshes[static_cast<size_t>(i % 4)]);
      auto* r = go->AddComponent<MeshRenderer>();
      r->material = mats[static_cast<size_t>((i / 7) % 16)];
      renderers.push_back(r);
    }
    Runtime::Step();
    ok = true;
  }
};

World& W() {
  static World w;
  return w;
}

void BM_EngineFrame(benchmark::State& state) {
  World& w = W();
  if (!w.ok) return state.SkipWithError("no GL context");
  for (auto _ : state) {
    Graphics::RenderFrame();
    glFinish();
  }
  state.counters["draw_calls"] = Graphics::stats().drawCalls;
  state.counters["visible"] = Graphics::stats().visibleRenderers;
}

// The same visible instances, grouped as the engine groups them, from a
// buffer prepared once: only the GL calls of drawing remain.
void BM_BareGl(benchmark::State& state) {
  World& w = W();
  if (!w.ok) return state.SkipWithError("no GL context");
  render::DrawList list;
  render::ViewParams v;
  v.viewProj = w.camera->projectionMatrix() * w.camera->worldToCameraMatrix();
  v.position = w.camera->transform()->position();
  v.forward = w.camera->transform()->forward();
  list.Build(v, 1);
  render::GpuCache cache;
  render::GlProgram prog;
  prog.Build("bare", render::shaders::kMeshVS, render::shaders::kMeshFS, "#define LIT\n");
  GLuint inst = 0;
  glGenBuffers(1, &inst);
  glBindBuffer(GL_ARRAY_BUFFER, inst);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.matrices.size() * sizeof(glm::mat4)), list.matrices.data(),
               GL_STATIC_DRAW);
  std::vector<render::GpuMesh*> gms;
  for (auto& b : list.opaque) gms.push_back(cache.Mesh(*b.mesh));
  const glm::ivec2 size = Window::drawableSize();
  const glm::mat4 vp = v.viewProj;
  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.5f, 0.6f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    prog.Use();
    prog.Set("uViewProj", vp);
    prog.Set("uSunDir", glm::normalize(glm::vec3(0.4f, -1, 0.3f)));
    prog.Set("uSunColor", glm::vec3(1.0f));
    prog.Set("uAmbient", glm::vec3(0.4f));
    prog.Set("uUVTransform", glm::vec4(1, 1, 0, 0));
    for (size_t i = 0; i < list.opaque.size(); ++i) {
      const auto& b = list.opaque[i];
      prog.Set("uColor", b.material->color);
      glBindVertexArray(gms[i]->vao);
      render::GpuCache::BindInstances(inst, static_cast<size_t>(b.first) * sizeof(glm::mat4));
      glDrawElementsInstanced(GL_TRIANGLES, gms[i]->subMeshes[0].count, GL_UNSIGNED_INT, nullptr, b.count);
    }
    glFinish();
  }
  glDeleteBuffers(1, &inst);
  prog.Reset();
  cache.Clear();
}

void BM_GatherAndSort(benchmark::State& state) {
  World& w = W();
  if (!w.ok) return state.SkipWithError("no GL context");
  render::DrawList list;
  render::ViewParams v;
  v.viewProj = w.camera->projectionMatrix() * w.camera->worldToCameraMatrix();
  v.position = w.camera->transform()->position();
  v.forward = w.camera->transform()->forward();
  uint64_t stamp = 100;
  for (auto _ : state) {
    list.Build(v, ++stamp * 64);
    benchmark::DoNotOptimize(list.matrices.data());
  }
  state.counters["visible"] = list.visibleRenderers;
  state.counters["batches"] = static_cast<double>(list.opaque.size());
}

void BM_UiCanvas(benchmark::State& state) {
  World& w = W();
  if (!w.ok) return state.SkipWithError("no GL context");
  auto* cgo = GameObject::Create("Canvas", nullptr, true);
  cgo->AddComponent<ui::Canvas>()->Fit();
  auto rect = [&](float x, float y, float wd, float ht) {
    auto* go = GameObject::Create("E", nullptr, true);
    go->transform()->SetParent(cgo->transform(), false);
    auto* rt = go->rectTransform();
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0, 0});
    rt->sizeDelta({wd, ht});
    rt->anchoredPosition({x, y});
    return go;
  };
  for (int i = 0; i < 300; ++i)
    rect((i % 20) * 16.0f, (i / 20) * 12.0f, 14, 10)->AddComponent<ui::Image>()->color(Color(0.2f, 0.5f, 0.9f, 0.8f));
  for (int i = 0; i < 50; ++i) {
    auto* t = rect((i % 5) * 64.0f, (i / 5) * 18.0f, 62, 16)->AddComponent<ui::Text>();
    t->fontSize = 12;
    t->text(i % 2 ? "Score <color=orange>1250</color>" : "Level 12");
  }
  render::GpuCache cache;
  render::FontAtlas font;
  font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  render::UiRenderer ui(cache, font);
  ui.Init();
  const glm::ivec2 screen = Window::drawableSize();
  ui.DrawCanvases(screen);  // glyphs rasterised once, as after the first frame
  glFinish();
  // Our side of the frame: walking the canvas, laying out texts, making the
  // vertices and batches (the GL submission and rasterising are not ours).
  for (auto _ : state) benchmark::DoNotOptimize(ui.DrawCanvases(screen, false));
  glFinish();
  Object::DestroyImmediate(cgo);
  font.Unload();
  cache.Clear();
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareGl)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GatherAndSort)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_UiCanvas)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunAll(argc, argv); }
