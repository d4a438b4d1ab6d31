/*
 * Applies the objects, sky, fog and traffic that belong to a city level, and plays the camera
 * sequence that reveals a new one. A scene change runs through OnSceneChanged to RecovryScene,
 * which sets the whole look at once. An upgrade runs through UpgradeAnimation and StartSequence to
 * a level routine, whose delayed calls and callbacks lead to EndSequence. playing_ and queue_ let
 * one sequence run at a time, so a path that misses EndSequence would leave the HUD hidden and the
 * queue stuck. Callbacks hold a Ref and test it, because the environment can go away between
 * steps.
 */
#include "roads/EnviormentControl.h"

#include <algorithm>

#include "core/ModeInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "roads/CityPlayScene.h"
#include "roads/NpcCar.h"
#include "ui/Widget/UITween.h"

using engine::GameObject;
using engine::Ref;
using Tavrin::Widget::UITween;

namespace {

// A delayed call that dies with the environment (game time unless realTime).
void After(EnviormentControl* self, float seconds, bool realTime, std::function<void(EnviormentControl&)> fn) {
  // The closure keeps a Ref and hands fn the live object, so a callback needs no captured this. If
  // the object has gone by the time the call fires, fn is skipped.
  Ref<EnviormentControl> ref(self);
  engine::Tweens::DelayedCall(seconds, [ref, fn = std::move(fn)] {
    if (EnviormentControl* e = ref.get()) fn(*e);
  }, realTime).SetTarget(self);
}

struct LevelTweens {
  const char* hide;
  const char* show;
};
// Meant for levels 3 to 5: 3 and 4 have their own case, and any other value gets the level-5
// names.
LevelTweens TweensOf(int level) {
  switch (level) {
    case 3: return {"UpgradeLevel3Hide", "UpgradeLevel3Show"};
    case 4: return {"UpgradeLevel4Hide", "UpgradeLevel4Show"};
    default: return {"UpgradeLevel5Hide", "UpgradeLevel5Show"};
  }
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void EnviormentControl::Awake() {
  Ref<EnviormentControl> ref(this);
  loadedListener_ = engine::SceneManager::AddSceneLoaded([ref](engine::Scene&, engine::LoadSceneMode mode) {
    // Additive loads (the city scene, the world scene itself) change nothing:
    // the active scene decides.
    if (mode != engine::LoadSceneMode::Single) return;
    EnviormentControl* e = ref.get();
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (e && active) e->OnSceneChanged(active->name(), active->buildIndex());
  });
}

void EnviormentControl::OnDestroy() {
  // -1 means nothing is registered, so handle 0 counts as a real one.
  if (loadedListener_ >= 0) engine::SceneManager::RemoveSceneLoaded(loadedListener_);
  loadedListener_ = -1;
}

void EnviormentControl::Update() {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  // Catches a change of the active scene that came without a Single load. A change the listener
  // has already handled is not repeated, since OnSceneChanged stores the index.
  if (active && active->buildIndex() != lastIndex) OnSceneChanged(active->name(), active->buildIndex());
}

void EnviormentControl::OnSceneChanged(const std::string& activeSceneName, int buildIndex) {
  // Stored before the early return below, otherwise Update would call again every frame in a scene
  // that is not "ingame".
  lastIndex = buildIndex;
  bool inGame = activeSceneName.find("ingame") != std::string::npos;
  SetList(hideLightsWhileNotInGame, inGame, "hideLightsWhileNotInGame");
  if (!inGame) return;
  ModeInfo* mode = ModeInfo::GetSington();
  // A missing NoeLevel reads as 0, which gives the level-0 look. In neither of the two modes
  // nothing is applied here.
  if (mode->IsInFreeMode())
    RecovryScene(engine::Prefs::GetInt("NoeLevel", 0));
  else if (mode->IsInLevelMode())
    RecovryScene(5);
}

// ---------------------------------------------------------------- the look

void EnviormentControl::SetList(const ObjectList& list, bool active, const char* name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (GameObject* g = list[i].get()) {
      g->SetActive(active);
      continue;
    }
    // List name and index form the key, for example "hideInLevel4[2]", so repeated calls log one
    // gap once while a second gap still gets its own message.
    std::string key = engine::Format("{0}[{1}]", name, i);
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) continue;
    reported_.push_back(key);
    engine::Debug::LogError(engine::Format("EnviormentControl: {0} names a missing object; it is skipped", key), this);
  }
}

