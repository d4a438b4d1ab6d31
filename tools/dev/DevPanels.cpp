// The development tools' panels in the F3 overlay (development builds): the
// colour picker window, the measurement components of the loaded scenes
// (frame rates, triangle counts, wheel and sound values, animator states,
// recorded colours, angles), the developer aids and the scenes to load.
// ShowFPS without a text element draws its label here while the overlay is
// hidden too. Release builds compile none of it.
#ifndef NDEBUG
#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "tools/dev/GameObjectSelector.h"
#include "tools/dev/LayoutHelpers.h"
#include "tools/dev/TerrainHelpers.h"
#include "engine/input/Input.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Screen.h"
#include "tools/dev/ColorSlot.h"
#include "tools/dev/Demos.h"
#include "tools/dev/DevOverlays.h"
#include "tools/dev/UnlockAll.h"

namespace {

// Alpha is forced to 255, so swatches are drawn opaque whatever the colour carries.
ImU32 ToImU32(const Color32& c) { return IM_COL32(c.r, c.g, c.b, 255); }

// ------------------------------------------------------------ colour picker
struct PickerState {
  ColorSlot slot;
  bool open = true;
  // Armed by the button and cleared by the next click outside the overlay's windows.
  bool picking = false;
  bool ready = false;
  // Edit buffers in the order H, S, B, R, G, B; the labels, RefreshFields and the switch in
  // DrawColourPicker all rely on this order.
  char fields[6][8] = {};
};
PickerState& Picker() {
  // Built on first use and kept for the rest of the run, so the colour survives closing the
  // window.
  static PickerState p;
  return p;
}

// Pixel sizes, and for kSquare also the range of the slot's dot and arrow positions, so drawing
// and mouse handling can share units.
constexpr float kSquare = 200.0f, kStrip = 20.0f;

// Copies the slot's values into the texts. It runs after every change made here, because changing
// one component can alter the others.
void RefreshFields(PickerState& p) {
  const int v[6] = {p.slot.h(), p.slot.s(), p.slot.v(), p.slot.r(), p.slot.g(), p.slot.b()};
  for (int i = 0; i < 6; ++i) std::snprintf(p.fields[i], sizeof p.fields[i], "%d", v[i]);
}

void DrawColourPicker() {
  PickerState& p = Picker();
  // One-time setup on the first draw. The ranges go in before the starting colour, so the slot
  // already knows the drawn size when it receives an orange of 255, 128, 0.
  if (!p.ready) {
    p.slot.svDotBeginPositon = {0, 0, 0};
    p.slot.svDotEndPosition = {kSquare, kSquare, 0};
    p.slot.hArrowBeginPositon = {0, 0, 0};
    p.slot.hArrowEndPosition = {0, kSquare, 0};
    p.slot.GetSlotTexture();
    p.slot.SetColorValue(ColorSlot::RGB2Color32(255, 128, 0), true, true);
    RefreshFields(p);
    p.ready = true;
  }
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(engine::Screen::width()) - 430.0f, 8), ImGuiCond_FirstUseEver);
  // ImGui needs End for every Begin, even when Begin returns false for a collapsed or clipped
  // window.
  if (!ImGui::Begin("Colour picker", &p.open, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::End();
    return;
  }
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // The saturation-brightness square for the current hue: saturation to the
  // right, brightness upwards, as the picker's texture is laid out.
  const ImVec2 sq = ImGui::GetCursorScreenPos();
  // 16 x 16 cells of 12.5 pixels each; ImGui blends the corner colours within a cell, so a coarse
  // grid still looks smooth.
  constexpr int cells = 16;
  const float cell = kSquare / cells;
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      // Takes grid corners from 0 to 16 and turns them into fractions: corner (8, 16) is half
      // saturation at full brightness.
      auto at = [&](int a, int b) {
        return ToImU32(p.slot.HSB2Color32(static_cast<float>(p.slot.h()), a / float(cells), b / float(cells)));
      };
      // Screen y grows downwards, so row 0 is placed at the bottom, from 187.5 to 200 pixels below
      // the top edge. The corner colours go in clockwise from the upper left.
      const ImVec2 a(sq.x + i * cell, sq.y + kSquare - (j + 1) * cell), b(a.x + cell, a.y + cell);
      dl->AddRectFilledMultiColor(a, b, at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), at(i, j));
    }
  // Drawing through the draw list doesn't move the cursor, so this button lies exactly over the
  // square and takes its drags.
  ImGui::InvisibleButton("##sv", ImVec2(kSquare, kSquare));
  if (ImGui::IsItemActive()) {
    const ImVec2 m = ImGui::GetIO().MousePos;
    // The item stays active while the button is held, even with the mouse outside the square,
    // hence the clamp. The y axis is flipped: 50 pixels right of and 50 below the upper left
    // corner becomes (50, 150).
    p.slot.dotPosition({std::clamp(m.x - sq.x, 0.0f, kSquare), std::clamp(sq.y + kSquare - m.y, 0.0f, kSquare)});
    p.slot.OnUpdateColorTransform();
    RefreshFields(p);
  }
  // The marker is placed from the slot's position, not from the mouse, so it is drawn when nothing
  // is being dragged too.
  const glm::vec2 dot = p.slot.dotPosition();
  dl->AddCircle(ImVec2(sq.x + dot.x, sq.y + kSquare - dot.y), 5.0f, IM_COL32(255, 255, 255, 255), 12, 2.0f);
  ImGui::SameLine();
  // The hue strip, hue 0 at the bottom.
  const ImVec2 st = ImGui::GetCursorScreenPos();
  for (int y = 0; y < 36; ++y) {
    // 36 bands of 10 degrees each. The last one runs from 350 to 359, which keeps the hue below
    // 360.
    const float h0 = y * 10.0f, h1 = std::min(359.0f, (y + 1) * 10.0f);
    const ImU32 c0 = ToImU32(p.slot.HSB2Color32(h0, 1.0f, 1.0f)), c1 = ToImU32(p.slot.HSB2Color32(h1, 1.0f, 1.0f));
    const float y0 = st.y + kSquare - (y + 1) * kSquare / 36, y1 = st.y + kSquare - y * kSquare / 36;
    dl->AddRectFilledMultiColor(ImVec2(st.x, y0), ImVec2(st.x + kStrip, y1), c1, c1, c0, c0);
  }
  ImGui::InvisibleButton("##hue", ImVec2(kStrip, kSquare));
  if (ImGui::IsItemActive()) {
    // Only the height matters on the strip; x stays 0, matching the arrow's range set up above.
    p.slot.arrowPosition({0.0f, std::clamp(st.y + kSquare - ImGui::GetIO().MousePos.y, 0.0f, kSquare)});
    p.slot.OnUpdateHueColorTransform();
    RefreshFields(p);
  }
  const float ay = st.y + kSquare - p.slot.arrowPosition().y;
  dl->AddTriangleFilled(ImVec2(st.x + kStrip + 1, ay), ImVec2(st.x + kStrip + 9, ay - 5), ImVec2(st.x + kStrip + 9, ay + 5),
                        IM_COL32(255, 255, 255, 255));
  ImGui::SameLine(0, 16);
  ImGui::BeginGroup();
  // ImGui derives a widget's identity from its label, so the second B needs a suffix to differ
  // from brightness. Text after ## isn't displayed.
  const char* labels[6] = {"H", "S", "B", "R", "G", "B##blue"};
  for (int i = 0; i < 6; ++i) {
    ImGui::SetNextItemWidth(60);
    ImGui::InputText(labels[i], p.fields[i], sizeof p.fields[i]);
    // True once, when editing ends after a change, so half-typed numbers never reach the slot.
    if (ImGui::IsItemDeactivatedAfterEdit()) {
      // The field's end of edit: the picker's own rule (0..255 for every field).
      const std::string text = p.fields[i];
      switch (i) {
        case 0: p.slot.h(p.slot.GetIntValue(text, p.slot.h())); break;
        case 1: p.slot.s(p.slot.GetIntValue(text, p.slot.s())); break;
        case 2: p.slot.v(p.slot.GetIntValue(text, p.slot.v())); break;
        case 3: p.slot.r(p.slot.GetIntValue(text, p.slot.r())); break;
        case 4: p.slot.g(p.slot.GetIntValue(text, p.slot.g())); break;
        default: p.slot.b(p.slot.GetIntValue(text, p.slot.b())); break;
      }
      // Rewrites all six texts, so the edited field also shows the value the slot now holds.
      RefreshFields(p);
    }
    if (i == 2) ImGui::Separator();
  }
  const ImVec2 pv = ImGui::GetCursorScreenPos();
  dl->AddRectFilled(pv, ImVec2(pv.x + 80, pv.y + 30), ToImU32(p.slot.ColorValue()));
  ImGui::Dummy(ImVec2(80, 30));
  ::ColorValue text;
  text.SetColor(p.slot.ColorValue());
  ImGui::TextUnformatted(text.value.c_str());
  if (ImGui::Button(p.picking ? "Click the screen..." : "Pick from screen")) p.picking = !p.picking;
  ImGui::EndGroup();
  ImGui::End();
  // A screen pick: the pixel under a click outside the overlay's windows, read
  // from the frame as drawn under the overlay.
  if (p.picking && ImGui::IsMouseClicked(0) && !ImGui::GetIO().WantCaptureMouse) {
    if (auto screen = engine::Graphics::ReadScreen()) {
      const ImVec2 m = ImGui::GetIO().MousePos;
      // Mouse y counts down from the top, image rows count up from the bottom: in a
      // 1080-pixel-high image, mouse y 0 reads row 1079.
      const int x = static_cast<int>(m.x), y = screen->height() - 1 - static_cast<int>(m.y);
      if (x >= 0 && y >= 0 && x < screen->width() && y < screen->height()) {
        p.slot.SetColorValue(ColorSlot::ToColor32(screen->GetPixel(x, y)), true, true);
        RefreshFields(p);
      }
    }
    // One click ends the pick, even when no image could be read or the position fell outside it.
    p.picking = false;
  }
}

