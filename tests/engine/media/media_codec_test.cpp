// Digests against published vectors, and strict Base64.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/media/Base64.h"
#include "engine/media/Digest.h"

namespace {

// The last input is 56 bytes long. Padding needs at least 9 more, which overflows the 64-byte
// block and forces a second one.
TEST(Digest, KnownVectors) {
  struct Case {
    std::string input, sha1, md5;
  } cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12",
       "9ed8c4b7f0fce179af2af2a292eaa124"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
       "8215ef0796a20bcaaae116d3876c664a"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(engine::Sha1Hex(c.input), c.sha1) << c.input;
    EXPECT_EQ(engine::Md5Hex(c.input), c.md5) << c.input;
  }
  // Leading zero bytes keep their two digits: MD5 of "jk8ssl" starts with "00".
  EXPECT_EQ(engine::Md5Hex("jk8ssl"), "0000000018e6137ac2caab16074784a6");
  // Goes in as bytes rather than a string, and fills 15,625 blocks before the padding.
  std::vector<std::uint8_t> million(1000000, 'a');
  EXPECT_EQ(engine::Sha1Hex(million), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// Each thread digests through its own context: threads that alternate the
// two algorithms at once all get the published values.
TEST(Digest, ThreadsDigestAtOnce) {
  // Atomic because all the threads may add to it.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        if (engine::Sha1Hex("abc") != "a9993e364706816aba3e25717850c26c9cd0d89d") ++wrong;
        if (engine::Md5Hex("abc") != "900150983cd24fb0d6963f7d28e17f72") ++wrong;
      }
    });
  // Joining comes before the count is read, so every thread has finished, and a thread still
  // joinable when destroyed would end the program.
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

TEST(Digest, FailuresAnswerNulloptWithTheReason) {
  // A digest that cannot be computed is an answer, never an exception.
  std::string error;
  std::vector<std::uint8_t> bytes{1, 2, 3};
  EXPECT_EQ(engine::DigestHex("NO-SUCH-DIGEST", bytes, &error), std::nullopt);
  EXPECT_NE(error.find("NO-SUCH-DIGEST"), std::string::npos) << error;
  // The error argument may be left out, and empty input is a valid message with a digest of its
  // own, not a failure.
  EXPECT_EQ(engine::DigestHex("SHA256", std::vector<std::uint8_t>{}),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  auto raw = engine::Sha1(bytes);
  // An ASSERT, since the next line dereferences the result. The raw and the hex forms must agree.
  ASSERT_TRUE(raw);
  EXPECT_EQ(engine::ToHex(*raw), engine::Sha1Hex(bytes));
}

// A change in the last digit fails, and so does a shorter text that is a prefix of the other.
TEST(Digest, HexCompareIgnoresCaseOnly) {
  EXPECT_TRUE(engine::DigestEquals("9E107D9D372BB6826BD81D3542A419D6", "9ed8c4b7f0fce179af2af2a292eaa124"));
  EXPECT_FALSE(engine::DigestEquals("9ed8c4b7f0fce179af2af2a292eaa124", "9e96b6d825809d6011e50cd9c9403246"));
  EXPECT_FALSE(engine::DigestEquals("9e10", "9e107d"));
}

// The lengths 0 to 6 cover each remainder by three: one byte left over ends in "==", two in "=",
// none without padding. The last case splits into the six-bit values 62, 63, 62, 63, which reaches
// the two symbols outside letters and digits.
TEST(Base64, EncodesRfcVectorsAndDecodesThemBack) {
  struct Case {
    std::string plain, coded;
  } cases[] = {{"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
               {std::string("\xfb\xff\xbf", 3), "+/+/"}};
  for (auto& c : cases) {
    EXPECT_EQ(engine::Base64Encode(c.plain), c.coded);
    auto back = engine::Base64Decode(c.coded);
    ASSERT_TRUE(back.has_value()) << c.coded;
    EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
  }
  // A colour as four little-endian floats (1, 0.5, 0, 1).
  const float rgba[4] = {1.0f, 0.5f, 0.0f, 1.0f};
  // The expected text holds the floats' bytes in memory order, so it fits a little-endian host:
  // 1.0f is 00 00 80 3F. Sixteen bytes leave a remainder of one, hence the "==" at the end.
  auto text = engine::Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(rgba), sizeof rgba));
  EXPECT_EQ(text, "AACAPwAAAD8AAAAAAACAPw==");
  auto bytes = engine::Base64Decode(text);
  ASSERT_TRUE(bytes && bytes->size() == 16);
}

// Covers wrong lengths, misplaced padding, white space, the URL-safe symbols and leftover bits
// that are not zero. In "Zh==" the h is 33, binary 100001, whose low four bits belong to no byte;
// only g, 32, leaves them clear.
TEST(Base64, StrictDecodeRefusesMalformedText) {
  for (const char* bad : {"Zg", "Zg=", "Zm9", "Zg==Zg==", "Z===", "====", "Zm9v\n", " Zm9v", "Zm9v YmFy", "Zm-v",
                          "Zm_v", "Zh==", "Zm9=", "Zm=v", "=Zm9", "Zm9v*mFy"}) {
    EXPECT_FALSE(engine::Base64Decode(bad).has_value()) << '"' << bad << '"';
  }
  // Kept out of the list above because a C string would end at the NUL. The length is still 4, so
  // it is the byte itself that must be refused.
  std::string withNul("Zm9v", 4);
  withNul[1] = '\0';
  EXPECT_FALSE(engine::Base64Decode(withNul).has_value());
}

}  // namespace