void EnviormentControl::ApplyNewSky() {
  auto& s = engine::RenderSettings::current();
  s.skyTopColor = rendingNewSkyBox.skyTopColor;
  s.skyHorizonColor = rendingNewSkyBox.skyHorizonColor;
  s.skyBottomColor = rendingNewSkyBox.skyBottomColor;
  s.fog = false;
}

void EnviormentControl::RecovryScene(int level) {
  if (level > 0)
    ApplyNewSky();
  else
    engine::RenderSettings::current().fog = true;
  // All six lists are written on each call, so the result does not depend on the level shown
  // before. Level 4, for example, turns hideINLevel3 and hideInLevel4 off, showInLevel3 and
  // showInLevel4 on, hideInLevel5 on and showInLevel5 off. An object named in two lists ends up as
  // the later call sets it.
  if (GameObject* root = npcTriggerRoot.get()) root->SetActive(level > 1);
  SetList(hideINLevel3, level < 3, "hideINLevel3");
  SetList(showInLevel3, level >= 3, "showInLevel3");
  SetList(hideInLevel4, level < 4, "hideInLevel4");
  SetList(showInLevel4, level >= 4, "showInLevel4");
  SetList(hideInLevel5, level < 5, "hideInLevel5");
  SetList(showInLevel5, level >= 5, "showInLevel5");
}

// ---------------------------------------------------------------- sequences

GameObject* EnviormentControl::MainCameraRe() {
  // The reference is kept because the sequences switch this object off, and Camera needs the same
  // object again to switch it back on.
  if (!mainCamera)
    if (engine::Camera* c = engine::Camera::main()) mainCamera = Ref<GameObject>(c->gameObject());
  return mainCamera.get();
}

void EnviormentControl::UpgradeAnimation(int targetLevel) {
  if (targetLevel < 1 || targetLevel > 5) return;
  // Requests wait in order and duplicates are kept, so asking for level 3 twice plays it twice.
  if (playing_ > 0) {
    queue_.push_back(targetLevel);
    return;
  }
  StartSequence(targetLevel);
}

// A missing entry gives 0, so that step takes no time and the sequence still moves on to its end.
float EnviormentControl::Entry(const std::vector<float>& list, int index, const char* name) {
  if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)];
  engine::Debug::LogError(engine::Format("EnviormentControl: {0} has no entry {1}; 0 is used", name, index), this);
  return 0.0f;
}

void EnviormentControl::ToggleHud(bool show) {
  if (CityPlayScene* p = CityPlayScene::Current()) p->ToggleDrivingHud(show);
}

// Levels count from 1, so level 3 uses cameraList[2]. The camera being left is switched off before
// the other comes on, which keeps the two from being active together here.
GameObject* EnviormentControl::Camera(int level, bool on) {
  GameObject* cam = level >= 1 && level <= static_cast<int>(cameraList.size())
                        ? cameraList[static_cast<size_t>(level - 1)].get()
                        : nullptr;
  GameObject* driving = MainCameraRe();
  if (on && driving) driving->SetActive(false);
  if (cam) cam->SetActive(on);
  if (!on && driving) driving->SetActive(true);
  return cam;
}

void EnviormentControl::StartSequence(int level) {
  // Set before any step runs, so an upgrade requested during the sequence is queued instead of
  // starting a second one.
  playing_ = level;
  bool camera = level <= static_cast<int>(cameraList.size()) && cameraList[static_cast<size_t>(level - 1)];
  if (!camera) {
    // Without its fly-by camera the change is applied at once.
    engine::Debug::LogError(
        engine::Format("EnviormentControl: no fly-by camera for level {0}; the level's look is applied at once", level),
        this);
    RecovryScene(level);
    // The null camera tells EndSequence that no view was switched; the call is still needed to
    // release playing_ and start the next request.
    EndSequence(level, nullptr);
    return;
  }
  if (level == 1)
    Level1();
  else if (level == 2)
    Level2();
  else
    Level3To5(level);
}

void EnviormentControl::EndSequence(int level, GameObject* camera) {
  if (camera) Camera(level, false);
  ToggleHud(true);
  // Cleared before the queue is read, so isUpgrading turns false when nothing waits. A waiting
  // level is popped first and then sets playing_ again in StartSequence.
  playing_ = 0;
  if (!queue_.empty()) {
    int next = queue_.front();
    queue_.pop_front();
    StartSequence(next);
  }
}

