/*
 * Moves a rig so that it follows a target transform, with a child anchor held behind it at the
 * preset's distance. Choosing a preset goes through GetCameraValue, which copies it into
 * nowFollowData, sets target and, for a hard cut, snaps the rig; then the callback picked by
 * updateType runs UpdateCamera. That step works on now(), which is the copy or, after a matching
 * OverrideCamera, an entry of cameraList, and writes drift and wall distance back into it. The
 * view classes keep named anchors, and OverrideVunoCamera replaces the rig's presets by name.
 */
#include "machines/Cameras/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "core/SceneFlow/FadeEffect.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "machines/MachinePlayScene.h"

using engine::Ref;
using engine::Transform;

static bool g_cameraEnums = [] {
  engine::RegisterEnum<CameraMotionType>("CameraMotionType", {{"Axle3LerpMode", CameraMotionType::Axle3LerpMode},
                                                              {"AxleSingleLerpMode", CameraMotionType::AxleSingleLerpMode}});
  engine::RegisterEnum<SmoothFollowUpdateType>("SmoothFollowUpdateType",
                                               {{"Update", SmoothFollowUpdateType::Update},
                                                {"LateUpdate", SmoothFollowUpdateType::LateUpdate},
                                                {"FixedUpdate", SmoothFollowUpdateType::FixedUpdate}});
  return true;
}();

KELVOR_REGISTER_STRUCT(SmoothFollowData) {
  r.Field("name", &SmoothFollowData::name);
  r.Field("motionType", &SmoothFollowData::motionType);
  r.Field("distance", &SmoothFollowData::distance);
  r.Field("distanceDamping", &SmoothFollowData::distanceDamping);
  r.Field("rotationVec3Damping", &SmoothFollowData::rotationVec3Damping);
  r.Field("singleRotationDamping", &SmoothFollowData::singleRotationDamping);
  r.Field("usePositionDamping", &SmoothFollowData::usePositionDamping);
  r.Field("positionDamping", &SmoothFollowData::positionDamping);
  r.Field("useJumpRoateEffect", &SmoothFollowData::useJumpRoateEffect);
  r.Field("useShake", &SmoothFollowData::useShake);
  r.Field("useLineRotate", &SmoothFollowData::useLineRotate);
  r.Field("useLineMove", &SmoothFollowData::useLineMove);
  r.Field("rotateSpeed", &SmoothFollowData::rotateSpeed);
  r.Field("lineMoveSpeed", &SmoothFollowData::lineMoveSpeed);
  r.Field("jumpRotateValue", &SmoothFollowData::jumpRotateValue);
  r.Field("jumpMaxAngle", &SmoothFollowData::jumpMaxAngle);
  r.Field("jumpMinAngle", &SmoothFollowData::jumpMinAngle);
  r.Field("distanceScale", &SmoothFollowData::distanceScale);
  r.Field("angleOffset", &SmoothFollowData::angleOffset);
  r.Field("positionOffset", &SmoothFollowData::positionOffset);
  r.Field("isDetectWall", &SmoothFollowData::isDetectWall);
  r.Field("cullLayer", &SmoothFollowData::cullLayer);
  r.Field("singleTarget", &SmoothFollowData::singleTarget);
  r.Field("isUselerp", &SmoothFollowData::isUselerp);
}

KELVOR_REGISTER(SmoothFollow) {
  r.Field("updateType", &SmoothFollow::updateType);
  r.Field("target", &SmoothFollow::target);
  r.Field("nowFollowData", &SmoothFollow::nowFollowData);
  r.Field("cameraList", &SmoothFollow::cameraList);
  r.Field("AnchorPoint", &SmoothFollow::AnchorPoint);
  r.Field("OnChangeTarget", &SmoothFollow::OnChangeTarget);
  r.Field("OnChangeCamera", &SmoothFollow::OnChangeCamera);
  // ChangeCameraByNameWithFade hands this name to the fade as text, so the two strings must stay
  // the same.
  r.Method("FadeChange", &SmoothFollow::FadeChange);
  r.Method("ShakeOver", &SmoothFollow::ShakeOver);
  r.MethodFn("ChangeCameraByName", [](SmoothFollow& s, const engine::MethodArg* a) {
    auto n = a ? a->As<std::string>() : std::nullopt;
    if (!n) return false;
    s.ChangeCameraByName(*n, true);
    return true;
  });
}

