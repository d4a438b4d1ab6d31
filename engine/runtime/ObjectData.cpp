/*
 * Builds game objects from a JSON document and writes a hierarchy out in the same form.
 * BuildObjects makes the objects and components, links parents, sets poses and only then loads
 * field values, so a reference may name an object that comes later in the document. A template
 * goes through SerializeHierarchy and a nested BuildObjects call, and its overrides are applied
 * after the other fields. Bad input is logged with the place kept in the context, and the build
 * goes on with what it could make. Waking the objects is the last step, and nested calls leave it
 * to the outer one.
 */
#include "engine/runtime/ObjectData.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRead.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "engine/core/detail/ObjectAccess.h"
#include "engine/runtime/detail/SceneAccess.h"

namespace engine {
namespace {

// The number 7 and the text "7" give the same id. Other kinds of value give empty text, which
// ResolveObject reports as malformed when it is a plain reference.
std::string IdText(const Json& id) {
  if (id.is_string()) return id.get<std::string>();
  if (id.is_number_integer()) return std::to_string(id.get<int64_t>());
  return {};
}

size_t g_maxObjectsPerFile = kMaxObjectsPerFile;

// Counts g itself, so the result is at least 1 and PlacedTemplate can use 0 for "not counted yet".
size_t CountObjects(const GameObject& g) {
  size_t n = 1;
  for (Transform* c : g.transform()->children()) n += CountObjects(*c->gameObject());
  return n;
}

// The members of an object record, found in one pass over its keys (a
// record is read by several passes, and each lookup by name walks the
// record's key tree).
struct RecordView {
  // Each pointer is null when its key is absent. They point into the record, so the document must
  // outlive the view and stay unchanged.
  const Json* id = nullptr;
  const Json* name = nullptr;
  const Json* parent = nullptr;
  const Json* tmpl = nullptr;
  const Json* overrides = nullptr;
  const Json* components = nullptr;
  const Json* active = nullptr;
  const Json* layer = nullptr;
  const Json* tag = nullptr;
  const Json* rect = nullptr;
  const Json* position = nullptr;
  const Json* rotation = nullptr;
  const Json* scale = nullptr;

  RecordView() = default;
  explicit RecordView(const Json& rec) {
    if (!rec.is_object()) return;
    for (const auto& [key, value] : rec.get_ref<const Json::object_t&>()) {
      const Json* v = &value;
      // The length narrows the names to compare: a key of 8 letters is tested against three names,
      // one of 7 against none.
      switch (key.size()) {
        case 2: if (key == "id") id = v; break;
        case 3: if (key == "tag") tag = v; break;
        case 4:
          if (key == "name") name = v;
          else if (key == "rect") rect = v;
          break;
        case 5:
          if (key == "layer") layer = v;
          else if (key == "scale") scale = v;
          break;
        case 6:
          if (key == "parent") parent = v;
          else if (key == "active") active = v;
          break;
        case 8:
          if (key == "template") tmpl = v;
          else if (key == "position") position = v;
          else if (key == "rotation") rotation = v;
          break;
        case 9: if (key == "overrides") overrides = v; break;
        case 10: if (key == "components") components = v; break;
        default: break;
      }
    }
  }
};

class BuildContext final : public LoadContext {
 public:
  std::string file;
  // Records without an id are entered under their index, so the third record can be referred to as
  // "2".
  std::unordered_map<std::string, GameObject*> ids;
  int errors = 0;
  size_t objects = 0;  // made so far, instances counted whole

