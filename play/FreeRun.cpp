/*
 * Switches object sets by game mode, keeps a random subset of checkpoints visible and handles the
 * player driving into one. FreeModeRandomPoint moves checkpoints between a hidden pool and a
 * visible list: Draw shows some, removePoint hides one and puts it back. GuideNodeReward starts
 * that return in Free Run by calling removePoint on the pool component of its direct parent, then
 * tells the game rule. In the other modes a checkpoint works once.
 */
#include "play/FreeRun.h"

#include <algorithm>

#include "core/ModeInfo.h"
#include "core/Sound/SoundSetting.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "play/CarParkGameRule.h"
#include "play/MissionNode.h"

using engine::GameObject;
using engine::Ref;

KELVOR_REGISTER(EnterFreeModeManager) {
  r.Field("inNormalMode", &EnterFreeModeManager::inNormalMode).Field("inFreeMode", &EnterFreeModeManager::inFreeMode);
}
KELVOR_REGISTER(FreeModeRandomPoint) {
  r.Field("points", &FreeModeRandomPoint::points)
      .Field("usingPoins", &FreeModeRandomPoint::usingPoins)
      .Field("num", &FreeModeRandomPoint::num)
      .Field("startPoint", &FreeModeRandomPoint::startPoint)
      .Field("totalPoints", &FreeModeRandomPoint::totalPoints)
      .Field("changePointsNumber", &FreeModeRandomPoint::changePointsNumber);
  r.Method("startRandomPoint", &FreeModeRandomPoint::startRandomPoint);
  r.Method("reverseRandomPoint", &FreeModeRandomPoint::reverseRandomPoint);
  r.Method("removePoint", &FreeModeRandomPoint::removePoint);
}
KELVOR_REGISTER(GuideNodeReward) {
  r.Field("targetMissionNode", &GuideNodeReward::targetMissionNode)
      .Field("eatEffect", &GuideNodeReward::eatEffect)
      .Field("eatSound", &GuideNodeReward::eatSound)
      .Field("miniPoint", &GuideNodeReward::miniPoint)
      .Field("materials", &GuideNodeReward::materials)
      .Field("garbageCanMesh", &GuideNodeReward::garbageCanMesh)
      .Field("doOnce", &GuideNodeReward::doOnce);
  r.Method("SetGarbageType", &GuideNodeReward::SetGarbageType);
}

namespace {
void Active(const std::vector<Ref<GameObject>>& list, bool on) {
  for (auto& g : list)
    if (g) g->SetActive(on);
}
}  // namespace

// ------------------------------------------------------------ mode sets
void EnterFreeModeManager::Start() {
  // The mode is read once, at start; a later change of mode does not switch the sets again.
  const bool free = ModeInfo::GetSington()->IsInFreeMode();
  Active(inNormalMode, !free);
  Active(inFreeMode, free);
}

// ------------------------------------------------------ random checkpoints
void FreeModeRandomPoint::Draw(int count, const char* why) {
  // Dead references go first, so that the size compared below is the real one and the SetActive
  // call never meets a destroyed checkpoint.
  engine::RemoveDead(points);
  if (static_cast<int>(points.size()) < count && !warned_) {
    // A pool smaller than the draw: what it holds is shown, and no more.
    warned_ = true;
    engine::Debug::LogError(engine::Format("FreeModeRandomPoint \"{0}\": {1} wants {2} checkpoints but the pool holds "
                                           "{3}; only those are shown",
                                           gameObject()->name(), why, count, points.size()),
                            this);
  }
  // Each draw takes its checkpoint out of the pool, so none can be picked twice. With 8 in the
  // pool and a count of 10, the loop ends after 8.
  for (int i = 0; i < count && !points.empty(); ++i) {
    const int index = engine::Random::Range(0, static_cast<int>(points.size()));
    Ref<GameObject> point = points[index];
    points.erase(points.begin() + index);
    usingPoins.push_back(point);
    point->SetActive(true);
  }
}

