// Text formatting and parsing: placeholders, number formats, default texts,
// parsing, rounding and independence from the process locale.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace {

using engine::Format;
using engine::FormatArg;
using engine::ToString;

// Non-finite inputs for the format, default-text, parsing and rounding tests. NaN does not compare
// equal to itself, so the tests check it by its text or with std::isnan, not with EXPECT_EQ on the
// number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The C++ type of the literal in a row matters, because it picks the kind of FormatArg: 0.1f and
// 0.1 have different digits, and under "X" the int -1 gives eight digits while a negative int64_t
// gives sixteen.
struct ArgCase {
  FormatArg value;
  const char* format;
  const char* expected;
};

// Runs one table. EXPECT rather than ASSERT lets the rows after a failure still run, and the
// format is printed because a failure inside this loop would otherwise not tell which row it came
// from.
void ExpectCases(const std::vector<ArgCase>& cases) {
  for (const ArgCase& c : cases) {
    EXPECT_EQ(c.value.ToString(c.format), c.expected) << "format \"" << c.format << "\"";
  }
}

// Blue is 7 and not 1, so the expected texts "7" and "07" can only come from the numeric value of
// the enumerator, not from its position or its name.
enum class Colour { Red = 0, Blue = 7 };

TEST(TextFormat, Placeholders) {
  // The rows differ in number and type of arguments, so each result is computed while the table is
  // built and the loop at the end only compares texts.
  struct Case {
    std::string result;
    const char* expected;
  };
  // A typed null, so that it is passed as a C string. The five-argument row expects it to print as
  // empty text, which is why that result ends in a bar with nothing after it.
  const char* null_text = nullptr;
  // Doubled braces are read from the left: in "{{{0}}}" the first pair gives "{", then {0} gives
  // 5, then the last pair gives "}". In "{0:{1}}" the outer placeholder is malformed, so its start
  // stays literal, {1} becomes 2 and the lone "}" is kept, giving "{0:2}". The Chinese character
  // is three bytes but counts as one, so width 4 adds three spaces. Text longer than its width is
  // not cut.
  const Case cases[] = {
      {Format("{0} {1} {0}", 1, "a"), "1 a 1"},
      {Format("no placeholders"), "no placeholders"},
      {Format("{{0}} {{", 5), "{0} {"},
      {Format("{{{0}}}", 5), "{5}"},
      {Format("a}}b", 5), "a}b"},
      // Alignment: right with a positive width, left with a negative one,
      // counted in characters (a Chinese character is one).
      {Format("[{0,5}]", 42), "[   42]"},
      {Format("[{0,-5}]", 42), "[42   ]"},
      {Format("[{0,6:F1}]", 2.25), "[   2.3]"},
      {Format("[{0 , -4 :D2}]", 7), "[07  ]"},
      {Format("[{0,4}]", "\xe4\xb8\xad"), "[   \xe4\xb8\xad]"},
      {Format("[{0,2}]", "long"), "[long]"},
      // Missing arguments: kept as written.
      {Format("{0} {1}", 3), "3 {1}"},
      {Format("{3:D2} {2,4}", 3), "{3:D2} {2,4}"},
      {Format("{0}"), "{0}"},
      // Malformed placeholders: kept literally, the rest still formatted.
      {Format("{x} {0}", 1), "{x} 1"},
      {Format("{}", 1), "{}"},
      {Format("{ 0}", 1), "{ 0}"},
      {Format("{-1}", 1), "{-1}"},
      {Format("{0,}", 1), "{0,}"},
      {Format("{0,x}", 1), "{0,x}"},
      {Format("{0:D2", 1), "{0:D2"},
      {Format("{0:{1}}", 1, 2), "{0:2}"},
      {Format("end {", 1), "end {"},
      {Format("lone } brace", 1), "lone } brace"},
      {Format("{99999999999999999999}", 1), "{99999999999999999999}"},
      {Format("{0,99999999999}", 1), "{0,99999999999}"},
      // Argument kinds.
      {Format("{0}|{1}|{2}|{3}|{4}", true, false, 'A', std::string("s"), null_text), "True|False|A|s|"},
      {Format("{0}|{1}|{2:D2}", Colour::Blue, uint8_t{200}, Colour::Blue), "7|200|07"},
      {Format("{0:D2}", "text"), "text"},
      {Format("{0:F3}", FormatArg()), ""},
      // Lines the game writes.
      {Format("SplashScreen.CheckShowAd, showSplashLoadingAd:({0}), ignoreMoreGameList:({1}),  -> Time:({2})", true,
              false, 1.5f),
       "SplashScreen.CheckShowAd, showSplashLoadingAd:(True), ignoreMoreGameList:(False),  -> Time:(1.5)"},
      {Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3), "01:02:03"},
      {Format("{0:D4}{1:D2}{2:D2}{3:D2}{4:D2}{5:D2}{6}", 2024, 3, 7, 9, 5, 0, ".png"), "20240307090500.png"},
      {Format("{0} -> TouchDelay {1} -> DelayLeft {2:f1}", "btn", 0.25f, 0.25f), "btn -> TouchDelay 0.25 -> DelayLeft 0.3"},
      {Format("FPS:{0:f2}", 59.8749f), "FPS:59.87"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected);
}

