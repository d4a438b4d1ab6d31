/*
 * Reads loosely typed JSON values into flags, numbers, int lists and resource types, and converts
 * texts to the same types. The json_detail readers look at the JSON kind first and pass a text on
 * to a StringForceTo conversion. The two halves treat bad input differently: a value of the wrong
 * kind or an out-of-range number throws ReadError with its key path, which ends the whole read,
 * while a number text that does not parse is logged and becomes 0, so the read goes on.
 */
#include "promotion/JsonCustom.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.h"

namespace VantorSystem {

namespace {

std::string_view Trim(std::string_view s) { return engine::Trim(s); }

template <class T>
const char* NumberTypeName() {
  if constexpr (std::is_same_v<T, int>) return "System.Int32";
  else if constexpr (std::is_same_v<T, float>) return "System.Single";
  else return "System.Double";
}

}  // namespace

namespace json_detail {

std::string KindOf(const IJson& j) {
  switch (j.type()) {
    case IJson::value_t::null: return "null";
    case IJson::value_t::object: return "an object";
    case IJson::value_t::array: return "a list";
    case IJson::value_t::string: return "text";
    case IJson::value_t::boolean: return "a flag";
    case IJson::value_t::number_integer:
    case IJson::value_t::number_unsigned: return "a whole number";
    case IJson::value_t::number_float: return "a fraction";
    default: return "something else";
  }
}

// Throws instead of returning, so the readers below can end on a call to it without a return
// value. A list found where a text belongs gives: key games[2].name: expected text, got a list.
void Fail(const std::string& where, const std::string& expected, const IJson& got) {
  throw ReadError("key " + (where.empty() ? std::string("(root)") : where) + ": expected " + expected + ", got " +
                  KindOf(got));
}

void SkippedNull(const std::string& where) {
  VantorDebug::LogWarning("Json null entry skipped at " + where);
}

bool ReadBool(const IJson& j, const std::string& where) {
  if (j.is_boolean()) return j.get<bool>();
  // Whole numbers go through their text form: 1 dumps as "1" and is true, while 0, 2 and -1 are
  // false. 1.0 is a float to the JSON library and fails.
  if (j.is_number_integer() || j.is_number_unsigned()) return JsonCustom::StringForceToBool(j.dump());
  if (j.is_string()) return JsonCustom::StringForceToBool(j.get<std::string>());
  Fail(where, "a flag", j);
}

int ReadInt(const IJson& j, const std::string& where) {
  // Unsigned is tested first because is_number_integer() is also true for unsigned values, and one
  // above the int64 range would wrap when read as int64. 3000000000 is above 2147483647 and
  // throws.
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      throw ReadError("key " + where + ": number out of range");
    return static_cast<int>(v);
  }
  if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
      throw ReadError("key " + where + ": number out of range");
    return static_cast<int>(v);
  }
  // A text is treated more gently than a number: "12" gives 12, and one that does not parse gives
  // 0 with a logged error, so the rest of the record is still read.
  if (j.is_string()) return JsonCustom::StringForceToInt(j.get<std::string>());
  Fail(where, "a whole number", j);
}

double ReadNumber(const IJson& j, const std::string& where, bool isFloat) {
  if (j.is_number()) {
    double v = j.get<double>();
    // The float limit is checked here because ReadValue narrows the double afterwards, which has
    // no defined result outside float's range. 1e39 passes as a double and throws as a float.
    if (!std::isfinite(v) || (isFloat && std::abs(v) > std::numeric_limits<float>::max()))
      throw ReadError("key " + where + ": number out of range");
    return v;
  }
  if (j.is_string())
    return isFloat ? JsonCustom::StringForceToFloat(j.get<std::string>())
                   : JsonCustom::StringForceToDouble(j.get<std::string>());
  Fail(where, "a number", j);
}

std::vector<int> ReadIntList(const IJson& j, const std::string& where) {
  if (j.is_string()) return JsonCustom::StringForceToListInt(j.get<std::string>());
  if (!j.is_array()) Fail(where, "a list of numbers", j);
  std::vector<int> out;
  std::size_t i = 0;
  // Each element gets its own path, so a bad third entry of ids is reported as ids[2]. A null
  // entry fails too, as ReadInt has no branch for it.
  for (const auto& e : j) out.push_back(ReadInt(e, where + "[" + std::to_string(i++) + "]"));
  return out;
}