void FreeModeRandomPoint::startRandomPoint() { Draw(totalPoints, "startRandomPoint"); }

void FreeModeRandomPoint::reverseRandomPoint() { Draw(changePointsNumber, "reverseRandomPoint"); }

void FreeModeRandomPoint::removePoint(GameObject* obj) {
  engine::Debug::Log("remove", this);
  // The top-up comes before obj returns to the pool, so the checkpoint just collected cannot be
  // drawn again at once. With changePointsNumber at 3, the first three calls only count; the
  // fourth shows three new ones, resets num and counts itself, so the next top-up falls on the
  // seventh.
  if (num >= changePointsNumber) {
    reverseRandomPoint();
    num = 0;
  }
  if (!obj) return;
  // Back into the pool once: a point listed twice would later be shown twice.
  Ref<GameObject> point(obj);
  if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
  std::erase(usingPoins, point);
  obj->SetActive(false);
  ++num;
}

// -------------------------------------------------------- the pick-up
engine::Behaviour* GuideNodeReward::MiniPointInMap() {
  // The result is kept in miniPoint, so later calls skip the search. If no child has the component
  // the result is null, and the next call searches again.
  if (!miniPoint)
    for (engine::Transform* t : GetComponentsInChildren<engine::Transform>(true))
      if (auto* b = dynamic_cast<engine::Behaviour*>(t->gameObject()->GetComponent("MiniMapPoint"))) {
        miniPoint = Ref<engine::Behaviour>(b);
        break;
      }
  return miniPoint.get();
}

void GuideNodeReward::SetGarbageType() {
  engine::RemoveDead(materials);
  if (materials.empty()) {
    if (!garbageCanMesh.empty())
      engine::Debug::LogError("GuideNodeReward \"" + gameObject()->name() +
                                  "\": no materials to choose from; the checkpoint keeps its look",
                              this);
    return;
  }
  // One draw outside the loop gives all the renderers the same material.
  engine::Material* chosen = materials[engine::Random::Range(0, static_cast<int>(materials.size()))].get();
  for (auto& r : garbageCanMesh)
    if (r) r->material = Ref<engine::Material>(chosen);
}

void GuideNodeReward::Start() {
  if (ModeInfo::GetSington()->IsInFreeMode()) SetGarbageType();
}

void GuideNodeReward::OnTriggerEnter(engine::Collider& other) {
  // doOnce is spent on the first pick-up outside Free Run. In Free Run it stays true, because the
  // same checkpoint can be hidden, drawn and collected again.
  if (!enabled() || !doOnce) return;
  // The tag is read from the root object, so a collider on any child part of the player counts.
  if (other.transform()->root()->gameObject()->tag() != "Player") return;
  ModeInfo* mode = ModeInfo::GetSington();
  const bool free = mode->IsInFreeMode();
  if (!free) doOnce = false;
  if (GameObject* effect = eatEffect.get())
    engine::Instantiate(effect, transform()->position(), transform()->rotation());
  if (!eatSound.empty()) SoundSetting::PlaySound(eatSound);
  CarParkGameRule* rule = CarParkGameRule::single.get();
  // Career mode is tested first, then Free Run, then level mode, and just one branch runs. The
  // effect and sound above play in whichever mode is on, even without a game rule.
  if (mode->IsInCareerMode()) {
    if (rule) rule->OnCareerModeEnter();
  } else if (free) {
    // The pool is looked for on the direct parent only. Without one the checkpoint stays visible,
    // but the rule is still told.
    engine::Transform* parent = transform()->parent();
    if (auto* pool = parent ? parent->gameObject()->GetComponent<FreeModeRandomPoint>() : nullptr)
      pool->removePoint(gameObject());
    if (rule) rule->FreeModeEnterGuider();
  } else if (mode->IsInLevelMode()) {
    enabled(false);
    if (rule) rule->MissionEnterGuider();
  }
}
