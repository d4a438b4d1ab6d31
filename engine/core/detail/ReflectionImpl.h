/*
 * Moves values between JSON and C++ fields: each Serializer specialization pairs a Load, which
 * answers false when the JSON does not fit, with a Save that writes the value back. Containers
 * pass their elements to the element type's own Serializer, and KELVOR_STRUCT classes go through
 * the load and save functions of their registered fields, so nested data recurses through one
 * interface. The LoadContext travels along to resolve references and collect error messages.
 * MethodArg::As is the separate path for call arguments held in a std::any, with looser
 * conversions than the JSON side.
 */
#pragma once
// Template parts of the registry: argument conversion and the serializers of
// the common field types. Included from Reflection.h only.
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

template <class T>
const TypeInfo& TypeOf() {
  return T::StaticType();
}

namespace detail {
// any_cast matches the stored type exactly, without promotion: an int held in the any is not found
// by AnyNumber<long> and answers nullopt.
template <class T>
std::optional<double> AnyNumber(const std::any& a) {
  if (auto* p = std::any_cast<T>(&a)) return static_cast<double>(*p);
  return std::nullopt;
}
std::optional<double> AnyToNumber(const std::any& a);
std::optional<std::string> AnyToString(const std::any& a);
Object* AnyToObject(const std::any& a);
}  // namespace detail

// Tries the exact stored type first, then one conversion chosen at compile time by the kind of T.
// The bool branch has to come before the arithmetic one, since bool is arithmetic too and would
// otherwise be handled there. A T that fits no branch converts only by exact match.
template <class T>
std::optional<T> MethodArg::As() const {
  if (auto* p = std::any_cast<T>(&value)) return *p;
  if constexpr (std::is_same_v<T, bool>) {
    if (auto n = detail::AnyToNumber(value)) return *n != 0;
    return std::nullopt;
  } else if constexpr (std::is_arithmetic_v<T>) {
    // The cast cuts off a fraction, so 2.9 asked for as an int gives 2.
    if (auto n = detail::AnyToNumber(value)) return static_cast<T>(*n);
    return std::nullopt;
  } else if constexpr (std::is_enum_v<T>) {
    if (auto n = detail::AnyToNumber(value)) return static_cast<T>(static_cast<int64_t>(*n));
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return detail::AnyToString(value);
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>) {
    Object* o = detail::AnyToObject(value);
    // No object and an object of another class both answer nullopt. A null pointer stored as
    // exactly T never gets here: the first test has already returned it as a valid null argument.
    if (!o) return std::nullopt;
    auto* p = dynamic_cast<T>(o);
    if (!p) return std::nullopt;
    return p;
  } else {
    return std::nullopt;
  }
}

// ---- serializers of the common field types
template <>
struct Serializer<bool> {
  // Any non-zero integer counts as true, so 2 loads as true. A float such as 1.0 and a text such
  // as "true" are refused.
  static bool Load(bool& out, const Json& v, LoadContext&) {
    if (v.is_boolean()) return out = v.get<bool>(), true;
    if (v.is_number_integer()) return out = v.get<int64_t>() != 0, true;
    return false;
  }
  static Json Save(bool v, SaveContext&) { return v; }
};

// Integers of each width except bool. A value that does not fit is refused and out stays as it
// was: for an int8_t, 300 fails instead of wrapping to 44, 3.0 loads as 3, 3.5 fails, and true
// loads as 1.
template <class T>
struct Serializer<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Load(T& out, const Json& v, LoadContext&) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
      if constexpr (std::is_signed_v<T>) {
        // A huge unsigned value would wrap to a negative one.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
          return false;
        // Read at full width first, so that the range test sees the real number; reading straight
        // into a narrow T would cut it before it could be checked.
        int64_t x = v.get<int64_t>();
        if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(x);
      } else {
        if (v.is_number_integer() && v.get<int64_t>() < 0) return false;
        uint64_t x = v.get<uint64_t>();
        if (x > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(x);
      }
      return true;
    }
    if (v.is_number_float()) {
      double d = v.get<double>();
      // Only a whole number may become an integer. The finite test also stops infinity, which
      // equals its own floor.
      if (!std::isfinite(d) || d != std::floor(d)) return false;
      // Out of range would be undefined in the conversion.
      if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
          d > static_cast<double>(std::numeric_limits<T>::max()))
        return false;
      out = static_cast<T>(d);
      return true;
    }
    if (v.is_boolean()) return out = v.get<bool>() ? 1 : 0, true;
    return false;
  }
  static Json Save(T v, SaveContext&) { return v; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  // Accepts integers as well as floats. The double is compared with T's largest value before
  // narrowing, so 1e300 is refused for a float field rather than becoming infinity.
  static bool Load(T& out, const Json& v, LoadContext&) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
  }
  static Json Save(T v, SaveContext&) { return v; }
};

