/*
 * Carries out one-shot edits on live scene objects: it swaps materials, changes names, puts copies
 * of templates in place of objects and gathers lists. The components take their input from fields
 * that the registrations at the end expose by name, and their methods act at once. The name rules
 * are pure text functions; the renaming methods pass the object's current name through them and
 * write the result back. Where an object is replaced, the copy is placed first and the old object
 * destroyed last, because the placement is read from it. A missing reference generally ends a
 * method with nothing changed.
 */
#include "tools/dev/BatchTools.h"

#include "core/MorlanMethodLibrary.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "play/FreeRun.h"

// ------------------------------------------------------------ materials
void MaterialReplace::Reset() { selector = GetComponent<SelectorRendererCondition>(); }

// Works on what the selector has already found, so the selection has to be made before this is
// called.
void MaterialReplace::Replace() {
  if (!selector || !selector->targetSelector) return;
  for (auto& entry : selector->targetSelector->results) {
    auto* r = dynamic_cast<engine::MeshRenderer*>(entry.get());
    if (!r) continue;  // entries of another type have no materials
    std::vector<engine::Ref<engine::Material>> slots = r->materials;
    // An empty list means that the renderer uses its single material. It is treated as a list of
    // one slot, so both cases go through the same replacement.
    if (slots.empty()) slots.push_back(r->material);
    ReplaceAll(slots, oldMaterials, newMaterials);
    // The result goes back to the field it came from. A renderer with a single material must not
    // gain a list here.
    if (r->materials.empty())
      r->material = slots[0];
    else
      r->materials = slots;
  }
}

// ------------------------------------------------------------- renaming
std::string MultipleRename::Renamed(std::string_view name, std::string_view oldName, std::string_view targetName,
                                    bool addTailMark) {
  std::string out(name);
  if (!addTailMark) {
    // The star is no wildcard: wherever it stands in oldName, the whole name is replaced.
    if (oldName.find('*') != std::string_view::npos) return std::string(targetName);
    // An empty search text matches at every position, so the loop below would never end.
    if (oldName.empty()) return out;
    // The search goes on behind the inserted text, so a new text that contains the old one is not
    // replaced again: "a" to "aa" turns "ba" into "baa" and stops.
    for (size_t at = out.find(oldName); at != std::string::npos; at = out.find(oldName, at + targetName.size()))
      out.replace(at, oldName.size(), targetName);
    return out;
  }
  // The tail is added only once: with "_L", "Door" becomes "Door_L", and a second run leaves it
  // so. oldName plays no part in this mode.
  if (!targetName.empty() && out.size() >= targetName.size() &&
      out.compare(out.size() - targetName.size(), targetName.size(), targetName) == 0)
    return out;
  return out + std::string(targetName);
}

bool MultipleRename::CheckDuplicationIntegerNumber(std::string_view text) {
  return engine::ParseInt(engine::Trim(text)).has_value();
}

std::string MultipleRename::TrimDuplicationTrail(std::string_view name) {
  std::string out(name);
  const size_t close = out.rfind(')');
  if (close != std::string::npos) {
    // With the bracket at index 0, close - 1 would wrap around to the largest value and search the
    // whole name.
    const size_t open = close == 0 ? std::string::npos : out.rfind('(', close - 1);
    if (open != std::string::npos) {
      // Only a number counts as a duplicate mark: "Rock (12)" is cut at index 5 to "Rock " and the
      // loop below drops the space, while "Rock (old)" stays.
      if (CheckDuplicationIntegerNumber(std::string_view(out).substr(open + 1, close - open - 1))) out.resize(open);
    } else if (CheckDuplicationIntegerNumber(std::string_view(out).substr(close + 1))) {
      out = out.substr(close);
    }
  }
  while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
  return out;
}

void MultipleRename::RenameGameObject() { gameObject()->name(Renamed(gameObject()->name(), oldName, targetName, addTailMark)); }

void MultipleRename::RenameWithMeshName() {
  auto* f = GetComponent<engine::MeshFilter>();
  if (!f) return;
  // The shared mesh can be null, in which case the object keeps its name.
  const engine::Mesh* m = engine::Application::isPlaying() ? &f->mesh() : f->sharedMesh().get();
  if (m) gameObject()->name(m->name);
}

void MultipleRename::RenameWithTrimDuplicationTrail() { gameObject()->name(TrimDuplicationTrail(gameObject()->name())); }

