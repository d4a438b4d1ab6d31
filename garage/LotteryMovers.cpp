/*
 * Lays out the prize cells of three lottery kinds, carries out their spins, and blinks a set of
 * lamps. For a spin, each ExcuteAction override starts from the already chosen targetElementIndex,
 * turns it into an end value with whole extra rounds added, and lets tweens run until their
 * callback calls Finish. The reel and the wheel each run one tween, while the frame is a chain of
 * fades and pauses in which every callback starts the next step. GetCurrentPointElementIndex reads
 * the pointed cell back from the scene, so layout, end value and read-back must use the same
 * spacing and sign. The lamps run on their own timer and share nothing with a spin.
 */
#include "garage/LotteryMovers.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "garage/UnlockTypePanel.h"

using engine::Ref;

KELVOR_REGISTER(LotteryAxisMoveElement) {}
KELVOR_REGISTER(LotteryFrameMoveElement) {}
KELVOR_REGISTER(LotteryWheelElement) {
  r.Field("bgItemParent", &LotteryWheelElement::bgItemParent).Field("bgFills", &LotteryWheelElement::bgFills);
}
KELVOR_REGISTER(LotteryAxisMoveControl) {
  using T = LotteryAxisMoveControl;
  r.Field("moveDirection", &T::moveDirection)
      .Field("axisMoveRoot", &T::axisMoveRoot)
      .Field("centerPivot", &T::centerPivot)
      .Field("minLimit", &T::minLimit)
      .Field("maxLimit", &T::maxLimit)
      .Field("tempPivot", &T::tempPivot)
      .Field("elementOffset", &T::elementOffset)
      .Field("additionRoundCount", &T::additionRoundCount)
      .Field("keepClampItemPosition", &T::keepClampItemPosition);
  r.Method("ClampItemPositions", &T::ClampItemPositions);
}
// tempDuration, preValue and targetValue are left out because they are the running state of one
// spin, written anew by ExcuteAction and CheckChangeElement.
KELVOR_REGISTER(LotteryFrameMoveControl) {
  using T = LotteryFrameMoveControl;
  r.Field("itemPositionParents", &T::itemPositionParents)
      .Field("itemPositions", &T::itemPositions)
      .Field("clockwise", &T::clockwise)
      .Field("frameShowTweenDuration", &T::frameShowTweenDuration)
      .Field("frameHideTweenDuration", &T::frameHideTweenDuration)
      .Field("frameCanvasGroup", &T::frameCanvasGroup)
      .Field("skipUnavailableItems", &T::skipUnavailableItems)
      .Field("additionRoundCount", &T::additionRoundCount);
  r.Method("GetItemPositions", &T::GetItemPositions).Method("CheckChangeElement", &T::CheckChangeElement);
}
KELVOR_REGISTER_STRUCT(LotteryWheelControl::WheelColorData) {
  r.Field("bgColor", &LotteryWheelControl::WheelColorData::bgColor);
}
KELVOR_REGISTER(LotteryWheelControl) {
  using T = LotteryWheelControl;
  r.Field("selectorRotationOffset", &T::selectorRotationOffset)
      .Field("elementAngleValue", &T::elementAngleValue)
      .Field("rotationRoot", &T::rotationRoot)
      .Field("additionRoundCount", &T::additionRoundCount)
      .Field("rotateMode", &T::rotateMode)
      .Field("wheelColorDatas", &T::wheelColorDatas);
}
KELVOR_REGISTER(FlashLight) {
  r.Field("onStateFlags", &FlashLight::onStateFlags).Field("offStateFlags", &FlashLight::offStateFlags);
  r.Method("SetLightState", &FlashLight::SetLightState);
}
KELVOR_REGISTER(FlashLightControl) {
  using T = FlashLightControl;
  r.Field("lightState", &T::lightState)
      .Field("lightsParent", &T::lightsParent)
      .Field("lightItems", &T::lightItems)
      .Field("horseLampCount", &T::horseLampCount)
      .Field("stateInterval", &T::stateInterval);
  r.Method("ChangeState", &T::ChangeState).Method("ToggleAllLight", &T::ToggleAllLight).Method("GetItems", &T::GetItems);
}

