/*
 * Turns wheel, buttons, tilt and pedal into named input axes and switches between on-screen
 * control sets. SimpleCarController reads the driving axes each frame and passes them to its
 * wheels in the physics step. The control choice lives in the preferences under two keys:
 * CtrlChoose stores an index and the type that goes with it, while a CnControlTypeButtons choice
 * stores the type and posts "FreashCtrl", on which CnControlType reloads it. Two helpers stand
 * apart: one feeds touches and mouse to a direction pad, the other restarts wheel colliders when
 * the body stops being kinematic.
 */
#include "machines/Driving/DrivingControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Selectable.h"

using engine::GameObject;
using engine::Ref;

// These names are also what SaveControlType writes and GetControlType parses, so renaming one
// makes choices already stored under it fall back to Buttons.
static bool g_controlTypeEnum = [] {
  engine::RegisterEnum<CnControlType::Type>("CnControlType.Type", {{"Buttons", CnControlType::Type::Buttons},
                                                                   {"SteeringWheel", CnControlType::Type::SteeringWheel},
                                                                   {"Tilt", CnControlType::Type::Tilt}});
  return true;
}();

KELVOR_REGISTER(CnControlType) {
  r.Field("contrlButtons", &CnControlType::contrlButtons);
  r.Field("nowType", &CnControlType::nowType);
  r.Method("FreashCtrl", &CnControlType::FreashCtrl);
  // The argument picks the overload: none applies nowType again, an int shows the set at that
  // index, and anything else returns false with nothing changed.
  r.MethodFn("ChangeCtrl", [](CnControlType& c, const engine::MethodArg* a) {
    if (!a || a->empty()) return c.ChangeCtrl(), true;
    if (auto i = a->As<int>()) return c.ChangeCtrl(*i), true;
    return false;
  });
}
KELVOR_REGISTER(CnControlTypeButtons) {
  r.Field("controlType", &CnControlTypeButtons::controlType);
  r.Field("showButtons", &CnControlTypeButtons::showButtons);
  r.Field("hideButtons", &CnControlTypeButtons::hideButtons);
  r.Method("Choose", &CnControlTypeButtons::Choose);
}
KELVOR_REGISTER(CtrlChoose) {
  r.Field("yess", &CtrlChoose::yess);
  r.Field("nowChoose", &CtrlChoose::nowChoose);
  r.Field("crControlUI", &CtrlChoose::crControlUI);
  r.Method("Choose1", &CtrlChoose::Choose1);
  r.Method("Choose2", &CtrlChoose::Choose2);
  r.Method("Choose3", &CtrlChoose::Choose3);
  r.Method("ChooseClicked", &CtrlChoose::ChooseClicked);
  r.Method("Freash", &CtrlChoose::Freash);
}
KELVOR_REGISTER(SteeringWheel) {
  r.Field("m_MaxSteerAngle", &SteeringWheel::m_MaxSteerAngle);
  r.Field("m_BackSpeed", &SteeringWheel::m_BackSpeed);
  r.Field("axisName", &SteeringWheel::axisName);
}
KELVOR_REGISTER(PointerPressRelay) {}
KELVOR_REGISTER(MobileButtonDirHandle) {
  r.Field("axisName", &MobileButtonDirHandle::axisName);
  r.Field("responseSpeed", &MobileButtonDirHandle::responseSpeed);
  r.Field("addButton", &MobileButtonDirHandle::addButton);
  r.Field("subButton", &MobileButtonDirHandle::subButton);
}
KELVOR_REGISTER(AccelerometerAxis) {
  r.Field("axisName", &AccelerometerAxis::axisName);
  r.Field("gyroTiltMultiplier", &AccelerometerAxis::gyroTiltMultiplier);
}
KELVOR_REGISTER(CrossPlatformAccelerometerAxis) {
  r.Field("axisName", &CrossPlatformAccelerometerAxis::axisName);
  r.Field("gyroTiltMultiplier", &CrossPlatformAccelerometerAxis::gyroTiltMultiplier);
}
KELVOR_REGISTER(ThrottleCtrl1) {
  r.Field("gears", &ThrottleCtrl1::gears);
  r.Field("Name", &ThrottleCtrl1::Name);
  r.Method("OnThrottleDown", &ThrottleCtrl1::OnThrottleDown);
  r.Method("OnThrottleUp", &ThrottleCtrl1::OnThrottleUp);
}
KELVOR_REGISTER(DirCtrl) {
  r.Field("button", &DirCtrl::button);
  r.Field("dButton", &DirCtrl::dButton);
  r.Field("rButton", &DirCtrl::rButton);
  r.Method("OnUp", &DirCtrl::OnUp);
  r.Method("OnDown", &DirCtrl::OnDown);
}
KELVOR_REGISTER(DpadInputHelper) {}
KELVOR_REGISTER(RigidbodyisKinematicChecker) {
  r.Field("targetRigidbody", &RigidbodyisKinematicChecker::targetRigidbody);
  r.Field("wheels", &RigidbodyisKinematicChecker::wheels);
  r.Field("freshInterval", &RigidbodyisKinematicChecker::freshInterval);
  r.Method("FreshWheelCollider", &RigidbodyisKinematicChecker::FreshWheelCollider);
  r.Method("FreshWheelEnableOn", &RigidbodyisKinematicChecker::FreshWheelEnableOn);
}
KELVOR_REGISTER_STRUCT(AxleInfo) {
  r.Field("leftWheel", &AxleInfo::leftWheel);
  r.Field("rightWheel", &AxleInfo::rightWheel);
  r.Field("motor", &AxleInfo::motor);
  r.Field("steering", &AxleInfo::steering);
  r.Field("braking", &AxleInfo::braking);
}
KELVOR_REGISTER(SimpleCarController) {
  r.Field("axleInfos", &SimpleCarController::axleInfos);
  r.Field("maxMotorTorque", &SimpleCarController::maxMotorTorque);
  r.Field("maxSteeringAngle", &SimpleCarController::maxSteeringAngle);
  r.Field("normalBrakeTorque", &SimpleCarController::normalBrakeTorque);
  r.Field("brakingBrakeTorque", &SimpleCarController::brakingBrakeTorque);
}

