#include "play/Level/MissionInfo.h"

#include <algorithm>

#include "core/Main.h"
#include "core/ModeInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "play/CarParkGameRule.h"
#include "play/Level/KelvorBehaviourControl.h"
#include "play/MissionNode.h"
#include "play/TrashcanCreator.h"
#include "ui/Tween/UITween.h"

using engine::Ref;

KELVOR_REGISTER(ImageSlot) {
  r.Field("head", &ImageSlot::head)
      .Field("middle", &ImageSlot::middle)
      .Field("trail", &ImageSlot::trail)
      .Field("onlyShowTotal", &ImageSlot::onlyShowTotal)
      .Field("text", &ImageSlot::text)
      .Field("strFormat", &ImageSlot::strFormat)
      .Field("maxSlot", &ImageSlot::maxSlot)
      .Field("targetSlot", &ImageSlot::targetSlot)
      .Field("currentSlot", &ImageSlot::currentSlot)
      .Field("currentImage", &ImageSlot::currentImage)
      .Field("targetImage", &ImageSlot::targetImage)
      .Field("colorChangeImage", &ImageSlot::colorChangeImage)
      .Field("normalColor", &ImageSlot::normalColor)
      .Field("warningColor", &ImageSlot::warningColor)
      .Field("currentPercent", &ImageSlot::currentPercent)
      .Field("targetPoleImage", &ImageSlot::targetPoleImage)
      .Field("currentPoleImage", &ImageSlot::currentPoleImage)
      .Field("targetPoleStartLocalPosition", &ImageSlot::targetPoleStartLocalPosition)
      .Field("targetPoleEndLocalPosition", &ImageSlot::targetPoleEndLocalPosition)
      .Field("warningImage", &ImageSlot::warningImage)
      .Field("warningTimeLeft", &ImageSlot::warningTimeLeft)
      .Field("warningTween", &ImageSlot::warningTween)
      .Field("warningFillValue", &ImageSlot::warningFillValue);
  r.Method("FreshInfo", &ImageSlot::FreshInfo);
}

KELVOR_REGISTER(MissionInfo) {
  r.Field("infoText", &MissionInfo::infoText)
      .Field("missionTargetValue", &MissionInfo::missionTargetValue)
      .Field("missionCurrentValue", &MissionInfo::missionCurrentValue)
      .Field("missionImageSlot", &MissionInfo::missionImageSlot)
      .Field("kelvorFullCapacityValue", &MissionInfo::kelvorFullCapacityValue)
      .Field("kelvorCurrentTrashWeightValue", &MissionInfo::kelvorCurrentTrashWeightValue)
      .Field("kelvorImageSlot", &MissionInfo::kelvorImageSlot)
      .Field("currentLevelCreator", &MissionInfo::currentLevelCreator)
      .Field("carTarget", &MissionInfo::carTarget);
  r.Method("Init", &MissionInfo::Init);
  r.Method("RecivedKelvor", &MissionInfo::RecivedKelvor);
}

KELVOR_REGISTER(MissionArrow) {
  r.Field("target", &MissionArrow::target)
      .Field("arrow", &MissionArrow::arrow)
      .Field("angleOffset", &MissionArrow::angleOffset)
      .Field("value1", &MissionArrow::value1)
      .Field("value2", &MissionArrow::value2)
      .Field("show", &MissionArrow::show)
      .Field("mission", &MissionArrow::mission)
      .Field("distanceRange", &MissionArrow::distanceRange)
      .Field("missionTarget", &MissionArrow::missionTarget);
}

// ------------------------------------------------------------------ gauge
std::string ImageSlot::FormatValue(float v) const { return engine::ToString(v, strFormat); }

