/*
 * Keeps one manager that holds the requested time scale and the list of freeze locks, and writes
 * the engine's scale from them. Setting the scale or taking a lock goes through GetInstance, which
 * finds or creates the manager; releasing a lock uses a manager only if there is one. Adding or
 * removing a lock changes just the list, and Step, run from Update, carries the change to the
 * engine.
 */
#include "core/TimeManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

engine::Ref<TimeManager> TimeManager::instance;
bool TimeManager::dontDestroyOnLoad = true;
std::recursive_mutex TimeManager::instanceLock;

KELVOR_REGISTER(TimeManager) {
  // The locks and the lifecycle flags are run-time state and stay out of data.
  r.Field("preTimeScale", &TimeManager::preTimeScale);
}

// ---------------------------------------------------------------- the scale

float TimeManager::scale() {
  TimeManager* m = GetInstance();
  return m->lockTimeFreezeItems.empty() ? m->preTimeScale : 0.0f;
}

void TimeManager::scale(float value) {
  TimeManager* m = GetInstance();
  m->preTimeScale = value;
  // Under a lock the value is only stored: a request for 0.5 leaves the engine at 0, and Step
  // applies 0.5 once the list is empty.
  if (m->lockTimeFreezeItems.empty() && engine::Time::timeScale() != value) engine::Time::timeScale(value);
}

// A requested scale of 0 counts as frozen too, even with no lock held.
bool TimeManager::IsTimeFreeze() { return scale() <= 0.001f; }

void TimeManager::FreezeTime(engine::GameObject* item) {
  if (!item) return;
  GetInstance()->AddLockTimeFreezeItem(item);
}

void TimeManager::UnFreezeTime(engine::GameObject* item) {
  if (TimeManager* m = UnSafeInstance()) m->RemoveLockTimeFreezeItem(item);
}

void TimeManager::AddLockTimeFreezeItem(engine::GameObject* item) {
  if (!item) return;
  engine::Ref<engine::GameObject> ref(item);
  if (std::find(lockTimeFreezeItems.begin(), lockTimeFreezeItems.end(), ref) == lockTimeFreezeItems.end())
    lockTimeFreezeItems.push_back(ref);
}

void TimeManager::RemoveLockTimeFreezeItem(engine::GameObject* item) {
  // A null item would match every dead entry; those are dropped by the
  // per-frame step instead.
  if (!item) return;
  auto it = std::find(lockTimeFreezeItems.begin(), lockTimeFreezeItems.end(), engine::Ref<engine::GameObject>(item));
  if (it != lockTimeFreezeItems.end()) lockTimeFreezeItems.erase(it);
}

// ---------------------------------------------------------------- the manager

TimeManager* TimeManager::UnSafeInstance() { return instance.get(); }

TimeManager* TimeManager::GetInstance() {
  if (TimeManager* m = instance.get()) return m;
  std::lock_guard<std::recursive_mutex> lock(instanceLock);
  if (TimeManager* m = instance.get()) return m;

  std::vector<TimeManager*> found = engine::FindObjectsOfType<TimeManager>();
  // Copies already marked for destruction can still be found, and choosing one would leave the
  // game with a manager about to vanish.
  std::erase_if(found, [](TimeManager* t) { return t->willDestroy || t->destroyRequested(); });
  if (!found.empty()) {
    instance = found.front();
    for (size_t i = 1; i < found.size(); ++i) {
      found[i]->willDestroy = true;
      engine::Object::Destroy(found[i]->gameObject());
    }
  }
  if (!instance) {
    engine::GameObject* go = engine::GameObject::Create("TimeManager");
    TimeManager* m = go->AddComponent<TimeManager>();
    instance = m;
    // Init guards itself with initialised, so this call does nothing if Awake has already run it.
    m->Init();
    if (dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(go->transform()->root()->gameObject());
  }
  return instance.get();
}

void TimeManager::OnCreate() {
  TimeManager* stored = instance.get();
  if (stored && stored != this) {
    willDestroy = true;
    engine::Object::Destroy(gameObject());
  } else if (!stored) {
    instance = this;
    Init();
  }
  if (dontDestroyOnLoad && !willDestroy) {
    if (TimeManager* m = instance.get())
      engine::Object::DontDestroyOnLoad(m->transform()->root()->gameObject());
  }
}

void TimeManager::Init() {
  if (initialised) return;
  initialised = true;
  preTimeScale = engine::Time::timeScale();
  gameObject()->name("TimeManager");
}

void TimeManager::Awake() { OnCreate(); }

void TimeManager::OnDestroy() {
  // The test keeps a surplus copy from clearing the real manager's reference when it is destroyed.
  if (instance.get() == this) instance.reset();
}

void TimeManager::Update() { Step(); }

void TimeManager::Step() {
  if (willDestroy) return;
  // When the last locker was destroyed, this run still holds 0 and empties the list; the next run
  // finds it empty and puts the requested scale back.
  if (!lockTimeFreezeItems.empty()) {
    // Held at 0 for this frame even when the walk below empties the list.
    engine::Time::timeScale(0.0f);
    engine::RemoveDead(lockTimeFreezeItems);
    return;
  }
  const float wanted = scale();
  if (engine::Time::timeScale() != wanted) {
    engine::Time::timeScale(wanted);
    engine::Debug::Log("Fix TimeSale :" + engine::ToString(wanted));
  }
}