// ---------------------------------------------------------------- control type
CnControlType::Type CnControlType::GetControlType() {
  const std::string text = engine::Prefs::GetString(typePrefsKey, "Buttons");
  if (auto t = engine::EnumParse<Type>(text)) return *t;
  engine::Debug::Log("Get Control Type Error:'" + text + "' is not a control type");
  return Type::Buttons;
}

// GetControlType reads this text back, so both must use the same key and the registered enum
// names.
void CnControlType::SaveControlType(Type type) { engine::Prefs::SetString(typePrefsKey, engine::EnumName(type)); }

void CnControlType::ChangeCtrl(Type targetType) {
  engine::Debug::LogError("chamnge", this);
  for (auto& set : contrlButtons)
    if (CnControlTypeButtons* b = set.get()) b->ToggleShow(targetType);
  nowType = targetType;
}

void CnControlType::ChangeCtrl() { ChangeCtrl(nowType); }

void CnControlType::ChangeCtrl(int index) {
  if (index < 0 || index >= static_cast<int>(contrlButtons.size())) {
    engine::Debug::LogError("CnControlType '" + gameObject()->name() + "': control set " + std::to_string(index) +
                                " does not exist; showing set 0",
                            this);
    index = 0;
  }
  // Exactly one set stays active and the others are switched off, null entries being skipped.
  // nowType is not touched here, so a caller that picks by index has to set it, as
  // CtrlChoose::Freash does.
  for (size_t i = 0; i < contrlButtons.size(); ++i)
    if (CnControlTypeButtons* b = contrlButtons[i].get()) b->gameObject()->SetActive(static_cast<int>(i) == index);
}

// The save must come before the post: FreashCtrl takes nothing from the notification but reads the
// type from the preferences, and would otherwise show the old choice.
void CnControlType::ChangeCtrl(CnControlTypeButtons* evt) {
  if (!evt) return;
  SaveControlType(evt->controlType);
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "FreashCtrl");
}

