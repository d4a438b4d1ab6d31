#pragma once
// Level layouts: a level content template's root carries an EasyPrefabNode
// (the layout holder) with a flat, depth-tagged, pre-order list of the
// objects that make up the content, each with its local pose and its
// settings as (name, type, value) text triples. At run time the holder
// destroys what it built before and rebuilds the objects from the list,
// handing each object's settings to its EasyPrefabExData component.
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"

// One setting as text.
struct EasyPrefabsStringData {
  KELVOR_STRUCT(EasyPrefabsStringData)
 public:
  std::string Name;
  std::string type;   // "System.Boolean", "System.Int32", "System.Single", "System.String", or an enumeration's name
  std::string value;
};

// The type text of a setting's value kind.
template <class T>
std::string EasyPrefabTypeName();
template <>
std::string EasyPrefabTypeName<bool>();
template <>
std::string EasyPrefabTypeName<int>();
template <>
std::string EasyPrefabTypeName<float>();
template <>
std::string EasyPrefabTypeName<std::string>();

// Component base of every object whose settings travel in a layout.
class EasyPrefabExData : public engine::Behaviour {
  KELVOR_TYPE(EasyPrefabExData, engine::Behaviour)

 public:
  std::vector<EasyPrefabsStringData> dataList;

  // Captures the object's settings into dataList (the base empties it).
  virtual void GetExData() { dataList.clear(); }
  // Applies the settings: each triple to the public field of the same name,
  // by its type text; enumerations are left to the subclasses.
  virtual void SetExData(const std::vector<EasyPrefabsStringData>& list);

  template <class T>
  void RegisterValue(const T& value, const std::string& name) {
    dataList.push_back({name, EasyPrefabTypeName<T>(), ValueText(value)});
  }

  // Applies the triple named key of an enumeration: a value text that names a
  // member is stored; any other leaves the field alone.
  template <class E>
  static void ApplyEnum(const std::vector<EasyPrefabsStringData>& list, const std::string& key, E& field) {
    for (auto& d : list)
      if (d.Name == key)
        if (auto v = engine::EnumParse<E>(d.value)) field = *v;
  }

  static std::string ValueText(bool v) { return v ? "True" : "False"; }
  static std::string ValueText(int v) { return std::to_string(v); }
  static std::string ValueText(float v);
  static std::string ValueText(const std::string& v) { return v; }
  template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  static std::string ValueText(E v) {
    return engine::EnumName(v);
  }
};

// One node of a layout node list.
struct EasyPrefabNodeData {
  KELVOR_STRUCT(EasyPrefabNodeData)
 public:
  std::string name;
  glm::vec3 position{0.0f};
  glm::vec3 angle{0.0f};
  glm::vec3 scale{1.0f};
  int depth = 0;  // 0: child of the holder; n: child of the nearest earlier node of depth n - 1
  engine::Ref<engine::GameObject> prefab;  // the template; may be missing
  std::vector<EasyPrefabsStringData> exData;
  bool isFirsrOfChild = false;
};

// A capture-time tree node.
struct EasyPrefabNodeDataTree {
  std::string name;
  glm::vec3 position{0.0f};
  glm::vec3 angle{0.0f};
  glm::vec3 scale{1.0f};
  engine::Ref<engine::GameObject> prefab;
  std::vector<EasyPrefabsStringData> exData;
  std::vector<EasyPrefabNodeDataTree> list;
};

class EasyPrefabNode : public engine::Behaviour {
  KELVOR_TYPE(EasyPrefabNode, engine::Behaviour)

 public:
  std::string assetName;
  std::string tag1, tag2, tag3;
  bool CreatBySelf = false;
  bool AutoCreat = false;
  std::vector<EasyPrefabNodeData> nodeList;

  // The placing pivot shared by every holder ("EasyPrefabNode_LoadAssetPivot").
  static engine::GameObject* assetTargetPivot();

  // Rebuilds the layout under this holder. A record without a template, or
  // with a depth that has no parent, is logged and skipped with its whole
  // subtree.
  void LoadAsset();
  // Destroys every direct child that carries an EasyPrefabNode.
  void CleanNodes();
  // Captures the children into nodeList (authoring side).
  void GetNowData();
  void ReadFromTransfrom(engine::Transform* t, EasyPrefabNodeDataTree& tree);
  void TreeDataToUseData(const std::vector<EasyPrefabNodeDataTree>& list, int depth);
  void FreashAssetName() { assetName = gameObject()->name(); }
  // The objects the last rebuild made, in record order.
  const std::vector<engine::Ref<engine::GameObject>>& built() const { return built_; }
  // The records the last rebuild could not build (no template, no parent, or
  // the instance failed), by name; their subtrees are not counted.
  const std::vector<std::string>& skipped() const { return skipped_; }

  void Start() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> built_;
  std::vector<std::string> skipped_;
};