namespace {
// The variable exists only so that its initialiser runs the enum registration during static
// initialisation; nothing reads its value.
[[maybe_unused]] const bool kLightStateRegistered = [] {
  using L = FlashLightControl::LightState;
  engine::RegisterEnum<L>("FlashLightControl.LightState",
                          {{"Normal", L::Normal}, {"Random", L::Random}, {"RuningHorseLamp", L::RuningHorseLamp}});
  return true;
}();

// The nearest of the cells to a point (world distance); the first of equal
// ones; -1 without cells.
int Nearest(const std::vector<Ref<LotteryBaseElement>>& cells, int count, const glm::vec3& p) {
  int best = -1;
  float bestD = std::numeric_limits<float>::max();
  // Bounded by both numbers: cells past the data count are spare ones that must not win the
  // search, and there may be fewer cells than data.
  for (int i = 0; i < count && i < static_cast<int>(cells.size()); ++i) {
    const auto& c = cells[static_cast<std::size_t>(i)];
    if (!c) continue;
    const float d = glm::distance(c->transform()->position(), p);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}
}  // namespace

// ---------------------------------------------------------- wheel elements
void LotteryWheelElement::SetAngleView(float angle) {
  // A sector of 45 degrees fills 45 / 360 = 0.125 of each image, and the background is turned back
  // by half of it, 22.5 degrees.
  for (auto& f : bgFills)
    if (f) f->fillAmount(angle / 360.0f);
  if (bgItemParent) bgItemParent->localEulerAngles({0.0f, 0.0f, -angle / 2.0f});
}

// Pairs fills and colours by position; fills beyond the end of the colour list keep the colour
// they have.
void LotteryWheelElement::SetColorView(const std::vector<engine::Color>& colors) {
  for (std::size_t j = 0; j < bgFills.size() && j < colors.size(); ++j)
    if (bgFills[j]) bgFills[j]->color(colors[j]);
}

// ---------------------------------------------------------------- the reel
float LotteryAxisMoveControl::GetPosition(const glm::vec3& p) const { return moveDirection <= 1 ? p.x : p.y; }
// Directions 0 and 1 work on x, 2 and 3 on y; the other coordinates stay as they are, so one set
// of reel code serves both axes.
void LotteryAxisMoveControl::SetPosition(glm::vec3& p, float value) const {
  (moveDirection <= 1 ? p.x : p.y) = value;
}
void LotteryAxisMoveControl::AdjustPosition(glm::vec3& p, float value) const {
  (moveDirection <= 1 ? p.x : p.y) += value;
}

void LotteryAxisMoveControl::StartHook() {
  // A pivot assigned beforehand is used as it is; otherwise a helper object is made, since
  // ClampItemPositions does nothing without one.
  if (!tempPivot) {
    engine::GameObject* o = engine::GameObject::Create("LotteryAxisMoveControl_TempPivot", gameObject()->scene(), true);
    tempPivot = Ref<engine::Transform>(o->transform());
  }
  // Sharing the parent of centerPivot gives both pivots the same scale, which ClampItemPositions
  // relies on when it measures a cell step in world units.
  if (centerPivot) tempPivot->SetParent(centerPivot->parent(), false);
  glm::vec3 p = tempPivot->localPosition();
  SetPosition(p, 0.0f);
  tempPivot->localPosition(p);
}

void LotteryAxisMoveControl::ApplyLayout() {
  const int n = cellCount();
  // The integer division is intended for a window of whole steps around the centre: 8 cells 200
  // apart give 3 * 200 = 600, so the limits sit at -600 and 600.
  const float h = std::fabs(elementOffset) * static_cast<float>((n - 1) / 2);
  auto place = [this](engine::Transform* t, float v) {
    if (!t) return;
    glm::vec3 p = t->localPosition();
    SetPosition(p, v);
    t->localPosition(p);
  };
  place(minLimit.get(), -h);
  place(maxLimit.get(), h);
  for (int i = 0; i < n && i < static_cast<int>(items.size()); ++i)
    if (items[static_cast<std::size_t>(i)])
      place(items[static_cast<std::size_t>(i)]->transform(), Sense() * static_cast<float>(i) * elementOffset);
  ClampItemPositions();
}

// Makes the reel endless by shifting cells that have left the window by whole loops. Positions are
// compared in world units but moved in local ones, so the loop length is kept twice: b in world
// units and d in local units. The two match only while the cells' parent has the same scale along
// the axis as the pivots' parent.
void LotteryAxisMoveControl::ClampItemPositions() {
  const int n = cellCount();
  if (n == 0 || !axisMoveRoot || !centerPivot || !minLimit || !maxLimit || !tempPivot) return;
  glm::vec3 p = tempPivot->localPosition();
  // Puts the helper one cell step from local zero, so its distance to centerPivot is the world
  // length of a step as long as centerPivot itself sits at zero on this axis.
  SetPosition(p, -Sense() * elementOffset);
  tempPivot->localPosition(p);
  const float b = std::fabs(GetPosition(tempPivot->position()) - GetPosition(centerPivot->position())) * static_cast<float>(n);
  const float a = GetPosition(maxLimit->position()), c = GetPosition(minLimit->position());
  const float d = std::fabs(elementOffset * static_cast<float>(n));
  // A loop of zero length, from a zero offset or scale, would be divided by below.
  if (b <= 0.0f) return;
  for (int i = 0; i < n && i < static_cast<int>(items.size()); ++i) {
    engine::Transform* t = items[static_cast<std::size_t>(i)] ? items[static_cast<std::size_t>(i)]->transform() : nullptr;
    if (!t) continue;
    auto move = [&](float by) {
      glm::vec3 lp = t->localPosition();
      AdjustPosition(lp, by);
      t->localPosition(lp);
    };
    float f = GetPosition(t->position());
    if (f > a) {
      // A fast or long move can leave a cell several loops away. With b = 1600 and the limit at
      // 600, a cell at 4000 is floor(3400 / 1600) = 2 loops out and comes back to 800 in one go.
      if (f - a > b) {
        move(-d * std::floor((f - a) / b));
        f = GetPosition(t->position());
      }
      // The last loop is taken only if the cell lands inside the other limit. With limits of -600
      // and 600 and b = 1600, a cell at 1000 goes to -600, but one at 800 would land at -800 and
      // stays; otherwise it would jump from side to side on each call.
      if (f - b >= c) move(-d);
    } else if (f < c) {
      if (c - f > b) {
        move(d * std::floor((c - f) / b));
        f = GetPosition(t->position());
      }
      if (f + b <= a) move(d);
    }
  }
}

int LotteryAxisMoveControl::GetNearstItems(const engine::Transform* t) const {
  return t ? Nearest(items, cellCount(), t->position()) : -1;
}

int LotteryAxisMoveControl::GetCurrentPointElementIndex() { return GetNearstItems(centerPivot.get()); }

void LotteryAxisMoveControl::FrameHook() {
  LotteryBaseControl::FrameHook();
  if (keepClampItemPosition) ClampItemPositions();
}

void LotteryAxisMoveControl::ExcuteAction() {
  const int n = cellCount();
  if (axisMoveRoot) {
    // The pointed cell has to be read before the root and the cells are moved. With no cell found
    // the -1 becomes 0, the first cell.
    const int k = std::max(0, GetCurrentPointElementIndex());
    glm::vec3 p = axisMoveRoot->localPosition();
    // Brings the root back into the first loop with the same cell under the pointer, so its
    // coordinate does not grow from spin to spin. ApplyLayout must follow at once, because the
    // cells still carry the loop shifts of the last spin.
    SetPosition(p, -Sense() * static_cast<float>(k) * elementOffset);
    axisMoveRoot->localPosition(p);
  }
  ApplyLayout();
  LotteryBaseControl::ExcuteAction();
  if (!axisMoveRoot) {
    Finish();
    return;
  }
  // Cell i lies at Sense() * i * elementOffset, so the root goes the opposite way to bring it to
  // the pointer. With Sense() +1, 8 cells, offset 200, 2 rounds and target 3 the end is -(3 + 16)
  // * 200 = -3800. Starting from cell 5, at -1000, that is a run of 14 cells; at least one extra
  // round keeps the run forward when the target lies before the start.
  const float end = -Sense() * static_cast<float>(targetElementIndex + additionRoundCount * n) * elementOffset;
  motion_ = moveDirection <= 1 ? engine::TweenLocalPositionX(axisMoveRoot.get(), end, duration)
                               : engine::TweenLocalPositionY(axisMoveRoot.get(), end, duration);
  SetEase(motion_);
  Ref<LotteryAxisMoveControl> self(this);
  // The cells are wrapped on each tween step too, so the reel stays closed during a spin even with
  // keepClampItemPosition off.
  motion_.OnUpdate([self] {
    if (self) self->ClampItemPositions();
  });
  motion_.OnComplete([self] {
    if (self) self->Finish();
  });
}

// --------------------------------------------------------------- the frame
void LotteryFrameMoveControl::StartHook() {
  for (auto& p : itemPositionParents)
    if (p) p->gameObject()->SetActive(false);
  if (frameCanvasGroup) frameCanvasGroup->alpha(0.0f);
}

void LotteryFrameMoveControl::GetChildPosition(std::vector<Ref<engine::Transform>>& list, engine::Transform* parent,
                                               bool includeDisactive) {
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* c = parent->GetChild(i);
    if (includeDisactive || c->gameObject()->activeSelf()) list.emplace_back(c);
  }
}