KELVOR_REGISTER_STRUCT(SpecialView) {
  r.Field("viewName", &SpecialView::viewName);
  r.Field("targetTransform", &SpecialView::targetTransform);
}
KELVOR_REGISTER(SpecialCameraView) {
  r.Field("specialViewList", &SpecialCameraView::specialViewList);
  r.MethodFn("FillSpecialView", [](SpecialCameraView& v, const engine::MethodArg*) {
    v.FillSpecialView();
    return true;
  });
}
KELVOR_REGISTER(AdditionSpecialView) {
  r.Field("specialCameraView", &AdditionSpecialView::specialCameraView);
  r.Field("targetName", &AdditionSpecialView::targetName);
}
KELVOR_REGISTER(OverrideVunoCamera) {
  r.Field("isAuto", &OverrideVunoCamera::isAuto);
  r.Field("isAwalysEnable", &OverrideVunoCamera::isAwalysEnable);
  r.Field("useSelfToSingle", &OverrideVunoCamera::useSelfToSingle);
  r.Field("nowCamera", &OverrideVunoCamera::nowCamera);
  r.Field("changeDatas", &OverrideVunoCamera::changeDatas);
  r.Field("cameraName", &OverrideVunoCamera::cameraName);
  r.Field("cameraTarget", &OverrideVunoCamera::cameraTarget);
  r.Field("cameraData", &OverrideVunoCamera::cameraData);
  r.Method("OverrideTargetDatas", &OverrideVunoCamera::OverrideTargetDatas);
}
KELVOR_REGISTER(CarBackCameraDeal) {
  r.Field("useAngel", &CarBackCameraDeal::useAngel);
  r.Field("followcamera", &CarBackCameraDeal::followcamera);
}
KELVOR_REGISTER(CarCameraButton) { r.Field("cameraName", &CarCameraButton::cameraName); }
KELVOR_REGISTER(UseCarBackCameraTrigger) {}

namespace {

// Moves value toward goal the short way round the circle by the fraction t.
float LerpAngleShort(float value, float goal, float t) {
  // fmod keeps the sign of its input, so the first correction brings diff into 0 to 360 and the
  // second into -180 to 180. From 350 toward 10 with t 0.5, -340 becomes 20 and the result is 360,
  // left unwrapped.
  float diff = std::fmod(goal - value, 360.0f);
  if (diff < 0.0f) diff += 360.0f;
  if (diff > 180.0f) diff -= 360.0f;
  return value + diff * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float l = glm::length(d);
  if (l <= maxStep || l < 1e-9f) return to;
  return from + d / l * maxStep;
}

}  // namespace

// ---------------------------------------------------------------- presets
SmoothFollowData& SmoothFollow::now() {
  // nowEntry_ counts only while it lies inside cameraList; otherwise the rig forgets it and uses
  // nowFollowData. The reference may point into the vector, so don't hold it while entries are
  // added or removed.
  if (nowEntry_ >= 0 && nowEntry_ < static_cast<int>(cameraList.size())) return cameraList[nowEntry_];
  nowEntry_ = -1;
  return nowFollowData;
}

SmoothFollowData* SmoothFollow::ReturnCamera(const std::string& name) {
  for (auto& c : cameraList)
    if (c.name == name) return &c;
  return nullptr;
}

void SmoothFollow::ChangeCameraByName(const std::string& getCameraName, bool smooth) {
  GetCameraValue(ReturnCamera(getCameraName), smooth);
}

// The copy comes first, then target and oldDistance are taken from it, then the snap uses both. A
// smooth change leaves wantAngle and wantPosition alone, so the following steps glide from the
// present view to the new one.
void SmoothFollow::GetCameraValue(SmoothFollowData* data, bool smooth) {
  if (!data) {
    engine::Debug::Log("没有这个名字的摄像头.", this);
    return;
  }
  // A preset without a target takes over the current one and keeps it: the write goes to the
  // caller's data, which may be a list entry.
  if (!data->singleTarget) data->singleTarget = target;
  SmoothFollowData copy = data->Copy();  // data may be nowFollowData itself
  nowFollowData = std::move(copy);
  nowEntry_ = -1;
  target = nowFollowData.singleTarget;
  oldDistance = nowFollowData.distance;
  if (!smooth) {
    // One pass may not be enough: with AnchorPoint unset the first pass only looks it up and a
    // later one places it, and a distance shortened by a wall reaches the anchor in the next pass.
    for (int i = 0; i < 3; ++i) UpdateCamera(true);
    wantAngle = transform()->eulerAngles();
    if (Transform* a = transform()->Find("AnchorPoint")) wantPosition = a->localPosition();
  }
  // A target queued by ChangeTargetAtNext wins over the preset's own for this one change, and is
  // set before the listeners hear of it.
  if (nextTarget) {
    target = nextTarget;
    nextTarget.reset();
  }
  OnChangeCamera.Invoke(target.get(), &now());
}

