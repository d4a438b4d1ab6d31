#include "play/TrashcanCreator.h"

#include "engine/core/Log.h"
#include "play/EasyPrefabNode.h"
#include "play/Level/LevelMissionSteps.h"
#include "play/MissionNode.h"

engine::Ref<TrashcanCreator> TrashcanCreator::instance;

KELVOR_REGISTER(TrashcanCreator) {
  r.Field("prefabNodeParent", &TrashcanCreator::prefabNodeParent);
  r.Field("requireclearTrash", &TrashcanCreator::requireclearTrash);
  r.Field("isDayTime", &TrashcanCreator::isDayTime);
  r.Field("trashInitWeight", &TrashcanCreator::trashInitWeight);
  r.Method("LevelInit", &TrashcanCreator::LevelInit);
}

void TrashcanCreator::Awake() { instance = engine::Ref<TrashcanCreator>(this); }

void TrashcanCreator::LevelInit() {
  if (!prefabNodeParent) prefabNodeParent = engine::Ref<EasyPrefabNode>(GetComponent<EasyPrefabNode>());
  EasyPrefabNode* holder = prefabNodeParent.get();
  if (!holder) {
    engine::Debug::LogError("TrashcanCreator '" + gameObject()->name() + "' has no layout holder", this);
    return;
  }
  holder->LoadAsset();
  missionList.clear();
  for (MissionNode* m : holder->GetComponentsInChildren<MissionNode>()) missionList.emplace_back(m);
  TrashExitWeight = 0.0f;
  for (auto& m : missionList)
    if (auto* collect = dynamic_cast<CollectionTrashNode*>(m.get()); collect && collect->CountsTowardsTarget())
      TrashExitWeight += collect->CanWeight();
  engine::Ref<TrashcanCreator> self(this);
  start_ = engine::Tweens::DelayedCall(
      0.5f,
      [self] {
        TrashcanCreator* c = self.get();
        if (!c || c->transform()->childCount() == 0) return;
        for (int i = 0; i < c->transform()->childCount(); ++i) {
          engine::GameObject* g = c->transform()->GetChild(i)->gameObject();
          if (g->name() == "EasyPrefabNode_LoadAssetPivot") continue;
          if (auto* m = g->GetComponent<MissionNode>()) m->MissionStart();
          return;
        }
      },
      false);
}

bool TrashcanCreator::CheckMissionFinish() {
  for (auto it = missionList.rbegin(); it != missionList.rend(); ++it)
    if (MissionNode* m = it->get()) return m->isCompleteted();
  if (!warnedEmpty_) {
    warnedEmpty_ = true;
    engine::Debug::LogError("TrashcanCreator '" + gameObject()->name() + "': the level has no mission steps", this);
  }
  return false;
}
