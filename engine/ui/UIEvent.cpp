/*
 * Reads, writes and runs the persistent calls of a UI event. LoadPersistent turns JSON entries
 * into PersistentCalls with a resolved target and at most one typed argument, SavePersistent
 * writes them back, and InvokePersistent looks the method up by name when the event fires. A wrong
 * method name therefore passes loading and shows up as a logged error at the first invoke. The
 * kind field tells which argument member counts, and both saving and invoking switch on it.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRead.h"

namespace engine::ui {

// An index out of range gives an empty string here and null in GetPersistentTarget.
std::string UIEventBase::GetPersistentMethodName(int index) const {
  if (index < 0 || index >= GetPersistentEventCount()) return {};
  return persistent_[index].method;
}

engine::Object* UIEventBase::GetPersistentTarget(int index) const {
  if (index < 0 || index >= GetPersistentEventCount()) return nullptr;
  return persistent_[index].target.get();
}

namespace {
// An unknown name returns false and leaves k as it was.
bool ParseKind(const std::string& s, CallArgKind& k) {
  if (s == "none") k = CallArgKind::None;
  else if (s == "float") k = CallArgKind::Float;
  else if (s == "int") k = CallArgKind::Int;
  else if (s == "bool") k = CallArgKind::Bool;
  else if (s == "string") k = CallArgKind::String;
  else if (s == "object") k = CallArgKind::Object;
  else return false;
  return true;
}
const char* KindName(CallArgKind k) {
  switch (k) {
    case CallArgKind::Float: return "float";
    case CallArgKind::Int: return "int";
    case CallArgKind::Bool: return "bool";
    case CallArgKind::String: return "string";
    case CallArgKind::Object: return "object";
    default: return "none";
  }
}
// Recognizes a reference given directly as "arg", without the "object" wrapper.
bool IsRefObject(const Json& a) { return a.is_object() && (a.contains("id") || a.contains("asset") || a.contains("handle")); }
}  // namespace

// A null clears the list, and a value that is not an array fails and leaves the old list alone. In
// an array, a bad entry is logged and skipped; the good ones still replace the list, even though
// the result is then false.
bool UIEventBase::LoadPersistent(const Json& v, LoadContext& ctx) {
  if (v.is_null()) {
    persistent_.clear();
    return true;
  }
  if (!v.is_array()) {
    ctx.Error("an event needs an array of calls {\"target\", \"method\", \"arg\"}");
    return false;
  }
  std::vector<PersistentCall> calls;
  bool ok = true;
  for (size_t i = 0; i < v.size(); ++i) {
    const Json& c = v[i];
    std::string where = "call " + std::to_string(i);
    if (!c.is_object() || !c.contains("method") || !c["method"].is_string() || c["method"].get<std::string>().empty()) {
      ctx.Error(where + " needs a \"method\" name");
      ok = false;
      continue;
    }
    PersistentCall pc;
    pc.method = c["method"].get<std::string>();
    // Kept with the call so that an error at invoke time can still name the place in the data.
    pc.place = ctx.place;
    if (!c.contains("target") || c["target"].is_null()) {
      ctx.Error(where + " (\"" + pc.method + "\") has no \"target\"");
      ok = false;
      continue;
    }
    engine::Object* t = ctx.ResolveObject(c["target"]);
    if (!t) {
      ok = false;  // the context has logged the missing target
      continue;
    }
    pc.target = Ref<engine::Object>(t);
    bool forced = false;
    // argType is settled before "arg" is read, because a forced kind turns off the inference
    // below: 3 alone is an Int, 3 with argType "float" is a Float.
    if (c.contains("argType")) {
      if (!c["argType"].is_string() || !ParseKind(c["argType"].get<std::string>(), pc.kind)) {
        ctx.Error(where + " (\"" + pc.method + "\"): unknown argType " + JsonPreview(c["argType"]));
        ok = false;
        continue;
      }
      forced = true;
    }
    if (c.contains("arg")) {
      const Json& a = c["arg"];
      if (!forced) {
        if (a.is_boolean()) pc.kind = CallArgKind::Bool;
        else if (a.is_number_integer() || a.is_number_unsigned()) pc.kind = CallArgKind::Int;
        else if (a.is_number_float()) pc.kind = CallArgKind::Float;
        else if (a.is_string()) pc.kind = CallArgKind::String;
        else if (a.is_object() && (a.contains("object") || IsRefObject(a))) pc.kind = CallArgKind::Object;
        else if (a.is_null()) pc.kind = CallArgKind::None;
        else {
          ctx.Error(where + " (\"" + pc.method + "\"): unsupported argument " + JsonPreview(a));
          ok = false;
          continue;
        }
      }
      bool good = true;
      switch (pc.kind) {
        case CallArgKind::None: break;
        case CallArgKind::Float:
          good = a.is_number();
          if (good) pc.floatArg = a.get<float>();
          break;
        case CallArgKind::Int:
          // A float without a fraction is accepted when argType forces an int: 3.0 gives 3, while
          // 3.5 is refused.
          good = a.is_number_integer() || (a.is_number_float() && a.get<double>() == static_cast<int>(a.get<double>()));
          if (good) pc.intArg = static_cast<int>(a.get<double>());
          break;
        case CallArgKind::Bool:
          good = a.is_boolean();
          if (good) pc.boolArg = a.get<bool>();
          break;
        case CallArgKind::String:
          good = a.is_string();
          if (good) pc.stringArg = a.get<std::string>();
          break;
        case CallArgKind::Object: {
          if (a.is_null()) break;
          // The reference is either wrapped in "object" or is the argument itself. A null in
          // either place leaves objectArg empty, and the call is still kept.
          const Json& ref = a.is_object() && a.contains("object") ? a["object"] : a;
          engine::Object* o = nullptr;
          if (ref.is_null()) break;
          if (ref.is_object() && ref.contains("asset")) o = ctx.ResolveAsset(ref["asset"]);
          else o = ctx.ResolveObject(ref);
          pc.objectArg = Ref<engine::Object>(o);
          good = true;  // a missing target was logged by the context
          break;
        }
      }
      if (!good) {
        ctx.Error(where + " (\"" + pc.method + "\"): argument " + JsonPreview(a) + " is not a " + KindName(pc.kind));
        ok = false;
        continue;
      }
    } else if (forced && pc.kind != CallArgKind::None) {
      // A forced kind other than none promises a value, so a missing one is an error and does not
      // turn into a default such as 0.
      ctx.Error(where + " (\"" + pc.method + "\"): argType without \"arg\"");
      ok = false;
      continue;
    }
    calls.push_back(std::move(pc));
  }
  persistent_ = std::move(calls);
  return ok;
}

Json UIEventBase::SavePersistent(SaveContext& ctx) const {
  Json a = Json::array();
  for (auto& pc : persistent_) {
    Json c = {{"target", ctx.ObjectRef(pc.target.get())}, {"method", pc.method}};
    switch (pc.kind) {
      case CallArgKind::None: break;
      // The explicit argType keeps the kind: a value written as 3 would otherwise be read back as
      // an Int.
      case CallArgKind::Float: c["arg"] = pc.floatArg; c["argType"] = "float"; break;
      case CallArgKind::Int: c["arg"] = pc.intArg; break;
      case CallArgKind::Bool: c["arg"] = pc.boolArg; break;
      case CallArgKind::String: c["arg"] = pc.stringArg; break;
      case CallArgKind::Object: c["arg"] = Json{{"object", ctx.ObjectRef(pc.objectArg.get())}}; break;
    }
    a.push_back(std::move(c));
  }
  return a;
}

namespace {
// Accepts a null object and an object without type info; both count as not having the method.
const MethodInfo* FindMethodOf(engine::Object* o, const std::string& name) {
  const TypeInfo* t = o ? o->typeInfo() : nullptr;
  return t ? t->FindMethod(name) : nullptr;
}
}  // namespace

void UIEventBase::InvokePersistent(const MethodArg* value) const {
  if (persistent_.empty()) return;
  // The copy is local, so the loop can also go on after a call has destroyed the event's owner.
  auto calls = persistent_;  // a call may change the list
  for (auto& pc : calls) {
    engine::Object* t = pc.target.get();
    if (!t) continue;  // the target was destroyed: the call is dropped quietly
    // A GameObject target means the first of its components with the method.
    engine::Object* receiver = t;
    if (auto* go = dynamic_cast<GameObject*>(t)) {
      // From here on only a component with the method can be the receiver; those already marked
      // for destruction are passed over.
      receiver = nullptr;
      for (auto& c : go->components())
        if (!c->destroyRequested() && FindMethodOf(c.get(), pc.method)) {
          receiver = c.get();
          break;
        }
      // The GameObject's own SetActive is the fallback when no component offers that method. A
      // fixed Bool wins over the event's value, and with neither of them the object is switched
      // off.
      if (!receiver && pc.method == "SetActive") {
        bool on = pc.kind == CallArgKind::Bool ? pc.boolArg : (value ? value->As<bool>().value_or(false) : false);
        go->SetActive(on);
        continue;
      }
    }
    const MethodInfo* m = receiver ? FindMethodOf(receiver, pc.method) : nullptr;
    if (!m) {
      auto* owner = dynamic_cast<Component*>(t);
      const std::string who = owner && owner->gameObject() ? owner->gameObject()->name() : t->name();
      Debug::LogError("Event call: '" + who + "' has no method '" + pc.method + "'" +
                      (pc.place.empty() ? std::string() : " (" + pc.place + ")"));
      continue;
    }
    // Declared outside the switch because use may point at it until CallMethod has returned.
    MethodArg arg;
    const MethodArg* use = nullptr;
    switch (pc.kind) {
      case CallArgKind::None:
        // The event's value is passed on only by a call without a fixed argument, and only to a
        // method that takes one.
        if (m->takesArgument && value) use = value;
        break;
      case CallArgKind::Float: arg = MethodArg(pc.floatArg); use = &arg; break;
      case CallArgKind::Int: arg = MethodArg(pc.intArg); use = &arg; break;
      case CallArgKind::Bool: arg = MethodArg(pc.boolArg); use = &arg; break;
      case CallArgKind::String: arg = MethodArg(pc.stringArg); use = &arg; break;
      // An argument object destroyed since loading is passed as null.
      case CallArgKind::Object: arg = MethodArg(pc.objectArg.get()); use = &arg; break;
    }
    CallMethod(receiver, pc.method, use);
  }
}

}  // namespace engine::ui
