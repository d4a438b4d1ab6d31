/*
 * Moves one joint value along a single axis between two limits and reports when the move is
 * complete. BeginAction stores the callback, turns a percentage into a target and starts the
 * sub-items; Update or FixedUpdate then advances the value through StepAction until
 * CheckEndActionFlag finds the target or a limit. The move's own end and the sub-items' ends meet
 * in FinishItem, which fires the callback once all have reported. actionDirection is the running
 * flag, and its product with actionSpeed gives the real direction of travel, so a negative speed
 * reverses its meaning.
 */
#include "machines/JointItems/JointItem.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "machines/JointItems/JointItemSequenceAction.h"

namespace JointItems {

namespace {
// The first check of a watched item always counts as a change.
constexpr float kUnseen = FLT_MAX;

[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<UpdateType>(
      "JointItems.UpdateType",
      {{"Normal", UpdateType::Normal}, {"IgnoreTimeScale", UpdateType::IgnoreTimeScale}, {"Fixed", UpdateType::Fixed}});
  engine::RegisterEnum<ConnectItemRotaitonOption>("JointItems.ConnectItemRotaitonOption",
                                                  {{"InverseRotation", ConnectItemRotaitonOption::InverseRotation},
                                                   {"None", ConnectItemRotaitonOption::None},
                                                   {"SameRotation", ConnectItemRotaitonOption::SameRotation}});
  return true;
}();
}  // namespace

float JointItem::Length() const { return std::fabs(upper() - lower()); }

// ------------------------------------------------------------------ hooks

void JointItem::Reset() {
  itemRoot = transform();
  Init();
}

void JointItem::Start() { Init(); }

void JointItem::Update() {
  // Both frame-driven modes step here; StepDelta picks scaled or unscaled time for them.
  if ((updateType == UpdateType::Normal || updateType == UpdateType::IgnoreTimeScale) && actionDirection != 0)
    StepAction(static_cast<float>(actionDirection));
}

void JointItem::FixedUpdate() {
  if (updateType == UpdateType::Fixed && actionDirection != 0) StepAction(static_cast<float>(actionDirection));
}

void JointItem::FreshItem() { FreshConnectedItem(); }

void JointItem::FreshItem(bool ignorePreState) {
  // The tests stop at the first true one, so a forced or automatic refresh leaves the remembered
  // values of the watched items as they were.
  if (ignorePreState || autoFreshItem || CheckNeedFreshItem()) FreshItem();
}

// Goes through the whole list without stopping at the first change, so that every remembered value
// is brought up to date and one round of changes causes one refresh.
bool JointItem::CheckNeedFreshItem() {
  bool changed = false;
  for (size_t i = 0; i < checkFreshRelativeList.size(); ++i) {
    while (checkFreshRelativeValueList.size() <= i) checkFreshRelativeValueList.push_back(kUnseen);
    JointItem* watched = checkFreshRelativeList[i].get();
    if (!watched) continue;  // destroyed entries are passed over
    float now = watched->GetCurrentValue();
    if (checkFreshRelativeValueList[i] != now) {
      checkFreshRelativeValueList[i] = now;
      changed = true;
    }
  }
  return changed;
}

void JointItem::FreshConnectedItem() {
  auto items = connectedItems;  // a refresh may change the list
  for (auto& c : items)
    if (c) c->FreshItem();
}

// ------------------------------------------------------------------ moves

void JointItem::BeginAction(float percent, CallBack callback) {
  BeginAction(percent, std::move(callback), engine::Format("Joint item \"{0}\"", gameObject()->name()));
}

void JointItem::BeginAction(float percent, CallBack callback, const std::string& place) {
  // Stored before the target is set, because a move that is already at its target completes inside
  // SetTargetValue.
  endActionCallBack = std::move(callback);
  // Looks redundant, but writing the value back clamps it into the limits before the distance to
  // the target is measured.
  SetCurrentValue(GetCurrentValue());
  SetTargetValue(GetValueFromPercent(percent), false);
  engine::Ref<JointItem> self(this);
  if (!self) return;
  // With no speed the travel per step is 0, and CheckEndActionFlag needs a travel above or below 0
  // to end a move.
  if (actionDirection != 0 && actionSpeed == 0.0f) {
    // A speed of 0 never arrives: jump to the target instead of holding
    // whoever waits for the move.
    engine::Debug::LogError(place + " has a speed of 0; it jumps to its target", gameObject());
    SetTargetValue(targetValue, true);
    if (!self) return;
  }
  // Started after SetTargetValue, which clears the reports; a sub-item that finishes at once would
  // otherwise lose its report and the callback would never fire.
  for (size_t i = 0; i < subJointItem.size(); ++i) {
    subJointItem[i].BeginAction(
        [self](engine::GameObject* o) {
          if (self) self->FinishItem(o);
        },
        this, static_cast<int>(i));
    if (!self) return;  // a callback destroyed this item
  }
}

void JointItem::Skip() {
  if (actionDirection == 0) return;
  for (auto& s : subJointItem) s.Skip();
  // The jump keeps the completions the sub-items have just reported, so
  // that the item's own completion is the last one and fires.
  keepReports_ = true;
  SetTargetValue(targetValue, true);
}

void JointItem::StepAction(float action) {
  // An item that watches others does not advance its own value here; it refreshes when a watched
  // value has changed.
  if (!checkFreshRelativeList.empty()) {
    FreshItem(false);
    return;
  }
  float candidate = GetCurrentValue() + StepDelta() * action;
  // The candidate is passed by reference and pulled back onto the target: from 9.9 with a step of
  // 0.3 toward 10, the candidate 10.2 becomes 10.
  if (CheckEndActionFlag(candidate)) EndAction();
  SetCurrentValue(candidate);
}

float JointItem::StepDelta() const {
  switch (updateType) {
    case UpdateType::IgnoreTimeScale: return actionSpeed * engine::Time::unscaledDeltaTime();
    case UpdateType::Fixed: return actionSpeed * engine::Time::fixedDeltaTime();
    case UpdateType::Normal:
    default: return actionSpeed * engine::Time::deltaTime();
  }
}

void JointItem::EndAction() {
  // The direction is cleared before the report, so a callback can start a new move without this
  // one stopping it afterwards.
  SetActionDirection(0, targetValue);
  FinishItem(gameObject());
}

void JointItem::FinishItem(engine::GameObject* object) {
  if (!endActionCallBack) return;
  subJointItemFinishGameObject.emplace_back(object);
  // One report per sub-item plus one for the item itself: with two sub-items the third report
  // fires the callback, in whatever order they arrive.
  if (subJointItemFinishGameObject.size() >= subJointItem.size() + 1) {
    // Moved out and cleared before the call, since the callback may begin another move and store a
    // new callback in the same field.
    CallBack cb = std::move(endActionCallBack);
    endActionCallBack = nullptr;
    cb(gameObject());
  }
}

bool JointItem::CheckEndActionFlag(float& value) {
  // The target splits the range in two, so it is the upper end for a rising move and the lower end
  // for a falling one. With limits 0 to 90 and target 30, a rise to 31 stops in the first test,
  // and a fall to 29 passes the first and stops in the second; both end at 30.
  if (CheckEndActionFlag(value, lower(), targetValue)) return true;
  return CheckEndActionFlag(value, targetValue, upper());
}

bool JointItem::CheckEndActionFlag(float& value, float LowLimit, float highLimit) {
  float step = StepDelta();
  float lo = std::min(LowLimit, highLimit), hi = std::max(LowLimit, highLimit);
  // The signed travel keeps a move from ending at the edge it is just leaving. While the time step
  // is 0 the travel is 0 too, and no end is reported.
  float travel = step * static_cast<float>(actionDirection);
  if (value <= lo && travel < 0) {
    value = lo;
    return true;
  }
  if (value >= hi && travel > 0) {
    value = hi;
    return true;
  }
  return false;
}

void JointItem::SetActionDirection(int targetDirection) { SetActionDirection(targetDirection, targetValue); }

void JointItem::SetActionDirection(int targetDirection, float newTargetValue) {
  if (targetDirection == actionDirection) {
    // The same direction with another target falls through, so a running move can be given a new
    // target.
    if (targetDirection == 0 || newTargetValue == targetValue) return;
  } else if (targetDirection == 0) {
    actionDirection = 0;
    return;
  }
  float p = GetPercentValue();
  int s = actionSpeed > 0 ? 1 : (actionSpeed < 0 ? -1 : 0);
  int toward = targetDirection * s;
  // A move is refused when the item already stands at the end it would move toward: at 100
  // percent, direction 1 with a positive speed yields 0. targetValue then keeps its old value, and
  // SetTargetValue relies on the 0 to finish the move.
  int next = ((toward > 0 && p == 100.0f) || (toward < 0 && p == 0.0f)) ? 0 : targetDirection;
  actionDirection = next;
  if (next != 0) targetValue = newTargetValue;
}

void JointItem::SetTargetValue(float value) { SetTargetValue(value, true); }

void JointItem::SetTargetValue(float value, bool immediatelyFlag) {
  bool keep = keepReports_;
  // The flag counts for a single call. Skip sets it just before calling here; otherwise reports
  // from an earlier move are dropped so they can't complete this one early.
  keepReports_ = false;  // a move started from a callback starts afresh
  if (!keep) subJointItemFinishGameObject.clear();
  targetValue = value;
  float current = GetCurrentValue();
  // A target nearer than one step is taken at once: with a step of 0.5, going from 10 to 10.3
  // jumps. The value is stored before EndAction, so the callback sees the item at its target.
  if (std::fabs(value - current) < std::fabs(StepDelta()) || immediatelyFlag) {
    SetCurrentValue(targetValue);
    EndAction();
    return;
  }
  int d = CompareWithCurrentValue(targetValue);
  SetActionDirection(d, targetValue);
  // Inside the dead band; or refused because the item already stands at the
  // end it would move toward (a target beyond the limits): the move is over,
  // so that its completion is not lost.
  if (d == 0 || actionDirection == 0) EndAction();
}

void JointItem::SetPercentValue(float percent, bool immediatelyFlag) {
  SetTargetValue(GetValueFromPercent(percent), immediatelyFlag);
}

void JointItem::SetPercentValue(float percent) { SetPercentValue(percent, true); }

void JointItem::StoreClamped(float value) {
  // std::clamp needs its bounds in order, so reversed limits are sorted first.
  float lo = std::min(lower(), upper()), hi = std::max(lower(), upper());
  // std::clamp would let NaN through, and it would then spoil every later comparison.
  if (std::isnan(value)) value = lo;
  SetVectorValue(actionCurrentValue, std::clamp(value, lo, hi), xAxis, yAxis, zAxis);
}

void JointItem::SetCurrentValue(float value) { StoreClamped(value); }

// ------------------------------------------------------------------ values

float JointItem::GetCurrentValue() const { return GetVectorValue(actionCurrentValue, xAxis, yAxis, zAxis); }

float JointItem::GetPercentValue() const { return GetPercentFromValue(GetCurrentValue()); }

float JointItem::GetValueFromPercent(float percent) const {
  // Percentages outside 0 to 100 count as the nearest end. With limits -20 to 60, 25 percent gives
  // -20 + 0.25 * 80 = 0.
  return lower() + std::clamp(percent, 0.0f, 100.0f) / 100.0f * Length();
}

float JointItem::GetPercentFromValue(float value) const {
  float len = Length();
  if (!(len > 0.0f)) return 0.0f;  // equal limits: no range to measure in
  float f = std::clamp((value - lower()) / len, 0.0f, 1.0f);
  // Other code compares the result with exactly 100, so 99.996 percent must read 99.99 and not
  // 100. At the low end the same cut makes anything under 0.01 percent read 0.
  int hundredths = static_cast<int>(f * 10000.0f);  // truncated, never rounded up
  return static_cast<float>(hundredths) / 100.0f;
}

int JointItem::CompareWithCurrentValue(float value) const {
  double current = GetCurrentValue();
  // A dead band of a thousandth of the speed: at speed 20, a target within 0.02 counts as reached.
  if (static_cast<double>(actionSpeed) * 0.001 >= std::fabs(static_cast<double>(value) - current)) return 0;
  int r = current < value ? 1 : -1;
  // Returns the direction to store, not the side the target lies on. For a target above and speed
  // -5 it is -1, and -1 * -5 moves the value up.
  return actionSpeed < 0 ? -r : r;
}

// Sets the speed that crosses the whole range in the given time, so 90 units in 3 seconds gives
// 30. The duration must not be 0.
void JointItem::RecaculateActionSpeed(float duration) { actionSpeed = std::fabs(Length() / duration); }

void JointItem::RecaculateActionSpeed(float targetPercent, float duration) {
  // Measures from the present value instead, so it has to be called after the item is in its
  // starting position.
  actionSpeed = std::fabs((GetCurrentValue() - GetValueFromPercent(targetPercent)) / duration);
}

bool JointItem::InActionState() const {
  float p = GetPercentValue();
  // False at either end even while a move is running, so a move that has just left an end reads as
  // inactive until it has covered 0.01 percent of the range.
  return actionDirection != 0 && p != 100.0f && p != 0.0f;
}

void JointItem::LocalScalePositionToNormalScale(glm::vec3& v) const {
  if (engine::Transform* r = root()) v *= r->localScale();
}

std::string JointItem::SetupProblem() const {
  if (!itemRoot) return "has no part to move (itemRoot is missing)";
  // Written as a negated comparison so that NaN limits are reported as well. An empty result means
  // no problem was found.
  if (!(lower() < upper()))
    return engine::Format("has equal or reversed limits ({0} to {1})", lower(), upper());
  return {};
}

// ------------------------------------------------------------------ utilities

float JointItem::GetVectorValue(const glm::vec3& vector, bool xflag, bool yflag, bool) {
  // The first flag set wins, x before y, and z is used when neither is set. SetVectorValue must
  // follow the same order, or values would be written to one axis and read from another.
  if (xflag) return vector.x;
  if (yflag) return vector.y;
  return vector.z;
}

glm::vec3 JointItem::SetVectorValue(glm::vec3& vector, float targetValue, bool xflag, bool yflag, bool) {
  if (xflag)
    vector.x = targetValue;
  else if (yflag)
    vector.y = targetValue;
  else
    vector.z = targetValue;
  return vector;
}

void JointItem::InvokeAndClearCallBack(std::function<void()> callback, const std::function<void()>& clear) {
  if (!callback) return;
  // The callback is held by value, so clear may empty the field it came from, and the callback may
  // fill that field again without being wiped.
  if (clear) clear();
  engine::Debug::Log("use invo clear call back");
  callback();
}

void JointItem::InvokeAndClearCallBack(CallBack callback, engine::GameObject* item, const std::function<void()>& clear) {
  if (!callback) return;
  if (clear) clear();
  callback(item);
}

}  // namespace JointItems