// -------------------------------------------------------- template list
void SceneObjectPrefabList::SortPrefabList() {
  // Empty entries have to go first, because the comparison below reads the name of each entry
  // unchecked.
  MorlanMethod::ClearNullItem(prefabs);
  MorlanMethod::SortByName(prefabs);
  // Sorting has put equal names side by side, so comparing neighbours finds them all. Three equal
  // names give two errors, and the numbers are positions in the sorted list.
  for (size_t i = 1; i < prefabs.size(); ++i)
    if (prefabs[i]->name() == prefabs[i - 1]->name())
      engine::Debug::LogError(gameObject()->name() + engine::Format("Error name Conflict with element index {0} and {1}",
                                                                     static_cast<int>(i - 1), static_cast<int>(i)),
                              gameObject());
}

engine::GameObject* SceneObjectPrefabList::GetPrefab(std::string_view name) const {
  engine::GameObject* found = nullptr;
  // The search runs to the end, so the last of several equal names wins. The list may not have
  // been sorted yet, hence the null test.
  for (auto& p : prefabs)
    if (p && p->name() == name) found = p.get();
  return found;
}

void SceneObjectPrefabReplace::CopyTransformInfo(engine::Transform* source, engine::Transform* target,
                                                 bool usePrefabName, bool ignoreLocalScale) {
  if (!source || !target) return;
  if (!usePrefabName) target->gameObject()->name(source->gameObject()->name());
  // Read before the change of parent, which may alter it, so that ignoreLocalScale gives back the
  // scale the target came with.
  const glm::vec3 scale = target->localScale();
  target->SetParent(source->parent(), true);
  // The index counts among the children of the new parent, so it can only be set after SetParent.
  target->SetSiblingIndex(source->GetSiblingIndex());
  auto* rs = dynamic_cast<engine::RectTransform*>(source);
  auto* rt = dynamic_cast<engine::RectTransform*>(target);
  if (rs && rt) {
    // Pivot and anchors come first, because offsets, size and anchored position are measured from
    // them.
    rt->pivot(rs->pivot());
    rt->anchorMin(rs->anchorMin());
    rt->anchorMax(rs->anchorMax());
    rt->offsetMin(rs->offsetMin());
    rt->offsetMax(rs->offsetMax());
    rt->sizeDelta(rs->sizeDelta());
    rt->anchoredPosition3D(rs->anchoredPosition3D());
  } else {
    // A rectangle source with a plain target takes the plain local position.
    target->localPosition(source->localPosition());
  }
  target->localRotation(source->localRotation());
  target->localScale(ignoreLocalScale ? scale : source->localScale());
}

