#pragma once
// JSON for the promotion library: request bodies and saved lists are
// written, server replies and saved lists are read. A record class lists its
// public fields once, as JSON keys named after the fields:
//
//   struct Foo {
//     static constexpr const char* kJsonTypeName = "VantorSystem.Foo";
//     std::string name; int count = 0;
//     template <class V> void VisitFields(V& v) { v("name", name); v("count", count); }
//   };
//
// Reading is tolerant the way the server needs it: a text may stand for a
// number, a flag, a list of numbers or a resource type, and a whole number
// for a flag; keys a class does not have are skipped; missing keys keep the
// defaults. Anything else of the wrong type (an object where a text belongs,
// a fraction or an out-of-range number for an int, a non-finite float) fails
// the whole read with a logged error naming the key.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonRead.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorTypes.h"

namespace VantorSystem {

template <class T>
concept JsonRecord = requires { T::kJsonTypeName; };

namespace json_detail {

using OJson = nlohmann::ordered_json;
using IJson = nlohmann::json;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string KindOf(const IJson& j);
[[noreturn]] void Fail(const std::string& where, const std::string& expected, const IJson& got);
void SkippedNull(const std::string& where);

template <class T>
OJson WriteValue(const T& v);

struct Writer {
  OJson* out;
  template <class T>
  void operator()(const char* key, T& value) {
    (*out)[key] = WriteValue(value);
  }
};

template <class T>
OJson WriteValue(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return OJson(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return OJson(v);
  } else if constexpr (std::is_enum_v<T>) {
    return OJson(static_cast<int>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(v)) return OJson(nullptr);
    return OJson(v);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return OJson(v);
  } else if constexpr (IsVector<T>::value) {
    OJson a = OJson::array();
    for (const auto& e : v) a.push_back(WriteValue(e));
    return a;
  } else if constexpr (IsShared<T>::value) {
    if (!v) return OJson(nullptr);
    return WriteValue(*v);
  } else {
    static_assert(JsonRecord<T>, "not a JSON record");
    OJson o = OJson::object();
    Writer w{&o};
    const_cast<T&>(v).VisitFields(w);
    return o;
  }
}

template <class T>
void ReadValue(const IJson& j, T& out, const std::string& where);

struct Reader {
  const IJson* in;
  std::string where;
  template <class T>
  void operator()(const char* key, T& field) {
    auto it = in->find(key);
    if (it == in->end()) return;
    std::string path = where.empty() ? std::string(key) : where + "." + key;
    if (it->is_null()) {
      // A null list or record stays empty / missing until repaired; a null
      // where a value type belongs is a type error.
      if constexpr (IsVector<T>::value) {
        field.clear();
        return;
      } else if constexpr (IsShared<T>::value) {
        field.reset();
        return;
      } else if constexpr (std::is_same_v<T, std::string>) {
        field.clear();
        return;
      } else {
        Fail(path, "a value", *it);
      }
    }
    ReadValue(*it, field, path);
  }
};

bool ReadBool(const IJson& j, const std::string& where);
int ReadInt(const IJson& j, const std::string& where);
double ReadNumber(const IJson& j, const std::string& where, bool isFloat);
std::vector<int> ReadIntList(const IJson& j, const std::string& where);
VantorResourceType ReadResourceType(const IJson& j, const std::string& where);

template <class T>
void ReadValue(const IJson& j, T& out, const std::string& where) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) Fail(where, "text", j);
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    out = ReadBool(j, where);
  } else if constexpr (std::is_same_v<T, int>) {
    out = ReadInt(j, where);
  } else if constexpr (std::is_same_v<T, float>) {
    out = static_cast<float>(ReadNumber(j, where, true));
  } else if constexpr (std::is_same_v<T, double>) {
    out = ReadNumber(j, where, false);
  } else if constexpr (std::is_same_v<T, VantorResourceType>) {
    out = ReadResourceType(j, where);
  } else if constexpr (std::is_same_v<T, std::vector<int>>) {
    out = ReadIntList(j, where);
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) Fail(where, "a list", j);
    out.clear();
    std::size_t i = 0;
    for (const auto& e : j) {
      std::string at = where + "[" + std::to_string(i++) + "]";
      using E = typename T::value_type;
      if (e.is_null()) {
        if constexpr (IsShared<E>::value) {
          SkippedNull(at);  // a null entry would only be a trap for every user of the list
          continue;
        } else if constexpr (std::is_same_v<E, std::string>) {
          out.emplace_back();
          continue;
        } else {
          Fail(at, "a value", e);
        }
      }
      E value{};
      ReadValue(e, value, at);
      out.push_back(std::move(value));
    }
  } else if constexpr (IsShared<T>::value) {
    using E = typename T::element_type;
    auto p = std::make_shared<E>();
    ReadValue(j, *p, where);
    out = std::move(p);
  } else {
    static_assert(JsonRecord<T>, "not a JSON record");
    if (!j.is_object()) Fail(where, "an object", j);
    Reader r{&j, where};
    out.VisitFields(r);
  }
}

