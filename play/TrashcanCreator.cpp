/*
 * Turns a stored layout into a running level. `LevelInit` has the holder rebuild its nodes,
 * collects the mission steps, checks the layout and adds up the garbage target, then leaves a
 * delayed call that checks the can spots and starts the first step. Either check ends in
 * `Unplayable`, which keeps the reason, logs it and tells the game rule. `CheckMissionFinish`
 * later reads the same step list, so it gives a useful answer only after `LevelInit`.
 */
#include "play/TrashcanCreator.h"

#include <charconv>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "play/EasyPrefabNode.h"
#include "play/Level/LevelMissionSteps.h"
#include "play/CarParkGameRule.h"
#include "play/LevelSteps.h"
#include "play/MissionNode.h"

engine::Ref<TrashcanCreator> TrashcanCreator::instance;

KELVOR_REGISTER(TrashcanCreator) {
  r.Field("prefabNodeParent", &TrashcanCreator::prefabNodeParent);
  r.Field("requireclearTrash", &TrashcanCreator::requireclearTrash);
  r.Field("isDayTime", &TrashcanCreator::isDayTime);
  r.Field("trashInitWeight", &TrashcanCreator::trashInitWeight);
  r.Field("layoutName", &TrashcanCreator::layoutName);
  r.Field("canSpotRoot", &TrashcanCreator::canSpotRoot);
  r.Method("LevelInit", &TrashcanCreator::LevelInit);
}

// The most recently awakened creator becomes the shared instance.
void TrashcanCreator::Awake() { instance = engine::Ref<TrashcanCreator>(this); }

void TrashcanCreator::LevelInit() {
  if (!prefabNodeParent) prefabNodeParent = engine::Ref<EasyPrefabNode>(GetComponent<EasyPrefabNode>());
  EasyPrefabNode* holder = prefabNodeParent.get();
  const std::string name = layoutName.empty() ? gameObject()->name() : layoutName;
  layoutError_.clear();
  if (!holder) {
    layoutError_ = "it has no layout holder";
    engine::Debug::LogError("Level layout \"" + name + "\": " + layoutError_, this);
    return;
  }
  // The steps are children made by this load, so the list can be gathered only afterwards.
  holder->LoadAsset();
  missionList.clear();
  for (MissionNode* m : holder->GetComponentsInChildren<MissionNode>()) missionList.emplace_back(m);
  if (std::string why = CheckLayout(*holder); !why.empty()) {
    Unplayable(why);
    return;
  }
  // Restarts from zero so that a second `LevelInit` does not add to the first. Counting steps of
  // 30 and 50 with a `trashInitWeight` of 20 give a `targetTrashWeight()` of 100.
  TrashExitWeight = 0.0f;
  for (auto& m : missionList)
    if (auto* collect = dynamic_cast<CollectionTrashNode*>(m.get()); collect && collect->CountsTowardsTarget())
      TrashExitWeight += collect->CanWeight();
  // The delayed call holds a reference instead of `this`, so it does nothing if the level is
  // destroyed within the half second.
  engine::Ref<TrashcanCreator> self(this);
  start_ = engine::Tweens::DelayedCall(
      0.5f,
      [self] {
        TrashcanCreator* c = self.get();
        if (!c) return;
        if (std::string why = c->CheckSpots(); !why.empty()) {
          c->Unplayable(why);
          return;
        }
        if (c->transform()->childCount() == 0) return;
        for (int i = 0; i < c->transform()->childCount(); ++i) {
          engine::GameObject* g = c->transform()->GetChild(i)->gameObject();
          // The pivot is not a step. The first other child settles the matter: its step is started
          // if it has one, and later children are not tried.
          if (g->name() == "EasyPrefabNode_LoadAssetPivot") continue;
          if (auto* m = g->GetComponent<MissionNode>()) m->MissionStart();
          return;
        }
      },
      false);
}