KELVOR_REGISTER_AS(JointItems::JointItem, "JointItem") {
  using JointItems::JointItem;
  r.Field("itemRoot", &JointItem::itemRoot)
      .Field("actionDirection", &JointItem::actionDirection)
      .Field("actionCurrentValue", &JointItem::actionCurrentValue)
      .Field("actionLimit", &JointItem::actionLimit)
      .Field("actionSpeed", &JointItem::actionSpeed)
      .Field("targetValue", &JointItem::targetValue)
      .Field("xAxis", &JointItem::xAxis)
      .Field("yAxis", &JointItem::yAxis)
      .Field("zAxis", &JointItem::zAxis)
      .Field("updateType", &JointItem::updateType)
      .Field("autoFreshItem", &JointItem::autoFreshItem)
      .Field("connectedItems", &JointItem::connectedItems)
      .Field("subJointItem", &JointItem::subJointItem)
      .Field("checkFreshRelativeList", &JointItem::checkFreshRelativeList);
  // Operations with one simple argument, bindable from scene events.
  r.Method("Reset", static_cast<void (JointItem::*)()>(&JointItem::Reset));
  r.Method("Skip", &JointItem::Skip);
  r.Method("EndAction", &JointItem::EndAction);
  r.Method("SetActionDirection", static_cast<void (JointItem::*)(int)>(&JointItem::SetActionDirection));
  // The one-argument forms of SetTargetValue and SetPercentValue jump straight to the value; a
  // gradual move goes through BeginAction.
  r.Method("SetTargetValue", static_cast<void (JointItem::*)(float)>(&JointItem::SetTargetValue));
  r.Method("SetPercentValue", static_cast<void (JointItem::*)(float)>(&JointItem::SetPercentValue));
  r.Method("RecaculateActionSpeed", static_cast<void (JointItem::*)(float)>(&JointItem::RecaculateActionSpeed));
  r.Method("FreshItem", static_cast<void (JointItem::*)()>(&JointItem::FreshItem));
}