void SmoothFollow::ChangeCameraByNameWithFade(const std::string& name, float ftime, float keeptime) {
  if (SmoothFollowData* d = ReturnCamera(name)) {
    sfdsave = *d;
  } else {
    sfdsave = SmoothFollowData();
    // A default-made preset is called "Camera"; the cleared name is what tells FadeChange that
    // nothing was found.
    sfdsave.name.clear();
  }
  FadeEffect::DoFade(ftime, gameObject(), "FadeChange", keeptime);
}

void SmoothFollow::FadeChange() {
  if (sfdsave.name.empty() && !ReturnCamera(sfdsave.name)) {
    GetCameraValue(nullptr, false);  // the name had no preset
    return;
  }
  GetCameraValue(&sfdsave, false);
}

void SmoothFollow::OverrideCamera(const SmoothFollowData& cdata, Transform* ntarget) {
  for (size_t i = 0; i < cameraList.size(); ++i) {
    if (cameraList[i].name != cdata.name) continue;
    cameraList[i] = cdata.Copy();
    // If the preset in use has this name, the rig switches from its own copy to the list entry, so
    // the override shows at the next step. From then on drift and wall distance change the entry
    // itself.
    if (now().name == cdata.name) nowEntry_ = static_cast<int>(i);
    if (ntarget) cameraList[i].singleTarget = Ref<Transform>(ntarget);
    return;
  }
}

// Unlike OverrideCamera, this writes to every entry of that name and does not switch the rig from
// its copy to the list.
void SmoothFollow::FreashCameraData(const std::string& name, const SmoothFollowData& data) {
  for (auto& c : cameraList)
    if (c.name == name) c = data;
}

void SmoothFollow::GiveSingleTarget(Transform* t) {
  for (auto& c : cameraList)
    if (!c.singleTarget) c.singleTarget = Ref<Transform>(t);
}

// The preset's singleTarget stays as it is, so the next GetCameraValue can set another target
// again.
void SmoothFollow::ChangeTargetNow(Transform* t) {
  target = Ref<Transform>(t);
  OnChangeTarget.Invoke(t, &now());
}

