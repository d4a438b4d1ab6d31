// Parsing numbers and flags: the whole text must be the value (white space
// around it allowed); std::from_chars only, so the locale changes nothing.
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace engine {

namespace {

// Splits an optional sign off; false for an empty rest.
bool SplitSign(std::string_view& s, bool* negative) {
  *negative = false;
  // std::from_chars takes no leading '+', so the sign is cut off here for integers and floats
  // alike. Only one sign goes: "--5" leaves "-5", which the digit checks in the callers reject.
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    *negative = s[0] == '-';
    s.remove_prefix(1);
  }
  return !s.empty();
}

// digits[.digits][(e|E)[+-]digits] with at least one mantissa digit. Sets
// *magnitude to the decimal exponent of the first non-zero digit (saturated),
// used to tell underflow from overflow.
bool ValidDecimal(std::string_view s, long* magnitude) {
  size_t i = 0;
  long int_digits = 0, mantissa_digits = 0, leading_zeros = 0;
  bool nonzero = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    if (s[i] != '0') nonzero = true;
    if (!nonzero) ++leading_zeros;
    ++int_digits;
    ++i;
  }
  mantissa_digits = int_digits;
  long first_nonzero_frac = -1;
  if (i < s.size() && s[i] == '.') {
    ++i;
    long pos = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      ++pos;
      if (s[i] != '0' && !nonzero) {
        nonzero = true;
        first_nonzero_frac = pos;
      }
      ++mantissa_digits;
      ++i;
    }
  }
  // "5." and ".5" pass, while "." and "e5" stop here for want of a mantissa digit.
  if (mantissa_digits == 0) return false;
  long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      // The cap keeps a very long exponent from overflowing: from 100000000 the next step reaches
      // at most 1000000009, which fits even a 32-bit long.
      exponent = std::min(exponent * 10 + (s[i] - '0'), 100000000L);
      ++i;
    }
    if (i == start) return false;
    if (neg) exponent = -exponent;
  }
  if (i != s.size()) return false;
  // The place of the first non-zero digit: "0123" has 4 integer digits and 1 leading zero, so m is
  // 2; "0.005" has it third after the point, so m is -3. All zeros, as in "0.0", give -1, which
  // does no harm because zero is never out of range.
  long m = first_nonzero_frac > 0 ? -first_nonzero_frac : int_digits - leading_zeros - 1;
  *magnitude = m + exponent;
  return true;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!SplitSign(s, &negative)) return std::nullopt;
  if (EqualsIgnoreCase(s, "NaN")) return std::numeric_limits<F>::quiet_NaN();
  if (EqualsIgnoreCase(s, "Infinity")) {
    return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
  }
  long magnitude = 0;
  // The shape is checked first because from_chars also accepts spellings such as "inf", which have
  // no place here.
  if (!ValidDecimal(s, &magnitude)) return std::nullopt;
  F value = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // from_chars reports too large and too small with the same code, so the magnitude decides:
  // "1e400" gives 400 and fails, "1e-400" gives -400 and becomes zero.
  if (r.ec == std::errc::result_out_of_range) {
    if (magnitude >= 0) return std::nullopt;  // overflow fails
    value = 0;                                // underflow is zero
  } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  // The sign goes on last, so "-0" and a negative underflow both give -0.0.
  return negative ? -value : value;
}

}  // namespace

std::optional<int64_t> ParseInt64(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!SplitSign(s, &negative)) return std::nullopt;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  uint64_t magnitude = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (negative) {
    if (magnitude > kMaxPositive + 1) return std::nullopt;
    // The negative side reaches one further than the positive: 9223372036854775808 does not fit
    // int64_t, so it cannot be cast and then negated, and the minimum is returned directly.
    return magnitude == kMaxPositive + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
  }
  if (magnitude > kMaxPositive) return std::nullopt;
  return static_cast<int64_t>(magnitude);
}

std::optional<int> ParseInt(std::string_view text) {
  std::optional<int64_t> v = ParseInt64(text);
  // The range is tested at 64 bits, before the cast: "3000000000" parses above but fails here
  // instead of wrapping.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  std::string_view s = Trim(text);
  if (EqualsIgnoreCase(s, "true")) return true;
  if (EqualsIgnoreCase(s, "false")) return false;
  return std::nullopt;
}

// As in the overloads below, out is written on failure too, so a default the caller put there is
// replaced by zero (or false).
bool TryParse(std::string_view text, int& out) {
  std::optional<int> v = ParseInt(text);
  out = v.value_or(0);
  return v.has_value();
}
bool TryParse(std::string_view text, float& out) {
  std::optional<float> v = ParseFloat(text);
  out = v.value_or(0.0f);
  return v.has_value();
}
bool TryParse(std::string_view text, double& out) {
  std::optional<double> v = ParseDouble(text);
  out = v.value_or(0.0);
  return v.has_value();
}
bool TryParse(std::string_view text, bool& out) {
  std::optional<bool> v = ParseBool(text);
  out = v.value_or(false);
  return v.has_value();
}

}  // namespace engine