// A bad format must still give usable text: the placeholder stays as written, and a number with an
// unsupported format falls back to its default text. The mistake shows up only as a warning in the
// log.
TEST(TextFormat, BadFormatStringsAreLoggedNotThrown) {
  engine::LogCapture log;
  EXPECT_EQ(Format("{zz} {5}", 1), "{zz} {5}");
  EXPECT_EQ(ToString(int64_t{5}, "C2"), "5");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "malformed placeholder"));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no argument 5"));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"C2\""));
  // The same bad string used every frame is reported once.
  log.Clear();
  // The expected count is 0 and not 1 because the first call of this test has already reported the
  // string. Clearing the capture empties the captured lines but does not make the formatter forget
  // what it reported.
  for (int i = 0; i < 3; ++i) Format("{zz} {5}", 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST(TextFormat, IntegerFormats) {
  // The minus sign does not count towards the digits of "D": -5 with D3 is "-005". Each comma at
  // the end of the integer digits divides by 1000, so 1234567 with "#,##0," is 1234.567 and rounds
  // to "1,235". Digits fill a pattern from the right, so "00-00" turns 1234 into "12-34". A second
  // section replaces the minus sign by its own marks, giving "(5)", but when that section is empty
  // the first one is used and the minus comes back.
  ExpectCases({
      {5, "D2", "05"},
      {-5, "D3", "-005"},
      {123, "d2", "123"},
      {0, "D", "0"},
      {std::numeric_limits<int64_t>::min(), "D", "-9223372036854775808"},
      {std::numeric_limits<uint64_t>::max(), "D", "18446744073709551615"},
      {1234567, "N0", "1,234,567"},
      {-123456, "N0", "-123,456"},
      {-1234, "N2", "-1,234.00"},
      {999, "N0", "999"},
      {100, "N", "100.00"},
      {5, "F2", "5.00"},
      {-7, "f1", "-7.0"},
      {7, "F0", "7"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFF"},
      {std::numeric_limits<int>::min(), "X", "80000000"},
      {int64_t{-5000000000}, "X", "FFFFFFFED5FA0E00"},
      {std::numeric_limits<uint64_t>::max(), "X", "FFFFFFFFFFFFFFFF"},
      {12345, "G", "12345"},
      {12345, "G3", "1.23E+04"},
      {12355, "g3", "1.24e+04"},
      {1, "P", "100.00 %"},
      {-3, "P0", "-300 %"},
      {1234, "E2", "1.23E+003"},
      {1234567, "#,##0", "1,234,567"},
      {-1234567, "#,##0", "-1,234,567"},
      {-123456, "#,##0", "-123,456"},
      {12, "#,##0", "12"},
      {7, "00", "07"},
      {123, "00", "123"},
      {0, "#", ""},
      {0, "0", "0"},
      {1234, "0.00", "1234.00"},
      {1234567, "#,##0,", "1,235"},
      {1234567890, "0,,", "1235"},
      {5, "0' pts'", "5 pts"},
      {5, "\\#0", "#5"},
      {12, "0%", "1200%"},
      {1234, "00-00", "12-34"},
      {-5, "0;(0)", "(5)"},
      {5, "0;(0)", "5"},
      {0, "0;(0);zero", "zero"},
      {-5, "0;;zero", "-5"},
  });
}

TEST(TextFormat, FloatFormats) {
  // 0.125 is exact in binary, so it is a true tie and goes away from zero to 0.13. The sign and
  // the section are chosen after rounding: -0.001 at two decimals is zero, so it loses its minus,
  // takes the third section if there is one and otherwise the first, without brackets. "D" clamps
  // what does not fit, so 1e30 gives the largest int64_t. In "0 'x' 0" the value 2.5 rounds to 3,
  // which goes to the last digit place, and the first is filled with 0.
  ExpectCases({
      // Half away from zero on the exact value of the double.
      {2.5, "f0", "3"},
      {3.5, "F0", "4"},
      {-2.5, "F0", "-3"},
      {0.5, "F0", "1"},
      {0.125, "F2", "0.13"},
      {2.25, "F1", "2.3"},
      {1.005, "F2", "1.00"},   // the double is 1.00499999...
      {1.45, "F1", "1.4"},     // 1.4499999...
      {9.995, "F2", "9.99"},   // 9.99499999...
      {9.996, "F2", "10.00"},  // carry through every digit
      {99.5, "F0", "100"},
      {-9.9999, "F2", "-10.00"},
      {-0.001, "F2", "0.00"},  // no "-0.00"
      {-0.0, "F1", "0.0"},
      {1e21, "F0", "1000000000000000000000"},
      {5e-324, "F3", "0.000"},
      {2.675f, "F2", "2.67"},  // the float is 2.67499995...
      {0.1f, "F10", "0.1000000015"},
      {7.0f, "F", "7.00"},
      // Group separators, also for negative numbers and across a carry.
      {1234.5, "N2", "1,234.50"},
      {-1234.5, "N2", "-1,234.50"},
      {-123456.0, "N0", "-123,456"},
      {-999999.5, "N0", "-1,000,000"},
      {999.995, "N2", "1,000.00"},
      {0.5, "N0", "1"},
      {-0.4, "N0", "0"},
      {0.5, "P", "50.00 %"},
      {0.1234, "P1", "12.3 %"},
      {1234.5678, "E2", "1.23E+003"},
      {0.00012, "e1", "1.2e-004"},
      {0.0, "E2", "0.00E+000"},
      // "D" and "X" truncate toward zero first.
      {3.9, "D2", "03"},
      {3.9f, "D2", "03"},
      {-3.9, "D2", "-03"},
      {-0.5, "D2", "00"},
      {255.9, "X", "FF"},
      {1e30, "D", "9223372036854775807"},
      {1234.5678, "G3", "1.23E+03"},
      {0.0001234, "G2", "0.00012"},
      {1.5, "G1", "2"},
      {0.1, "R", "0.1"},
      // Custom patterns.
      {3.14159, "0.00", "3.14"},
      {0.125, "0.00", "0.13"},
      {0.5, "#.##", ".5"},
      {0.5, "0.#", "0.5"},
      {2.0, "0.##", "2"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {-1234567.891, "#,##0.00", "-1,234,567.89"},
      {-0.001, "0.00", "0.00"},
      {0.256, "0%", "26%"},
      {1234.0, "0.00E+00", "1.23E+03"},
      {0.00123, "0.0e0", "1.2e-3"},
      {12.5, ".00", "12.50"},
      {2.5, "0 'x' 0", "0 x 3"},
      {-0.001, "0.00;(0.00);zero", "zero"},
      {-0.001, "#,##0.00;(#,##0.00)", "0.00"},
      {-1234.567, "#,##0.00;(#,##0.00)", "(1,234.57)"},
      // Non-finite values whatever the format.
      {kNaN, "F2", "NaN"},
      {kInf, "N0", "Infinity"},
      {-kInf, "D2", "-Infinity"},
      {-kInf, "0.00", "-Infinity"},
  });
  // The free ToString has to agree with FormatArg::ToString; the first two calls repeat rows of
  // the table above.
  EXPECT_EQ(ToString(2.5, "f0"), "3");
  EXPECT_EQ(ToString(2.675f, "F2"), "2.67");
  EXPECT_EQ(ToString(7, "D3"), "007");
  EXPECT_EQ(ToString(size_t{1234}, "N0"), "1,234");
}

TEST(TextFormat, DefaultTexts) {
  // An empty format asks for the shortest digits that identify the value in its own type, so 0.1f
  // is "0.1" and a third as float stops at 0.33333334. The exponent form depends on the digits
  // too: 16777216 needs all eight and stays plain, while 1e7f has only one significant digit and
  // becomes 1E+07. Unlike "F1", the default text keeps the sign of negative zero. glm::quat takes
  // w first, but the text puts it last, so the identity ends in 1.00.
  ExpectCases({
      {1.0f, "", "1"},
      {0.5f, "", "0.5"},
      {0.1f, "", "0.1"},
      {1.0f / 3.0f, "", "0.33333334"},
      {-60.0f, "", "-60"},
      {123456.7f, "", "123456.7"},
      {16777216.0f, "", "16777216"},
      {1e7f, "", "1E+07"},
      {1e-5f, "", "1E-05"},
      {0.0001f, "", "0.0001"},
      {3.4028235e38f, "", "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "", "1E-45"},
      {-0.0f, "", "-0"},
      {0.0f, "", "0"},
      {0.1, "", "0.1"},
      {0.1 + 0.2, "", "0.30000000000000004"},
      {86400.25, "", "86400.25"},
      {2592000.123456789, "", "2592000.123456789"},
      {1e14, "", "100000000000000"},
      {1e15, "", "1E+15"},
      {123456789012345680.0, "", "1.2345678901234568E+17"},
      {1e-5, "", "1E-05"},
      {0.0001, "", "0.0001"},
      {1.7976931348623157e308, "", "1.7976931348623157E+308"},
      {5e-324, "", "5E-324"},
      {-0.0, "", "-0"},
      {kNaN, "", "NaN"},
      {kInf, "", "Infinity"},
      {-kInf, "", "-Infinity"},
      {1e15, "g", "1e+15"},
      {-42, "", "-42"},
      {true, "", "True"},
      {false, "F2", "False"},
      {glm::vec2(1.0f, -0.5f), "", "(1.00, -0.50)"},
      {glm::vec3(1.0f, 2.5f, -3.0f), "", "(1.00, 2.50, -3.00)"},
      {glm::vec3(1.0f, 2.25f, -3.0f), "F1", "(1.0, 2.3, -3.0)"},
      {glm::vec3(0.1f, 2.0f, 3.0f), "G", "(0.1, 2, 3)"},
      {glm::vec4(1.0f, 2.0f, 3.0f, 4.0f), "0", "(1, 2, 3, 4)"},
      {glm::quat(1.0f, 0.0f, 0.0f, 0.0f), "", "(0.00, 0.00, 0.00, 1.00)"},
  });
  // With no format given, the free function must yield the default text for each of these argument
  // types.
  EXPECT_EQ(ToString(1.5f), "1.5");
  EXPECT_EQ(ToString(0.1), "0.1");
  EXPECT_EQ(ToString(int64_t{-7}), "-7");
  EXPECT_EQ(ToString(12), "12");
  EXPECT_EQ(ToString(true), "True");
}

TEST(TextFormat, DefaultTextReadsBackToTheSameValue) {
  // The fixed seed makes every run test the same values, so a failure can be repeated.
  std::mt19937_64 rng(12345);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = rng();
    // Random bit patterns, rather than random numbers from a range, reach all exponents, both
    // signs and subnormal values.
    double d = std::bit_cast<double>(bits);
    float f = std::bit_cast<float>(static_cast<uint32_t>(bits >> 32));
    // NaN and the infinities are skipped, because a NaN's exact bits cannot be recovered from the
    // text "NaN". This drops about one double in 2048 and one float in 256.
    if (std::isfinite(d)) {
      std::optional<double> back = engine::ParseDouble(ToString(d));
      ASSERT_TRUE(back) << ToString(d);
      // Bits are compared because -0.0 == 0.0 would hide a lost sign. ASSERT stops at the first
      // mismatch, and the check before it keeps an empty optional from being dereferenced.
      ASSERT_EQ(std::bit_cast<uint64_t>(*back), bits) << ToString(d);
    }
    if (std::isfinite(f)) {
      std::optional<float> back = engine::ParseFloat(ToString(f));
      ASSERT_TRUE(back) << ToString(f);
      ASSERT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(f)) << ToString(f);
    }
  }
}

TEST(TextFormat, Parsing) {
  // An empty expected value, written {} in the rows, means that the text must be refused.
  struct IntCase {
    const char* text;
    std::optional<int> expected;
  };
  // Outer white space and a single sign are accepted; anything left over after the digits refuses
  // the whole text instead of yielding the leading number. Values one past either limit are
  // refused, not wrapped or clamped.
  const IntCase ints[] = {
      {"42", 42},         {" -7 ", -7},         {"\t+5\n", 5},        {"007", 7},
      {"-0", 0},          {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", {}}, {"-2147483649", {}},  {"99999999999999999999999", {}},
      {"", {}},           {"  ", {}},           {"+", {}},            {"-", {}},
      {"--1", {}},        {"+-1", {}},          {"- 1", {}},          {"1.0", {}},
      {"1,000", {}},      {"12a", {}},          {"a12", {}},          {"1 2", {}},
      {"0x10", {}},       {"1e3", {}},
  };
  for (const IntCase& c : ints) EXPECT_EQ(engine::ParseInt(c.text), c.expected) << "\"" << c.text << "\"";
  // The last accepted and first refused value at each end. The minimum has a magnitude one above
  // the maximum, so reading the digits as a positive int64_t and negating afterwards would wrongly
  // refuse it.
  EXPECT_EQ(engine::ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(engine::ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(engine::ParseInt64("9223372036854775808"), std::nullopt);
  EXPECT_EQ(engine::ParseInt64("-9223372036854775809"), std::nullopt);

  struct DoubleCase {
    const char* text;
    std::optional<double> expected;
  };
  // Too small and too large are treated differently: 1e-400 becomes 0, but 1e400 is refused rather
  // than turned into infinity. Infinity is accepted only when spelled out, so "inf" fails.
  const DoubleCase doubles[] = {
      {"1.2", 1.2},   {" -3.5e2 ", -350.0}, {"1E+05", 1e5}, {".5", 0.5},       {"5.", 5.0},
      {"+.5", 0.5},   {"0", 0.0},           {"1e-400", 0.0}, {"86400.25", 86400.25},
      {"1,2", {}},    {"1e", {}},           {"e5", {}},    {".", {}},          {"1e400", {}},
      {"-1e400", {}}, {"inf", {}},          {"0x1p3", {}}, {"1.2f", {}},       {"1_0", {}},
      {"1.2.3", {}},  {"", {}},             {"--1", {}},   {"1 .2", {}},       {"nan(1)", {}},
  };
  for (const DoubleCase& c : doubles) EXPECT_EQ(engine::ParseDouble(c.text), c.expected) << "\"" << c.text << "\"";
  // The table compares with ==, for which -0.0 equals 0.0, so the sign that survives underflow
  // needs a check of its own.
  EXPECT_TRUE(std::signbit(*engine::ParseDouble("-1e-400")));
  EXPECT_TRUE(std::isnan(*engine::ParseDouble("NaN")));
  EXPECT_EQ(engine::ParseDouble("Infinity"), kInf);
  EXPECT_EQ(engine::ParseDouble(" -Infinity "), -kInf);

  EXPECT_EQ(engine::ParseFloat("0.1"), 0.1f);  // rounded once, straight to float
  EXPECT_EQ(engine::ParseFloat("3.4e38"), 3.4e38f);
  // This fits a double but exceeds the largest float, about 3.4028e38, so the range must be judged
  // for float.
  EXPECT_EQ(engine::ParseFloat("3.5e38"), std::nullopt);
  EXPECT_EQ(engine::ParseFloat("1e-50"), 0.0f);
  EXPECT_EQ(engine::ParseFloat("1,5"), std::nullopt);

  struct BoolCase {
    const char* text;
    std::optional<bool> expected;
  };
  const BoolCase bools[] = {{"True", true},  {"false", false}, {" TRUE ", true}, {"yes", {}},
                            {"1", {}},       {"", {}},         {"Truee", {}},    {"tru", {}}};
  for (const BoolCase& c : bools) EXPECT_EQ(engine::ParseBool(c.text), c.expected) << "\"" << c.text << "\"";

  // The variables start at values no failed parse should leave behind, so the checks can tell that
  // TryParse wrote a zero or false.
  int i = 9;
  float f = 9.0f;
  double d = 9.0;
  bool b = true;
  EXPECT_TRUE(engine::TryParse(" 12 ", i));
  EXPECT_EQ(i, 12);
  // Neither the leading 12 nor the earlier result may remain: failure sets the output to 0.
  EXPECT_FALSE(engine::TryParse("12x", i));
  EXPECT_EQ(i, 0);
  EXPECT_FALSE(engine::TryParse("x", f));
  EXPECT_EQ(f, 0.0f);
  EXPECT_TRUE(engine::TryParse("2.5", d));
  EXPECT_EQ(d, 2.5);
  EXPECT_FALSE(engine::TryParse("maybe", b));
  EXPECT_FALSE(b);
}

TEST(TextFormat, Rounding) {
  struct Case {
    double value;
    double expected;
  };
  // Ties go to the even neighbour here, unlike in Format: 2.5 gives 2, while "F0" prints 3. The
  // value 0.49999999999999994 catches an implementation that adds 0.5 and takes the floor, since
  // that sum rounds up to 1.0. 4503599627370495.5 is the largest double that still has a half, and
  // its tie goes up to the even 4503599627370496.
  const Case cases[] = {
      {0.5, 0.0},   {1.5, 2.0},   {2.5, 2.0},   {-0.5, -0.0},  {-1.5, -2.0},
      {-2.5, -2.0}, {2.4, 2.0},   {2.6, 3.0},   {-2.6, -3.0},  {0.49999999999999994, 0.0},
      {1e300, 1e300}, {4503599627370495.5, 4503599627370496.0}, {-7.0, -7.0},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::RoundHalfEven(c.value), c.expected) << c.value;
  EXPECT_TRUE(std::signbit(engine::RoundHalfEven(-0.4)));
  EXPECT_TRUE(std::isnan(engine::RoundHalfEven(kNaN)));
  EXPECT_EQ(engine::RoundHalfEven(-kInf), -kInf);

  EXPECT_EQ(engine::RoundToInt(2.5f), 2);
  EXPECT_EQ(engine::RoundToInt(3.5f), 4);
  EXPECT_EQ(engine::RoundToInt(-2.5f), -2);
  EXPECT_EQ(engine::RoundToInt(-2.6f), -3);
  // Converting an out-of-range float or a NaN to int is undefined in C++, so RoundToInt has to
  // clamp to the limits and map NaN to 0 itself.
  EXPECT_EQ(engine::RoundToInt(1e10f), std::numeric_limits<int>::max());
  EXPECT_EQ(engine::RoundToInt(-1e10f), std::numeric_limits<int>::min());
  EXPECT_EQ(engine::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

// A C++ locale with a comma decimal point and dot groups.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Each char is a group size, not a digit: the byte 3 asks for groups of three, so a stream with
  // this locale writes 1234.5 as "1.234,5".
  std::string do_grouping() const override { return "\3"; }
};

// Called once under each foreign locale. A leak would show as "1,50" in the output, or as "1,2"
// being accepted as a number.
void ExpectLocaleFreeResults() {
  EXPECT_EQ(Format("{0:F2}|{1:N1}|{2}|{3}", 1.5, 1234.5, 0.25f, 1e-5), "1.50|1,234.5|0.25|1E-05");
  EXPECT_EQ(engine::ParseDouble("1.2"), 1.2);
  EXPECT_EQ(engine::ParseFloat("1,2"), std::nullopt);
}

TEST(TextFormat, IndependentOfTheLocale) {
  // The C++ global locale and the C locale are separate settings, so they are tested one after the
  // other. The locale object owns the new facet and deletes it with its last copy.
  std::locale old_global = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  ExpectLocaleFreeResults();
  std::locale::global(old_global);

  // Copied into a string because the returned pointer may refer to storage that the next setlocale
  // call overwrites.
  std::string old_c = std::setlocale(LC_ALL, nullptr);
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8"};
  const char* set = nullptr;
  // Which locales are installed differs between systems. A failed setlocale returns null and
  // changes nothing, so the next name can be tried.
  for (const char* name : names) {
    if ((set = std::setlocale(LC_ALL, name)) != nullptr) break;
  }
  if (set == nullptr) {
    std::setlocale(LC_ALL, old_c.c_str());
    GTEST_SKIP() << "no C locale with a comma decimal point installed";
  }
  char probe[16];
  // Shows that the C locale really prints a comma; without this the second round could pass while
  // testing nothing.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5") << "locale " << set << " is active";
  ExpectLocaleFreeResults();
  // The locale belongs to the whole process, so later tests would inherit it if it were not put
  // back.
  std::setlocale(LC_ALL, old_c.c_str());
}

}  // namespace