void LotteryFrameMoveControl::GetItemPositions() {
  itemPositions.clear();
  for (auto& p : itemPositionParents) GetChildPosition(itemPositions, p.get(), true);
}

void LotteryFrameMoveControl::ApplyLayout() {
  for (int i = 0; i < cellCount() && i < static_cast<int>(items.size()); ++i) {
    if (!items[static_cast<std::size_t>(i)] || i >= static_cast<int>(itemPositions.size()) ||
        !itemPositions[static_cast<std::size_t>(i)])
      continue;
    engine::Transform* t = items[static_cast<std::size_t>(i)]->transform();
    t->position(itemPositions[static_cast<std::size_t>(i)]->position());
    t->rotation(itemPositions[static_cast<std::size_t>(i)]->rotation());
  }
}

int LotteryFrameMoveControl::ClampElementIndex(int index) const {
  const int n = cellCount();
  // Folds down from above only: % keeps the sign in C++, so a negative index stays negative and
  // callers pass zero or more. Without cells the result is 0.
  return n > 0 ? index % n : 0;
}

int LotteryFrameMoveControl::GetNearstItems(const engine::Transform* t) const {
  return t ? Nearest(items, cellCount(), t->position()) : -1;
}

int LotteryFrameMoveControl::GetCurrentPointElementIndex() {
  return frameCanvasGroup ? GetNearstItems(frameCanvasGroup->transform()) : -1;
}