  // Takes three forms: a live object as {"handle": [index, generation]}, an object or one of its
  // components as {"id", "component", "index"}, or a plain id. What can't be resolved is logged
  // and gives null.
  Object* ResolveObject(const Json& ref) override {
    if (ref.is_object()) {
      if (ref.contains("handle")) {
        const Json& h = ref["handle"];
        if (h.is_array() && h.size() == 2 && h[0].is_number_unsigned() && h[1].is_number_unsigned()) {
          Object* o = detail::Resolve(h[0].get<uint32_t>(), h[1].get<uint32_t>());
          if (!o) Error("the referenced live object no longer exists");
          return o;
        }
        Error("malformed live reference");
        return nullptr;
      }
      if (!ref.contains("id")) {
        Error("malformed reference " + JsonPreview(ref));
        return nullptr;
      }
      GameObject* g = FindId(IdText(ref["id"]));
      if (!g) return nullptr;
      if (ref.contains("component") && ref["component"].is_string()) {
        const TypeInfo* t = Registry::Find(ref["component"].get<std::string>());
        if (!t) {
          Error("unknown component type in reference: " + ref["component"].get<std::string>());
          return nullptr;
        }
        int index = ref.contains("index") && ref["index"].is_number_integer() ? ref["index"].get<int>() : 0;
        // The index goes down only on a component that matches the type, derived types included.
        // With index 1, the first match lowers it to 0 and the second is returned.
        for (auto& c : g->components()) {
          const TypeInfo* ct = c->typeInfo();
          if (ct && ct->IsA(*t) && index-- == 0) return c.get();
        }
        Error("the referenced object has no " + t->name);
        return nullptr;
      }
      return g;
    }
    std::string id = IdText(ref);
    if (id.empty()) {
      Error("malformed reference " + JsonPreview(ref));
      return nullptr;
    }
    return FindId(id);
  }

  Object* ResolveAsset(const Json& ref) override {
    if (!ref.is_string()) {
      Error("malformed asset reference " + JsonPreview(ref));
      return nullptr;
    }
    Object* o = Resources::Load(ref.get<std::string>());
    if (!o) Error("missing asset '" + ref.get<std::string>() + "'");
    return o;
  }

  void Error(const std::string& message) override {
    ++errors;
    Debug::LogError(place + ": " + message);
  }