// ------------------------------------------------------------- measurements
template <class T>
std::vector<T*> Live() {
  // Searched anew on each call, so no component pointer is kept from one frame to the next.
  return engine::FindObjectsOfType<T>();
}

void DrawMeasurements() {
  ImGui::SetNextWindowPos(ImVec2(8, 180), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Measurements", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::End();
    return;
  }
  int shown = 0;
  // The comma joins the drawing and the count into one loop body; the total decides whether the
  // empty notice appears below.
  for (auto* f : Live<ShowFPS>()) ImGui::Text("%s  %s", f->gameObject()->name().c_str(), f->Text().c_str()), ++shown;
  for (auto* t : Live<ShowTestInfo>())
    ImGui::Text("%s  %d FPS", t->gameObject()->name().c_str(), t->m_CurrentFps), ++shown;
  for (auto* c : Live<TriangleCounter>()) {
    // The component's address goes into the ID, so buttons with the same label on several
    // components stay distinct.
    ImGui::PushID(c);
    ImGui::Text("triangles: %s", c->gameObject()->name().c_str());
    ImGui::SameLine();
    if (ImGui::SmallButton("CountTriangle")) c->CountTriangle();
    ImGui::PopID();
    ++shown;
  }
  for (auto* w : Live<WheelColliderInfos>()) {
    // These are the component's mirrored fields, as of its last Update, not values read from the
    // collider here.
    ImGui::Text("wheel %s: %s, steer %.1f, motor %.0f, brake %.0f, rpm %.0f", w->gameObject()->name().c_str(),
                w->isGrounded ? "grounded" : "in the air", w->steerAngle, w->motorTorque, w->brakeTorque, w->rpm);
    ImGui::Text("   radius %.2f, suspension %.2f (spring %.0f, damper %.0f, target %.2f), mass %.0f", w->radius,
                w->suspensionDistance, w->suspensionSpring.spring, w->suspensionSpring.damper,
                w->suspensionSpring.targetPosition, w->mass);
    ++shown;
  }
  for (auto* a : Live<SoundSettingAudioInfoViewer>()) {
    ImGui::PushID(a);
    // Without a clip the mirrored length reads -1.00 and the progress 0%.
    ImGui::Text("sound %s: %s %.2f / %.2f s (%.0f%%)", a->gameObject()->name().c_str(), a->nowPlaying ? "playing" : "stopped",
                a->nowTime, a->length, a->process * 100.0f);
    if (ImGui::SmallButton("Play")) a->Play();
    ImGui::SameLine();
    if (ImGui::SmallButton("Pause")) a->Pause();
    ImGui::SameLine();
    if (ImGui::SmallButton("UnPause")) a->UnPause();
    ImGui::SameLine();
    if (ImGui::SmallButton("Stop")) a->Stop();
    ImGui::PopID();
    ++shown;
  }
  for (auto* p : Live<AnimatorStatePreview>()) {
    ImGui::PushID(p);
    // A previewer without an animator draws nothing but still counts as shown.
    if (p->targetAnimator) {
      const engine::Animator& an = *p->targetAnimator;
      // The arrow and the next state's name appear only during a transition.
      ImGui::Text("animator %s: %s %.2f%s%s", an.gameObject()->name().c_str(), an.GetCurrentStateName().c_str(),
                  an.GetCurrentStateNormalizedTime(), an.IsInTransition() ? " -> " : "",
                  an.IsInTransition() ? an.GetNextStateName().c_str() : "");
      for (auto& s : p->stateList) {
        ImGui::PushID(s.c_str());
        if (ImGui::SmallButton(s.c_str())) p->CrossState(s, p->crossfadeTime);
        ImGui::SameLine();
        ImGui::PopID();
      }
      // Each state button ends with SameLine, so this closes the row.
      ImGui::NewLine();
    }
    ImGui::PopID();
    ++shown;
  }
  for (auto* g : Live<GetColorData>()) {
    ImGui::PushID(g);
    // Edits the four consecutive floats of nowColor in place; nothing is recorded until GetColor
    // is pressed.
    ImGui::ColorEdit4("colour", &g->nowColor.x, ImGuiColorEditFlags_NoInputs);
    ImGui::SameLine();
    if (ImGui::SmallButton("GetColor")) g->GetColor();
    ImGui::TextUnformatted(g->colordata.c_str());
    ImGui::PopID();
    ++shown;
  }
  for (auto* a : Live<AngleTest>()) {
    ImGui::PushID(a);
    ImGui::Text("angles %s", a->gameObject()->name().c_str());
    ImGui::SameLine();
    if (ImGui::SmallButton("GetAngle")) a->GetAngle();
    ImGui::SameLine();
    if (ImGui::SmallButton("Show")) a->Show();
    ImGui::SameLine();
    if (ImGui::SmallButton("Hide")) a->Hide();
    ImGui::PopID();
    ++shown;
  }
  for (auto* u : Live<UnlockAll>())
    ImGui::Text("developer unlock: %d of %d back presses", u->currentBackPressCount, UnlockAll::kUnlockCount), ++shown;
  if (shown == 0) ImGui::TextDisabled("no measurement components in the loaded scenes");
  ImGui::Separator();
  ImGui::TextUnformatted("load scene:");
  for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
    const std::string name = engine::SceneManager::GetSceneNameByBuildIndex(i);
    // Four buttons to a row: 0 to 3 share a line and 4 starts the next.
    if (i % 4) ImGui::SameLine();
    if (ImGui::SmallButton(name.c_str())) engine::SceneManager::LoadScene(name);
  }
  ImGui::TextUnformatted("Picker: ");
  ImGui::SameLine();
  if (ImGui::SmallButton(Picker().open ? "close colour picker" : "open colour picker")) Picker().open = !Picker().open;
  ImGui::End();
}

