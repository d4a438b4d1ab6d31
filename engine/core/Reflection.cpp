/*
 * Keeps the tables of registered types and enums, and uses them to call methods and load fields by
 * name. Registration fills one TypeInfo per C++ type; lookups then walk from a type up its base
 * links, so a derived entry hides a base entry of the same name. Before a stored function runs,
 * the Object pointer is turned into a pointer to the type that declares the entry, because the
 * function casts its void pointer straight to that type. Exceptions in a call are logged, while
 * load errors go to the LoadContext. Further helpers convert call arguments and references.
 */
#include "engine/core/Reflection.h"

#include <exception>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Format.h"
#include "engine/core/Guard.h"

namespace engine {
namespace {
// byType owns the records; byName and order only point at them. Each record sits behind its own
// unique_ptr, so its address stays put while the maps grow, and StaticType and the base links rely
// on that.
struct RegistryData {
  std::unordered_map<std::string, TypeInfo*> byName;
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::vector<TypeInfo*> order;
};
RegistryData& Data() {
  // Built on first use, because registration blocks run during static initialisation, whose order
  // across source files is not fixed. It is never deleted, so lookups still work while other
  // statics are being destroyed.
  static RegistryData* d = new RegistryData();
  return *d;
}
struct EnumData {
  std::unordered_map<std::string, EnumInfo*> byName;
  std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> byType;
};
EnumData& Enums() {
  static EnumData* d = new EnumData();
  return *d;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  // The result points into the fields vector of its type, so adding another field to that type can
  // invalidate it.
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}
const TypeInfo* TypeInfo::FieldOwner(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return t;
  return nullptr;
}
const TypeInfo* TypeInfo::MethodOwner(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == n) return t;
  return nullptr;
}
bool TypeInfo::IsA(const TypeInfo& other) const {
  // Comparing addresses is enough because a C++ type has a single record; a type also counts as
  // its own kind.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const TypeInfo* Registry::Find(std::string_view name) {
  auto& d = Data();
  auto it = d.byName.find(std::string(name));
  return it == d.byName.end() ? nullptr : it->second;
}
const TypeInfo* Registry::Find(std::type_index t) {
  auto& d = Data();
  auto it = d.byType.find(t);
  return it == d.byType.end() ? nullptr : it->second.get();
}
TypeInfo& Registry::Add(std::string name, std::type_index t) {
  auto& d = Data();
  auto& slot = d.byType[t];
  // Adding a type again reuses its record and its place in order. Fields and methods already there
  // stay, and an earlier name still finds the record.
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    d.order.push_back(slot.get());
  }
  slot->name = name;
  slot->type = t;
  d.byName[name] = slot.get();
  return *slot;
}
std::vector<const TypeInfo*> Registry::All() {
  return std::vector<const TypeInfo*>(Data().order.begin(), Data().order.end());
}

bool HasMethod(const Object* target, std::string_view method) {
  if (!target) return false;
  const TypeInfo* t = target->typeInfo();
  return t && t->FindMethod(method);
}

const char* TypeNameOf(const Object* o) {
  if (!o) return "";
  const TypeInfo* t = o->typeInfo();
  return t ? t->name.c_str() : "Object";
}

// The place is written only when something was thrown: callbacks run by the
// thousand every step (the physics stays), failures are rare.
void GuardCallback(const Object* context, const char* callback, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogGuarded(Format("{0}.{1}", TypeNameOf(context), callback), context, e.what());
  } catch (...) {
    LogGuarded(Format("{0}.{1}", TypeNameOf(context), callback), context, nullptr);
  }
}

bool CallMethod(Object* target, std::string_view method, const MethodArg* arg) {
  if (!target) return false;
  const TypeInfo* t = target->typeInfo();
  if (!t) return false;
  const TypeInfo* owner = t->MethodOwner(method);
  if (!owner) return false;
  const MethodInfo* m = owner->FindMethod(method);
  // The view must be that of the owner, not of the object's own type: with several base classes
  // the two addresses can differ. The cast gives null when the object is not an owner, and the
  // call is then refused.
  void* self = owner->fromObject ? owner->fromObject(target) : nullptr;
  if (!self) return false;
  // A throw or an argument of the wrong type is logged inside, and the answer is still true, since
  // it only says that the method exists.
  GuardCallback(target, m->name.c_str(), [&] {
    if (!m->invoke(self, arg))
      Debug::LogError("Method " + t->name + "." + m->name + " called with an argument of the wrong type");
  });
  return true;
}

namespace {
// The declaring types of the fields loaded into one object, each with its
// view of the object (a checked cast, done once per type and object).
struct SelfViews {
  Object* self;
  std::pair<const TypeInfo*, void*> seen[4];
  int count = 0;
  void* Of(const TypeInfo& owner) {
    for (int i = 0; i < count; ++i)
      if (seen[i].first == &owner) return seen[i].second;
    void* p = owner.fromObject ? owner.fromObject(self) : nullptr;
    // Null views are kept too, so a failed cast is not tried again. With more than four declaring
    // types, the later ones are cast anew for each field.
    if (count < 4) seen[count++] = {&owner, p};
    return p;
  }
};

bool LoadOne(const TypeInfo& type, SelfViews& views, std::string_view field, const Json& value, LoadContext& ctx) {
  // Every error of this field (missing reference targets included) names it:
  // the place grows by ".<field>" for the call (no copy: scenes load fields
  // by the ten thousand).
  struct PlaceGuard {
    LoadContext& ctx;
    // The length before the field name was added. Cutting back to it on every way out, exceptions
    // included, leaves the place as the caller had it: "a.b" grows to "a.b.speed" and returns to
    // "a.b".
    size_t mark;
    ~PlaceGuard() { ctx.place.resize(mark); }
  } guard{ctx, ctx.place.size()};
  ctx.place += '.';
  ctx.place += field;
  const TypeInfo* owner = nullptr;
  const FieldInfo* f = nullptr;
  // One walk finds both the field and its declaring type; the test of f ends the outer loop, which
  // the break alone would not.
  for (const TypeInfo* t = &type; t && !f; t = t->base)
    for (auto& candidate : t->fields)
      if (candidate.name == field) {
        owner = t;
        f = &candidate;
        break;
      }
  if (!owner) {
    ctx.Error("unknown field '" + std::string(field) + "' of " + type.name);
    return false;
  }
  void* p = views.Of(*owner);
  if (!p) {
    ctx.Error("field '" + std::string(field) + "' cannot be set on this object");
    return false;
  }
  bool ok = false;
  // The JSON library throws when a value is of another kind; that becomes an ordinary field error
  // here, so one bad value does not end the whole load.
  try {
    ok = f->load(p, value, ctx);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) ctx.Error("field '" + std::string(field) + "' of " + type.name + " has a value of the wrong type");
  return ok;
}
}  // namespace