  // The whole text is tried first, so an id that itself has a slash wins over a path. Otherwise
  // "5/Arm/Hand" splits at the first slash: object "5", then its descendant "Arm/Hand".
  GameObject* FindId(const std::string& id) {
    auto it = ids.find(id);
    if (it != ids.end()) return it->second;
    // "<id>/<path>": an object inside an instance of a template.
    size_t slash = id.find('/');
    if (slash != std::string::npos) {
      auto base = ids.find(id.substr(0, slash));
      if (base != ids.end()) {
        Transform* t = base->second->transform()->Find(std::string_view(id).substr(slash + 1));
        if (t) return t->gameObject();
      }
    }
    Error("reference to a missing id '" + id + "'");
    return nullptr;
  }
};

// A template as this file places it: its object count and its data.
struct PlacedTemplate {
  size_t size = 0;
  // Filled only once the template has passed the object limit, so one that is too large is not
  // written out.
  std::optional<Json> doc;
};

// The pointers lead into the document and to components made in pass 1; both must stay in place
// until pass 3 has used them.
struct PendingFields {
  Component* component;
  const Json* fields;
  size_t object;            // its record's index (for the place of an error)
  const std::string* type;  // the type as the record names it
};

// Sets the place of the errors that follow to the concatenation of parts,
// reusing the place's storage (this runs for every object of a scene).
template <class... Parts>
void SetPlace(BuildContext& ctx, const Parts&... parts) {
  ctx.place.clear();
  (ctx.place += ... += parts);
}

// The place of a component's fields: "<file>: object '<name>' (id <id>) <type>".
// The components of one object follow each other: the part before the type
// is kept from the last call when the object is the same.
struct ComponentPlace {
  // Matches no record index, so the first call builds the prefix.
  size_t object = SIZE_MAX;
  size_t prefix = 0;
  void Set(BuildContext& ctx, const std::string& file, const RecordView& rec, size_t index, const std::string& type) {
    // A place shorter than the prefix has been replaced since the last call, so the kept length no
    // longer means anything.
    if (index != object || ctx.place.size() < prefix) {
      static const std::string kNone;
      const std::string& n = rec.name && rec.name->is_string() ? rec.name->get_ref<const std::string&>() : kNone;
      const std::string id = rec.id ? IdText(*rec.id) : std::to_string(index);
      SetPlace(ctx, file, ": object '", n, "' (id ", id, ") ");
      object = index;
      prefix = ctx.place.size();
    }
    // Cuts off the type of the previous component and keeps the object's part.
    ctx.place.resize(prefix);
    ctx.place += type;
  }
};

// Keys that are absent leave the current values alone, which lets an override change just the
// position of an instance. A bad value is logged and skipped, and the other keys still apply.
void ApplyPose(GameObject& g, const RecordView& rec, BuildContext& ctx) {
  Transform* t = g.transform();
  RectTransform* rt = rec.rect ? dynamic_cast<RectTransform*>(t) : nullptr;
  const Json* r = nullptr;
  // Does nothing while r is null, that is, until 'rect' has been accepted as an object on a
  // RectTransform.
  auto v2 = [&](const char* key, auto setter) {
    if (!r || !r->contains(key)) return;
    glm::vec2 v;
    if (!Serializer<glm::vec2>::Load(v, (*r)[key], ctx)) {
      ctx.Error(std::string("rect '") + key + "' must be an array of 2 numbers");
      return;
    }
    setter(v);
  };
  if (rec.rect) {
    if (!rt || !rec.rect->is_object()) {
      ctx.Error("'rect' needs a rect object");
    } else {
      // Anchors, pivot and size first: the position is relative to them.
      r = rec.rect;
      v2("anchorMin", [&](auto v) { rt->anchorMin(v); });
      v2("anchorMax", [&](auto v) { rt->anchorMax(v); });
      v2("pivot", [&](auto v) { rt->pivot(v); });
      v2("sizeDelta", [&](auto v) { rt->sizeDelta(v); });
    }
  }
  auto vec = [&](const char* key, const Json* value, auto setter) {
    if (!value) return;
    glm::vec3 v;
    if (!Serializer<glm::vec3>::Load(v, *value, ctx)) {
      ctx.Error(std::string("'") + key + "' must be an array of 3 numbers");
      return;
    }
    setter(v);
  };
  vec("position", rec.position, [&](const glm::vec3& v) { t->localPosition(v); });
  vec("scale", rec.scale, [&](const glm::vec3& v) { t->localScale(v); });
  if (rec.rotation) {
    glm::quat q;
    if (Serializer<glm::quat>::Load(q, *rec.rotation, ctx))
      t->localRotation(q);
    else
      ctx.Error("'rotation' must be Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  }
  // Comes after 'position', so when a record has both, the anchored position is the one applied
  // last.
  if (r) v2("anchoredPosition", [&](auto v) { rt->anchoredPosition(v); });
}

// Serves both object records and overrides. An absent key changes nothing, and a value of the
// wrong kind is logged and leaves the old one.
void ApplyHeader(GameObject& g, const RecordView& rec, BuildContext& ctx) {
  if (rec.name) {
    if (rec.name->is_string()) {
      const std::string& n = rec.name->get_ref<const std::string&>();
      // An object just made from this record already has the name; a template instance or an
      // override's target may not.
      if (g.name() != n) g.name(n);
    } else {
      ctx.Error("'name' must be text");
    }
  }
  if (rec.active) {
    if (rec.active->is_boolean())
      detail::GameObjectAccess::SetActiveRaw(g, rec.active->get<bool>());
    else
      ctx.Error("'active' must be true or false");
  }
  if (rec.layer) {
    const Json& l = *rec.layer;
    // Stays -1 for a value that is neither an integer nor text, so the range check below reports
    // it. Layers run from 0 to 31, and a number found by name passes the same check.
    int layer = -1;
    if (l.is_number_integer())
      layer = l.get<int>();
    else if (l.is_string())
      layer = LayerMask::NameToLayer(l.get<std::string>());
    if (layer < 0 || layer > 31)
      ctx.Error("unknown layer " + JsonPreview(l));
    else
      g.layer(layer);
  }
  if (rec.tag) {
    if (rec.tag->is_string())
      g.tag(rec.tag->get<std::string>());
    else
      ctx.Error("'tag' must be text");
  }
}

// Puts a template instance, parents before children, in the building state, since the nested call
// returned it without waking it.
void MarkBuilding(GameObject& g) {
  detail::GameObjectAccess::SetBuilding(g, true);
  detail::GameObjectAccess::RefreshActive(g);
  for (Transform* c : g.transform()->children()) MarkBuilding(*c->gameObject());
}

}  // namespace

// Zero brings back the default limit. The old limit is returned so that the caller can restore it.
size_t internalSetMaxObjectsPerFile(size_t n) {
  size_t old = g_maxObjectsPerFile;
  g_maxObjectsPerFile = n ? n : kMaxObjectsPerFile;
  return old;
}

// Returns the objects that have no parent within the document, also when they were placed under
// opt.parent. They come in file order, followed by those cut off for being too deep. A document
// without an "objects" array gives an empty list and one error.
std::vector<GameObject*> BuildObjects(const Json& doc, const BuildOptions& opt) {
  BuildContext ctx;
  ctx.file = opt.file;
  ctx.place = opt.file;
  std::vector<GameObject*> roots;
  Scene* scene = opt.scene ? opt.scene : SceneManager::GetActiveScene();
  // The parent's scene wins over opt.scene, so that the new objects share a scene with the object
  // they go under.
  if (opt.parent) scene = opt.parent->gameObject()->scene();
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    ctx.Error("the document needs an \"objects\" array");
    return roots;
  }
  const Json& objects = doc["objects"];
  // Objects made here are appended to the scene's roots from this index on.
  const size_t firstRoot = detail::SceneAccess::Roots(*scene).size();
  // Runs parallel to the records and views. A record that was skipped keeps its null here, and the
  // later passes step over it.
  std::vector<GameObject*> made(objects.size(), nullptr);
  std::vector<RecordView> views(objects.size());
  std::vector<PendingFields> pending;
  pending.reserve(objects.size());
  std::vector<std::pair<GameObject*, const Json*>> overrides;
  std::unordered_map<const GameObject*, PlacedTemplate> placedTemplates;
  ctx.ids.reserve(objects.size());

  // Pass 1: objects and components, without field values.
  for (size_t i = 0; i < objects.size(); ++i) {
    const Json& rec = objects[i];
    if (!rec.is_object()) {
      SetPlace(ctx, opt.file, ": object #", std::to_string(i));
      ctx.Error("an object record must be a JSON object");
      continue;
    }
    const RecordView& view = views[i] = RecordView(rec);
    std::string id = view.id ? IdText(*view.id) : std::to_string(i);
    std::string name = view.name && view.name->is_string() ? view.name->get<std::string>() : "";
    SetPlace(ctx, opt.file, ": object '", name, "' (id ", id, ")");
    GameObject* g = nullptr;
    if (view.tmpl) {
      if (!view.tmpl->is_string()) {
        ctx.Error("'template' must be a path");
        continue;
      }
      std::string path = view.tmpl->get<std::string>();
      GameObject* tmpl = Resources::LoadTemplate(path);
      if (!tmpl) {
        ctx.Error("missing template '" + path + "'");
        continue;
      }
      // A template placed many times is counted and written out once per file
      // (nothing runs between the placements that could change it).
      PlacedTemplate& placed = placedTemplates[tmpl];
      if (!placed.size) placed.size = CountObjects(*tmpl);
      const size_t size = placed.size;
      // With a limit of 100 and 95 objects made, a template of 10 is refused. The loop goes on,
      // since a smaller template or a single object may still fit.
      if (ctx.objects + size > g_maxObjectsPerFile) {
        ctx.Error("template '" + path + "' (" + std::to_string(size) + " objects) would bring the file past " +
                  std::to_string(g_maxObjectsPerFile) + " objects; it is not placed");
        continue;
      }
      ctx.objects += size;
      if (!placed.doc) placed.doc = SerializeHierarchy(*tmpl);
      const Json& inner = *placed.doc;
      BuildOptions io;
      io.file = "resources/" + path + ".json";
      io.scene = scene;
      // The instance must not wake yet: its overrides and its place in the hierarchy come later in
      // this call. No parent is passed either, so it first lands at the scene's root.
      io.awake = false;
      auto built = BuildObjects(inner, io);
      if (built.empty()) continue;
      // SerializeHierarchy writes the template's root first and without a parent, so it heads the
      // returned list.
      g = built.front();
      MarkBuilding(*g);
      if (view.overrides) overrides.emplace_back(g, view.overrides);
    } else {
      // Unlike a refused template this ends the pass: once one object is too many, no later record
      // can fit. The objects made so far go through the remaining passes.
      if (++ctx.objects > g_maxObjectsPerFile) {
        ctx.Error("the file makes more than " + std::to_string(g_maxObjectsPerFile) + " objects; the rest is not made");
        break;
      }
      // The choice of a rect transform has to be made here, since ApplyPose sets 'rect' values
      // only on an object that has one.
      g = GameObject::Create(name.empty() ? std::string("GameObject") : std::move(name), scene, view.rect != nullptr);
      detail::GameObjectAccess::BeginBuild(*g);
    }
    // The first object keeps a duplicate id; the later one is still made, but the id does not lead
    // to it. try_emplace leaves its key unmoved when nothing is inserted, so id still has its text
    // for the message.
    if (!ctx.ids.try_emplace(std::move(id), g).second) ctx.Error("duplicate id '" + id + "'");
    made[i] = g;
    ApplyHeader(*g, view, ctx);
    if (view.components) {
      const Json& comps = *view.components;
      if (!comps.is_array()) {
        ctx.Error("'components' must be an array");
      } else {
        detail::GameObjectAccess::ReserveComponents(*g, g->components().size() + comps.size());
        for (auto& c : comps) {
          auto typeIt = c.is_object() ? c.find("type") : c.end();
          if (typeIt == c.end() || !typeIt->is_string()) {
            ctx.Error("a component record needs a \"type\"");
            continue;
          }
          const std::string& type = typeIt->get_ref<const std::string&>();
          const TypeInfo* t = Registry::Find(type);
          if (!t) {
            ctx.Error("unknown component type '" + type + "'");
            continue;
          }
          Component* comp = nullptr;
          if (t->IsA(Transform::StaticType())) {
            comp = g->transform();  // fields of the transform itself
          } else {
            comp = g->AddComponent(*t);
          }
          // With no component to fill, the end iterator makes the fields be passed over.
          auto fieldsIt = comp ? c.find("fields") : c.end();
          if (fieldsIt != c.end()) {
            if (fieldsIt->is_object())
              pending.push_back({comp, &*fieldsIt, i, &type});
            else
              ctx.Error("'fields' of " + type + " must be an object");
          }
        }
      }
    }
  }

  // Pass 2: the hierarchy, in file order. Objects that get a parent leave
  // the scene's roots in one sweep at the end (one erase per object would
  // make large files quadratic).
  std::unordered_set<GameObject*> unrooted;
  // Objects that now have a parent but are still listed among the scene's roots; the sweep below
  // takes them out.
  unrooted.reserve(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject* g = made[i];
    if (!g) continue;
    const RecordView& rec = views[i];
    SetPlace(ctx, opt.file, ": object '", g->name(), "'");
    bool hasParent = rec.parent && !rec.parent->is_null();
    if (hasParent) {
      std::string pid = IdText(*rec.parent);
      // Looked up exactly, not through FindId, so a path into a template instance is not accepted
      // as a parent.
      auto it = ctx.ids.find(pid);
      // Rejects an object as its own parent, and links that would close a loop. If A was put under
      // B and B then names A, A is already a child of B, so B stays at the root. An object without
      // children can't close a loop, which saves the walk.
      if (it == ctx.ids.end() || it->second == g ||
          (g->transform()->childCount() > 0 && it->second->transform()->IsChildOf(g->transform()))) {
        ctx.Error("missing or invalid parent id '" + pid + "'; the object stays at the root");
        hasParent = false;
      } else {
        unrooted.insert(g);
        // A template instance was built on its own: its rectangles keep their
        // places against their anchors in the new parent.
        AnchoredTree placed(rec.tmpl ? g->transform() : nullptr);
        it->second->transform()->internalAddChild(g->transform());
        placed.Restore();
      }
    }
    if (!hasParent) {
      // Under opt.parent the object still counts as a root of this document, so it is returned and
      // later woken.
      roots.push_back(g);
      if (opt.parent) {
        unrooted.insert(g);
        AnchoredTree placed(rec.tmpl ? g->transform() : nullptr);
        opt.parent->internalAddChild(g->transform());
        placed.Restore();
      }
    }
  }
  // Parent chains deeper than the hierarchy limit: the object that passes it
  // stays at the root (with its subtree), one error for the file. Depths are
  // found once per object (parents first), so a deep file costs no walk per
  // level of each object.
  {
    std::unordered_map<const Transform*, int> depth;  // 1 at the scene's root
    depth.reserve(unrooted.size() * 2);
    std::vector<const Transform*> path;
    // Climbs until it meets an ancestor of known depth, then numbers the path on the way back
    // down. With A known at 3, B under A and C under B, a call for C records B as 4 and C as 5.
    auto depthOf = [&](const Transform* t) {
      path.clear();
      int base = 0;
      for (const Transform* a = t; a; a = a->parent()) {
        if (auto it = depth.find(a); it != depth.end()) {
          base = it->second;
          break;
        }
        path.push_back(a);
      }
      for (auto it = path.rbegin(); it != path.rend(); ++it) depth[*it] = ++base;
      return depth[t];
    };
    std::vector<std::pair<int, GameObject*>> byDepth;
    for (GameObject* g : made)
      if (g && unrooted.count(g)) byDepth.emplace_back(depthOf(g->transform()), g);
    // A parent must be settled before its children, because each new depth is read from the
    // parent's entry.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t tooDeep = 0;
    std::string first;
    for (auto& [old, g] : byDepth) {
      Transform* t = g->transform();
      Transform* p = t->parent();
      const int now = (p ? depth[p] : 0) + 1;  // the parent's depth after the cuts above it
      // With a limit of 3 and a chain A to E, D would be at 4 and is cut, becoming depth 1; E is
      // then at 2 and stays under D. Objects directly under opt.parent are exempt, as that is
      // where a cut object would be put anyway.
      if (now <= kMaxHierarchyDepth || p == opt.parent) {
        depth[t] = now;
        continue;
      }
      if (tooDeep++ == 0) first = g->name();
      p->internalRemoveChild(t);
      // The sweep has not run yet, so the scene still lists g as a root, and leaving the set is
      // what keeps it there.
      unrooted.erase(g);
      roots.push_back(g);
      if (opt.parent) {
        // It stays under the object the file was built into.
        unrooted.insert(g);
        opt.parent->internalAddChild(t);
      }
      depth[t] = opt.parent ? depthOf(opt.parent) + 1 : 1;
    }
    if (tooDeep) {
      ctx.place = opt.file + ": object '" + first + "'";
      ctx.Error(Format("nested deeper than {0} levels; it stays at the root ({1} object{2} in all)", kMaxHierarchyDepth,
                       tooDeep, tooDeep == 1 ? "" : "s"));
    }
  }
  if (!unrooted.empty()) {
    auto& r = detail::SceneAccess::Roots(*scene);
    auto gone = [&](GameObject* g) { return unrooted.count(g) != 0; };
    const size_t before = r.size();
    // Only the part added since firstRoot is searched: with 10 roots before and 5 new ones, just
    // the last 5. The min keeps the start within the list should it have become shorter.
    r.erase(std::remove_if(r.begin() + static_cast<std::ptrdiff_t>(std::min(firstRoot, r.size())), r.end(), gone),
            r.end());
    // Should something have moved the roots meanwhile, sweep them all.
    if (before - r.size() != unrooted.size()) std::erase_if(r, gone);
  }
  // Poses after the hierarchy, so rect placement sees the parent's rectangle.
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!made[i]) continue;
    SetPlace(ctx, opt.file, ": object '", made[i]->name(), "'");
    ApplyPose(*made[i], views[i], ctx);
  }

