/*
 * Rebuilds a holder's child objects from a flat, depth-tagged list and gives each instance its
 * settings as text. LoadAsset first calls CleanNodes, then walks nodeList once, keeping the
 * current parent for each depth and using one shared pivot to turn local poses into world poses.
 * SetExData parses each value by its type text and loads it into the registered field of that
 * name. On the capture side, ReadFromTransfrom gathers children into a tree and TreeDataToUseData
 * flattens it with parents before children, the order LoadAsset depends on.
 */
#include "play/EasyPrefabNode.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

KELVOR_REGISTER_STRUCT(EasyPrefabsStringData) {
  r.Field("Name", &EasyPrefabsStringData::Name);
  r.Field("type", &EasyPrefabsStringData::type);
  r.Field("value", &EasyPrefabsStringData::value);
}

KELVOR_REGISTER_STRUCT(EasyPrefabNodeData) {
  r.Field("name", &EasyPrefabNodeData::name);
  r.Field("position", &EasyPrefabNodeData::position);
  r.Field("angle", &EasyPrefabNodeData::angle);
  r.Field("scale", &EasyPrefabNodeData::scale);
  r.Field("depth", &EasyPrefabNodeData::depth);
  r.Field("prefab", &EasyPrefabNodeData::prefab);
  r.Field("exData", &EasyPrefabNodeData::exData);
  r.Field("isFirsrOfChild", &EasyPrefabNodeData::isFirsrOfChild);
}

// SetExData finds its targets by registered name, so a subclass field must be registered under the
// exact name its triples carry; otherwise the triple is only logged.
KELVOR_REGISTER(EasyPrefabExData) { r.Field("dataList", &EasyPrefabExData::dataList); }

KELVOR_REGISTER(EasyPrefabNode) {
  r.Field("assetName", &EasyPrefabNode::assetName);
  r.Field("tag1", &EasyPrefabNode::tag1);
  r.Field("tag2", &EasyPrefabNode::tag2);
  r.Field("tag3", &EasyPrefabNode::tag3);
  r.Field("CreatBySelf", &EasyPrefabNode::CreatBySelf);
  r.Field("AutoCreat", &EasyPrefabNode::AutoCreat);
  r.Field("nodeList", &EasyPrefabNode::nodeList);
  r.Method("LoadAsset", &EasyPrefabNode::LoadAsset);
  r.Method("CleanNodes", &EasyPrefabNode::CleanNodes);
}

template <>
std::string EasyPrefabTypeName<bool>() { return "System.Boolean"; }
template <>
std::string EasyPrefabTypeName<int>() { return "System.Int32"; }
template <>
std::string EasyPrefabTypeName<float>() { return "System.Single"; }
template <>
std::string EasyPrefabTypeName<std::string>() { return "System.String"; }

// General form with at most 7 significant digits, always with "." (the C
// locale's text, whatever the machine's locale).
std::string EasyPrefabExData::ValueText(float v) {
  // 32 characters are ample: seven digits with sign, point and exponent take at most 13, as in
  // -1.234567e-38. In the general form 0.5 gives "0.5", while 12345678 gives "1.234568e+07".
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  return std::string(buf, r.ptr);
}

namespace {

// Settings are applied from data, with nothing to resolve by reference.
class SettingsContext : public engine::LoadContext {
 public:
  engine::Object* ResolveObject(const engine::Json&) override { return nullptr; }
  engine::Object* ResolveAsset(const engine::Json&) override { return nullptr; }
  void Error(const std::string&) override {}
};

bool ParseBool(const std::string& s, bool& out) {
  // Lowercasing lets "True" and "False", as ValueText writes them, match. The unsigned char cast
  // is needed because tolower is undefined for negative characters.
  std::string l;
  for (char c : s) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (l == "true") return out = true, true;
  if (l == "false") return out = false, true;
  return false;
}

template <class N>
bool ParseNumber(const std::string& s, N& out) {
  // Comparing r.ptr with the end demands that the whole text was used: for an int, "12" passes,
  // while "12a" stops at the a and "3.5" at the point, so both fail. A leading space or plus sign
  // fails too.
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && !s.empty();
}

}  // namespace

void EasyPrefabExData::SetExData(const std::vector<EasyPrefabsStringData>& list) {
  const engine::TypeInfo& info = *typeInfo();
  for (const auto& d : list) {
    const engine::FieldInfo* field = info.FindField(d.Name);
    if (!field) {
      engine::Debug::Log(gameObject()->name() + " didn't have a field :" + d.Name, this);
      continue;
    }
    engine::Json value;
    bool parsed = true;
    if (d.type == "System.Boolean") {
      bool b = false;
      parsed = ParseBool(d.value, b);
      value = b;
    } else if (d.type == "System.Single") {
      float f = 0.0f;
      parsed = ParseNumber(d.value, f);
      value = f;
    } else if (d.type == "System.Int32") {
      int i = 0;
      parsed = ParseNumber(d.value, i);
      value = i;
    } else if (d.type == "System.String") {
      value = d.value;
    } else {
      continue;  // an enumeration: the subclass's own
    }
    SettingsContext ctx;
    // A failed parse short-circuits before load, so the field keeps its former value instead of
    // receiving the zero or false default.
    if (!parsed || !field->load(this, value, ctx))
      engine::Debug::LogError(gameObject()->name() + ": the field \"" + d.Name + "\" cannot be set to \"" + d.value +
                                  "\" (" + d.type + ")",
                              this);
  }
}