std::string TrashcanCreator::CheckLayout(const EasyPrefabNode& holder) const {
  std::string why;
  // Problems are joined with "; " instead of stopping at the first, so one log line names
  // everything wrong with the layout.
  auto add = [&why](const std::string& s) { why += (why.empty() ? "" : "; ") + s; };
  for (const std::string& r : holder.skipped()) add("the record \"" + r + "\" has no template");
  if (missionList.empty()) add("it has no mission step");
  // The settings the steps take from the layout: a can weight the truck can
  // carry, a vehicle that exists.
  const engine::EnumInfo* carTypes = engine::EnumRegistry::Find(typeid(CarType));
  for (size_t i = 0; i < holder.nodeList.size(); ++i) {
    const EasyPrefabNodeData& rec = holder.nodeList[i];
    // Records are numbered from 1 in messages: index 0 is reported as record 1.
    const std::string where = engine::Format("record {0} (\"{1}\")", i + 1, rec.name);
    for (const EasyPrefabsStringData& d : rec.exData) {
      if (d.Name == "canWeight") {
        float w = 0.0f;
        const char* end = d.value.data() + d.value.size();
        auto r = std::from_chars(d.value.data(), end, w);
        // The whole text must be a number: "12kg" parses as 12 but leaves "kg" unread and is
        // refused. The finite test is needed because `from_chars` accepts "inf" and "nan", and nan
        // would pass both range comparisons. 0 and 1000 are allowed, 1000.5 is not.
        if (r.ec != std::errc() || r.ptr != end || d.value.empty() || !std::isfinite(w) || w < 0.0f ||
            w > kMaxCanWeight)
          add(engine::Format("{0}: canWeight \"{1}\" is not a weight from 0 to {2}", where, d.value, kMaxCanWeight));
      } else if (d.Name == "initCarType") {
        if (!engine::EnumParse<CarType>(d.value)) {
          // The valid names are gathered only for the message, so that whoever edits the layout
          // sees what may be written there.
          std::string known;
          if (carTypes)
            for (const auto& [n, v] : carTypes->members) known += (known.empty() ? "" : ", ") + n;
          add(engine::Format("{0}: initCarType \"{1}\" is not a car type ({2})", where, d.value, known));
        }
      }
    }
  }
  if (needsStartStep) {
    bool start = false;
    for (const auto& m : missionList) start = start || dynamic_cast<InitKelvorNode*>(m.get()) != nullptr;
    if (!start) add("it has no start step (\"InitKelvor\", where the truck is placed)");
  }
  return why;
}

std::string TrashcanCreator::CheckSpots() {
  engine::GameObject* spots = canSpotRoot.empty() ? nullptr : engine::GameObject::Find(canSpotRoot);
  std::string why;
  for (const auto& m : missionList) {
    auto* collect = dynamic_cast<CollectionTrashNode*>(m.get());
    // Steps that are not collect steps, or that name no spot, need nothing from the city; a layout
    // made only of these gives no warning even when the city is absent.
    if (!collect || collect->canSpot.empty()) continue;
    if (!spots) {
      // Without the city (a test scene, a level looked at on its own) the
      // spots cannot be checked; the level plays where it was laid out.
      engine::Debug::LogWarning("Level layout \"" + (layoutName.empty() ? gameObject()->name() : layoutName) +
                                    "\": no city (\"" + canSpotRoot + "\") to check its can spots against",
                                this);
      return "";
    }
    if (!spots->transform()->Find(collect->canSpot))
      why += (why.empty() ? "" : "; ") + ("the can spot \"" + collect->canSpot + "\" does not exist in \"" +
                                          canSpotRoot + "\"");
  }
  return why;
}

void TrashcanCreator::Unplayable(const std::string& why) {
  layoutError_ = why;
  // Also silences the "no mission steps" error of `CheckMissionFinish`, as the reason is logged
  // here already.
  warnedEmpty_ = true;
  engine::Debug::LogError("Level layout \"" + (layoutName.empty() ? gameObject()->name() : layoutName) + "\": " + why,
                          this);
  // The rule may be absent, for instance when a level is opened without the play scene; the error
  // is then only logged and kept.
  if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->LevelUnplayable();
}

bool TrashcanCreator::CheckMissionFinish() {
  // Goes backwards to the last step that still exists: if the final entry's object has been
  // destroyed, the one before it decides.
  for (auto it = missionList.rbegin(); it != missionList.rend(); ++it)
    if (MissionNode* m = it->get()) return m->isCompleteted();
  if (!warnedEmpty_) {
    warnedEmpty_ = true;
    engine::Debug::LogError("TrashcanCreator '" + gameObject()->name() + "': the level has no mission steps", this);
  }
  return false;
}