  // Pass 3: field values (every id exists now).
  ComponentPlace place;
  // Entries are in record order, so components of one object follow each other and ComponentPlace
  // can reuse its prefix.
  for (auto& p : pending) {
    place.Set(ctx, opt.file, views[p.object], p.object, *p.type);
    // Uses the component's own type, not the one the record names: a "Transform" record on a rect
    // object loads with the type of its RectTransform.
    LoadFields(*p.component->typeInfo(), p.component, *p.fields, ctx);
  }
  // Overrides of template instances: [{"path": "A/B", "active": false, "type": "X", "fields": {...}}].
  for (auto& [g, ov] : overrides) {
    ctx.place = opt.file + ": overrides of '" + g->name() + "'";
    if (!ov->is_array()) {
      ctx.Error("'overrides' must be an array");
      continue;
    }
    for (auto& o : *ov) {
      if (!o.is_object()) {
        ctx.Error("an override must be an object");
        continue;
      }
      // Without a path, or with an empty one, the override applies to the root of the instance.
      GameObject* target = g;
      if (o.contains("path") && o["path"].is_string() && !o["path"].get<std::string>().empty()) {
        Transform* t = g->transform()->Find(o["path"].get<std::string>());
        if (!t) {
          ctx.Error("no child '" + o["path"].get<std::string>() + "'");
          continue;
        }
        target = t->gameObject();
      }
      // An override may carry the same header and pose keys as an object record. These apply even
      // when it names no component type.
      const RecordView view(o);
      ApplyHeader(*target, view, ctx);
      ApplyPose(*target, view, ctx);
      if (!o.contains("type")) continue;
      if (!o["type"].is_string()) {
        ctx.Error("'type' must be text");
        continue;
      }
      const TypeInfo* t = Registry::Find(o["type"].get<std::string>());
      if (!t) {
        ctx.Error("unknown component type '" + o["type"].get<std::string>() + "'");
        continue;
      }
      Component* comp = nullptr;
      // Takes the first component that matches, derived types included. If there is none, the
      // override adds one, so it can also extend an instance.
      for (auto& c : target->components())
        if (c->typeInfo() && c->typeInfo()->IsA(*t)) {
          comp = c.get();
          break;
        }
      if (!comp) comp = target->AddComponent(*t);
      if (!comp || !o.contains("fields") || !o["fields"].is_object()) continue;
      LoadFields(*comp->typeInfo(), comp, o["fields"], ctx);
    }
  }