// Every development tool component of the loaded scenes with its operations
// (the registered methods without arguments) as buttons, as the editor's
// buttons named after them, and a line of what it holds.
void DrawAuthoringTools() {
  ImGui::SetNextWindowPos(ImVec2(8, 500), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Authoring tools", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::End();
    return;
  }
  int shown = 0;
  for (engine::GameObject* g : engine::GameObject::AllObjects(false)) {
    for (auto& c : g->components()) {
      const engine::TypeInfo* t = c->typeInfo();
      // Keeps only components whose type is tagged with this library. The null checks come first
      // because a string_view can't be built from a null pointer, and it compares the text rather
      // than the addresses.
      if (!t || !t->library || std::string_view(t->library) != "kelvor_tools_dev") continue;
      std::vector<std::string> ops;
      // Walks from the component's own type up through its bases. A name already collected is
      // skipped, so an operation registered on both levels gets one button.
      for (const engine::TypeInfo* k = t; k; k = k->base)
        for (auto& m : k->methods)
          if (!m.takesArgument && std::find(ops.begin(), ops.end(), m.name) == ops.end()) ops.push_back(m.name);
      // Leaves before anything is drawn or counted, so a tool without argument-free operations
      // doesn't appear at all.
      if (ops.empty()) continue;
      ImGui::PushID(c.get());
      ImGui::Text("%s on %s", t->name.c_str(), g->name().c_str());
      // Filled only for the four types tested below; for other types it stays empty and no extra
      // text is drawn.
      std::string info;
      if (auto* sel = dynamic_cast<GameObjectSelector*>(c.get()))
        info = engine::Format("{0} results of {1}", static_cast<int>(sel->results.size()), sel->targetTypeName);
      else if (auto* m = dynamic_cast<ModNumbers*>(c.get()))
        info = engine::Format("{0}/{1} = {2}/{3}", m->numerator, m->denominator, m->resultNumerator, m->resultDenominator);
      else if (auto* v = dynamic_cast<TerrainDataViewer*>(c.get()))
        info = engine::Format("{0} trees of {1} kinds, {2} ground textures", v->treeCount, static_cast<int>(v->treeId.size()),
                              static_cast<int>(v->terrainTextures.size()));
      else if (auto* p = dynamic_cast<TerrainPlaneSetter*>(c.get()))
        info = engine::Format("unit ({0}, {1}, {2})", p->targetUnit.x, p->targetUnit.y, p->targetUnit.z);
      if (!info.empty()) {
        ImGui::SameLine();
        // Passed through "%s", so a percent sign in the text isn't read as a format.
        ImGui::TextDisabled("%s", info.c_str());
      }
      for (size_t i = 0; i < ops.size(); ++i) {
        if (i % 4) ImGui::SameLine();
        // Calls by registered name with no argument, which is why methods that take one were left
        // out above.
        if (ImGui::SmallButton(ops[i].c_str())) engine::CallMethod(c.get(), ops[i]);
      }
      ImGui::PopID();
      ++shown;
    }
  }
  if (shown == 0) ImGui::TextDisabled("no authoring tool components in the loaded scenes");
  ImGui::End();
}