void LotteryFrameMoveControl::FadeFrame(float endValue, float fadeDuration, std::function<void()> callback) {
  // One tween handle serves both fade directions, so the running fade is stopped first and two
  // never write the alpha at once.
  fade_.Kill(false);
  if (!frameCanvasGroup) {
    if (callback) callback();
    return;
  }
  engine::ui::CanvasGroup* g = frameCanvasGroup.get();
  if (fadeDuration > 0.0f) {
    fade_ = engine::To(g, [g] { return g->alpha(); }, [g](float a) { g->alpha(a); }, endValue, fadeDuration);
    if (callback) fade_.OnComplete(std::move(callback));
    return;
  }
  // With no duration the callback runs before this call returns, just as it does without a canvas
  // group, so callers must be ready for it at once.
  g->alpha(endValue);
  if (callback) callback();
}

void LotteryFrameMoveControl::ShowFrame(int elementIndex, std::function<void()> callback) {
  const int n = cellCount();
  if (n > 0 && frameCanvasGroup) {
    if (LotteryBaseElement* c = CellAt(ClampElementIndex(elementIndex))) {
      frameCanvasGroup->transform()->position(c->transform()->position());
      frameCanvasGroup->transform()->rotation(c->transform()->rotation());
    }
    // Adding n before the second % handles the wrap: for index 0 of 8 cells, -1 % 8 is -1, and (-1
    // + 8) % 8 gives 7.
    if (LotteryBaseElement* prev = CellAt(((elementIndex - 1) % n + n) % n)) prev->SetChoose(false);
    if (LotteryBaseElement* now = CellAt(((elementIndex % n) + n) % n)) now->SetChoose(true);
  }
  FadeFrame(1.0f, frameShowTweenDuration, std::move(callback));
}

void LotteryFrameMoveControl::HideFrame(std::function<void()> callback) {
  FadeFrame(0.0f, frameHideTweenDuration, std::move(callback));
}