// ---------------------------------------------------------------- holder
GameObject* EasyPrefabNode::assetTargetPivot() {
  static Ref<GameObject> pivot;
  if (!pivot) pivot = Ref<GameObject>(GameObject::Create("EasyPrefabNode_LoadAssetPivot"));
  return pivot.get();
}

void EasyPrefabNode::Start() {
  if (AutoCreat) LoadAsset();
}

void EasyPrefabNode::CleanNodes() {
  Transform* t = transform();
  // Counting down keeps the indices still to visit valid, since detaching a child shifts only
  // those after it.
  for (int i = t->childCount() - 1; i >= 0; --i) {
    GameObject* c = t->GetChild(i)->gameObject();
    if (c->GetComponent<EasyPrefabNode>()) {
      c->transform()->SetParent(nullptr, true);  // out of the way at once; destroyed at the end of the frame
      engine::Object::Destroy(c);
    }
  }
  built_.clear();
  skipped_.clear();
}

void EasyPrefabNode::LoadAsset() {
  CleanNodes();
  // parents[d] is the parent for a record of depth d, and entry 0 is the holder. Depths 0, 1, 1, 0
  // put the first record under the holder, the next two under the first, and the last under the
  // holder again.
  std::vector<Transform*> parents{transform()};
  GameObject* pivot = assetTargetPivot();
  Transform* pt = pivot->transform();
  int skipDeeperThan = -1;  // depth of a skipped record: its subtree is skipped too
  for (const EasyPrefabNodeData& rec : nodeList) {
    const int d = rec.depth;
    // A record skipped at depth 1 drops the following ones of depth 2 and more; the first at depth
    // 1 or less ends the skip and is handled normally.
    if (skipDeeperThan >= 0) {
      if (d > skipDeeperThan) continue;
      skipDeeperThan = -1;
    }
    if (!rec.prefab) {
      engine::Debug::LogError("Prafab :" + rec.name + " is null", this);
      skipped_.push_back(rec.name);
      skipDeeperThan = d;
      continue;
    }
    if (d < 0 || d >= static_cast<int>(parents.size())) {
      engine::Debug::LogError("Layout of '" + gameObject()->name() + "': record '" + rec.name + "' at depth " +
                                  std::to_string(d) + " has no parent; skipped with its subtree",
                              this);
      skipped_.push_back(rec.name);
      // A negative depth counts as 0 here, because a negative skipDeeperThan means that nothing is
      // being skipped.
      skipDeeperThan = std::max(d, 0);
      continue;
    }
    // The record's pose is relative to its parent, but Instantiate takes a world position and
    // rotation, so the pivot is posed under the parent first and its world pose read back. Scale
    // is not among those arguments and is copied once the instance has its parent.
    pt->SetParent(parents[d], false);
    pt->localPosition(rec.position);
    pt->localEulerAngles(rec.angle);
    pt->localScale(rec.scale);
    GameObject* inst = engine::Instantiate(rec.prefab.get(), pt->position(), pt->rotation());
    if (!inst) {
      engine::Debug::LogError("Layout of '" + gameObject()->name() + "': template '" + rec.name +
                                  "' could not be made; skipped with its subtree",
                              this);
      skipped_.push_back(rec.name);
      skipDeeperThan = d;
      continue;
    }
    inst->transform()->SetParent(parents[d], true);
    inst->transform()->localScale(pt->localScale());
    if (auto* ex = inst->GetComponent<EasyPrefabExData>()) ex->SetExData(rec.exData);
    built_.emplace_back(inst);
    if (d + 1 < static_cast<int>(parents.size()))
      parents[d + 1] = inst->transform();
    else
      parents.push_back(inst->transform());
    // After a record at depth 0 only the holder and the new instance remain, so a following record
    // of depth 2 is rejected instead of landing under an object of an earlier branch.
    parents.resize(d + 2);  // deeper entries belonged to an earlier subtree
  }
  pt->SetParent(nullptr, false);
}

void EasyPrefabNode::ReadFromTransfrom(Transform* t, EasyPrefabNodeDataTree& tree) {
  for (int i = 0; i < t->childCount(); ++i) {
    Transform* c = t->GetChild(i);
    auto* node = c->gameObject()->GetComponent<EasyPrefabNode>();
    // A child without an EasyPrefabNode is passed over together with everything below it.
    if (!node) continue;
    EasyPrefabNodeDataTree n;
    n.name = node->assetName;
    n.position = c->localPosition();
    n.angle = c->localEulerAngles();
    n.scale = c->localScale();
    if (auto* ex = c->gameObject()->GetComponent<EasyPrefabExData>()) {
      // GetExData must run before the copy, because it is what refreshes dataList.
      ex->GetExData();
      n.exData = ex->dataList;
    }
    if (!node->CreatBySelf) ReadFromTransfrom(c, n);
    tree.list.push_back(std::move(n));
  }
}

void EasyPrefabNode::GetNowData() {
  EasyPrefabNodeDataTree root;
  ReadFromTransfrom(transform(), root);
  nodeList.clear();
  TreeDataToUseData(root.list, 0);
}

void EasyPrefabNode::TreeDataToUseData(const std::vector<EasyPrefabNodeDataTree>& list, int depth) {
  // A with child B, followed by sibling C, yields depths 0, 1, 0 and isFirsrOfChild true, true,
  // false.
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& n = list[i];
    EasyPrefabNodeData rec;
    rec.name = n.name;
    rec.position = n.position;
    rec.angle = n.angle;
    rec.scale = n.scale;
    rec.depth = depth;
    rec.prefab = n.prefab;
    rec.exData = n.exData;
    rec.isFirsrOfChild = i == 0;
    nodeList.push_back(std::move(rec));
    TreeDataToUseData(n.list, depth + 1);
  }
}
