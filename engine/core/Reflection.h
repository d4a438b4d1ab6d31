#pragma once
// One registry for everything done by name: component types (base, factory,
// serialized fields, callable methods) and enumerations (member names).
// Registration sits beside each class, in its .cpp (and the class is named
// once more in its library's registration function, engine/core/Registration.h):
//
//   // in the class body:   KELVOR_TYPE(MyComponent, engine::Behaviour)
//   // in the .cpp:
//   KELVOR_REGISTER(MyComponent) {
//     r.Field("speed", &MyComponent::speed);
//     r.Method("OnClick", &MyComponent::OnClick);
//   }
//
// Nothing is looked up in the symbol table and no text is evaluated: an
// unknown name is logged and ignored.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class LoadContext;
class SaveContext;
using Json = nlohmann::json;

// The argument of a call by name. Holds any value; As<T>() converts between
// the numeric kinds, flags and texts where that is lossless enough.
struct MethodArg {
  std::any value;
  MethodArg() = default;
  template <class T, std::enable_if_t<!std::is_same_v<std::decay_t<T>, MethodArg>, int> = 0>
  MethodArg(T&& v) : value(std::forward<T>(v)) {}
  MethodArg(const char* s) : value(std::string(s)) {}
  bool empty() const { return !value.has_value(); }
  template <class T>
  std::optional<T> As() const;
};

struct FieldInfo {
  std::string name;
  std::function<bool(void* self, const Json& value, LoadContext& ctx)> load;
  std::function<Json(const void* self, SaveContext& ctx)> save;
};

struct MethodInfo {
  std::string name;
  bool takesArgument = false;
  // Returns false when the argument could not be converted.
  std::function<bool(void* self, const MethodArg* arg)> invoke;
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> factory;  // components only
  std::function<void*(Object*)> fromObject;             // checked cast from Object*
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Where the registration block sits: the library (nullptr outside the
  // libraries: tests, tools) and file; listed once the library's
  // registration function names the type (engine/core/Registration.h).
  const char* library = nullptr;
  const char* source = nullptr;
  bool listed = false;

  const FieldInfo* FindField(std::string_view n) const;   // here or in a base
  const MethodInfo* FindMethod(std::string_view n) const;  // here or in a base
  // The type that declares the field (for the pointer adjustment).
  const TypeInfo* FieldOwner(std::string_view n) const;
  const TypeInfo* MethodOwner(std::string_view n) const;
  bool IsA(const TypeInfo& other) const;
};

class Registry {
 public:
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index t);
  static TypeInfo& Add(std::string name, std::type_index t);
  static std::vector<const TypeInfo*> All();
};

// Calls a registered method on one object. Answers whether the object's
// type has the method (whether or not the call threw; throws are logged).
bool CallMethod(Object* target, std::string_view method, const MethodArg* arg = nullptr);
bool HasMethod(const Object* target, std::string_view method);

// ---------------------------------------------------------------- enums
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int64_t>> members;
  std::optional<int64_t> Parse(std::string_view text) const;  // exact case
  std::string NameOf(int64_t v) const;                         // the number as text when unnamed
};

class EnumRegistry {
 public:
  static EnumInfo& Add(std::string name, std::type_index t);
  static const EnumInfo* Find(std::type_index t);
  static const EnumInfo* Find(std::string_view name);
};

template <class E>
void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> members) {
  auto& info = EnumRegistry::Add(std::move(name), typeid(E));
  info.members.clear();
  for (auto& [n, v] : members) info.members.emplace_back(n, static_cast<int64_t>(v));
}
template <class E>
std::string EnumName(E v) {
  const EnumInfo* info = EnumRegistry::Find(typeid(E));
  return info ? info->NameOf(static_cast<int64_t>(v)) : std::to_string(static_cast<int64_t>(v));
}
template <class E>
std::optional<E> EnumParse(std::string_view text) {
  const EnumInfo* info = EnumRegistry::Find(typeid(E));
  if (!info) return std::nullopt;
  auto v = info->Parse(text);
  if (!v) return std::nullopt;
  return static_cast<E>(*v);
}

// ---------------------------------------------------------------- serialization
// Serializer<T> reads and writes one field type in asset data. Facilities add
// specialisations for their own value types (sprites, clips, curves...).
template <class T, class Enable = void>
struct Serializer;  // no default: an unsupported field type fails to compile

// Context of one load: resolves references to objects and assets, and names
// the place of an error.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Resolves an object reference of the data (an id of the same file, a path
  // inside an instance, or a live instance id). Nullptr when missing (then
  // an error has been logged).
  virtual Object* ResolveObject(const Json& ref) = 0;
  // Loads an asset by path ("Bus/car1" for a template).
  virtual Object* ResolveAsset(const Json& ref) = 0;
  virtual void Error(const std::string& message) = 0;
  std::string place;  // "file: object/component.field" for error lines
};

class SaveContext {
 public:
  virtual ~SaveContext() = default;
  // The data form of a reference to o: a local id when o is inside what is
  // saved, a live instance reference otherwise, null for none.
  virtual Json ObjectRef(const Object* o) = 0;
  virtual Json AssetRef(const Object* o) = 0;
};

// Applies one field value by name; false (and an error in ctx) when unknown
// or of the wrong kind.
bool LoadField(const TypeInfo& type, Object* self, std::string_view field, const Json& value, LoadContext& ctx);
// LoadField for every member of a JSON object of fields, in its order, with
// the same errors; each declaring type's view of self is found once.
void LoadFields(const TypeInfo& type, Object* self, const Json& fields, LoadContext& ctx);