void ImageSlot::FreshInfo(float currentValue) {
  currentSlot = currentValue;
  // A gauge without a range shows an empty fraction rather than a NaN.
  currentPercent = maxSlot > 0.0f ? std::clamp(currentValue / maxSlot, 0.0f, 1.0f) : 0.0f;
  if (engine::ui::Text* t = text.get()) {
    if (onlyShowTotal)
      t->text(FormatValue(targetSlot) + trail);
    else
      t->text(head + FormatValue(currentValue) + middle + FormatValue(targetSlot) + trail);
  }
  if (currentImage) currentImage->fillAmount(currentPercent);
  if (currentPoleImage)
    currentPoleImage->transform()->localPosition(
        targetPoleStartLocalPosition + (targetPoleEndLocalPosition - targetPoleStartLocalPosition) * currentPercent);
  if (colorChangeImage) colorChangeImage->color(engine::Color(normalColor + (warningColor - normalColor) * currentPercent));
}

void ImageSlot::Init(float max, float target) {
  currentSlot = 0.0f;
  maxSlot = max;
  targetSlot = target;
  FreshInfo(0.0f);
  const float f = max > 0.0f ? target / max : 0.0f;
  if (targetImage)
    targetImage->fillAmount(f);
  else
    engine::Debug::LogError("ImageSlot \"" + gameObject()->name() + "\": no target image to fill", this);
  if (currentPoleImage)
    currentPoleImage->transform()->localPosition(targetPoleStartLocalPosition +
                                                 (targetPoleEndLocalPosition - targetPoleStartLocalPosition) *
                                                     std::clamp(f, 0.0f, 1.0f));
}

void ImageSlot::Start() {
  Main* m = Main::Sington();
  if (!m || m->GetUserData()->nowlevel() != 2) warningTimeLeft = 0.2f;
}

void ImageSlot::Update() {
  ToggleWarning(warningFillValue.x <= currentPercent && currentPercent <= warningFillValue.y);
}

void ImageSlot::ToggleWarning(bool warnFlag) {
  engine::ui::Image* w = warningImage.get();
  if (!w) return;
  engine::Transform* t = w->transform();
  if (!warnFlag) {
    if (t->localScale() != glm::vec3(0.0f)) t->localScale(glm::vec3(0.0f));
    return;
  }
  if (t->localScale() != glm::vec3(1.0f)) t->localScale(glm::vec3(1.0f));
  if (warningTimeLeft > 0.0f) {
    warningTimeLeft -= engine::Time::deltaTime();
    if (warningTimeLeft <= 0.0f && warningTween && !warningTween->isTweening) warningTween->Show();
  }
}

// ------------------------------------------------------------ mission info
void MissionInfo::Awake() {
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "RecivedKelvor");
}
void MissionInfo::OnDestroy() {
  loadTween_.Kill();
  missionTween_.Kill();
}

void MissionInfo::RecivedKelvor(const engine::Notification& n) {
  auto* k = dynamic_cast<KelvorBehaviourControl*>(n.sender.get());
  if (!k) return;
  carTarget = Ref<KelvorBehaviourControl>(k);
  k->currentMissionInfo = Ref<MissionInfo>(this);
}

void MissionInfo::Init() {
  if (CarParkGameRule* rule = CarParkGameRule::single.get()) currentLevelCreator = rule->levelTrashcanCreator;
  missionCurrentValue = 0.0f;
  TrashcanCreator* root = currentLevelCreator.get();
  missionTargetValue = root ? root->targetTrashWeight() : 0.0f;
  if (missionImageSlot) missionImageSlot->Init(missionTargetValue, missionTargetValue);
  // The load gauge shows the truck's load against its capacity from the start.
  if (kelvorImageSlot) kelvorImageSlot->Init(kelvorFullCapacityValue, kelvorFullCapacityValue);
  FeedLoad();
  ModeInfo* mode = ModeInfo::GetSington();
  Main* m = Main::Sington();
  if (mode && mode->IsInLevelMode() && m && m->GetUserData()->nowlevel() == 1 && missionImageSlot)
    missionImageSlot->gameObject()->SetActive(false);
}

void MissionInfo::FeedLoad() {
  if (kelvorImageSlot) kelvorImageSlot->FreshInfo(kelvorCurrentTrashWeightValue);
}
void MissionInfo::FeedMission() {
  if (missionImageSlot) missionImageSlot->FreshInfo(missionCurrentValue);
}

