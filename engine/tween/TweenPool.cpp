// The tween manager's pool and indexes: slots, creation of the built-in kinds,
// the indexes by object and by name, kills, the per-world manager and its
// frame hooks.
#include "engine/tween/detail/TweenManager.h"
#include "engine/runtime/WorldFacilities.h"

namespace engine::tween_detail {

Manager* g_manager = nullptr;
bool g_killOnLoad = false;
uint32_t g_generationFloor = 1;

void Fire(const std::function<void()>& slot, const Object* context, const char* what) {
  if (!slot) return;
  std::function<void()> fn = slot;  // the tween may be killed or changed inside
  Guarded(std::string("Tween.") + what, context, fn);
}

void Manager::Settle() {
  graveyard.clear();
  freeList.insert(freeList.end(), pendingFree.begin(), pendingFree.end());
  pendingFree.clear();
}

void Manager::RegisterSceneListener() {
  if (sceneListener >= 0) return;
  sceneListener = SceneManager::AddSceneLoaded([this](Scene&, LoadSceneMode) { KillBefore(loadMark); });
}

uint32_t Manager::Alloc() {
  uint32_t i;
  if (!freeList.empty()) {
    i = freeList.back();
    freeList.pop_back();
  } else {
    i = pool.Add();
    pool[i].generation = g_generationFloor;
  }
  TweenData& t = pool[i];
  uint32_t gen = t.generation;
  t = TweenData();
  t.generation = gen;
  t.alive = true;
  t.bornSerial = static_cast<uint32_t>(serial);
  t.createdAt = ++creations;
  order.push_back({&t, i, gen});
  return i;
}

void Manager::Unindex(uint64_t key, uint32_t i) {
  auto it = byObject.find(key);
  if (it == byObject.end()) return;
  auto& v = it->second;
  auto f = std::find(v.begin(), v.end(), i);
  if (f != v.end()) {
    *f = v.back();
    v.pop_back();
  }
  if (v.empty()) byObject.erase(it);
}

void Manager::UnindexName(const std::string& name, uint32_t i) {
  auto it = byName.find(name);
  if (it == byName.end()) return;
  auto& v = it->second;
  auto f = std::find(v.begin(), v.end(), i);
  if (f != v.end()) {
    *f = v.back();
    v.pop_back();
  }
  if (v.empty()) byName.erase(it);
}

void Manager::SetTarget(uint32_t i, const Object* target) {
  TweenData& t = pool[i];
  if (t.targetKey) Unindex(t.targetKey, i);
  t.targetKey = 0;
  t.target = Ref<Object>(const_cast<Object*>(target));
  t.hasTarget = target != nullptr;
  if (target) {
    t.targetKey = KeyOf(target);
    Index(t.targetKey, i);
  }
}

void Manager::SetObjectId(uint32_t i, const Object* id) {
  TweenData& t = pool[i];
  if (t.idKey) Unindex(t.idKey, i);
  t.idKey = id ? KeyOf(id) : 0;
  if (t.idKey) Index(t.idKey, i);
}

void Manager::SetStringId(uint32_t i, std::string_view id) {
  TweenData& t = pool[i];
  Extra& x = t.X();
  if (x.hasStringId) UnindexName(x.stringId, i);
  x.stringId = std::string(id);
  x.hasStringId = true;
  byName[x.stringId].push_back(i);
}

// Kills one tween (and the tweens of a sequence). fire: OnKill runs, unless
// the tween's target is gone (then nothing of the tween runs any more).
void Manager::KillAt(uint32_t i, bool fire) {
  TweenData& t = pool[i];
  if (!t.alive) return;
  Busy b(*this);
  t.alive = false;
  t.generation = t.generation + 1 == 0 ? 1 : t.generation + 1;
  if (t.targetKey) Unindex(t.targetKey, i);
  if (t.idKey) Unindex(t.idKey, i);
  std::unique_ptr<Extra> x = std::move(t.extra);
  if (x && x->hasStringId) UnindexName(x->stringId, i);
  Ref<Object> target = t.target;
  bool targetGone = t.hasTarget && !target;
  t.target.reset();
  pendingFree.push_back(i);
  ++orderDead;
  if (!x) return;
  if (t.kind == TweenKind::Sequence)
    for (auto& it : x->items)
      if (!it.isCallback && Valid(it.index, it.generation)) KillAt(it.index, fire);
  if (fire && !targetGone) Fire(x->onKill, target.get(), "OnKill");
  graveyard.push_back(std::move(x));
}

void Manager::KillOrComplete(uint32_t i, bool complete) {
  const uint32_t gen = pool[i].generation;
  Busy b(*this);
  if (complete && !pool[i].nested) CompleteAt(i);
  if (Valid(i, gen)) KillAt(i, true);
}

void Manager::ClearSilently() {
  for (uint32_t i = 0; i < pool.size(); ++i)
    if (pool[i].alive) KillAt(i, false);
  // The slots stay (with their generations), so old handles never match new tweens.
  if (busy == 0) CompactOrder();
  byObject.clear();
  byName.clear();
}

void Manager::CompactOrder() {
  std::erase_if(order, [](const OrderEntry& e) { return !e.data->alive || e.data->generation != e.generation; });
  orderDead = 0;
}

// Live (index, generation) pairs of a key, copied: the operation may change the lists.
std::vector<std::pair<uint32_t, uint32_t>> Manager::Collect(const std::vector<uint32_t>* list) {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  if (!list) return out;
  for (uint32_t i : *list) {
    std::pair<uint32_t, uint32_t> e{i, pool[i].generation};
    if (pool[i].alive && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
  }
  return out;
}

std::vector<std::pair<uint32_t, uint32_t>> Manager::CollectObject(const Object* o) {
  // A destroyed object has no tweens left to find; its handle is not read
  // (the pointer may be stale).
  if (!o || !engine::detail::IsLiveObject(o)) return {};
  auto it = byObject.find(KeyOf(o));
  return Collect(it == byObject.end() ? nullptr : &it->second);
}

std::vector<std::pair<uint32_t, uint32_t>> Manager::CollectName(std::string_view id) {
  auto it = byName.find(std::string(id));
  return Collect(it == byName.end() ? nullptr : &it->second);
}

std::vector<std::pair<uint32_t, uint32_t>> Manager::CollectAll() {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  for (uint32_t i = 0; i < pool.size(); ++i)
    if (pool[i].alive && !pool[i].nested) out.emplace_back(i, pool[i].generation);
  return out;
}

// Kills the tweens created up to a creation count (not completing them).
int Manager::KillBefore(uint64_t mark) {
  std::vector<std::pair<uint32_t, uint32_t>> list;
  for (auto e : CollectAll())
    if (pool[e.first].createdAt <= mark) list.push_back(e);
  return ForEach(list, [&](uint32_t i, TweenData&) {
    KillOrComplete(i, false);
    return true;
  });
}

// Kill and complete callbacks may start new tweens; those are killed too, so
// that nothing is left running afterwards. A callback that starts a tween on
// every kill would never end, so the passes are bounded and the rest logged.
int Manager::KillAll(bool complete) {
  int killed = 0;
  for (int pass = 0; pass < kKillAllPasses; ++pass) {
    auto all = CollectAll();
    if (all.empty()) return killed;
    killed += ForEach(all, [&](uint32_t i, TweenData&) {
      KillOrComplete(i, complete);
      return true;
    });
  }
  if (size_t left = CollectAll().size())
    Debug::LogError(Format("Tweens.KillAll: kill callbacks keep starting tweens; {0} left running", left));
  return killed;
}

Manager::Manager() {
  g_manager = this;
  hooks[0] = AddFrameHook(FrameStage::AfterUpdate, [this] { Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime()); });
  hooks[1] = AddFrameHook(FrameStage::FixedStep, [this](float dt) { Update(UpdateType::Fixed, dt, dt); });
  // Scene activations come after this stage: what the new scene's objects
  // create while they wake up is not killed by the load.
  hooks[2] = AddFrameHook(FrameStage::EndOfFrame, [this] { loadMark = creations; });
  if (g_killOnLoad) RegisterSceneListener();
}

Manager::~Manager() {
  for (int h : hooks) RemoveFrameHook(h);
  if (sceneListener >= 0) SceneManager::RemoveSceneLoaded(sceneListener);
  // Handles of this world's tweens never match a tween of a later world.
  for (uint32_t i = 0; i < pool.size(); ++i)
    g_generationFloor = std::max(g_generationFloor, pool[i].generation + 1);
  if (g_generationFloor == 0) g_generationFloor = 1;
  if (g_manager == this) g_manager = nullptr;
}

Manager& MakeManager() { return WorldFacilities::Get<Manager>(); }

}  // namespace engine::tween_detail