void CnControlType::FreashCtrl(const engine::Notification&) { ChangeCtrl(GetControlType()); }

// The switch observes "FreashCtrl" itself, so that a choice by type shows at once.
void CnControlType::OnEnable() { engine::NotificationCenter::DefaultCenter().AddObserver(this, "FreashCtrl"); }
void CnControlType::OnDisable() { engine::NotificationCenter::DefaultCenter().RemoveObserver(this, "FreashCtrl"); }

void CnControlTypeButtons::ToggleShow(bool flag) {
  Toggle(showButtons, flag);
  Toggle(hideButtons, !flag);
}

void CnControlTypeButtons::Toggle(const std::vector<Ref<GameObject>>& objects, bool flag) {
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject* g = objects[i].get();
    if (!g) {
      engine::Debug::LogError(gameObject()->name() + " Missing object at index :" + std::to_string(i), this);
      // An empty slot is reported with its index and the remaining objects are still switched.
      continue;
    }
    g->SetActive(flag);
  }
}

void CnControlTypeButtons::Choose() {
  if (auto* sw = engine::FindObjectOfType<CnControlType>()) sw->ChangeCtrl(this);
}

void CtrlChoose::Start() {
  nowChoose = engine::Prefs::GetInt(ctrlPrefsKey, 0);
  Freash();
}

void CtrlChoose::ChooseClicked() {
  // With three tick marks the choice runs 0, 1, 2, 0. The lower bound of 1 keeps the modulo from
  // dividing by zero when yess is empty, and the choice is then 0.
  const int n = std::max<int>(1, static_cast<int>(yess.size()));
  Choose((nowChoose + 1) % n);
}

void CtrlChoose::Choose(int index) {
  nowChoose = index;
  engine::Prefs::SetInt(ctrlPrefsKey, nowChoose);
  Freash();
}

void CtrlChoose::Freash() {
  // A saved index outside the tick marks (an older build, a hand-edited
  // store) falls back to the first choice.
  if (nowChoose < 0 || (!yess.empty() && nowChoose >= static_cast<int>(yess.size()))) {
    engine::Debug::LogError("CtrlChoose: saved control choice " + std::to_string(nowChoose) + " is out of range; using 0",
                            this);
    nowChoose = 0;
    engine::Prefs::SetInt(ctrlPrefsKey, 0);
  }
  // All marks go off before the chosen one goes on, so the earlier choice needs no remembering.
  for (auto& y : yess)
    if (GameObject* g = y.get()) g->SetActive(false);
  if (nowChoose < static_cast<int>(yess.size()))
    if (GameObject* g = yess[nowChoose].get()) g->SetActive(true);
  if (!crControlUI) crControlUI = Ref<CnControlType>(engine::FindObjectOfType<CnControlType>());
  CnControlType* sw = crControlUI.get();
  // Both keys name the same choice: the chosen set's type is saved as the
  // control type too, so that "ControlType" never disagrees with "CtrlType".
  CnControlType::Type type = static_cast<CnControlType::Type>(std::clamp(nowChoose, 0, 2));
  // The set at the chosen index decides the type, since its controlType need not match its place
  // in the list. Without such a set the clamped index stands: with no tick marks, a stored 5
  // becomes 2.
  if (sw && nowChoose < static_cast<int>(sw->contrlButtons.size()) && sw->contrlButtons[nowChoose])
    type = sw->contrlButtons[nowChoose]->controlType;
  CnControlType::SaveControlType(type);
  if (sw) {
    sw->ChangeCtrl(engine::Prefs::GetInt(ctrlPrefsKey, 0));
    // ChangeCtrl(int) leaves nowType alone; without this line a later ChangeCtrl() would apply the
    // old type.
    sw->nowType = type;
  }
}

