// Locale-independent formatting. Numbers are converted with std::to_chars /
// std::from_chars only, so neither the C locale nor the global C++ locale
// changes a single character of the output.
//
// Rules (the game's own conventions, taken over from its original runtime):
// - Default float text: shortest round-trip digits of the float; doubles the
//   same for the double. Exponent form "1E+15" / "1E-05" when the decimal
//   exponent is >= 7 (float) or >= 15 (double) with no more digits than that,
//   or when it is <= -5 (so 0.0001 stays "0.0001").
// - Negative zero: the default, "G" and "R" texts keep its sign ("-0", it is
//   what reads back as -0); every other format drops the minus of a result
//   that is zero ("F2" of -0.001 is "0.00", never "-0.00").
// - "F", "N", "P", "E", "G<n>" and custom patterns work on the exact decimal
//   value of the binary number and round half away from zero (0.125 "F2" is
//   "0.13", 1.005 "F2" is "1.00" because the double is 1.00499999...).
// - "D" and "X" on a float or double format the value truncated toward zero
//   ("D2" of 3.9 is "03"), saturated to the 64-bit range. NaN and the
//   infinities print "NaN", "Infinity", "-Infinity" whatever the format.
// - "P" is "N" of the value times 100 followed by " %" ("50.00 %"); the
//   custom "%" has no space ("0%" gives "50%").
// - "X" of a negative integer is its 32-bit two's complement when it fits in
//   32 bits (the width of the game's int), 64-bit otherwise.
// - An unknown standard specifier (a letter with digits, such as "C2" or "Z")
//   gives the default text and a logged warning; it never throws.
#include "engine/core/Format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// ---------------------------------------------------------------------------
// Warnings about bad format strings, each distinct text logged once so a bad
// string used every frame does not flood the log.

void WarnOnce(std::string message) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (seen.size() >= 512 || !seen.insert(message).second) return;
  }
  Debug::LogWarning(message);
}

// ---------------------------------------------------------------------------
// A decimal number: value = 0.d1 d2 d3 ... x 10^scale. `digits` has no leading
// or trailing zeros; empty digits mean zero.

struct Decimal {
  bool negative = false;
  std::string digits;
  int scale = 0;
  bool IsZero() const { return digits.empty(); }
};

void Normalize(Decimal& d) {
  size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.scale -= static_cast<int>(lead);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.scale = 0;
}

Decimal FromUnsigned(bool negative, uint64_t magnitude) {
  Decimal d;
  d.negative = negative;
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  d.digits.assign(buf, r.ptr);
  d.scale = static_cast<int>(d.digits.size());
  Normalize(d);
  return d;
}

// Parses to_chars scientific output "[-]d[.ddd]e[+-]XX".
Decimal FromScientificText(const char* begin, const char* end, bool negative) {
  Decimal d;
  d.negative = negative;
  const char* p = begin;
  if (p < end && *p == '-') ++p;
  for (; p < end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  }
  int exponent = 0;
  if (p < end) {
    ++p;
    bool neg = false;
    if (p < end && (*p == '+' || *p == '-')) neg = (*p++ == '-');
    std::from_chars(p, end, exponent);
    if (neg) exponent = -exponent;
  }
  d.scale = exponent + 1;
  Normalize(d);
  return d;
}

// Shortest round-trip digits of a finite double / float.
Decimal Shortest(double v) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return FromScientificText(buf, r.ptr, std::signbit(v));
}
Decimal Shortest(float v) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return FromScientificText(buf, r.ptr, std::signbit(v));
}

// Every digit of a finite double's exact decimal value (a binary fraction
// always has a finite decimal expansion: at most 1074 fraction digits).
Decimal Exact(double v) {
  Decimal d;
  d.negative = std::signbit(v);
  double a = std::fabs(v);
  if (a == 0.0) return d;
  int e = 0;
  double f = std::frexp(a, &e);  // a = f * 2^e, f in [0.5, 1)
  auto mantissa = static_cast<uint64_t>(std::ldexp(f, 53));
  int exp2 = e - 53 + std::countr_zero(mantissa);
  int fraction_digits = exp2 < 0 ? -exp2 : 0;
  std::array<char, 1500> buf;
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, fraction_digits);
  int integer_digits = 0;
  bool in_fraction = false;
  for (const char* p = buf.data(); p < r.ptr; ++p) {
    if (*p == '.') {
      in_fraction = true;
    } else {
      d.digits.push_back(*p);
      if (!in_fraction) ++integer_digits;
    }
  }
  d.scale = integer_digits;
  Normalize(d);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the digits