// ---------------------------------------------------------------- the step
void SmoothFollow::UpdateCamera(bool snap) {
  Transform* t = target.get();
  if (!t) return;
  SmoothFollowData& p = now();
  const float dt = engine::Time::deltaTime();
  const glm::vec3 targetEuler = t->eulerAngles();
  // 1. Three-axis damping of the angles.
  if (p.motionType == CameraMotionType::Axle3LerpMode) {
    for (int a = 0; a < 3; ++a) {
      float goal, k;
      // An axis with zero damping ignores the target's angle and settles on angleOffset alone, at
      // the fixed rate of 3. Otherwise the damping is a share of the gap per second: 5 at a dt of
      // 0.02 closes a tenth in this step.
      if (p.rotationVec3Damping[a] != 0.0f) {
        goal = targetEuler[a] + p.angleOffset[a];
        k = p.rotationVec3Damping[a] * dt;
      } else {
        goal = p.angleOffset[a];
        k = 3.0f * dt;
      }
      wantAngle[a] = LerpAngleShort(wantAngle[a], goal, k);
    }
  }
  // 2. Pitch with the target's vertical speed.
  const float e =
      p.useJumpRoateEffect ? std::clamp(p.jumpRotateValue * targetSpeed.y, p.jumpMinAngle, p.jumpMaxAngle) : 0.0f;
  // The pitch also eases back to 0 when the effect is off. With jumpRotateValue 1 and a vertical
  // speed of 30, e is capped at the default 20, and a dt of 0.02 adds 2 degrees in the first step.
  jumpangleOffset += (e - jumpangleOffset) * std::clamp(5.0f * dt, 0.0f, 1.0f);
  // 3. Single-rotation damping.
  if (p.motionType == CameraMotionType::AxleSingleLerpMode) {
    // The offset stands on the right of the product, so it turns about the target's own axes.
    // Slerp then moves all three angles along one arc.
    const glm::quat goal = engine::EulerToQuat(targetEuler) * engine::EulerToQuat(p.angleOffset);
    wantAngle = engine::QuatToEuler(glm::slerp(engine::EulerToQuat(wantAngle), goal,
                                               std::clamp(p.singleRotationDamping * dt, 0.0f, 1.0f)));
  }
  // 4. The camera's offset.
  const glm::vec3 desired = p.positionOffset + glm::vec3(0.0f, 0.0f, -p.distance);
  // Offset (0, 2, 0) and distance 10 give the local goal (0, 2, -10). distanceDamping is a share
  // of the gap per second with isUselerp and units per second without: 5 at a dt of 0.02 means a
  // tenth of the gap or 0.1 units.
  if (p.isUselerp)
    wantPosition += (desired - wantPosition) * std::clamp(p.distanceDamping * dt, 0.0f, 1.0f);
  else
    wantPosition = MoveTowards(wantPosition, desired, p.distanceDamping * dt);
  // 5. The anchor.
  if (Transform* a = AnchorPoint.get())
    a->localPosition(snap ? desired : wantPosition);
  else
    AnchorPoint = Ref<Transform>(transform()->Find("AnchorPoint"));
  // 6. Drifts.
  if (!snap) {
    // Drift adds up in the preset in use. The snap passes skip it, since they would add several
    // steps within one frame.
    if (p.useLineRotate) p.angleOffset += p.rotateSpeed * dt;
    if (p.useLineMove) p.positionOffset += p.lineMoveSpeed * dt;
  }
  // 7. The rig's pose.
  if (snap) {
    transform()->rotation(engine::EulerToQuat(targetEuler + p.angleOffset));
    transform()->position(t->position());
  } else {
    // jumpangleOffset is added only to the pose; stored in wantAngle it would enter the damping
    // and build up step by step.
    transform()->rotation(engine::EulerToQuat({wantAngle.x + jumpangleOffset, wantAngle.y, wantAngle.z}));
    FixPosition(t->position());
  }
  // 8. Walls between the rig and the camera shorten the distance.
  if (p.isDetectWall) {
    if (Transform* a = AnchorPoint.get()) {
      engine::RaycastHit hit;
      // The hit point sets the distance for the next step. As this overwrites the preset's value,
      // oldDistance keeps the one GetCameraValue read, to be put back when the line is clear.
      if (engine::Physics::Linecast(transform()->position(), a->position(), hit, p.cullLayer))
        p.distance = glm::length(hit.point - transform()->position());
      else
        p.distance = oldDistance;
    }
  }
}

void SmoothFollow::FixPosition(const glm::vec3& position) {
  SmoothFollowData& p = now();
  Transform* t = target.get();
  if (!p.usePositionDamping || !t) {
    transform()->position(position);
    return;
  }
  const float dt = engine::Time::deltaTime();
  glm::vec3 local = t->InverseTransformPoint(transform()->position());
  for (int a = 0; a < 3; ++a) {
    // The goal is local zero, the target itself. A damping of 5 at a dt of 0.02 turns a lag of 2
    // into 1.8; a damping of 0 allows no lag on that axis.
    const float d = p.positionDamping[a];
    if (d != 0.0f)
      local[a] -= local[a] * std::clamp(d * dt, 0.0f, 1.0f);
    else
      local[a] = 0.0f;
  }
  transform()->position(t->TransformPoint(local));
}

void SmoothFollow::Start() {
  if (!AnchorPoint) AnchorPoint = Ref<Transform>(transform()->Find("AnchorPoint"));
  if (target || nowFollowData.singleTarget) GetCameraValue(&nowFollowData, false);
}

void SmoothFollow::Update() {
  Transform* t = target.get();
  if (!t) return;
  if (updateType == SmoothFollowUpdateType::Update) UpdateCamera(false);
  const float dt = engine::Time::deltaTime();
  // oldSpeed holds the target's last position, not a speed. As the speed is measured after the
  // step, the pitch in Update mode uses the previous frame's value; a dt of zero keeps the old
  // speed and avoids the division.
  if (dt != 0.0f) targetSpeed = (t->position() - oldSpeed) / dt;
  oldSpeed = t->position();
}

void SmoothFollow::LateUpdate() {
  if (target && updateType == SmoothFollowUpdateType::LateUpdate) UpdateCamera(false);
}

void SmoothFollow::FixedUpdate() {
  if (target && updateType == SmoothFollowUpdateType::FixedUpdate) UpdateCamera(false);
}