void LotteryFrameMoveControl::ExcuteAction() {
  LotteryBaseControl::ExcuteAction();
  const int n = cellCount();
  // The frame keeps its place while invisible, so its position still names the cell where the last
  // spin ended.
  preValue = std::max(0, GetCurrentPointElementIndex());
  // Counts in unwrapped steps: clockwise with 8 cells, 2 rounds and target 3 this is 3 + 16 = 19.
  // From cell 5 the frame advances 14 steps, and 19 % 8 is cell 3 again.
  targetValue = targetElementIndex + (clockwise ? 1 : -1) * additionRoundCount * n;
  // The first showing's fade-in is cut short by the first hop's fade-out.
  ShowFrame(ClampElementIndex(preValue), nullptr);
  CheckChangeElement();
}

// One hop of the chain: fade out, move and fade in on the next cell, pause, then call this again
// until preValue reaches targetValue. Finish runs only after the last fade-out. If both fades and
// the pause have no length, the hops run as nested calls inside ExcuteAction.
void LotteryFrameMoveControl::CheckChangeElement() {
  Ref<LotteryFrameMoveControl> self(this);
  if (preValue >= targetValue) {
    HideFrame([self] {
      if (self) self->Finish();
    });
    return;
  }
  ++preValue;
  int next = ClampElementIndex(preValue);
  if (skipUnavailableItems) {
    LotteryBaseElement* c = CellAt(next);
    // The extra step is counted in preValue as well, so the frame stays in line with targetValue:
    // with cell 4 unavailable, a hop from 3 goes to 5 and counts as two.
    if (c && !c->isAvailable) next = ClampElementIndex(++preValue);
  }
  // Here duration scales the pause of a single hop and is not the length of the spin: at step 10
  // of 19 the curve is read at about 0.53, and a value of 0.1 with duration 2 pauses 0.2 seconds.
  // The division is sound because preValue started at zero or more and was below targetValue,
  // which is therefore at least 1.
  tempDuration = duration * tweenAnimationCurve.Evaluate(static_cast<float>(preValue) / static_cast<float>(targetValue));
  HideFrame([self, next] {
    if (!self) return;
    self->ShowFrame(next, [self] {
      if (!self) return;
      auto hop = [self] {
        if (self) self->CheckChangeElement();
      };
      if (self->tempDuration > 0.0f)
        self->pause_ = engine::Tweens::DelayedCall(self->tempDuration, hop, true);
      else
        hop();
    });
  });
}

// --------------------------------------------------------------- the wheel
void LotteryWheelControl::ApplyLayout() {
  const int n = cellCount();
  // Integer division gives whole degrees: 8 cells get 45 each, 7 cells get 51. StopAngle and
  // IndexAtAngle work with this same value, so the layout must have run before either is used.
  elementAngleValue = n > 0 ? static_cast<float>(360 / n) : 0.0f;
  for (int i = 0; i < n && i < static_cast<int>(items.size()); ++i) {
    LotteryBaseElement* c = items[static_cast<std::size_t>(i)].get();
    if (!c) continue;
    auto* w = dynamic_cast<LotteryWheelElement*>(c);
    if (w) w->SetAngleView(elementAngleValue);
    // Cells go round in negative angles, so turning the disc by the positive angle of a cell
    // brings that cell to the pointer.
    c->transform()->localEulerAngles({0.0f, 0.0f, -elementAngleValue * static_cast<float>(i)});
    if (w && !wheelColorDatas.empty())
      w->SetColorView(wheelColorDatas[static_cast<std::size_t>(i) % wheelColorDatas.size()].bgColor);
  }
}

float LotteryWheelControl::StopAngle(int target) const {
  // With offset 0, 45 degree sectors, target 3 and 2 rounds this is 135 + 720 = 855; IndexAtAngle
  // folds 855 back to 135 and finds cell 3.
  return selectorRotationOffset + elementAngleValue * static_cast<float>(target) + 360.0f * static_cast<float>(additionRoundCount);
}

int LotteryWheelControl::IndexAtAngle(float discAngle) const {
  const int n = cellCount();
  if (n == 0 || elementAngleValue <= 0.0f) return -1;
  float z = std::fmod(discAngle, 360.0f);
  // fmod keeps the sign of its input, so -10 stays -10 and becomes 350 here.
  if (z < 0.0f) z += 360.0f;
  const int i = static_cast<int>(std::nearbyint((z - selectorRotationOffset) / elementAngleValue));
  // Rounding can reach n, and the offset can push the quotient below zero. For 8 cells and no
  // offset, 350 / 45 rounds to 8, which wraps to cell 0.
  return ((i % n) + n) % n;
}

