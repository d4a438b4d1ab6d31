#pragma once
// Batch authoring aids: replacing materials on the renderers the selector
// found, renaming objects by pattern, by their mesh or by dropping a duplicate
// counter, a sorted, name-checked template list with a placement copy,
// stamping a template at the checkpoint pick-ups, a placeholder that swaps
// itself for a template, copying materials between parent and child, and
// listing the objects that carry meshes. The text rules are static functions
// so that the scene tool (tools/scenetool) applies the same ones to files.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "tools/dev/GameObjectSelector.h"

class GuideNodeReward;

class MaterialReplace : public engine::Behaviour {
  KELVOR_TYPE(MaterialReplace, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Material>> oldMaterials;
  std::vector<engine::Ref<engine::Material>> newMaterials;
  engine::Ref<SelectorRendererCondition> selector;

  void Reset();
  void Replace();
  // Every slot that holds oldMaterial receives newMaterial.
  template <class T>
  static void ReplaceMaterial(std::vector<T>& materials, const T& oldMaterial, const T& newMaterial) {
    for (auto& m : materials)
      if (m == oldMaterial) m = newMaterial;
  }
  // The pairs applied one after another to the same slots (A to B, then B to
  // C turns A into C); pairs past the end of newList are skipped.
  template <class T>
  static void ReplaceAll(std::vector<T>& materials, const std::vector<T>& oldList, const std::vector<T>& newList) {
    for (size_t i = 0; i < oldList.size() && i < newList.size(); ++i) ReplaceMaterial(materials, oldList[i], newList[i]);
  }
};

class MultipleRename : public engine::Behaviour {
  KELVOR_TYPE(MultipleRename, engine::Behaviour)

 public:
  std::string oldName = "*";
  std::string targetName;
  bool addTailMark = false;

  void RenameGameObject();
  void RenameWithMeshName();
  void RenameWithTrimDuplicationTrail();
  static bool CheckDuplicationIntegerNumber(std::string_view text);
  // The rules on a name alone.
  static std::string Renamed(std::string_view name, std::string_view oldName, std::string_view targetName,
                             bool addTailMark);
  static std::string TrimDuplicationTrail(std::string_view name);
};

class SceneObjectPrefabList : public engine::Behaviour {
  KELVOR_TYPE(SceneObjectPrefabList, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> prefabs;
  void SortPrefabList();
  engine::GameObject* GetPrefab(std::string_view name) const;
};

class SceneObjectPrefabReplace : public engine::Behaviour {
  KELVOR_TYPE(SceneObjectPrefabReplace, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> targetPrefab;
  engine::Ref<SceneObjectPrefabList> prefabList;
  bool usePrefabName = false;
  bool ignoreLocalScale = false;

  static void CopyTransformInfo(engine::Transform* source, engine::Transform* target, bool usePrefabName,
                                bool ignoreLocalScale);
  // The replacement of one object: a copy of targetPrefab (or, without it,
  // of the list's template named like the object) takes its placement and the
  // object is removed; null (logged) without a template.
  engine::GameObject* ReplaceObject(engine::GameObject* old);
};

class ChangePrefab : public engine::Behaviour {
  KELVOR_TYPE(ChangePrefab, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> prefab;
  std::vector<engine::Ref<GuideNodeReward>> lists;
  void changePrefab();
};

class Replace : public engine::Behaviour {
  KELVOR_TYPE(Replace, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> replaceObj;
  void Awake() override { ReplaceObject(); }
  void ReplaceObject();
};

class CopyMaterial : public engine::Behaviour {
  KELVOR_TYPE(CopyMaterial, engine::Behaviour)

 public:
  std::string sonName;
  engine::Ref<engine::Material> _material;
  bool useRheMateria = true;
  void CopyFatherMaterial();
  void SetSonMaterial();
};

class ComponentSearch : public engine::Behaviour {
  KELVOR_TYPE(ComponentSearch, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> targetRoot;
  std::vector<engine::Ref<engine::GameObject>> targetObjectList;
  std::string targetType;
  std::string targetComponentName;
  void GetObjectList();
};
