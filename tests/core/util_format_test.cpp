// Text, number and comparison utilities.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/MorlanMethodLibrary.h"
#include "engine/core/Random.h"

namespace {

using MM = MorlanMethod;


// Groups are counted from the right of the whole part, so 1234567 gives 1, 234 and 567. Digits
// after the point stay ungrouped, a negative group size counts as its positive value, and 0 means
// no grouping.
TEST(UtilFormat, SeparatedNumbers) {
  struct Case {
    const char* text;
    int count;
    const char* sep;
    const char* expected;
  };
  const Case cases[] = {
      {"1234567.891", 3, ",", "1,234,567.891"},
      {"123", 3, ",", "123"},
      {"123456", 3, ",", "123,456"},
      {"-123456", 3, ",", "-123,456"},  // the sign is not a digit
      {"-12345.5", 3, ",", "-12,345.5"},
      {"1234", 2, " ", "12 34"},
      {"1234567", -3, ",", "1,234,567"},
      {"1234567", 0, ",", "1234567"},
      {".123456", 3, ",", ".123456"},
      {"", 3, ",", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MM::ToSeparatedNumber(c.text, c.count, c.sep), c.expected) << c.text;

  EXPECT_EQ(ExtensionMethod::ToSeparatedNumber(1234567, 3, " "), "1 234 567");
  // The defaults are groups of three and a comma.
  EXPECT_EQ(ExtensionMethod::ToSeparatedNumber(-1234567), "-1,234,567");
  EXPECT_EQ(ExtensionMethod::ToSeparatedNumber(-123), "-123");
  EXPECT_EQ(ExtensionMethod::ToSeparatedNumber(0), "0");
}

// numLength is the least number of digits, filled up with zeros. 3725.5 s is 1 h, 2 min and 5.5 s:
// the long type shows the hours, the short one folds them into 62 minutes. NaN comes out as zero.
TEST(UtilFormat, ClockTexts) {
  struct Case {
    float seconds;
    int numLength;
    const char* split;
    int decimals;
    bool longType;
    const char* expected;
  };
  const Case cases[] = {
      {3725.5f, 2, ":", 1, true, "01:02:05.5"},
      {3725.5f, 2, ":", 0, false, "62:05"},
      {59.999f, 2, ":", 2, false, "01:00.00"},        // the rounding carries into the seconds
      {3599.996f, 2, ":", 2, true, "01:00:00.00"},    // ... and on into minutes and hours
      {59.5f, 2, ":", 0, false, "00:59"},             // no decimals: the fraction is cut off
      {0.25f, 2, ":", 2, false, "00:00.25"},
      {7.0f, 1, "m", 0, false, "0m7"},
      {0.0f, 2, ":", 0, true, "00:00:00"},
      {3600.0f, 2, ":", 0, false, "60:00"},
      {65.0f, 0, ":", 0, false, "1:5"},
      {std::numeric_limits<float>::quiet_NaN(), 2, ":", 1, false, "00:00.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MM::GetTimeTypeString(c.seconds, c.numLength, c.split, c.decimals, c.longType), c.expected) << c.seconds;
}

// The result is the index of the last colon, not of the number: 4 in "Road:12", 3 in "a:b:3".
// Spaces and a sign around the number are accepted. Without a number, with other text in it, or
// beyond the int range (99999999999) the result is -1.
TEST(UtilFormat, TailNumbers) {
  struct Case {
    const char* name;
    int expected;
  };
  const Case cases[] = {{"Road:12", 4},  {"a:b:3", 3},   {"Road", -1},       {"Road:", -1},
                        {"x:12a", -1},   {" :5", 1},     {":", -1},          {"x: 5 ", 1},
                        {"x:-3", 1},     {"x:+3", 1},    {"x:99999999999", -1}, {"x:2147483647", 1}};
  for (const Case& c : cases) {
    // Both functions must agree on every name in the table.
    EXPECT_EQ(MM::IndexOfTailNumber(c.name), c.expected) << c.name;
    EXPECT_EQ(MM::indexOfCountId(c.name), c.expected) << c.name;
  }
}

TEST(UtilFormat, StringAndPathFunctions) {
  // The arguments after the allowed characters are the start and the greatest length. A start of
  // -5 is moved to 0 and one of 99 to the last character; the sequence ends at the first character
  // not allowed.
  const std::vector<char> digits{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(ExtensionMethod::GetSpecialSequenceFromString("123abc", digits, 0), "123");
  EXPECT_EQ(ExtensionMethod::GetSpecialSequenceFromString("123abc", digits, 2), "3");
  EXPECT_EQ(ExtensionMethod::GetSpecialSequenceFromString("123abc", digits, -5, 2), "12");
  EXPECT_EQ(ExtensionMethod::GetSpecialSequenceFromString("abc123", digits, 99), "3");  // start clamped to the end
  EXPECT_EQ(ExtensionMethod::GetSpecialSequenceFromString("123abc", digits, 0, 99), "123");
  EXPECT_EQ(ExtensionMethod::GetSpecialSequenceFromString("123abc", {}, 0), "");
  EXPECT_EQ(ExtensionMethod::GetSpecialSequenceFromString("", digits, 0), "");

  // The comparison ignores case and the result takes its spelling from the first name. The shared
  // part "Wheel (" then loses its trailing bracket and space, as "Road:" loses its colon.
  EXPECT_EQ(MM::GetCommonStartName("Wheel (1)", "wheel (2)"), "Wheel");
  EXPECT_EQ(MM::GetCommonStartName("Road:1", "Road:2"), "Road");
  EXPECT_EQ(MM::GetCommonStartName("abc", "xyz"), "");

  EXPECT_EQ(MM::GetFullFileName("a/b/c.txt"), "c.txt");
  EXPECT_EQ(MM::GetFullFileName("a\\b/c.txt"), "c.txt");
  EXPECT_EQ(MM::GetFullFileName("a/b\\c.txt"), "b\\c.txt");  // a "/" wins over a "\"
  // Just the last extension is cut off.
  EXPECT_EQ(MM::GetShortFileName("a\\b\\c.tar.gz"), "c.tar");
  EXPECT_EQ(MM::GetShortFileName("noext"), "noext");

  const std::string phone = "/storage/emulated/0/Android/data/game/files/Assets/Levels/x.txt";
  ASSERT_EQ(phone.size(), 63u);
  // A long path is cut to the two folders above the file, and the file name itself is dropped.
  EXPECT_EQ(MM::GetShortProjectPath(phone), "/.../Assets/Levels");
  const std::string fifty = "/aaaaaaaaa/bbbbbbbbb/ccccccccc/ddddddddd/eeeeeeeee";
  ASSERT_EQ(fifty.size(), 50u);
  // A path of exactly 50 characters is still left as it is.
  EXPECT_EQ(MM::GetShortProjectPath(fifty), fifty);
  // 64 characters, but too few parts to shorten, so it comes back unchanged.
  const std::string fewParts = std::string(60, 'x') + "/y/z";
  EXPECT_EQ(MM::GetShortProjectPath(fewParts), fewParts);
}

// Digit runs compare by value, so 2 comes before 10. A number may have one decimal part: 1.25 is
// below 1.5, and in "ver1.2.10" the 1.2 is read first, then .10 against .3, which puts it before
// "ver1.2.3". With equal values the shorter text comes first.
TEST(UtilFormat, NaturalOrder) {
  // first sorts before second, in both directions.
  const std::pair<const char*, const char*> ordered[] = {
      {"Item2", "Item10"}, {"ITEM9", "item10"}, {"a1.25", "a1.5"},      {"a1", "a01"},
      {"a10", "a010"},     {"ver1.2.10", "ver1.2.3"}, {"abc", "abcd"}, {"", "a"},
      {"x1.5.10", "x1.5.2"}};
  for (auto [a, b] : ordered) {
    EXPECT_LT(MM::NaturalCompare(a, b), 0) << a << " / " << b;
    EXPECT_GT(MM::NaturalCompare(b, a), 0) << b << " / " << a;
  }
  EXPECT_EQ(MM::NaturalCompare("A", "a"), 0);
  EXPECT_EQ(MM::NumberNaturalCompare("Item07", "ITEM7"), 1);  // equal values, then the longer one
  EXPECT_LT(MM::NaturalCompare("a", "b", false), 0);
  // With case respected the result is the difference of the character codes, -32 here, so callers
  // must go by the sign and not expect -1 or 1.
  EXPECT_EQ(MM::NumberNaturalCompare("A", "a", false), 65 - 97);

  EXPECT_EQ(MM::StringOrdinalCompare("abc", "ABC"), 0);
  EXPECT_GT(MM::StringOrdinalCompare("abc", "ABC", false), 0);
  EXPECT_LT(MM::StringOrdinalCompare("ab", "abc"), 0);
}

// std::sort needs a strict, consistent order and has undefined behaviour without one. SortList
// takes three-way comparisons that may break this, so it must cope with any answers without losing
// elements.
TEST(UtilFormat, SortingWithNonStrictComparisonsIsSafeAndStable) {
  std::vector<std::string> names{"Item10", "item2", "Item1", "ITEM2", "Item1.5", "a", ""};
  MM::SortList(names, [](const std::string& a, const std::string& b) { return MM::NaturalCompare(a, b); });
  // "item2" and "ITEM2" compare equal and keep their order.
  EXPECT_EQ(names, (std::vector<std::string>{"", "a", "Item1", "Item1.5", "item2", "ITEM2", "Item10"}));

  // A fixed seed makes the random answers the same in each run.
  engine::Random::InitState(7);
  std::vector<int> values(257);
  for (int i = 0; i < 257; ++i) values[i] = i;
  bool seenMinus = false, seenZero = false;
  for (int round = 0; round < 20; ++round) {
    MM::SortList(values, [&](int a, int b) {
      const int r = MM::RandomComparison(a, b);
      // The comparison never answers 1, so it contradicts itself: both (a, b) and (b, a) may yield
      // -1.
      EXPECT_TRUE(r == -1 || r == 0);
      (r == -1 ? seenMinus : seenZero) = true;
      return r;
    });
  }
  // Makes sure the rounds above really met both answers.
  EXPECT_TRUE(seenMinus && seenZero);
  // The order is random, so the check is on the content: sorted again, the values must be 0 to
  // 256, each once.
  std::vector<int> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 257; ++i) ASSERT_EQ(sorted[i], i) << "the random sort lost or duplicated an element";
}

// Letters are compared without case first, and case decides just a tie, with lower case ahead: "a"
// before "B", "b" before "B", yet "Ab" before "ab1". A space comes before digits, and digits
// before letters.
TEST(UtilFormat, CultureOrderOfNames) {
  const std::pair<const char*, const char*> ordered[] = {
      {"a", "B"}, {"b", "B"}, {"B", "c"}, {"Car 2", "Car2"}, {"9", "a"}, {"ab", "abc"}, {"Ab", "ab1"}};
  for (auto [a, b] : ordered) {
    EXPECT_LT(MM::CultureCompare(a, b), 0) << a << " / " << b;
    EXPECT_GT(MM::CultureCompare(b, a), 0) << b << " / " << a;
  }
  EXPECT_EQ(MM::CultureCompare("Same", "Same"), 0);
}

TEST(UtilFormat, FloatsAndAngles) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(MM::FloatComparison(1.0f, 2.0f), -1);
  EXPECT_EQ(MM::FloatComparison(2.0f, 1.0f), 1);
  EXPECT_EQ(MM::FloatComparison(1.0f, 1.0f), 0);
  // NaN is neither less nor greater than 1, which leaves 0.
  EXPECT_EQ(MM::FloatComparison(nan, 1.0f), 0);
  EXPECT_EQ(MM::FloatComparison(inf, inf), 0);
  EXPECT_EQ(MM::FloatCompare(-3.0f, 1.0f), -1);
  // Infinity minus infinity is NaN, which has no sign; this function throws where FloatComparison
  // answers 0.
  EXPECT_THROW(MM::FloatCompare(inf, inf), std::domain_error);

  // The smallest positive float. As a tolerance it leaves no room at all: the very next float
  // after 1 already counts as different, and the value itself doesn't count as zero.
  EXPECT_FLOAT_EQ(MM::FloatPrecision, 1.401298e-45f);
  EXPECT_TRUE(MM::FloatEqule(0.1f, 0.1f));
  EXPECT_FALSE(MM::FloatEqule(1.0f, std::nextafter(1.0f, 2.0f)));
  EXPECT_TRUE(MM::FloatEquleZero(-0.0f));
  EXPECT_FALSE(MM::FloatEquleZero(MM::FloatPrecision));

  // The result lies from -180 up to but not including 180: 540 less two turns is -180, and 180
  // itself also becomes -180.
  EXPECT_EQ(MM::RepeatVectorBy180(glm::vec3(540, -540, 180)), glm::vec3(-180, -180, -180));
  EXPECT_EQ(MM::RepeatVectorBy180(glm::vec3(190, -190, 0)), glm::vec3(-170, 170, 0));
  // Here the range is 0 up to but not including 360, so 360 becomes 0.
  EXPECT_EQ(MM::RepeatVectorBy360(glm::vec3(-90, 720, 360)), glm::vec3(270, 0, 0));

  // One component is replaced and the others are kept.
  EXPECT_EQ(ExtensionMethod::CreateWithNewY(glm::vec3(1, 2, 3), 9), glm::vec3(1, 9, 3));
  EXPECT_EQ(ExtensionMethod::CreateWithNewW(glm::vec4(1, 2, 3, 4), 9), glm::vec4(1, 2, 3, 9));
  EXPECT_EQ(ExtensionMethod::CreateWithNewX(glm::vec2(1, 2), 9), glm::vec2(9, 2));
}

TEST(UtilFormat, RangeTests) {
  EXPECT_TRUE(MM::isInRange(5.0f, 10.0f, 0.0f));  // limits in either order
  // A flag lifts its limit: 11 passes above the open upper end, while -1 still fails at the lower
  // one.
  EXPECT_TRUE(MM::isInRange(11.0f, 0.0f, 10.0f, true, false));  // upper-limit flag first
  EXPECT_FALSE(MM::isInRange(-1.0f, 0.0f, 10.0f, true, false));
  EXPECT_TRUE(MM::isInRange(-1.0f, 0.0f, 10.0f, false, true));
  // The vector is a pair of limits, again in either order.
  EXPECT_TRUE(MM::isInRange(3.0f, glm::vec2(4, 2)));

  float d = 0;
  // With the flag the height is ignored: the distance is the root of 9 + 16, which is 5, and a
  // point on the radius counts as inside. The distance is handed back through d.
  EXPECT_TRUE(MM::isInRange(glm::vec3(3, 100, 4), 5.0f, d, true));
  EXPECT_FLOAT_EQ(d, 5.0f);
  // With the height included the distance is about 100.1.
  EXPECT_FALSE(MM::isInRange(glm::vec3(3, 100, 4), 5.0f, d));

  const glm::vec3 lo(0, 0, 0), hi(10, 1, 10);
  // The corners are passed the wrong way round here and still span the same box.
  EXPECT_TRUE(MM::IsInRangeWithCheck(glm::vec3(5, 0.5f, 5), hi, lo));
  EXPECT_FALSE(MM::IsInRangeWithCheck(glm::vec3(5, 3, 5), lo, hi));
  // The flag leaves the height out, so 3 passes although the box ends at 1.
  EXPECT_TRUE(MM::IsInRangeWithCheck(glm::vec3(5, 3, 5), lo, hi, true));
  EXPECT_FALSE(MM::IsInRangeWithCheck(glm::vec2(5, 11), glm::vec2(0, 0), glm::vec2(10, 10)));

  EXPECT_TRUE(MM::isInRangeArea(glm::vec3(1, 1, 1), glm::vec3(0), glm::vec3(-2, 2, 2)));  // |size/2|
  EXPECT_FALSE(MM::isInRangeArea(glm::vec3(1, 5, 1), glm::vec3(0), glm::vec3(2)));
  // The flag opens the box upwards only: 5 passes above it, while -5 in the next line still fails
  // below.
  EXPECT_TRUE(MM::isInRangeArea(glm::vec3(1, 5, 1), glm::vec3(0), glm::vec3(2), true));
  EXPECT_FALSE(MM::isInRangeArea(glm::vec3(1, -5, 1), glm::vec3(0), glm::vec3(2), true));
  // The arguments are value, centre and full size: 3 and 2 give the range 2 to 4, limits included.
  EXPECT_TRUE(MM::isInRangeArea(4.0f, 3.0f, 2.0f));
  EXPECT_FALSE(MM::isInRangeArea(4.5f, 3.0f, 2.0f));
  // The first flag opens the upper end, the second the lower one.
  EXPECT_TRUE(MM::isInRangeArea(4.5f, 3.0f, 2.0f, true, false));
  EXPECT_TRUE(MM::isInRangeArea(1.5f, 3.0f, 2.0f, false, true));
}

// The numbers run against the order of declaration, so a list sorted by value (Green, Blue, Red)
// can be told from one in declared order.
enum class UtilTestColor { Red = 2, Green = 0, Blue = 1 };

TEST(UtilFormat, TypesAndEnums) {
  // The names come from this registration, so it has to precede the lookups below.
  engine::RegisterEnum<UtilTestColor>(
      "UtilTestColor", {{"Red", UtilTestColor::Red}, {"Green", UtilTestColor::Green}, {"Blue", UtilTestColor::Blue}});
  EXPECT_EQ(MM::EnumValues<UtilTestColor>(), (std::vector<std::string>{"Green", "Blue", "Red"}));
  EXPECT_EQ(MM::EnumValues("UtilTestColor").size(), 3u);
  // Case is ignored in the name, but an unknown name throws instead of giving a default.
  EXPECT_EQ(MM::ParseEumn<UtilTestColor>("rED"), UtilTestColor::Red);
  EXPECT_EQ(MM::ParseEumn<UtilTestColor>("Blue"), UtilTestColor::Blue);
  EXPECT_THROW(MM::ParseEumn<UtilTestColor>("Purple"), std::invalid_argument);

  EXPECT_NE(MM::NameToType("TimeManager"), nullptr);
  EXPECT_EQ(MM::NameToType("NoSuchTypeAnywhere"), nullptr);
  // Holds on a desktop system, so these tests are meant to run on one.
  EXPECT_TRUE(MM::PcPlatform());
}

}  // namespace