VantorResourceType ReadResourceType(const IJson& j, const std::string& where) {
  if (j.is_string()) return JsonCustom::StringForceToEnum<VantorResourceType>(j.get<std::string>());
  if (j.is_number_integer() || j.is_number_unsigned()) {
    int n = ReadInt(j, where);
    if (IsDefined<VantorResourceType>(n)) return static_cast<VantorResourceType>(n);
    // An undefined number does not fail the read: as text it goes through the name and number
    // lookup and ends in the logged fallback to value 0.
    return JsonCustom::StringForceToEnum<VantorResourceType>(std::to_string(n));
  }
  Fail(where, "a resource type", j);
}

std::string Dump(const OJson& j) { return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace); }

std::string Clip(std::string_view text) {
  constexpr std::size_t kMax = 4096;
  if (text.size() <= kMax) return std::string(text);
  return std::string(text.substr(0, kMax)) + "...(" + std::to_string(text.size()) + " bytes)";
}

}  // namespace json_detail

bool JsonCustom::StringForceToBool(std::string_view text, bool valueForEmpty) {
  if (text.empty()) return valueForEmpty;
  std::string t(Trim(text));
  // tolower is undefined for negative values other than EOF, and char may be signed, hence the
  // cast to unsigned char.
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t == "on" || t == "1" || t == "true";
}

template <class T>
T JsonCustom::StringForceParse(std::string_view text, std::optional<T> (*parse)(std::string_view)) {
  if (text.empty()) return T{};
  std::string t(Trim(text));
  if (auto v = parse(t)) return *v;
  const char* typeName = NumberTypeName<T>();
  VantorDebug::LogError(engine::Format("StringTryToParse {0} error. input:({1}). exception:({2})", typeName,
                                       json_detail::Clip(t), "Input string was not in a correct format."));
  if constexpr (std::is_floating_point_v<T>) {
    // A culture whose decimal separator is not "." gets one more try with its
    // own separator. Our number texts are locale-free, so 4.5 always reads
    // "4.5" here and the failure stands.
    std::string formatted = engine::ToString(4.5f);
    if (formatted == "4.5") return T{};
    std::string replaced = t;
    std::replace(replaced.begin(), replaced.end(), '.', formatted[1]);
    if (auto v = parse(replaced)) {
      VantorDebug::LogWarning(engine::Format(
          "StringTryToParse {0} error. unknow reason, replace input:({1}) to ({2}), result:({3})", typeName, t,
          replaced, *v));
      return *v;
    }
    VantorDebug::LogError(engine::Format("StringTryToParse {0} error. form temp input:({1}). exception:({2})",
                                         typeName, replaced, "Input string was not in a correct format."));
  }
  return T{};
}

// The template's body is in this file, so other files can link against these three instantiations
// alone; a new number type needs its own line here.
template int JsonCustom::StringForceParse<int>(std::string_view, std::optional<int> (*)(std::string_view));
template float JsonCustom::StringForceParse<float>(std::string_view, std::optional<float> (*)(std::string_view));
template double JsonCustom::StringForceParse<double>(std::string_view, std::optional<double> (*)(std::string_view));

int JsonCustom::StringForceToInt(std::string_view text) { return StringForceParse<int>(text, &engine::ParseInt); }

float JsonCustom::StringForceToFloat(std::string_view text) {
  return StringForceParse<float>(text, [](std::string_view s) -> std::optional<float> {
    auto v = engine::ParseFloat(s);
    // An infinity or NaN is turned into no value, which sends it to the logged error and the 0
    // result.
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
  });
}

double JsonCustom::StringForceToDouble(std::string_view text) {
  return StringForceParse<double>(text, [](std::string_view s) -> std::optional<double> {
    auto v = engine::ParseDouble(s);
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
  });
}

std::vector<int> JsonCustom::StringForceToListInt(std::string_view text, std::string_view separators) {
  std::vector<int> out;
  if (text.empty()) return out;
  // One pair of quotes or brackets is dropped, then each piece between separators gives one entry,
  // an empty piece giving 0 without a log line: [4,,6] gives 4, 0, 6.
  if (text.size() >= 2 && ((text.front() == '"' && text.back() == '"') || (text.front() == '[' && text.back() == ']')))
    text = text.substr(1, text.size() - 2);
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find_first_of(separators, start);
    std::string_view piece = Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    out.push_back(piece.empty() ? 0 : StringForceToInt(piece));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

std::vector<std::string> JsonCustom::EnumIntToString(const std::vector<VantorResourceType>& types) {
  std::vector<std::string> out;
  out.reserve(types.size());
  for (auto t : types) out.push_back(std::to_string(static_cast<int>(t)));
  return out;
}

}  // namespace VantorSystem