template <>
struct Serializer<std::string> {
  static bool Load(std::string& out, const Json& v, LoadContext&) {
    if (v.is_string()) return out = v.get<std::string>(), true;
    // Null means an empty text here, not a wrong type.
    if (v.is_null()) return out.clear(), true;
    return false;
  }
  static Json Save(const std::string& v, SaveContext&) { return v; }
};

template <class E>
struct Serializer<E, std::enable_if_t<std::is_enum_v<E>>> {
  // A number is taken as it is, without checking that the enum declares it; a text has to be a
  // name EnumParse knows, or the load fails with out unchanged.
  static bool Load(E& out, const Json& v, LoadContext&) {
    if (v.is_number_integer()) return out = static_cast<E>(v.get<int64_t>()), true;
    if (v.is_string()) {
      auto e = EnumParse<E>(v.get<std::string>());
      if (!e) return false;
      out = *e;
      return true;
    }
    return false;
  }
  // A registered enum is written by name and one without registration as its number. Load reads
  // both forms.
  static Json Save(E v, SaveContext&) {
    if (EnumRegistry::Find(typeid(E))) return ::engine::EnumName(v);
    return static_cast<int64_t>(v);
  }
};

namespace detail {
// The length must be exactly N. Entries are stored as they are read, so after a failure the first
// ones may already be overwritten; the callers here pass a local buffer and copy it only on
// success.
template <int N>
bool LoadFloats(float* out, const Json& v) {
  if (!v.is_array() || v.size() != static_cast<size_t>(N)) return false;
  for (int i = 0; i < N; ++i) {
    if (!v[i].is_number()) return false;
    double d = v[i].get<double>();
    if (!std::isfinite(d)) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}
}  // namespace detail

template <int N, glm::qualifier Q>
struct Serializer<glm::vec<N, float, Q>> {
  static bool Load(glm::vec<N, float, Q>& out, const Json& v, LoadContext&) {
    float f[N];
    if (!detail::LoadFloats<N>(f, v)) return false;
    for (int i = 0; i < N; ++i) out[i] = f[i];
    return true;
  }
  static Json Save(const glm::vec<N, float, Q>& v, SaveContext&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

template <int N, glm::qualifier Q>
struct Serializer<glm::vec<N, int, Q>> {
  // Stricter than the float vectors about the kind of number: 2.0 is a float to the JSON library
  // and is refused.
  static bool Load(glm::vec<N, int, Q>& out, const Json& v, LoadContext&) {
    if (!v.is_array() || v.size() != static_cast<size_t>(N)) return false;
    for (int i = 0; i < N; ++i) {
      if (!v[i].is_number_integer()) return false;
      out[i] = v[i].get<int>();
    }
    return true;
  }
  static Json Save(const glm::vec<N, int, Q>& v, SaveContext&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

// Rotations are written as Euler degrees [x, y, z] or a quaternion [x, y, z, w].
template <>
struct Serializer<glm::quat> {
  static bool Load(glm::quat& out, const Json& v, LoadContext&) {
    float f[4];
    // The length decides the form: three entries are Euler degrees, four a quaternion. Three
    // entries with a bad one among them fall through to the four-entry read, which refuses them by
    // their size.
    if (v.is_array() && v.size() == 3 && detail::LoadFloats<3>(f, v)) {
      out = EulerToQuat({f[0], f[1], f[2]});
      return true;
    }
    if (!detail::LoadFloats<4>(f, v)) return false;
    // glm's constructor takes w first while the file keeps it last, hence f[3] in front.
    // Normalizing lets rounded, hand-written values still give a unit rotation.
    out = glm::normalize(glm::quat(f[3], f[0], f[1], f[2]));
    return true;
  }
  static Json Save(const glm::quat& q, SaveContext&) { return Json::array({q.x, q.y, q.z, q.w}); }
};

template <class T>
struct Serializer<std::vector<T>> {
  // A bad element keeps its place with whatever its own Load left in it, so later indexes do not
  // shift: [1, "x", 3] into ints gives {1, 0, 3} and the answer false. Here false does not mean
  // that out is unchanged; only a value that is neither null nor a list leaves it alone.
  static bool Load(std::vector<T>& out, const Json& v, LoadContext& ctx) {
    if (v.is_null()) return out.clear(), true;
    if (!v.is_array()) return false;
    std::vector<T> tmp;
    tmp.reserve(v.size());
    bool ok = true;
    for (auto& e : v) {
      T item{};
      if (!Serializer<T>::Load(item, e, ctx)) ok = false;  // keep the others
      tmp.push_back(std::move(item));
    }
    out = std::move(tmp);
    return ok;
  }
  static Json Save(const std::vector<T>& v, SaveContext& ctx) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Serializer<T>::Save(e, ctx));
    return a;
  }
};

template <class T, size_t N>
struct Serializer<std::array<T, N>> {
  // A shorter list is allowed and fills only the front: two entries for N = 4 leave out[2] and
  // out[3] as they were. A longer list is refused before anything is written.
  static bool Load(std::array<T, N>& out, const Json& v, LoadContext& ctx) {
    if (!v.is_array() || v.size() > N) return false;
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i)
      if (!Serializer<T>::Load(out[i], v[i], ctx)) ok = false;
    return ok;
  }
  static Json Save(const std::array<T, N>& v, SaveContext& ctx) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Serializer<T>::Save(e, ctx));
    return a;
  }
};