engine::GameObject* SceneObjectPrefabReplace::ReplaceObject(engine::GameObject* old) {
  if (!old) return nullptr;
  // A set targetPrefab takes precedence; the list is only asked without it, by the old object's
  // name.
  engine::GameObject* tpl = targetPrefab ? targetPrefab.get() : (prefabList ? prefabList->GetPrefab(old->name()) : nullptr);
  if (!tpl) {
    engine::Debug::LogError(engine::Format("SceneObjectPrefabReplace: no template for \"{0}\"", old->name()), gameObject());
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(tpl);
  CopyTransformInfo(old->transform(), copy->transform(), usePrefabName, ignoreLocalScale);
  MorlanMethod::DestroyObject(old);
  return copy;
}

// ----------------------------------------------------- stamping, swapping
void ChangePrefab::changePrefab() {
  lists.clear();
  // The list is rebuilt on each call, and also without a prefab, when the call does nothing more
  // than list the pick-ups.
  for (GuideNodeReward* g : engine::FindObjectsOfType<GuideNodeReward>()) lists.emplace_back(g);
  if (!prefab) return;
  for (auto& g : lists) {
    engine::GameObject* copy = engine::Instantiate(prefab.get());
    copy->transform()->SetParent(transform(), true);
    // Set after SetParent, which keeps the world placement and would otherwise change these local
    // values.
    copy->transform()->localPosition(g->transform()->localPosition());
    copy->transform()->localRotation(g->transform()->localRotation());
  }
}

void Replace::ReplaceObject() {
  engine::Debug::Log("xdcfds");
  glm::vec3 p = transform()->position();
  // The object is put at height 0 before the copy is made, since the copy takes its position: (3,
  // 5, 2) becomes (3, 0, 2).
  transform()->position(glm::vec3(p.x, 0.0f, p.z));
  if (replaceObj) {
    engine::GameObject* copy = engine::Instantiate(replaceObj.get(), transform()->position(), transform()->rotation());
    copy->transform()->SetParent(transform()->parent(), true);
  }
  // The placeholder removes itself even if there is no template to put in its place.
  MorlanMethod::DestroyObject(gameObject());
}

void CopyMaterial::CopyFatherMaterial() {
  auto* own = GetComponent<engine::MeshRenderer>();
  engine::Transform* p = transform()->parent();
  auto* parent = p ? p->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
  // Both renderers then refer to the same material, so a later change to it shows on both.
  if (own && parent) own->material = parent->material;
}

void CopyMaterial::SetSonMaterial() {
  if (!useRheMateria) return;
  engine::Transform* son = transform()->Find(sonName);
  auto* r = son ? son->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
  // Tested before the copy is made, so a missing child or renderer leaves no stray object behind.
  if (!r || !_material) return;
  // The renderer's own material: a copy of _material on a new object under the child.
  engine::GameObject* own = engine::Instantiate(_material->gameObject(), son, false);
  own->name(_material->gameObject()->name() + " (Instance)");
  r->material = own->GetComponent<engine::Material>();
  // A filled list would be used instead of the single material just set.
  r->materials.clear();
}

void ComponentSearch::GetObjectList() {
  targetObjectList.clear();
  // Without roots the whole scene is searched. A list that holds only empty entries is not the
  // same: it gives an empty result.
  if (targetRoot.empty()) {
    for (auto* f : engine::FindObjectsOfType<engine::MeshFilter>()) targetObjectList.emplace_back(f->gameObject());
    return;
  }
  for (auto& root : targetRoot) {
    if (!root) continue;
    // Roots are searched one by one, so an object below two of them is listed twice.
    for (auto* f : root->GetComponentsInChildren<engine::MeshFilter>(false)) targetObjectList.emplace_back(f->gameObject());
  }
}

// The strings here and below are the names that scene data and calls by name use, so a renamed
// member should keep its string.
KELVOR_REGISTER(MaterialReplace) {
  r.Field("oldMaterials", &MaterialReplace::oldMaterials)
      .Field("newMaterials", &MaterialReplace::newMaterials)
      .Field("selector", &MaterialReplace::selector);
  r.Method("Reset", &MaterialReplace::Reset).Method("Replace", &MaterialReplace::Replace);
}
KELVOR_REGISTER(MultipleRename) {
  r.Field("oldName", &MultipleRename::oldName)
      .Field("targetName", &MultipleRename::targetName)
      .Field("addTailMark", &MultipleRename::addTailMark);
  r.Method("RenameGameObject", &MultipleRename::RenameGameObject)
      .Method("RenameWithMeshName", &MultipleRename::RenameWithMeshName)
      .Method("RenameWithTrimDuplicationTrail", &MultipleRename::RenameWithTrimDuplicationTrail);
}
KELVOR_REGISTER(SceneObjectPrefabList) {
  r.Field("prefabs", &SceneObjectPrefabList::prefabs);
  r.Method("SortPrefabList", &SceneObjectPrefabList::SortPrefabList);
}
// Only fields are registered: ReplaceObject needs the object to replace and has to be called from
// code.
KELVOR_REGISTER(SceneObjectPrefabReplace) {
  r.Field("targetPrefab", &SceneObjectPrefabReplace::targetPrefab)
      .Field("prefabList", &SceneObjectPrefabReplace::prefabList)
      .Field("usePrefabName", &SceneObjectPrefabReplace::usePrefabName)
      .Field("ignoreLocalScale", &SceneObjectPrefabReplace::ignoreLocalScale);
}
KELVOR_REGISTER(ChangePrefab) {
  r.Field("prefab", &ChangePrefab::prefab).Field("lists", &ChangePrefab::lists);
  r.Method("changePrefab", &ChangePrefab::changePrefab);
}
KELVOR_REGISTER(Replace) {
  r.Field("replaceObj", &Replace::replaceObj);
  r.Method("ReplaceObject", &Replace::ReplaceObject);
}
KELVOR_REGISTER(CopyMaterial) {
  r.Field("sonName", &CopyMaterial::sonName)
      .Field("_material", &CopyMaterial::_material)
      .Field("useRheMateria", &CopyMaterial::useRheMateria);
  r.Method("CopyFatherMaterial", &CopyMaterial::CopyFatherMaterial).Method("SetSonMaterial", &CopyMaterial::SetSonMaterial);
}
KELVOR_REGISTER(ComponentSearch) {
  r.Field("targetRoot", &ComponentSearch::targetRoot)
      .Field("targetObjectList", &ComponentSearch::targetObjectList)
      .Field("targetType", &ComponentSearch::targetType)
      .Field("targetComponentName", &ComponentSearch::targetComponentName);
  r.Method("GetObjectList", &ComponentSearch::GetObjectList);
}