// dropped (the digits are exact, so ">= 5" is ">= one half").
void RoundAt(Decimal& d, int keep) {
  if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    }
  }
  Normalize(d);
}

// Digits left of the point ("" when the value is below 1).
std::string IntegerPart(const Decimal& d) {
  if (d.IsZero() || d.scale <= 0) return {};
  std::string s = d.digits.substr(0, std::min(d.digits.size(), static_cast<size_t>(d.scale)));
  s.append(static_cast<size_t>(d.scale) - s.size(), '0');
  return s;
}

// `count` digits right of the point.
std::string FractionPart(const Decimal& d, int count) {
  std::string s;
  s.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    long idx = static_cast<long>(d.scale) + i;
    s.push_back(idx >= 0 && idx < static_cast<long>(d.digits.size()) ? d.digits[static_cast<size_t>(idx)] : '0');
  }
  return s;
}

std::string Grouped(const std::string& integer) {
  std::string out;
  out.reserve(integer.size() + integer.size() / 3);
  for (size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(integer[i]);
  }
  return out;
}

void AppendExponent(std::string& out, char letter, int exponent, int min_digits, bool always_sign) {
  out.push_back(letter);
  if (exponent < 0) {
    out.push_back('-');
  } else if (always_sign) {
    out.push_back('+');
  }
  std::string e = std::to_string(exponent < 0 ? -static_cast<long>(exponent) : exponent);
  if (static_cast<int>(e.size()) < min_digits) out.append(static_cast<size_t>(min_digits) - e.size(), '0');
  out += e;
}

// "F" / "N": fixed point with `decimals` digits, optional "," groups.
std::string FixedText(Decimal d, int decimals, bool group) {
  RoundAt(d, d.scale + decimals);
  std::string integer = IntegerPart(d);
  if (integer.empty()) integer = "0";
  std::string out;
  if (d.negative && !d.IsZero()) out.push_back('-');
  out += group ? Grouped(integer) : integer;
  if (decimals > 0) {
    out.push_back('.');
    out += FractionPart(d, decimals);
  }
  return out;
}

// "E": one digit, `decimals` more, "E+ddd".
std::string ScientificText(Decimal d, int decimals, char letter) {
  RoundAt(d, decimals + 1);
  std::string out;
  if (d.negative && !d.IsZero()) out.push_back('-');
  int exponent = d.IsZero() ? 0 : d.scale - 1;
  out.push_back(d.IsZero() ? '0' : d.digits[0]);
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 1; i <= decimals; ++i) {
      out.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0');
    }
  }
  AppendExponent(out, letter, exponent, 3, true);
  return out;
}

// General text of already rounded digits: fixed unless the exponent is
// >= max_digits or <= -5; exponent as "E+XX".
std::string GeneralText(const Decimal& d, int max_digits, char letter, bool keep_negative_zero) {
  std::string out;
  if (d.negative && (!d.IsZero() || keep_negative_zero)) out.push_back('-');
  if (d.IsZero()) return out + "0";
  int exponent = d.scale - 1;
  if (exponent >= max_digits || exponent < -4) {
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
      out.push_back('.');
      out.append(d.digits, 1);
    }
    AppendExponent(out, letter, exponent, 2, true);
  } else if (d.scale <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-d.scale), '0');
    out += d.digits;
  } else {
    out += IntegerPart(d);
    if (static_cast<int>(d.digits.size()) > d.scale) {
      out.push_back('.');
      out.append(d.digits, static_cast<size_t>(d.scale));
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Standard format strings: a letter and an optional precision ("F2", "D", "x8").

struct Standard {
  char letter = 0;     // upper case
  bool lower = false;  // the letter was written in lower case
  int precision = -1;  // -1: none given
};

constexpr int kMaxPrecision = 999;

std::optional<Standard> ParseStandard(std::string_view f) {
  if (f.empty()) return std::nullopt;
  char c = f[0];
  bool is_letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!is_letter || f.size() > 10) return std::nullopt;
  int precision = -1;
  if (f.size() > 1) {
    precision = 0;
    for (char ch : f.substr(1)) {
      if (ch < '0' || ch > '9') return std::nullopt;
      precision = std::min(precision * 10 + (ch - '0'), 100000);
    }
    precision = std::min(precision, kMaxPrecision);
  }
  Standard s;
  s.lower = c >= 'a';
  s.letter = static_cast<char>(s.lower ? c - 'a' + 'A' : c);
  s.precision = precision;
  return s;
}

// ---------------------------------------------------------------------------
// Custom patterns: "0.00", "#,##0", "00", "0.#", "0%", "0.00E+00",
// "#,##0;(#,##0);zero", quoted literals and "\" escapes.

struct CustomInfo {
  int int_placeholders = 0;
  int int_min = 0;
  int frac_max = 0;
  int frac_min = 0;
  bool group = false;
  int shift = 0;  // power of ten applied to the value (% +2, per mille +3, scaling comma -3)
  bool scientific = false;
  int exp_digits = 0;
  bool exp_plus = false;
};

bool IsPerMille(std::string_view s, size_t i) {
  return s.size() >= i + 3 && static_cast<unsigned char>(s[i]) == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
         static_cast<unsigned char>(s[i + 2]) == 0xB0;
}

// Length of an exponent marker ("E0", "e+00", "E-0") at i, 0 when none.
size_t ExponentMarker(std::string_view s, size_t i, int* zeros, bool* plus) {
  if (s[i] != 'E' && s[i] != 'e') return 0;
  size_t j = i + 1;
  bool p = false;
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) p = (s[j++] == '+');
  size_t z = j;
  while (z < s.size() && s[z] == '0') ++z;
  if (z == j) return 0;
  *zeros = static_cast<int>(z - j);
  *plus = p;
  return z - i;
}

