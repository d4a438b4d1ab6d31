// The one set of text helpers: ASCII white space and letters only, so that
// non-ASCII bytes pass unchanged in every locale.
#include <gtest/gtest.h>

#include "engine/core/Format.h"

TEST(TextHelpers, TrimAndCaseFoldingAreAsciiOnly) {
  EXPECT_EQ(engine::Trim(" \t\r\n\v\fa b\f\v\n\r\t "), "a b");
  EXPECT_EQ(engine::Trim("   "), "");
  EXPECT_EQ(engine::Trim("\xc2\xa0x\xc2\xa0"), "\xc2\xa0x\xc2\xa0");  // a no-break space is not ASCII white space
  EXPECT_EQ(engine::ToUpperAscii("details?id=com.Maker-1 \xc3\xa9"), "DETAILS?ID=COM.MAKER-1 \xc3\xa9");
  EXPECT_EQ(engine::ToLowerAscii("Content-TYPE \xc3\x89"), "content-type \xc3\x89");
  EXPECT_TRUE(engine::EqualsIgnoreCase("NaN", "nan"));
  EXPECT_FALSE(engine::EqualsIgnoreCase("\xc3\xa9", "\xc3\x89"));
  EXPECT_FALSE(engine::EqualsIgnoreCase("ab", "abc"));
}