void DrawPanels() {
  DrawMeasurements();
  DrawAuthoringTools();
  // The window's close box clears the same flag, so the picker stops being drawn from the next
  // frame until the Measurements button opens it again.
  if (Picker().open) DrawColourPicker();
}

// ShowFPS without a text element: the label at (0, 100), 200 x 200.
void DrawFpsLabels() {
  int k = 0;
  for (auto* f : Live<ShowFPS>()) {
    if (f->frameText) continue;
    // Only components without a text element advance k, so the labels stack without gaps at y 100,
    // 120, 140 and so on.
    ImGui::SetNextWindowPos(ImVec2(0, 100.0f + 20.0f * k++));
    ImGui::SetNextWindowSize(ImVec2(200, 200));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // ImGui tells windows apart by name, so each label needs its own number. NoInputs lets clicks
    // pass through to whatever lies beneath.
    ImGui::Begin(("##fps" + std::to_string(k)).c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBackground);
    ImGui::TextUnformatted(f->Text().c_str());
    ImGui::End();
    ImGui::PopStyleVar();
  }
}

// The compositing demo's editor window and the wireframe toggle: part of the
// demo scenes themselves, so they show while the overlay is hidden too.
void DrawDemoWindows() {
  for (auto* e : Live<InGameUsageExample>()) {
    // The component's rectangle only sets the starting place; after that the window can be moved
    // and resized freely.
    ImGui::SetNextWindowPos(ImVec2(e->EditorRect.x, e->EditorRect.y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(e->EditorRect.width, e->EditorRect.height), ImGuiCond_FirstUseEver);
    ImGui::PushID(e);
    ImGui::Begin("Editor", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    // Written back every frame, so the component knows the area the window covers now.
    e->EditorRect = {pos.x, pos.y, size.x, size.y};
    // A negative index means nothing is selected; the hints give way once a layout layer is
    // chosen.
    if (e->SelectedLayoutLayer < 0) {
      ImGui::TextUnformatted("Click on model to select texture region");
      ImGui::TextUnformatted("Drag - rotate");
      ImGui::TextUnformatted("Scroll - zoom");
    }
    if (e->SelectedDiffuseLayer >= 0) {
      // The check above protects this index. The sliders and buttons work on a copy, which goes
      // back through SetDiffuseColor every frame, changed or not.
      glm::vec4 mul = e->DiffuseCompositeMap.Layers[static_cast<size_t>(e->SelectedDiffuseLayer)].Mul;
      glm::vec3 rgb(mul);
      ImGui::TextUnformatted("Diffuse");
      // Holding a button repeats its step. Each step moves all three channels by 0.01 and stops at
      // the ends, so 0.005 goes down to 0 rather than below it.
      ImGui::PushButtonRepeat(true);
      if (ImGui::Button("-", ImVec2(20, 42))) rgb = glm::max(rgb - 0.01f, glm::vec3(0.0f));
      ImGui::SameLine();
      ImGui::BeginGroup();
      // Leaves 80 pixels of the window's width for the two step buttons and the spacing.
      ImGui::SetNextItemWidth(size.x - 80);
      ImGui::SliderFloat("##r", &rgb.r, 0.0f, 1.0f);
      ImGui::SetNextItemWidth(size.x - 80);
      ImGui::SliderFloat("##g", &rgb.g, 0.0f, 1.0f);
      ImGui::SetNextItemWidth(size.x - 80);
      ImGui::SliderFloat("##b", &rgb.b, 0.0f, 1.0f);
      ImGui::EndGroup();
      ImGui::SameLine();
      if (ImGui::Button("+", ImVec2(20, 42))) rgb = glm::min(rgb + 0.01f, glm::vec3(1.0f));
      ImGui::PopButtonRepeat();
      e->SetDiffuseColor(rgb);
    }
    if (e->SelectedReflectionLayer >= 0) {
      const glm::vec4 mul = e->ReflectionCompositeMap.Layers[static_cast<size_t>(e->SelectedReflectionLayer)].Mul;
      // Metallic is kept in the red channel of the layer's multiplier and smoothness in its alpha.
      float metallic = mul.r, smooth = mul.a;
      ImGui::TextUnformatted("Metallic");
      ImGui::SliderFloat("##m", &metallic, 0.0f, 1.0f);
      ImGui::TextUnformatted("Smoothness");
      ImGui::SliderFloat("##s", &smooth, 0.0f, 1.0f);
      e->SetReflection(metallic, smooth);
    }
    ImGui::End();
    ImGui::PopID();
  }
  for (auto* w : Live<Wireframe>()) {
    // Set every frame without a condition, so the toggle follows the bottom edge when the screen
    // size changes: at height 720 it sits at y 694.
    ImGui::SetNextWindowPos(ImVec2(10, static_cast<float>(engine::Screen::height()) - 26));
    ImGui::SetNextWindowSize(ImVec2(180, 16));
    ImGui::PushID(w);
    // Without padding the checkbox gets the whole of the 16-pixel-high window.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##wire", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
    // Read from the component each frame, so the box also follows changes made elsewhere.
    bool on = w->shown();
    if (ImGui::Checkbox("Wireframe", &on)) w->SetShown(on);
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopID();
  }
}

// The constant exists for its initializer, which registers the panels during static initialization
// without any call from outside. The two entries passed with true are the ones that stay visible
// while the overlay is hidden.
const bool kPanels = [] {
  engine::DevOverlay::AddPanel("Demo windows", DrawDemoWindows, true);
  engine::DevOverlay::AddPanel("Development tools", DrawPanels);
  engine::DevOverlay::AddPanel("ShowFPS labels", DrawFpsLabels, true);
  return true;
}();

}  // namespace
#endif