template <class T>
std::string TypeName() {
  if constexpr (std::is_same_v<T, std::string>) return "System.String";
  else if constexpr (std::is_same_v<T, bool>) return "System.Boolean";
  else if constexpr (std::is_same_v<T, int>) return "System.Int32";
  else if constexpr (std::is_same_v<T, float>) return "System.Single";
  else if constexpr (std::is_same_v<T, double>) return "System.Double";
  else if constexpr (IsVector<T>::value) return "System.Collections.Generic.List`1[" + TypeName<typename T::value_type>() + "]";
  else if constexpr (IsShared<T>::value) return TypeName<typename T::element_type>();
  else if constexpr (std::is_enum_v<T>) return VantorEnumTraits<T>::fullName;
  else return T::kJsonTypeName;
}

// Dumps without failing on broken UTF-8 (replaced by U+FFFD).
std::string Dump(const OJson& j);
// Shortens a text for a log line.
std::string Clip(std::string_view text);

}  // namespace json_detail

class JsonCustom {
 public:
  static inline bool needRegisterCustomImporter = true;
  // The most values (of any kind) a text read into an object may hold: a
  // reply within the byte limit could otherwise carry millions of empty
  // records, each a full record in memory.
  static constexpr std::size_t kMaxValues = 100000;

  template <class T>
  static std::string ToJson(const T& value) {
    return json_detail::Dump(json_detail::WriteValue(value));
  }
  template <class T>
  static nlohmann::ordered_json ToJsonValue(const T& value) {
    return json_detail::WriteValue(value);
  }

  // Reads a T; none (and success false, with one logged error) on failure.
  template <class T>
  static std::shared_ptr<T> ToObject(std::string_view json, bool& success) {
    success = true;
    RegisterCustomImporter();
    try {
      engine::JsonReadOptions options;
      options.comments = false;
      options.maxValues = kMaxValues;
      engine::JsonError error;
      auto parsed = engine::ParseJson(json, options, &error);
      if (!parsed)
        throw std::runtime_error("parse error at line " + std::to_string(error.line) + ", column " +
                                 std::to_string(error.column) + ": " + error.reason);
      const nlohmann::json& j = *parsed;
      auto out = std::make_shared<T>();
      json_detail::ReadValue(j, *out, std::string());
      return out;
    } catch (const std::exception& e) {
      VantorDebug::LogError("Json To " + json_detail::TypeName<T>() + " Error. json: " + json_detail::Clip(json) +
                            " -> Exception:" + e.what());
    }
    success = false;
    return nullptr;
  }
  template <class T>
  static std::shared_ptr<T> ToObject(std::string_view json) {
    bool ok = false;
    return ToObject<T>(json, ok);
  }

  // The tolerant conversions are part of the reader; kept as a call so the
  // registration happens once per run as elsewhere in the library.
  static void RegisterCustomImporter() { needRegisterCustomImporter = false; }

  static bool StringForceToBool(std::string_view text) { return StringForceToBool(text, false); }
  static bool StringForceToBool(std::string_view text, bool valueForEmpty);
  static int StringForceToInt(std::string_view text);
  static float StringForceToFloat(std::string_view text);
  static double StringForceToDouble(std::string_view text);
  // The trimmed text read by parse; 0 for an empty text or (after one
  // logged error) a text that does not parse. Instantiated for int, float
  // and double.
  template <class T>
  static T StringForceParse(std::string_view text, std::optional<T> (*parse)(std::string_view));
  static std::vector<int> StringForceToListInt(std::string_view text) { return StringForceToListInt(text, ","); }
  static std::vector<int> StringForceToListInt(std::string_view text, std::string_view separators);

  // The value named by the text, else the value of its number, else 0 with
  // one logged error.
  template <class E>
  static E StringForceToEnum(std::string_view text) {
    for (const auto& [name, v] : VantorEnumTraits<E>::Values())
      if (name == text) return v;
    int n = StringForceToInt(text);
    if (IsDefined<E>(n)) return static_cast<E>(n);
    VantorDebug::LogError("StringForceToEnum " + std::string(VantorEnumTraits<E>::fullName) + ". error. input:(" +
                          std::string(text) + "). return default value:(" + EnumName(static_cast<E>(0)) + ")");
    return static_cast<E>(0);
  }

  static std::vector<std::string> EnumIntToString(const std::vector<VantorResourceType>& types);

  // Write and read back (a development check).
  template <class T>
  static std::shared_ptr<T> TestJson(const T& value) {
    std::string json;
    try {
      json = ToJson(value);
    } catch (const std::exception& e) {
      std::string name = json_detail::TypeName<T>();
      VantorDebug::LogError("TestJson. (" + name + ") to json error. input:(" + name + "). exception:(" + e.what() + ")");
      VantorDebug::LogError("TestJson. ignore json to (" + name + "). because (" + name + ") to json is error");
      return std::make_shared<T>(value);
    }
    bool ok = false;
    auto back = ToObject<T>(json, ok);
    if (!ok) {
      VantorDebug::LogError("TestJson. json to (" + json_detail::TypeName<T>() + ") error. json:\n" + json +
                            "\nexception:(read failed)");
      return nullptr;
    }
    return back;
  }
};

}  // namespace VantorSystem