// The camera flies to targetTransform[0], the sky changes on arrival, and the view is held before
// the end. With a duration of 3 and a hold of 2, the sky changes after 3 seconds and the sequence
// ends after 5.
void EnviormentControl::Level1() {
  ToggleHud(false);
  GameObject* cam = Camera(1, true);
  float duration = Entry(durationList, 0, "durationList");
  float hold = Entry(endTimeList, 0, "endTimeList");
  Ref<EnviormentControl> ref(this);
  Ref<GameObject> camRef(cam);
  auto arrived = [ref, camRef, hold] {
    EnviormentControl* e = ref.get();
    if (!e) return;
    e->ApplyNewSky();
    After(e, hold, false, [camRef](EnviormentControl& env) { env.EndSequence(1, camRef.get()); });
  };
  engine::Transform* to = targetTransform.empty() ? nullptr : targetTransform[0].get();
  if (!to) {
    engine::Debug::LogError("EnviormentControl: targetTransform has no entry 0; the level-1 camera stays", this);
    // Without a target the flight time still passes, so the sky change and the end come at their
    // usual moments.
    After(this, duration, false, [arrived](EnviormentControl&) { arrived(); });
    return;
  }
  engine::Ease ease = changeEase.empty() ? engine::Ease::Unset : changeEase[0];
  engine::TweenPosition(cam->transform(), to->position(), duration).SetEase(ease).OnComplete(arrived);
}

// Places one car above a start point and lets it fall; after runs when the drop reports back
// through backAction.
void EnviormentControl::DropIn(size_t car, size_t point, std::function<void()> after) {
  NpcIntial* drop = car < npcCar.size() ? npcCar[car].get() : nullptr;
  engine::SplineControlPoint* at = point < npcStartpoint.size() ? npcStartpoint[point].get() : nullptr;
  if (!drop || !at) {
    engine::Debug::LogError(
        engine::Format("EnviormentControl: the level-2 drop-in of car {0} at point {1} has no {2}; it is skipped", car,
                       point, drop ? "start point" : "car"),
        this);
    // A skipped drop still runs after, because the level-2 chain reaches EndSequence through it.
    if (after) after();
    return;
  }
  GameObject* g = drop->gameObject();
  g->transform()->position(at->position() + glm::vec3(0.0f, 1.0f, 0.0f));
  // The driving behaviour is off during the fall. Its target and zero speed are set now, so they
  // are in place when it is enabled again.
  if (auto* npc = g->GetComponent<NpcCar>()) {
    npc->enabled(false);
    npc->target = Ref<engine::SplineControlPoint>(at);
    npc->nowSpeed = 0.0f;
  }
  // A sleeping body would ignore gravity and hang above the road.
  if (auto* body = g->GetComponent<engine::Rigidbody>()) body->WakeUp();
  drop->playOnce = true;
  drop->backAction = std::move(after);
  drop->enabled(true);
  g->SetActive(false);  // a fresh activation starts the landing's time-out
  g->SetActive(true);
}

void EnviormentControl::Level2() {
  GameObject* cam = Camera(2, true);
  ToggleHud(false);
  Ref<EnviormentControl> ref(this);
  Ref<GameObject> camRef(cam);
  DropIn(0, 0, [ref] {
    if (EnviormentControl* e = ref.get()) e->DropIn(1, 0, nullptr);
  });
  // Cars 0 and 1 use point 0, one after the other, while cars 2 and 3 do the same at point 1. The
  // sequence ends through this second chain alone.
  DropIn(2, 1, [ref, camRef] {
    EnviormentControl* e = ref.get();
    if (!e) return;
    e->DropIn(3, 1, [ref, camRef] {
      EnviormentControl* env = ref.get();
      if (!env) return;
      // Traffic starts with the cars that dropped in, not at the next load.
      if (GameObject* root = env->npcTriggerRoot.get()) root->SetActive(true);
      env->EndSequence(2, camRef.get());
    });
  });
}