int LotteryWheelControl::GetCurrentPointElementIndex() {
  return rotationRoot ? IndexAtAngle(rotationRoot->localEulerAngles().z) : -1;
}

void LotteryWheelControl::ExcuteAction() {
  LotteryBaseControl::ExcuteAction();
  if (!rotationRoot) {
    Finish();
    return;
  }
  // The end angle includes the full rounds, so rotateMode has to be one that turns beyond 360
  // degrees for them to be seen.
  motion_ = engine::TweenLocalRotation(rotationRoot.get(), {0.0f, 0.0f, StopAngle(targetElementIndex)}, duration,
                                       static_cast<engine::RotateMode>(rotateMode));
  SetEase(motion_);
  Ref<LotteryWheelControl> self(this);
  motion_.OnComplete([self] {
    if (self) self->Finish();
  });
}

// ---------------------------------------------------------------- the lamps
void FlashLight::SetLightState(bool on) {
  lit = on;
  UnlockTypePanel::ToggleOjectActive(onStateFlags, on);
  UnlockTypePanel::ToggleOjectActive(offStateFlags, !on);
}

void FlashLightControl::GetItems() {
  lightItems.clear();
  if (!lightsParent) return;
  for (FlashLight* l : lightsParent->GetComponentsInChildren<FlashLight>(false)) lightItems.emplace_back(l);
}

void FlashLightControl::Start() {
  // A list filled beforehand is kept; the children are searched only when there is none.
  if (lightItems.empty()) GetItems();
  ChangeState();
}

void FlashLightControl::Update() {
  if (stateTimeLeft <= 0.0f)
    ChangeState();
  else
    stateTimeLeft -= engine::Time::unscaledDeltaTime();
}

void FlashLightControl::ChangeState() {
  // The timer is reset before the empty check, so without lamps this is tried again once per
  // interval rather than on each frame. The early return also keeps the modulo below from dividing
  // by zero.
  stateTimeLeft = stateInterval;
  if (lightItems.empty()) return;
  nowIndex = (nowIndex + 1) % static_cast<int>(lightItems.size());
  FreshState();
}

void FlashLightControl::FreshState() {
  switch (lightState) {
    case LightState::Normal: FreshNormalState(); break;
    case LightState::Random: FreshRandomState(); break;
    case LightState::RuningHorseLamp: FreshHorseLampState(); break;
  }
}

void FlashLightControl::FreshNormalState() {
  // Lights the lamps whose index has the same parity as nowIndex, so a step from 2 to 3 swaps the
  // even lamps for the odd ones.
  for (std::size_t i = 0; i < lightItems.size(); ++i)
    SetLightState(lightItems[i].get(), static_cast<int>(i) % 2 == nowIndex % 2);
}

void FlashLightControl::FreshRandomState() {
  // Each lamp is drawn on its own, so the number of lit ones varies around half.
  for (auto& l : lightItems) SetLightState(l.get(), engine::Random::value() <= 0.5f);
}

void FlashLightControl::FreshHorseLampState() {
  const int count = static_cast<int>(lightItems.size());
  // The limit is written back to the field: zero or less becomes 1, and with two or more lamps at
  // least one stays dark so that the movement shows.
  horseLampCount = horseLampCount <= 0 ? 1 : std::min(horseLampCount, count - 1);
  for (int i = 0; i < count; ++i) {
    // The second test carries the lit run over the end of the list. With 8 lamps, nowIndex 6 and a
    // run of 3, lamps 6 and 7 pass the first test and lamp 0 the second, as 0 + 8 < 9; lamp 1
    // stays dark.
    const bool on = (i >= nowIndex && i < nowIndex + horseLampCount) || i + count < nowIndex + horseLampCount;
    SetLightState(lightItems[static_cast<std::size_t>(i)].get(), on);
  }
}

void FlashLightControl::SetLightState(FlashLight* light, bool on) {
  if (light) light->SetLightState(on);
}

// Holds only until the next ChangeState, which sets the lamps by the current pattern again.
void FlashLightControl::ToggleAllLight(bool on) {
  for (auto& l : lightItems) SetLightState(l.get(), on);
}