namespace detail {
Object* AdaptReference(Object* o, const TypeInfo* wanted, bool wantGameObject);
GameObject* AsGameObject(Object* o);  // the object itself, or a component's object
template <class T>
T* CastReference(Object* o) {
  // GameObject is handled first because any component can stand for its object there. For other
  // types the plain cast is tried before the search for a matching component, so an object that
  // already has the wanted type is used directly.
  if (!o) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return AsGameObject(o);
  } else {
  if (auto* p = dynamic_cast<T*>(o)) return p;
  // A reference written as an object id finds the object's component of the
  // wanted type, and one to a component finds its object.
  if constexpr (std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(AdaptReference(o, &TypeOf<T>(), false));
  } else {
    return nullptr;
  }
  }
}
}  // namespace detail

// A reference to an object: null, an id of the same file ("12"), a path
// inside an instance ("12/Arm/Hook"), {"id": .., "component": "Type"}, a live
// object {"instance": n}, or an asset {"asset": "Bus/car1"}.
template <class T>
struct Serializer<Ref<T>> {
  static bool Load(Ref<T>& out, const Json& v, LoadContext& ctx) {
    if (v.is_null()) return out.reset(), true;
    Object* o = nullptr;
    if (v.is_object() && v.contains("asset"))
      o = ctx.ResolveAsset(v["asset"]);
    else
      o = ctx.ResolveObject(v);
    // Both failures empty the reference, so a target from before the load never survives. They
    // differ in the answer: a missing target returns true, which avoids a second message, and a
    // target of the wrong type returns false.
    if (!o) {
      out.reset();
      return true;  // the context has logged the missing target
    }
    T* p = detail::CastReference<T>(o);
    if (!p) {
      out.reset();
      return false;  // the caller reports the field as of the wrong type
    }
    out = Ref<T>(p);
    return true;
  }
  static Json Save(const Ref<T>& v, SaveContext& ctx) { return ctx.ObjectRef(v.get()); }
};

// Plain data classes registered with KELVOR_STRUCT: a JSON object of fields.
template <class T>
struct Serializer<T, std::void_t<decltype(T::KelvorStructTag)>> {
  // Driven by the keys in the JSON: a field the JSON does not mention keeps its value, which is
  // how defaults survive. An unknown key or a bad field makes the result false, but the remaining
  // fields are still loaded.
  static bool Load(T& out, const Json& v, LoadContext& ctx) {
    if (!v.is_object()) return false;
    const TypeInfo& type = T::StaticType();
    bool ok = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      const FieldInfo* f = type.FindField(it.key());
      if (!f) {
        ctx.Error("unknown field '" + it.key() + "' of " + type.name);
        ok = false;
        continue;
      }
      // The loader gets the address of the whole struct, not of the member, so out must be the
      // very type that this TypeInfo describes.
      if (!f->load(&out, it.value(), ctx)) {
        ctx.Error("field '" + it.key() + "' of " + type.name + " has the wrong type");
        ok = false;
      }
    }
    return ok;
  }
  static Json Save(const T& v, SaveContext& ctx) {
    Json o = Json::object();
    for (auto& f : T::StaticType().fields) o[f.name] = f.save(&v, ctx);
    return o;
  }
};

}  // namespace engine

// In the body of a plain data class whose fields travel in asset data.
#define KELVOR_STRUCT(T)                         \
 public:                                         \
  static constexpr bool KelvorStructTag = true;  \
  static const ::engine::TypeInfo& StaticType(); \
  using BaseType = void;

// The line number becomes part of the generated name, so several structs can be registered in one
// source file as long as each stands on its own line.
#define KELVOR_REGISTER_STRUCT(T) KELVOR_REGISTER_NAMED(T, #T, KELVOR_CAT(kelvor_register_, __LINE__))