// Length of a quoted literal or escape starting at i (0 when s[i] starts none).
size_t LiteralLength(std::string_view s, size_t i) {
  if (s[i] == '\\') return i + 1 < s.size() ? 2 : 1;
  if (s[i] == '\'' || s[i] == '"') {
    size_t close = s.find(s[i], i + 1);
    return close == std::string_view::npos ? s.size() - i : close - i + 1;
  }
  return 0;
}

CustomInfo AnalyseCustom(std::string_view s) {
  CustomInfo info;
  bool after_point = false;
  bool in_exponent = false;
  int first_zero = -1;
  int last_separator = -1;
  int scale_commas = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (size_t lit = LiteralLength(s, i)) {
      i += lit - 1;
      continue;
    }
    if (c == '0' || c == '#') {
      if (in_exponent) continue;
      if (after_point) {
        ++info.frac_max;
        if (c == '0') info.frac_min = info.frac_max;
      } else {
        if (c == '0' && first_zero < 0) first_zero = info.int_placeholders;
        ++info.int_placeholders;
      }
    } else if (c == '.') {
      after_point = true;
    } else if (c == ',') {
      if (info.int_placeholders > 0 && !after_point) {
        if (last_separator >= 0) {
          if (last_separator == info.int_placeholders) {
            ++scale_commas;
            continue;
          }
          info.group = true;
        }
        last_separator = info.int_placeholders;
        scale_commas = 1;
      }
    } else if (c == '%') {
      info.shift += 2;
    } else if (IsPerMille(s, i)) {
      info.shift += 3;
      i += 2;
    } else if (!info.scientific) {
      int zeros = 0;
      bool plus = false;
      if (size_t len = ExponentMarker(s, i, &zeros, &plus)) {
        info.scientific = true;
        info.exp_digits = zeros;
        info.exp_plus = plus;
        in_exponent = true;
        i += len - 1;
      }
    }
  }
  if (last_separator >= 0) {
    if (last_separator == info.int_placeholders) {
      info.shift -= 3 * scale_commas;
    } else {
      info.group = true;
    }
  }
  info.int_min = first_zero < 0 ? 0 : info.int_placeholders - first_zero;
  return info;
}