namespace engine {

using namespace tween_detail;

// ---------------------------------------------------------------- creation
namespace detail {

Tween CreateTween(const TweenSpec& spec) {
  Manager& m = M();
  uint32_t i = m.Alloc();
  TweenData& t = m.pool[i];
  t.kind = spec.kind;
  t.duration = std::max(0.0f, spec.duration);
  t.end = spec.end;
  t.qEnd = spec.qEnd;
  t.axisMask = spec.axisMask;
  t.components = static_cast<uint8_t>(spec.components);
  t.rotateMode = spec.rotateMode;
  t.snapping = spec.snapping;
  t.ease = spec.ease == Ease::Unset ? kDefaultEase : spec.ease;
  if (spec.kind == TweenKind::ShakePosition) {
    Extra& x = t.X();
    x.strength = spec.strength;
    x.vibrato = std::max(1, spec.vibrato);
    x.randomness = std::clamp(spec.randomness, 0.0f, 180.0f);
    x.fadeOut = spec.fadeOut;
  }
  if (spec.kind == TweenKind::LookAt) t.X().up = spec.strength;
  if (spec.target) m.SetTarget(i, spec.target);
  return HandleOf(i);
}

Tween CreateValueTween(const Object* target, int components, std::function<glm::vec4()> getter,
                       std::function<void(const glm::vec4&)> setter, const glm::vec4& end, float duration) {
  TweenSpec spec;
  spec.kind = TweenKind::Value;
  spec.target = target;
  spec.end = end;
  spec.duration = duration;
  spec.components = components;
  Tween h = CreateTween(spec);
  Extra& x = M().pool[h.rawIndex()].X();
  x.getter = std::move(getter);
  x.setter = std::move(setter);
  return h;
}

}  // namespace detail

}  // namespace engine