// ---------------------------------------------------------------- steering wheel
float SteeringWheel::GetAngleDir(const glm::vec2& p0, const glm::vec2& p1) {
  const float lengths = glm::length(p0) * glm::length(p1);
  float angle = 0.0f;
  // The length test avoids dividing by zero, and the clamp keeps rounding from pushing the cosine
  // past 1, where acos gives NaN.
  if (lengths >= 1e-15f) angle = glm::degrees(std::acos(std::clamp(glm::dot(p0, p1) / lengths, -1.0f, 1.0f)));
  // The sign comes from the 2D cross product: positive when p1 lies counter-clockwise from p0. (1,
  // 0) to (0, 1) gives 90, the reverse -90.
  return p0.x * p1.y - p0.y * p1.x >= 0.0f ? angle : -angle;
}

glm::vec2 SteeringWheel::WheelScreenPosition() const {
  const glm::vec3 p = transform()->position();
  return {p.x, p.y};
}

// A pointer on the hub has no usable direction; the zero vector makes GetAngleDir return 0, so the
// wheel does not jump.
static glm::vec2 UnitOrZero(const glm::vec2& v) {
  const float l = glm::length(v);
  return l <= 1e-5f ? glm::vec2(0.0f) : v / l;
}

void SteeringWheel::OnEnable() {
  // The axis is made once and kept through OnDisable, so enabling again registers the same object.
  if (!valueAxis) valueAxis = std::make_shared<engine::VirtualAxis>(axisName);
  engine::VirtualInput::RegisterAxis(valueAxis);
}
void SteeringWheel::OnDisable() {
  if (valueAxis) engine::VirtualInput::UnregisterAxis(valueAxis);
}
void SteeringWheel::Start() { savePosition = WheelScreenPosition(); }

void SteeringWheel::OnPointerDown(engine::ui::PointerEventData& e) {
  oldDir = UnitOrZero(e.position - savePosition);
  isDraging = true;
}

void SteeringWheel::OnDrag(engine::ui::PointerEventData& e) {
  savePosition = WheelScreenPosition();
  newDir = UnitOrZero(e.position - savePosition);
  // The new direction is passed first, so a clockwise drag lowers zAngle: from (0, 1) to (1, 0)
  // the call gives 90 and zAngle falls by 90. Adding up small steps lets the wheel turn past half
  // a circle.
  zAngle -= GetAngleDir(newDir, oldDir);
  // Turning beyond the limit is dropped, not stored, so the wheel answers as soon as the finger
  // turns back.
  zAngle = std::clamp(zAngle, -m_MaxSteerAngle, m_MaxSteerAngle);
  oldDir = newDir;
}

void SteeringWheel::OnPointerUp(engine::ui::PointerEventData&) { isDraging = false; }

void SteeringWheel::Update() {
  if (!isDraging) {
    const float step = m_BackSpeed * engine::Time::deltaTime();
    // The bounds at 0 stop the return from overshooting: with 5 degrees left and a step of 8 the
    // wheel ends at 0.
    zAngle = zAngle > 0.0f ? std::max(0.0f, zAngle - step) : std::min(0.0f, zAngle + step);
  }
  transform()->localRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, zAngle))));
  // The clamp in OnDrag keeps this within -1 to 1. At a limit of 90, a zAngle of -45 gives -0.5
  // and the axis gets 0.5.
  dir = m_MaxSteerAngle != 0.0f ? zAngle / m_MaxSteerAngle : 0.0f;
  if (valueAxis) valueAxis->Update(-dir);  // clockwise steers right
}

// ---------------------------------------------------------------- steering buttons
void MobileButtonDirHandle::Awake() {
  auto bind = [this](GameObject* g, void (MobileButtonDirHandle::*down)(GameObject*),
                     void (MobileButtonDirHandle::*up)(GameObject*)) {
    if (!g) return;
    // A relay already on the button is reused, so several listeners can share it. The lambdas hold
    // a Ref and test it before use, instead of relying on a bare this.
    auto* relay = g->GetComponent<PointerPressRelay>();
    if (!relay) relay = g->AddComponent<PointerPressRelay>();
    Ref<MobileButtonDirHandle> self(this);
    relay->onDown.AddListener([self, down](GameObject* o) {
      if (auto* s = self.get()) (s->*down)(o);
    });
    relay->onUp.AddListener([self, up](GameObject* o) {
      if (auto* s = self.get()) (s->*up)(o);
    });
  };
  bind(addButton.get(), &MobileButtonDirHandle::OnAddDown, &MobileButtonDirHandle::OnAddUp);
  bind(subButton.get(), &MobileButtonDirHandle::OnSubDown, &MobileButtonDirHandle::OnSubUp);
}