void MissionInfo::SetTrashCurrentWeightChange(float add, float duration, float delay) {
  loadTween_.Kill();
  if (duration + delay <= 0.0f) {
    kelvorCurrentTrashWeightValue += add;
    FeedLoad();
    return;
  }
  const float end = kelvorCurrentTrashWeightValue + add;
  MissionInfo* self = this;
  loadTween_ = engine::To(
                   this, [self] { return self->kelvorCurrentTrashWeightValue; },
                   [self](float v) {
                     self->kelvorCurrentTrashWeightValue = v;
                     self->FeedLoad();
                   },
                   end, duration)
                   .SetEase(engine::Ease::Linear)
                   .SetUpdate(true)
                   .SetDelay(delay);
}

void MissionInfo::SetMissionCurrentWeightChange(float add, float duration, float delay) {
  missionTween_.Kill();
  if (duration + delay <= 0.0f) {
    missionCurrentValue += add;
    FeedMission();
    return;
  }
  const float end = missionCurrentValue + add;
  MissionInfo* self = this;
  missionTween_ = engine::To(
                      this, [self] { return self->missionCurrentValue; },
                      [self](float v) {
                        self->missionCurrentValue = v;
                        self->FeedMission();
                      },
                      end, duration)
                      .SetEase(engine::Ease::Linear)
                      .SetUpdate(true)
                      .SetDelay(delay);
}

bool MissionInfo::HaveEngoughtEmptySpace(const TrashcanControl* can) const {
  return can && kelvorFullCapacityValue >= can->trashWeight + kelvorCurrentTrashWeightValue;
}

bool MissionInfo::CheckWin() { return currentLevelCreator && currentLevelCreator->CheckMissionFinish(); }

// ------------------------------------------------------------------ arrow
void MissionArrow::Start() {
  ModeInfo* mode = ModeInfo::GetSington();
  isInLevelMode = mode && mode->IsInLevelMode();
}

namespace {
glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  const float l = glm::length(v);
  return l > 0.00001f ? v / l : glm::vec3(0.0f);
}
}  // namespace

void MissionArrow::LateUpdate() {
  if (isInLevelMode) {
    if (!mission) mission = Ref<TrashcanCreator>(engine::FindObjectOfType<TrashcanCreator>());
    TrashcanCreator* root = mission.get();
    if (!root || !root->nowMissionNode) return;
    missionTarget = Ref<engine::GameObject>(root->nowMissionNode->gameObject());
    if (!target) {
      engine::Debug::Log("notargetorlevelsingle", this);
      if (arrow) arrow->SetActive(false);
      return;
    }
  } else {
    if (!missionTarget) {
      if (arrow) arrow->SetActive(false);
      return;
    }
    // Outside Level mode a missing anchor hides the arrow rather than
    // reading a vehicle that is not there.
    if (!target) {
      if (arrow) arrow->SetActive(false);
      return;
    }
    if (arrow) arrow->SetActive(true);
  }
  engine::Transform* t = transform();
  t->position(target->position());
  const glm::vec3 to = missionTarget->transform()->position() - t->position();
  const glm::vec3 flat = Flat(to);
  float yaw = flat == glm::vec3(0.0f) ? 0.0f : glm::degrees(std::atan2(flat.x, flat.z));
  t->rotation(engine::Quat::Euler(0.0f, yaw, 0.0f) * engine::Quat::Euler(angleOffset.x, angleOffset.y, angleOffset.z));
  glm::vec3 mt = missionTarget->transform()->position();
  mt.y = t->position().y;
  const float d = glm::length(mt - t->position());
  const bool visible = show && d >= distanceRange.x && d <= distanceRange.y;
  t->localScale(glm::vec3(visible ? 1.0f : 0.0f));
  const glm::vec3 a = Flat(target->forward());
  const glm::vec3 b = Flat(engine::Quat::Euler(0.0f, yaw, 0.0f) * glm::vec3(0, 0, 1));
  float angle = (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) ? 0.0f : engine::Vec::Angle(a, b);
  angle -= 90.0f;
  const float g = std::abs(angle) / 90.0f;
  angleOffset.x = value1 * g;
  angleOffset.z = value2 * (1.0f - g);
}