// Formats one section; `minus` adds a leading "-" to a non-zero result.
// Sets *zero when the value rounded to zero.
std::string FormatSection(Decimal d, std::string_view s, bool minus, bool* zero) {
  CustomInfo info = AnalyseCustom(s);
  if (!d.IsZero()) d.scale += info.shift;
  int exponent = 0;
  std::string integer;
  if (info.scientific) {
    int ip = std::max(info.int_placeholders, 1);
    if (!d.IsZero()) {
      RoundAt(d, ip + info.frac_max);
      exponent = d.scale - ip;
      d.scale = ip;
    }
  } else {
    RoundAt(d, d.scale + info.frac_max);
  }
  *zero = d.IsZero();
  integer = IntegerPart(d);
  if (static_cast<int>(integer.size()) < info.int_min) {
    integer.insert(0, static_cast<size_t>(info.int_min) - integer.size(), '0');
  }
  std::string fraction = FractionPart(d, info.frac_max);
  while (static_cast<int>(fraction.size()) > info.frac_min && fraction.back() == '0') fraction.pop_back();

  std::string out;
  if (minus && !d.IsZero()) out.push_back('-');
  const int length = static_cast<int>(integer.size());
  const int extra = length - info.int_placeholders;
  auto emit_digit = [&](int p) {
    out.push_back(integer[static_cast<size_t>(p)]);
    int right = length - 1 - p;
    if (info.group && right > 0 && right % 3 == 0) out.push_back(',');
  };
  bool after_point = false;
  bool integer_written = info.int_placeholders > 0;
  int int_index = 0;
  int frac_index = 0;
  bool exponent_written = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (s[i] == '\\') {
      if (i + 1 < s.size()) out.push_back(s[++i]);
      continue;
    }
    if (c == '\'' || c == '"') {
      size_t close = s.find(c, i + 1);
      if (close == std::string_view::npos) close = s.size();
      out.append(s.substr(i + 1, close - i - 1));
      i = close;
      continue;
    }
    if ((c == '0' || c == '#') && !exponent_written) {
      if (after_point) {
        if (frac_index < static_cast<int>(fraction.size())) out.push_back(fraction[static_cast<size_t>(frac_index)]);
        ++frac_index;
      } else {
        if (int_index == 0) {
          for (int p = 0; p < extra; ++p) emit_digit(p);
        }
        int p = int_index + extra;
        if (p >= 0) emit_digit(p);
        ++int_index;
      }
      continue;
    }
    if (c == '.') {
      if (!after_point) {
        after_point = true;
        if (!integer_written) {
          for (int p = 0; p < length; ++p) emit_digit(p);
          integer_written = true;
        }
        if (!fraction.empty()) out.push_back('.');
      }
      continue;
    }
    if (c == ',') continue;
    if (info.scientific && !exponent_written) {
      int zeros = 0;
      bool plus = false;
      if (size_t len = ExponentMarker(s, i, &zeros, &plus)) {
        AppendExponent(out, c, exponent, zeros, plus);
        exponent_written = true;
        i += len - 1;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

std::vector<std::string_view> SplitSections(std::string_view f) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    if (size_t lit = LiteralLength(f, i)) {
      i += lit - 1;
    } else if (f[i] == ';' && sections.size() < 2) {
      sections.push_back(f.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(f.substr(start));
  return sections;
}

std::string FormatCustom(const Decimal& value, std::string_view f) {
  std::vector<std::string_view> sections = SplitSections(f);
  bool zero = false;
  if (sections.size() == 1) return FormatSection(value, sections[0], value.negative, &zero);
  std::string_view zero_section = sections.size() >= 3 && !sections[2].empty() ? sections[2] : sections[0];
  if (value.IsZero()) return FormatSection(value, zero_section, false, &zero);
  if (!value.negative) {
    std::string out = FormatSection(value, sections[0], false, &zero);
    return zero && sections.size() >= 3 ? FormatSection(Decimal{}, zero_section, false, &zero) : out;
  }
  // An empty negative section means the first section with a minus sign.
  bool own = !sections[1].empty();
  Decimal magnitude = value;
  if (own) magnitude.negative = false;
  std::string out = FormatSection(magnitude, own ? sections[1] : sections[0], !own, &zero);
  // A negative value that rounds to zero prints as zero, never as "(0.00)".
  return zero ? FormatSection(Decimal{}, zero_section, false, &zero) : out;
}

// ---------------------------------------------------------------------------
// Integers and floating-point values.

std::string IntegerDefault(bool negative, uint64_t magnitude) {
  char buf[24];
  char* p = buf;
  if (negative && magnitude != 0) *p++ = '-';
  auto r = std::to_chars(p, buf + sizeof buf, magnitude);
  return std::string(buf, r.ptr);
}

std::string HexText(uint64_t bits, int min_digits, bool lower) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
  std::string s(buf, r.ptr);
  if (!lower) {
    for (char& c : s) {
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  if (static_cast<int>(s.size()) < min_digits) s.insert(0, static_cast<size_t>(min_digits) - s.size(), '0');
  return s;
}

void WarnUnknown(std::string_view format) {
  WarnOnce("Format: unknown format specifier \"" + std::string(format) + "\", using the default text");
}

// The formats shared by integers and floats once the value is a Decimal.
std::string DecimalStandard(const Decimal& d, const Standard& s) {
  switch (s.letter) {
    case 'F':
      return FixedText(d, s.precision < 0 ? 2 : s.precision, false);
    case 'N':
      return FixedText(d, s.precision < 0 ? 2 : s.precision, true);
    case 'P': {
      Decimal percent = d;
      if (!percent.IsZero()) percent.scale += 2;
      return FixedText(percent, s.precision < 0 ? 2 : s.precision, true) + " %";
    }
    case 'E':
      return ScientificText(d, s.precision < 0 ? 6 : s.precision, s.lower ? 'e' : 'E');
    default:
      return {};
  }
}

std::string FormatInteger(bool negative, uint64_t magnitude, std::string_view format) {
  if (format.empty()) return IntegerDefault(negative, magnitude);
  std::optional<Standard> s = ParseStandard(format);
  if (!s) return FormatCustom(FromUnsigned(negative, magnitude), format);
  switch (s->letter) {
    case 'D': {
      std::string digits = IntegerDefault(false, magnitude);
      if (static_cast<int>(digits.size()) < s->precision) {
        digits.insert(0, static_cast<size_t>(s->precision) - digits.size(), '0');
      }
      return (negative && magnitude != 0 ? "-" : "") + digits;
    }
    case 'X': {
      uint64_t bits = magnitude;
      if (negative) {
        bits = ~magnitude + 1;  // two's complement
        if (magnitude <= 0x80000000ull) bits &= 0xFFFFFFFFull;
      }
      return HexText(bits, s->precision, s->lower);
    }
    case 'G':
    case 'R': {
      if (s->letter == 'R' || s->precision <= 0) return IntegerDefault(negative, magnitude);
      Decimal d = FromUnsigned(negative, magnitude);
      RoundAt(d, s->precision);
      return GeneralText(d, s->precision, s->lower ? 'e' : 'E', false);
    }
    case 'F':
    case 'N':
    case 'P':
    case 'E':
      return DecimalStandard(FromUnsigned(negative, magnitude), *s);
    default:
      WarnUnknown(format);
      return IntegerDefault(negative, magnitude);
  }
}

std::string NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

// Shortest round-trip text with the general layout.
std::string ShortestText(double v, bool single, char letter) {
  Decimal d = single ? Shortest(static_cast<float>(v)) : Shortest(v);
  int threshold = single ? 7 : 15;
  return GeneralText(d, std::max(static_cast<int>(d.digits.size()), threshold), letter, true);
}

std::string FormatFloating(double v, bool single, std::string_view format) {
  if (!std::isfinite(v)) return NonFinite(v);
  if (format.empty()) return ShortestText(v, single, 'E');
  std::optional<Standard> s = ParseStandard(format);
  if (!s) return FormatCustom(Exact(v), format);
  switch (s->letter) {
    case 'D':
    case 'X': {
      double t = std::trunc(v);
      int64_t i = 0;
      if (t >= 9223372036854775807.0) {
        i = std::numeric_limits<int64_t>::max();
      } else if (t <= -9223372036854775808.0) {
        i = std::numeric_limits<int64_t>::min();
      } else {
        i = static_cast<int64_t>(t);
      }
      uint64_t magnitude = i < 0 ? ~static_cast<uint64_t>(i) + 1 : static_cast<uint64_t>(i);
      return FormatInteger(i < 0, magnitude, format);
    }
    case 'G':
    case 'R': {
      if (s->letter == 'R' || s->precision <= 0) return ShortestText(v, single, s->lower ? 'e' : 'E');
      Decimal d = Exact(v);
      RoundAt(d, s->precision);
      return GeneralText(d, s->precision, s->lower ? 'e' : 'E', true);
    }
    case 'F':
    case 'N':
    case 'P':
    case 'E':
      return DecimalStandard(Exact(v), *s);
    default:
      WarnUnknown(format);
      return ShortestText(v, single, 'E');
  }
}

template <int N, class V>
std::string VectorText(const V& v, std::string_view format) {
  // Components with "F2" unless a format is given, as "(x, y, z)".
  std::string_view f = format.empty() ? std::string_view("F2") : format;
  std::string out = "(";
  for (int i = 0; i < N; ++i) {
    if (i > 0) out += ", ";
    out += FormatFloating(static_cast<float>(v[i]), true, f);
  }
  out += ")";
  return out;
}

// ---------------------------------------------------------------------------
// Composite format strings.

size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

constexpr long kMaxIndex = 1000000;
constexpr long kMaxWidth = 1000000;

// Reads decimal digits at i; false when there are none or the value is above `limit`.
bool ReadNumber(std::string_view f, size_t& i, long limit, long* value) {
  size_t start = i;
  long v = 0;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    v = v * 10 + (f[i] - '0');
    if (v > limit) return false;
    ++i;
  }
  *value = v;
  return i > start;
}

void SkipSpaces(std::string_view f, size_t& i) {
  while (i < f.size() && f[i] == ' ') ++i;
}

}  // namespace

// ---------------------------------------------------------------------------

std::string FormatArg::ToString(std::string_view format) const {
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<T, int64_t>) {
          uint64_t magnitude = v < 0 ? ~static_cast<uint64_t>(v) + 1 : static_cast<uint64_t>(v);
          return FormatInteger(v < 0, magnitude, format);
        } else if constexpr (std::is_same_v<T, uint64_t>) {
          return FormatInteger(false, v, format);
        } else if constexpr (std::is_same_v<T, float>) {
          return FormatFloating(v, true, format);
        } else if constexpr (std::is_same_v<T, double>) {
          return FormatFloating(v, false, format);
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
          return VectorText<2>(v, format);
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
          return VectorText<3>(v, format);
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
          return VectorText<4>(v, format);
        } else {
          // Quaternions print as (x, y, z, w).
          return VectorText<4>(glm::vec4(v.x, v.y, v.z, v.w), format);
        }
      },
      v_);
}