void MobileButtonDirHandle::OnEnable() {
  if (!m_Axis) m_Axis = std::make_shared<engine::VirtualAxis>(axisName);
  engine::VirtualInput::RegisterAxis(m_Axis);
}
void MobileButtonDirHandle::OnDisable() {
  if (m_Axis) engine::VirtualInput::UnregisterAxis(m_Axis);
}

void MobileButtonDirHandle::Update() {
  float target = 0.0f;
  // While both buttons are held, lastDir decides, so the two presses do not cancel out.
  if (isAdd && isSub)
    target = lastDir;
  else if (isAdd)
    target = 1.0f;
  else if (isSub)
    target = -1.0f;
  const float step = responseSpeed * engine::Time::deltaTime();
  // The value moves at a constant rate and the clamp stops it at the target. With responseSpeed 2
  // and a dt of 0.1 each frame adds 0.2, so 0 to 1 takes five frames and 1 to -1 ten.
  nowValue += std::clamp(target - nowValue, -step, step);
  if (m_Axis) m_Axis->Update(nowValue);
}

// ---------------------------------------------------------------- tilt
void AccelerometerAxis::OnEnable() {
  if (!valueAxis) valueAxis = std::make_shared<engine::VirtualAxis>(axisName);
  engine::VirtualInput::RegisterAxis(valueAxis);
}
void AccelerometerAxis::OnDisable() {
  if (valueAxis) engine::VirtualInput::UnregisterAxis(valueAxis);
}
void AccelerometerAxis::Update() {
  if (valueAxis) valueAxis->Update(engine::Input::acceleration().x * gyroTiltMultiplier);
}

void CrossPlatformAccelerometerAxis::OnEnable() {
  // An axis already registered under this name is shared, not replaced, so code that holds it sees
  // the tilt values. A new one is made only when there is none.
  if (auto existing = engine::AxisInput::VirtualAxisReference(axisName)) {
    valueAxis = existing;
    return;
  }
  if (!valueAxis) valueAxis = std::make_shared<engine::VirtualAxis>(axisName);
  engine::AxisInput::RegisterVirtualAxis(valueAxis);
}
void CrossPlatformAccelerometerAxis::Update() {
  if (valueAxis) valueAxis->Update(engine::Input::acceleration().x * gyroTiltMultiplier);
}

// ---------------------------------------------------------------- pedal and gear
void ThrottleCtrl1::OnThrottleDown() {
  // Without a gear switch the pedal drives forward. The gear is read at the press only, so a
  // change while the pedal is held counts from the next press.
  const bool forward = !gears || gears->isOn();
  if (forward)
    engine::AxisInput::SetAxisPositive(Name);
  else
    engine::AxisInput::SetAxisNegative(Name);
}
void ThrottleCtrl1::OnThrottleUp() { engine::AxisInput::SetAxisZero(Name); }

void DirCtrl::OnUp() {
  if (auto* b = button.get()) b->multiplier = 1.0f;
  if (auto* r = rButton.get()) r->SetActive(false);
  if (auto* d = dButton.get()) d->SetActive(true);
}
void DirCtrl::OnDown() {
  if (auto* r = rButton.get()) r->SetActive(true);
  if (auto* d = dButton.get()) d->SetActive(false);
  if (auto* b = button.get()) b->multiplier = -1.0f;
}

// ---------------------------------------------------------------- input lock
void DpadInputHelper::Awake() { pad = Ref<engine::DirectionPad>(GetComponent<engine::DirectionPad>()); }