void EnviormentControl::Level3To5(int n) {
  const ObjectList& oldObjects = n == 3 ? hideINLevel3 : n == 4 ? hideInLevel4 : hideInLevel5;
  const ObjectList& newObjects = n == 3 ? showInLevel3 : n == 4 ? showInLevel4 : showInLevel5;
  const char* oldName = n == 3 ? "hideINLevel3" : n == 4 ? "hideInLevel4" : "hideInLevel5";
  const char* newName = n == 3 ? "showInLevel3" : n == 4 ? "showInLevel4" : "showInLevel5";
  // Goes back to the state before the upgrade, so there is a change to see even if the new look
  // was already applied. Just the two lists of level n are touched.
  SetList(oldObjects, true, oldName);
  SetList(newObjects, false, newName);
  if (CityPlayScene* p = CityPlayScene::Current()) p->PrepareUpgradeHud();
  GameObject* cam = Camera(n, true);
  ToggleHud(false);
  float half = Entry(durationList, n - 1, "durationList") / 2.0f;
  float hold = Entry(endTimeList, n - 1, "endTimeList");
  Ref<GameObject> camRef(cam);
  LevelTweens tw = TweensOf(n);
  // Timeline example: with watchTime 1, a duration of 4, buildingAnimationTime 2 and a hold of 1,
  // the old objects go at 1 + 2 = 3 seconds, the new ones appear at 5 and the sequence ends at 6.
  After(this, watchTime, true, [=](EnviormentControl& e) {
    After(&e, 0.01f, false, [tw](EnviormentControl&) { UITween::ShowTween(tw.hide, true); });
    After(&e, half, false, [=](EnviormentControl& env) {
      // The list is chosen again from the live object; capturing oldObjects by value would copy
      // the whole vector.
      env.SetList(n == 3 ? env.hideINLevel3 : n == 4 ? env.hideInLevel4 : env.hideInLevel5, false, oldName);
      Ref<EnviormentControl> ref(&env);
      // Passed to CityPlayScene as a plain callback, outside After, so it has to test the Ref
      // itself.
      auto built = [ref, n, tw, hold, camRef, newName] {
        EnviormentControl* e2 = ref.get();
        if (!e2) return;
        e2->SetList(n == 3 ? e2->showInLevel3 : n == 4 ? e2->showInLevel4 : e2->showInLevel5, true, newName);
        UITween::SetTweenShow(tw.show);
        if (CityPlayScene* p = CityPlayScene::Current()) p->HideBuildingAnimation();
        UITween::ShowTween(tw.show, true);
        After(e2, hold, false, [n, camRef](EnviormentControl& e3) { e3.EndSequence(n, camRef.get()); });
      };
      if (CityPlayScene* p = CityPlayScene::Current())
        p->PlayBuildingAnimation(env.buildingAnimationTime, built);
      else
        After(&env, env.buildingAnimationTime, true, [built](EnviormentControl&) { built(); });
    });
  });
}

// ---------------------------------------------------------------- registration

KELVOR_REGISTER_STRUCT(CitySkyBox) {
  r.Field("skyTopColor", &CitySkyBox::skyTopColor)
      .Field("skyHorizonColor", &CitySkyBox::skyHorizonColor)
      .Field("skyBottomColor", &CitySkyBox::skyBottomColor);
}

KELVOR_REGISTER(EnviormentControl) {
  using E = EnviormentControl;
  // The public fields are registered; playing_, queue_, loadedListener_ and reported_ are run
  // state and stay out.
  r.Field("hideLightsWhileNotInGame", &E::hideLightsWhileNotInGame)
      .Field("hideINLevel3", &E::hideINLevel3)
      .Field("showInLevel3", &E::showInLevel3)
      .Field("hideInLevel4", &E::hideInLevel4)
      .Field("showInLevel4", &E::showInLevel4)
      .Field("hideInLevel5", &E::hideInLevel5)
      .Field("showInLevel5", &E::showInLevel5)
      .Field("mainCamera", &E::mainCamera)
      .Field("cameraList", &E::cameraList)
      .Field("targetTransform", &E::targetTransform)
      .Field("durationList", &E::durationList)
      .Field("endTimeList", &E::endTimeList)
      .Field("changeEase", &E::changeEase)
      .Field("rendingNewSkyBox", &E::rendingNewSkyBox)
      .Field("npcStartpoint", &E::npcStartpoint)
      .Field("npcCar", &E::npcCar)
      .Field("landFillmanageANimation", &E::landFillmanageANimation)
      .Field("npcTriggerRoot", &E::npcTriggerRoot)
      .Field("lastIndex", &E::lastIndex)
      .Field("buildingAnimationTime", &E::buildingAnimationTime)
      .Field("watchTime", &E::watchTime);
}