bool LoadField(const TypeInfo& type, Object* self, std::string_view field, const Json& value, LoadContext& ctx) {
  SelfViews views{self};
  return LoadOne(type, views, field, value, ctx);
}

void LoadFields(const TypeInfo& type, Object* self, const Json& fields, LoadContext& ctx) {
  if (!fields.is_object()) return;
  SelfViews views{self};
  // Json::object_t is a sorted map, so fields are applied in order of name, not as written in the
  // file. A field that fails is reported and the rest still load.
  for (const auto& [name, value] : fields.get_ref<const Json::object_t&>()) LoadOne(type, views, name, value, ctx);
}

namespace detail {
std::optional<double> AnyToNumber(const std::any& a) {
  // std::any gives a value back only as the exact type stored, so the kinds are tried in turn.
  // int64_t is long on some platforms and long long on others, hence both entries. Integers beyond
  // 2^53 may be rounded in the double.
  if (auto v = AnyNumber<int>(a)) return v;
  if (auto v = AnyNumber<float>(a)) return v;
  if (auto v = AnyNumber<double>(a)) return v;
  if (auto v = AnyNumber<bool>(a)) return v;
  if (auto v = AnyNumber<int64_t>(a)) return v;
  if (auto v = AnyNumber<long>(a)) return v;
  if (auto v = AnyNumber<unsigned>(a)) return v;
  if (auto v = AnyNumber<uint64_t>(a)) return v;
  return std::nullopt;
}
std::optional<std::string> AnyToString(const std::any& a) {
  if (auto* s = std::any_cast<std::string>(&a)) return *s;
  if (auto* s = std::any_cast<const char*>(&a)) return std::string(*s);
  if (auto* s = std::any_cast<std::string_view>(&a)) return std::string(*s);
  return std::nullopt;
}
Object* AnyToObject(const std::any& a) {
  // Again only exact pointer types match: a pointer stored as some other component class gives
  // nullptr. Handles go through get(), so one to a destroyed object gives nullptr as well.
  if (auto* p = std::any_cast<Object*>(&a)) return *p;
  if (auto* p = std::any_cast<GameObject*>(&a)) return *p;
  if (auto* p = std::any_cast<Component*>(&a)) return *p;
  if (auto* p = std::any_cast<Behaviour*>(&a)) return *p;
  if (auto* p = std::any_cast<Transform*>(&a)) return *p;
  if (auto* p = std::any_cast<Ref<Object>>(&a)) return p->get();
  if (auto* p = std::any_cast<Ref<GameObject>>(&a)) return p->get();
  return nullptr;
}
GameObject* AsGameObject(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) return g;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}
Object* AdaptReference(Object* o, const TypeInfo* wanted, bool wantGameObject) {
  // Here only a component is converted, to the GameObject it sits on; anything else gives nullptr.
  if (wantGameObject) {
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
  }
  GameObject* g = dynamic_cast<GameObject*>(o);
  if (!g)
    if (auto* c = dynamic_cast<Component*>(o)) g = c->gameObject();
  if (!g || !wanted) return nullptr;
  // The first component in list order that is of the wanted type, or derived from it, wins.
  // Components without a registered type are passed over.
  for (auto& c : g->components()) {
    const TypeInfo* ct = c->typeInfo();
    if (ct && ct->IsA(*wanted)) return c.get();
  }
  return nullptr;
}
}  // namespace detail

// ---------------------------------------------------------------- enums
std::optional<int64_t> EnumInfo::Parse(std::string_view text) const {
  for (auto& [n, v] : members)
    if (n == text) return v;
  return std::nullopt;
}
std::string EnumInfo::NameOf(int64_t v) const {
  // When two names share a value, the one registered first is given. A value without a name comes
  // back as digits, which Parse does not read.
  for (auto& [n, x] : members)
    if (x == v) return n;
  return std::to_string(v);
}
EnumInfo& EnumRegistry::Add(std::string name, std::type_index t) {
  auto& d = Enums();
  auto& slot = d.byType[t];
  // The record is reused for a repeated type; RegisterEnum clears the members before filling them,
  // so they do not pile up.
  if (!slot) slot = std::make_unique<EnumInfo>();
  slot->name = name;
  d.byName[name] = slot.get();
  return *slot;
}
const EnumInfo* EnumRegistry::Find(std::type_index t) {
  auto& d = Enums();
  auto it = d.byType.find(t);
  return it == d.byType.end() ? nullptr : it->second.get();
}
const EnumInfo* EnumRegistry::Find(std::string_view name) {
  auto& d = Enums();
  auto it = d.byName.find(std::string(name));
  return it == d.byName.end() ? nullptr : it->second;
}

}  // namespace engine