void DpadInputHelper::Update() {
  engine::DirectionPad* p = pad.get();
  if (!p) return;
  for (const engine::Touch& t : engine::Input::touches()) {
    lastFingerId = t.fingerId;
    // The first touch that began or ended is passed on and ends the work for this frame, so the
    // mouse code below runs only in frames without one.
    if (t.phase == engine::TouchPhase::Began) {
      p->OnPointerDown(t.position, t.fingerId);
      return;
    }
    if (t.phase == engine::TouchPhase::Ended) {
      p->OnPointerUp(t.position, t.fingerId);
      return;
    }
  }
  const glm::vec3 m = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) p->OnPointerDown({m.x, m.y}, 255);
  if (engine::Input::GetMouseButtonUp(0)) p->OnPointerUp({m.x, m.y}, 255);
}

void DpadInputHelper::ToggleControlInput(bool flag, bool resetAllControl) {
  for (DpadInputHelper* h : engine::FindObjectsOfType<DpadInputHelper>(true)) {
    h->enabled(flag);
    // A disabled helper no longer passes releases to its pad, so a button held at that moment
    // would stay down; the reset clears it. A helper whose pad is not set is switched but not
    // reset.
    if (resetAllControl)
      if (engine::DirectionPad* p = h->pad.get()) p->ResetButtons();
  }
}

void DpadInputHelper::ResetDpadButtons(const std::vector<Ref<engine::DpadAxisButton>>& buttons) {
  engine::DirectionPad::ResetButtons(buttons);
}

// ---------------------------------------------------------------- wheel reset
void RigidbodyisKinematicChecker::Awake() {
  if (auto* b = targetRigidbody.get()) preIskinematicState = b->isKinematic();
}

void RigidbodyisKinematicChecker::Update() {
  engine::Rigidbody* b = targetRigidbody.get();
  // Only a change of state goes on from here. Turning kinematic is just recorded; turning dynamic
  // again restarts the wheels.
  if (!b || b->isKinematic() == preIskinematicState) return;
  preIskinematicState = b->isKinematic();
  if (!preIskinematicState) FreshWheelCollider();
}

void RigidbodyisKinematicChecker::FreshWheelCollider() {
  FreshWheelEnable(false);
  // Dropping the pending call first leaves a single one, so a second reset within freshInterval
  // starts the wait anew. The name is text and must match the registered method.
  CancelInvoke("FreshWheelEnableOn");
  Invoke("FreshWheelEnableOn", freshInterval);
}

void RigidbodyisKinematicChecker::FreshWheelEnable(bool flag) {
  for (auto& w : wheels)
    if (engine::WheelCollider* c = w.get()) c->enabled(flag);
}

// ---------------------------------------------------------------- plain car
void SimpleCarController::ApplyLocalPositionToVisuals(engine::WheelCollider* collider) {
  // The visual is the collider's first child; a wheel without one still drives but shows nothing
  // moving.
  if (!collider || collider->transform()->childCount() == 0) return;
  glm::vec3 p;
  glm::quat q;
  collider->GetWorldPose(p, q);
  collider->transform()->GetChild(0)->SetPositionAndRotation(p, q);
}

void SimpleCarController::Update() {
  // Input is read per frame and kept in fields, because FixedUpdate may run several times or not
  // at all between two frames.
  motor = maxMotorTorque * engine::VirtualInput::GetDrivingAxis("Vertical");
  steering = maxSteeringAngle * engine::VirtualInput::GetDrivingAxis("Horizontal");
  braking = engine::VirtualInput::GetDrivingAxis("Jump") > 0.0f;
}

void SimpleCarController::FixedUpdate() {
  for (auto& axle : axleInfos) {
    for (engine::WheelCollider* w : {axle.leftWheel.get(), axle.rightWheel.get()}) {
      if (!w) continue;
      if (axle.steering) w->steerAngle = steering;
      if (axle.motor) w->motorTorque = motor;
      // Braking axles get a torque at each step, normalBrakeTorque when the brake is off, so a
      // released brake does not linger. Wheels on axles without a flag keep their present value
      // for it.
      if (axle.braking) w->brakeTorque = braking ? brakingBrakeTorque : normalBrakeTorque;
      ApplyLocalPositionToVisuals(w);
    }
  }
}