// ---------------------------------------------------------------- builder
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A member of T or of one of its bases (settings shared by several types).
  template <class F, class C>
  TypeBuilder& Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "a field of the type or of one of its bases");
    FieldInfo f;
    f.name = std::move(name);
    f.load = [member](void* self, const Json& v, LoadContext& ctx) {
      return Serializer<F>::Load(static_cast<T*>(self)->*member, v, ctx);
    };
    f.save = [member](const void* self, SaveContext& ctx) {
      return Serializer<F>::Save(static_cast<const T*>(self)->*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A property: getter and setter member functions.
  template <class G, class S>
  TypeBuilder& Property(std::string name, G (T::*getter)() const, void (T::*setter)(S)) {
    using V = std::decay_t<G>;
    FieldInfo f;
    f.name = std::move(name);
    f.load = [setter](void* self, const Json& v, LoadContext& ctx) {
      V value{};
      if (!Serializer<V>::Load(value, v, ctx)) return false;
      (static_cast<T*>(self)->*setter)(value);
      return true;
    };
    f.save = [getter](const void* self, SaveContext& ctx) {
      return Serializer<V>::Save((static_cast<const T*>(self)->*getter)(), ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& Method(std::string name, void (T::*fn)()) {
    MethodInfo m;
    m.name = std::move(name);
    m.invoke = [fn](void* self, const MethodArg*) {
      (static_cast<T*>(self)->*fn)();
      return true;
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  template <class A>
  TypeBuilder& Method(std::string name, void (T::*fn)(A)) {
    using V = std::remove_cv_t<std::remove_reference_t<A>>;
    MethodInfo m;
    m.name = std::move(name);
    m.takesArgument = true;
    m.invoke = [fn](void* self, const MethodArg* arg) {
      if (!arg || arg->empty()) {
        if constexpr (std::is_default_constructible_v<V>) {
          (static_cast<T*>(self)->*fn)(V{});
          return true;
        } else {
          return false;
        }
      }
      auto v = arg->As<V>();
      if (!v) return false;
      (static_cast<T*>(self)->*fn)(*v);
      return true;
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  // Any callable taking (T&) or (T&, const MethodArg*).
  TypeBuilder& MethodFn(std::string name, std::function<bool(T&, const MethodArg*)> fn, bool takesArg = true) {
    MethodInfo m;
    m.name = std::move(name);
    m.takesArgument = takesArg;
    m.invoke = [fn](void* self, const MethodArg* arg) { return fn(*static_cast<T*>(self), arg); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

namespace detail {
template <class B>
const TypeInfo* BaseTypeInfo() {
  if constexpr (std::is_void_v<B>) {
    return nullptr;
  } else {
    return &B::StaticType();
  }
}
// Notes the library and file of a registration block (see Registration.h).
bool DeclareType(const TypeInfo& type, const char* library, const char* source);
template <class T>
bool RegisterTypeImpl(const char* name, const TypeInfo* base, void (*fn)(TypeBuilder<T>&)) {
  TypeInfo& info = Registry::Add(name, typeid(T));
  info.base = base;
  if constexpr (std::is_base_of_v<Object, T>) {
    info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
  }
  if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.factory = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  }
  TypeBuilder<T> b(info);
  if (fn) fn(b);
  return true;
}
}  // namespace detail

// The registered type of T (registering T lazily on first use).
template <class T>
const TypeInfo& TypeOf();

}  // namespace engine

// In the class body of a registered Object type.
#define KELVOR_TYPE(T, Base)                                                   \
 public:                                                                       \
  using BaseType = Base;                                                       \
  static const char* StaticTypeName() { return #T; }                           \
  static const ::engine::TypeInfo& StaticType();                               \
  const ::engine::TypeInfo* typeInfo() const override { return &StaticType(); } \
                                                                               \
 private:

// The library being compiled (set for every library by kelvor_library).
#ifdef KELVOR_LIBRARY
#define KELVOR_DECLARING_LIBRARY KELVOR_LIBRARY
#else
#define KELVOR_DECLARING_LIBRARY nullptr
#endif

// In the .cpp of a registered type: the body registers fields and methods on
// `r`. The qualified name (with namespace) may be given as T.
#define KELVOR_REGISTER_NAMED(T, NAME, ID) KELVOR_REGISTER_IMPL(T, NAME, ID, KELVOR_CAT(ID, _done))
#define KELVOR_REGISTER_IMPL(T, NAME, ID, DONE)                                                     \
  static void ID(::engine::TypeBuilder<T>& r);                                                      \
  const ::engine::TypeInfo& T::StaticType() {                                                       \
    static const ::engine::TypeInfo* info = [] {                                                    \
      const ::engine::TypeInfo* base = ::engine::detail::BaseTypeInfo<T::BaseType>();              \
      ::engine::detail::RegisterTypeImpl<T>(NAME, base, &ID);                                       \
      return ::engine::Registry::Find(typeid(T));                                                   \
    }();                                                                                            \
    return *info;                                                                                   \
  }                                                                                                 \
  [[maybe_unused]] static const bool DONE =                                                         \
      ::engine::detail::DeclareType(T::StaticType(), KELVOR_DECLARING_LIBRARY, __FILE__);          \
  static void ID(::engine::TypeBuilder<T>& r)

#define KELVOR_CAT2(a, b) a##b
#define KELVOR_CAT(a, b) KELVOR_CAT2(a, b)
#define KELVOR_REGISTER(T) KELVOR_REGISTER_NAMED(T, #T, KELVOR_CAT(kelvor_register_, __LINE__))
// For a class inside a namespace: the registered name is the short name.
#define KELVOR_REGISTER_AS(T, NAME) KELVOR_REGISTER_NAMED(T, NAME, KELVOR_CAT(kelvor_register_, __LINE__))

#include "engine/core/detail/ReflectionImpl.h"
