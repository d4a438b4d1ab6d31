#pragma once
// Locale-independent text formatting and parsing with the game's own rules:
// numbered placeholders "{0}", "{1:D2}", "{2:f1}", format strings such as
// "F2", "N0", "D3", "X", "P", "0.00", "#,##0", shortest round-trip float text
// ("1", "0.5"), "True"/"False" for flags. The exact rules are listed at the
// top of Format.cpp; parsing is in Parse.cpp, the ASCII text helpers in
// Text.cpp, the rounding rule in Rounding.cpp.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// One argument of Format, captured by value.
class FormatArg {
 public:
  using Value = std::variant<std::monostate, int64_t, uint64_t, float, double, bool, std::string,
                             glm::vec2, glm::vec3, glm::vec4, glm::quat>;
  FormatArg() = default;
  FormatArg(bool v) : v_(v) {}
  FormatArg(char v) : v_(std::string(1, v)) {}
  FormatArg(float v) : v_(v) {}
  FormatArg(double v) : v_(v) {}
  FormatArg(const char* v) : v_(std::string(v ? v : "")) {}
  FormatArg(std::string_view v) : v_(std::string(v)) {}
  FormatArg(const std::string& v) : v_(v) {}
  FormatArg(const glm::vec2& v) : v_(v) {}
  FormatArg(const glm::vec3& v) : v_(v) {}
  FormatArg(const glm::vec4& v) : v_(v) {}
  FormatArg(const glm::quat& v) : v_(v) {}
  template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool> &&
                                          !std::is_same_v<T, char>, int> = 0>
  FormatArg(T v) : v_(static_cast<int64_t>(v)) {}
  template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>, int> = 0>
  FormatArg(T v) : v_(static_cast<uint64_t>(v)) {}
  // Enumerations print their value unless registered with names; the
  // reflection layer's EnumName() is the way to print a name.
  template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
  FormatArg(T v) : v_(static_cast<int64_t>(v)) {}

  const Value& value() const { return v_; }
  // The argument formatted with a format string (empty: the default text).
  std::string ToString(std::string_view format = {}) const;

 private:
  Value v_;
};

// Formats a composite format string. "{{" and "}}" are literal braces; a
// placeholder is {index[,alignment][:format]}. A placeholder whose index has
// no argument is kept as written (and never crashes).
std::string FormatV(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return FormatV(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatV(format, std::span<const FormatArg>(list, sizeof...(A)));
  }
}

// Default texts.
std::string ToString(bool v);    // "True" / "False"
std::string ToString(float v);   // shortest round-trip: "1", "0.5", "0.1", "1E+07" from 1e7
// Shortest round-trip as well: up to 15 significant digits whenever they read
// back as the same double ("0.1", "86400.25"), 16 or 17 only when needed
// ("0.30000000000000004"); "1E+15" from 1e15, "1E-05" from 0.00001.
std::string ToString(double v);
std::string ToString(int64_t v);
inline std::string ToString(int v) { return ToString(static_cast<int64_t>(v)); }
// A number with a format string: "F2", "f0", "N0", "D2", "0.00", "P" ...
std::string ToString(float v, std::string_view format);
std::string ToString(double v, std::string_view format);
std::string ToString(int64_t v, std::string_view format);
// Any other integer type (int, unsigned, size_t, ...), with or without a format.
template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                        !std::is_same_v<T, int64_t>, int> = 0>
std::string ToString(T v, std::string_view format = {}) {
  return FormatArg(v).ToString(format);
}

// Parsing: the whole text must be the number (surrounding white space is
// allowed, any other prefix or suffix fails); never throws.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);  // "True"/"False", any case
// TryParse sets out to 0 / false when the text does not parse.
bool TryParse(std::string_view text, int& out);
bool TryParse(std::string_view text, float& out);
bool TryParse(std::string_view text, double& out);
bool TryParse(std::string_view text, bool& out);

// Text helpers of the game: ASCII only, the same in every locale.
// White space is space, \t, \n, \r, \v and \f.
std::string_view Trim(std::string_view s);
std::string ToUpperAscii(std::string_view s);
std::string ToLowerAscii(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);  // ASCII letters fold

// Rounding as the game expects: explicit rounding is half to even.
double RoundHalfEven(double v);
int RoundToInt(float v);

}  // namespace engine