// ---------------------------------------------------------------- shake
void SmoothFollow::ShakeCamera(float duration, float strength, int vibrato, float randmness, bool snapping) {
  if (isShaking || !now().useShake) return;
  Transform* a = AnchorPoint.get();
  Transform* cam = a && a->childCount() > 0 ? a->GetChild(0) : nullptr;
  if (!cam) return;
  Ref<SmoothFollow> self(this);
  shake_ = engine::ShakePosition(cam, duration, strength, vibrato, randmness, snapping).OnComplete([self] {
    if (auto* s = self.get()) s->ShakeOver();
  });
  isShaking = true;
  engine::Debug::Log("Shake", this);
}

// The camera's rest position is the anchor's origin. isShaking is cleared even without a child, or
// ShakeCamera would refuse every later shake.
void SmoothFollow::ShakeOver() {
  if (Transform* a = AnchorPoint.get(); a && a->childCount() > 0) a->GetChild(0)->localPosition(glm::vec3(0.0f));
  isShaking = false;
}

// ---------------------------------------------------------------- named views
std::string SpecialView::ToString() const {
  std::string s = viewName.empty() ? "View Name :Empty Name" : "View Name : " + viewName;
  s += targetTransform ? " Transform : " + targetTransform->gameObject()->name() : " Transform : Empty Transform";
  return s;
}

SpecialView* SpecialCameraView::SetSpecialView(const std::string& targetName, bool checkTransform) {
  for (auto& v : specialViewList)
    if (v.viewName == targetName && (!checkTransform || v.targetTransform)) return &v;
  return nullptr;
}

void SpecialCameraView::AddSpecialView(const std::string& targetName, Transform* targetTransform) {
  for (auto& v : specialViewList) {
    if (v.viewName != targetName) continue;
    if (!v.targetTransform && targetTransform) v.targetTransform = Ref<Transform>(targetTransform);
    return;  // the first anchor of a name wins
  }
  SpecialView v;
  v.viewName = targetName;
  v.targetTransform = Ref<Transform>(targetTransform);
  specialViewList.push_back(std::move(v));
}

void SpecialCameraView::FillSpecialView(const std::vector<std::string>& viewNames) {
  for (const auto& n : viewNames) {
    bool found = false;
    // Entries added by this very call are searched too, so a name that occurs twice in viewNames
    // gets one entry.
    for (auto& v : specialViewList) found |= v.viewName == n;
    if (!found) specialViewList.push_back(SpecialView{n, {}});
  }
}

void SpecialCameraView::FillSpecialView() {
  MachinePlayScene* scene = MachinePlayScene::Current();
  if (!scene) {
    engine::Debug::LogError("SpecialCameraView.FillSpecialView: no play-scene controller for \"" +
                                gameObject()->name() + "\"",
                            this);
    return;
  }
  FillSpecialView(scene->ActionViewNames());
}

void AdditionSpecialView::Start() {
  if (!specialCameraView)
    specialCameraView = Ref<SpecialCameraView>(transform()->root()->gameObject()->GetComponentInChildren<SpecialCameraView>(true));
  if (SpecialCameraView* v = specialCameraView.get()) v->AddSpecialView(targetName, transform());
}

// ---------------------------------------------------------------- overrides
void OverrideVunoCamera::OnEnable() {
  // isAwalysEnable picks the moment: set, the presets are replaced at each enabling; clear, once
  // in Start.
  if (isAuto && isAwalysEnable) OverrideTargetDatas();
}
void OverrideVunoCamera::Start() {
  if (isAuto && !isAwalysEnable) OverrideTargetDatas();
}

void OverrideVunoCamera::OverrideTargetDatas() {
  if (!nowCamera) nowCamera = Ref<SmoothFollow>(engine::FindObjectOfType<SmoothFollow>());
  SmoothFollow* cam = nowCamera.get();
  if (!cam) return;
  if (useSelfToSingle) cam->GiveSingleTarget(transform());
  for (auto& d : changeDatas) cam->OverrideCamera(d, d.singleTarget.get());
}

void OverrideVunoCamera::OverrideTargetData(SmoothFollow* camera) {
  if (camera) camera->OverrideCamera(cameraData, cameraTarget.get());
}

void OverrideVunoCamera::ReadNowCameraData() {
  if (!nowCamera) nowCamera = Ref<SmoothFollow>(engine::FindObjectOfType<SmoothFollow>());
  if (SmoothFollow* cam = nowCamera.get()) {
    cameraName = cam->now().name;
    cameraData = cam->now().Copy();
  }
}