  // Waits until links, poses, fields and overrides are all in place, so woken code sees finished
  // objects.
  if (opt.awake)
    for (GameObject* r : roots) detail::GameObjectAccess::AwakeTree(*r);
  return roots;
}

namespace {
class HierarchySaver final : public SaveContext {
 public:
  // Number must fill this for the whole hierarchy before Write starts, or a reference to an object
  // written later would not be found as local.
  std::unordered_map<const GameObject*, std::string> ids;

  // Tries a local object, then an asset, then a component of a local object, and falls back on a
  // live handle. Null and destroyed objects are saved as JSON null.
  Json ObjectRef(const Object* o) override {
    if (!o || !IsAlive(o)) return nullptr;
    // Inside the saved hierarchy first: a template's own root is a local
    // object of its copy, not the asset.
    if (auto* g = dynamic_cast<const GameObject*>(o)) {
      auto it = ids.find(g);
      if (it != ids.end()) return it->second;
    }
    if (auto path = Resources::AssetPathOf(o)) return Json{{"asset", *path}};
    if (auto* c = dynamic_cast<const Component*>(o)) {
      auto it = ids.find(c->gameObject());
      if (it != ids.end()) {
        const TypeInfo* t = c->typeInfo();
        int index = 0;
        for (auto& other : c->gameObject()->components()) {
          if (other.get() == c) break;
          // Counted as the loader finds it: components of derived types match too.
          if (t && other->typeInfo() && other->typeInfo()->IsA(*t)) ++index;
        }
        Json r{{"id", it->second}, {"component", t ? t->name : std::string("Component")}};
        // The loader reads a missing index as 0, so the first match needs none. A component with
        // two matches before it gets 2.
        if (index) r["index"] = index;
        return r;
      }
    }
    // An object outside the hierarchy is named by its handle, so the copy refers to the same live
    // object. This resolves only while that object exists.
    return Json{{"handle", {o->handleIndex(), o->handleGeneration()}}};
  }
  Json AssetRef(const Object* o) override { return ObjectRef(o); }
};

// Numbers depth first from "0". A root with children A and C, where A has a child B, gives root 0,
// A 1, B 2 and C 3.
void Number(const GameObject& g, HierarchySaver& s) {
  s.ids.emplace(&g, std::to_string(s.ids.size()));
  for (Transform* c : g.transform()->children()) Number(*c->gameObject(), s);
}

// Writes each parent before its children and siblings in their current order, which BuildObjects
// then keeps as it links them in file order.
void Write(const GameObject& g, const GameObject* parent, HierarchySaver& s, Json& out) {
  Json rec;
  rec["id"] = s.ids[&g];
  rec["name"] = g.name();
  rec["parent"] = parent ? Json(s.ids[parent]) : Json(nullptr);
  rec["active"] = g.activeSelf();
  rec["layer"] = g.layer();
  rec["tag"] = g.tag();
  const Transform* t = g.transform();
  rec["position"] = {t->localPosition().x, t->localPosition().y, t->localPosition().z};
  const glm::quat& q = t->localRotation();
  rec["rotation"] = {q.x, q.y, q.z, q.w};
  rec["scale"] = {t->localScale().x, t->localScale().y, t->localScale().z};
  if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
    // The anchored position is written after the hierarchy is built, so the
    // local position of a rect is fully described by these.
    rec["rect"] = {{"anchorMin", {rt->anchorMin().x, rt->anchorMin().y}},
                   {"anchorMax", {rt->anchorMax().x, rt->anchorMax().y}},
                   {"pivot", {rt->pivot().x, rt->pivot().y}},
                   {"sizeDelta", {rt->sizeDelta().x, rt->sizeDelta().y}}};
  }
  Json comps = Json::array();
  for (auto& c : g.components()) {
    // The transform is described by the pose keys above, and a new object already has one.
    if (c.get() == t) continue;
    // A component about to be destroyed must not come back in the copy.
    if (c->destroyRequested()) continue;
    const TypeInfo* type = c->typeInfo();
    if (!type) {
      Debug::LogError("Instantiate: a component of '" + g.name() + "' has no registered type and is not copied");
      continue;
    }
    Json fields = Json::object();
    std::vector<const TypeInfo*> chain;
    // Puts the base type first. When a derived type has a field of the same name, its value is
    // written later and replaces the base's.
    for (const TypeInfo* x = type; x; x = x->base) chain.insert(chain.begin(), x);
    for (const TypeInfo* x : chain) {
      // Gives the pointer that the savers of this type's fields work on. A type in the chain
      // without this conversion adds no fields.
      void* self = x->fromObject ? x->fromObject(c.get()) : nullptr;
      if (!self) continue;
      for (auto& f : x->fields) fields[f.name] = f.save(self, s);
    }
    comps.push_back({{"type", type->name}, {"fields", std::move(fields)}});
  }
  rec["components"] = std::move(comps);
  out.push_back(std::move(rec));
  for (Transform* c : t->children()) Write(*c->gameObject(), &g, s, out);
}
}  // namespace

// The root is written with a null parent even if it has one in its scene, so the result stands on
// its own and can be built anywhere.
Json SerializeHierarchy(const GameObject& root) {
  HierarchySaver s;
  Number(root, s);
  Json objects = Json::array();
  Write(root, nullptr, s, objects);
  return Json{{"objects", std::move(objects)}};
}

}  // namespace engine