std::string FormatV(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  size_t i = 0;
  const size_t n = format.size();
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      // "}}" is one brace; a lone one is kept as it is.
      if (i + 1 < n && format[i + 1] == '}') ++i;
      else WarnOnce("Format: unmatched \"}\" in \"" + std::string(format) + "\"");
      out.push_back('}');
      ++i;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // {index[,alignment][:format]}
    size_t j = i + 1;
    long index = 0;
    long width = 0;
    bool ok = ReadNumber(format, j, kMaxIndex, &index);
    std::string_view item_format;
    if (ok) {
      SkipSpaces(format, j);
      if (j < n && format[j] == ',') {
        ++j;
        SkipSpaces(format, j);
        bool left = j < n && format[j] == '-';
        if (left) ++j;
        ok = ReadNumber(format, j, kMaxWidth, &width);
        if (left) width = -width;
        SkipSpaces(format, j);
      }
    }
    if (ok && j < n && format[j] == ':') {
      size_t start = ++j;
      while (j < n && format[j] != '}' && format[j] != '{') ++j;
      item_format = format.substr(start, j - start);
    }
    ok = ok && j < n && format[j] == '}';
    if (!ok) {
      // Malformed: the brace stays literal and scanning goes on after it.
      WarnOnce("Format: malformed placeholder at " + std::to_string(i) + " in \"" + std::string(format) + "\"");
      out.push_back('{');
      ++i;
      continue;
    }
    if (index >= static_cast<long>(args.size())) {
      WarnOnce("Format: no argument " + std::to_string(index) + " for \"" + std::string(format) + "\"");
      out.append(format.substr(i, j + 1 - i));
    } else {
      std::string text = args[static_cast<size_t>(index)].ToString(item_format);
      size_t pad = 0;
      size_t w = static_cast<size_t>(width < 0 ? -width : width);
      size_t len = CodePoints(text);
      if (w > len) pad = w - len;
      if (width > 0) out.append(pad, ' ');
      out += text;
      if (width < 0) out.append(pad, ' ');
    }
    i = j + 1;
  }
  return out;
}

std::string ToString(bool v) { return v ? "True" : "False"; }
std::string ToString(float v) { return FormatFloating(v, true, {}); }
std::string ToString(double v) { return FormatFloating(v, false, {}); }
std::string ToString(int64_t v) { return FormatArg(v).ToString(); }
std::string ToString(float v, std::string_view format) { return FormatFloating(v, true, format); }
std::string ToString(double v, std::string_view format) { return FormatFloating(v, false, format); }
std::string ToString(int64_t v, std::string_view format) { return FormatArg(v).ToString(format); }

}  // namespace engine
