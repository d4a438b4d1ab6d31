/*
 * Checks that good JSON text yields a value, and that bad text yields nullopt with a line, a
 * column and a reason. Most failures run through one table and a shared loop, with Nested building
 * the texts that probe the depth limit. The remaining tests cover the logged form of an error and
 * the short preview of a value. Lines and columns count from 1.
 */
#include "engine/json/JsonRead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::Json;
using engine::JsonError;
using engine::JsonReadOptions;
using engine::ParseJson;

namespace {

// Nested(3) gives "[[[]]]". With the object opener the innermost key has no value, but the depth
// limit is reached long before that point.
std::string Nested(int depth, const char* open = "[", const char* close = "]") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(JsonRead, GoodTextParsesWithComments) {
  auto v = ParseJson("// a scene\n{\"a\": [1, 2.5, \"x\", null, true], /* inline */ \"b\": {}}");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)["a"][1], 2.5);
  EXPECT_TRUE((*v)["b"].is_object());
  EXPECT_TRUE(ParseJson(Nested(engine::kJsonMaxDepth)));  // exactly at the limit
}

// Every failure answers nullopt with the place and the reason; none throws.
TEST(JsonRead, FailuresArePlacedAndExplained) {
  struct Case {
    std::string text;
    JsonReadOptions options;
    size_t line, column;
    std::string reason;  // contained in the reason
  };
  JsonReadOptions noComments;
  noComments.comments = false;
  JsonReadOptions few;
  // Containers count as values too. In "[1, 2, [3], [4], 5]" the outer array, 1, 2, [3] and its 3
  // make five, so the sixth is the bracket at column 13.
  few.maxValues = 5;
  // An overflowing number is placed at its last character: column 7 in "[-1e400]". Excess depth is
  // placed at the first opener past the limit; each object opener takes 5 characters, hence 5 *
  // 256 + 1.
  const std::vector<Case> cases = {
      {"{\"n\":\n  1e999}", {}, 2, 7, "number overflow"},
      {"[-1e400]", {}, 1, 7, "number overflow"},
      {"[1,\n[2,\n  {,}]]", {}, 3, 4, "syntax error"},
      {"", {}, 1, 1, "unexpected end of input"},
      {"{} x", {}, 1, 4, "syntax error"},
      {"\"\xff\"", {}, 1, 2, "syntax error"},
      {"[1] // note", noComments, 1, 5, "syntax error"},
      {"\n" + Nested(engine::kJsonMaxDepth + 1), {}, 2, engine::kJsonMaxDepth + 1, "nested deeper than 256"},
      {Nested(1000000, "{\"a\":", "}"), {}, 1, 5 * engine::kJsonMaxDepth + 1, "nested deeper than 256"},
      {"[1, 2, [3], [4], 5]", few, 1, 13, "more than 5 values"},
      // A NUL byte ends nothing: what follows it is not ignored.
      {std::string("{\"a\":1}\0 more text", 18), {}, 1, 8, "NUL byte"},
      {std::string("[1,\n\"a\0\"]", 9), {}, 2, 3, "NUL byte"},
  };
  for (const Case& c : cases) {
    // Clipped because one of the texts is six million characters long.
    SCOPED_TRACE(c.text.substr(0, 40));
    JsonError e;
    std::optional<Json> v;
    EXPECT_NO_THROW(v = ParseJson(c.text, c.options, &e));
    EXPECT_FALSE(v);
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.column, c.column);
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.reason;
    // The JSON library's own message prefix must not leak into the reason.
    EXPECT_EQ(e.reason.find("json.exception"), std::string::npos) << e.reason;
    EXPECT_LE(e.reason.size(), 210u);
  }
}

TEST(JsonRead, OrLogNamesTheSourceOnce) {
  engine::LogCapture log;
  EXPECT_FALSE(engine::ParseJsonOrLog("{\"n\": 1e999}", "scenes/Big.json"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "scenes/Big.json:1:11: malformed JSON: number overflow"));
}

TEST(JsonRead, PreviewIsShortForWideAndDeepValues) {
  Json wide = Json::array();
  for (int i = 0; i < 10000; ++i) wide.push_back(std::string(100, 'w'));
  Json deep = ParseJson(Nested(200)).value();
  Json text = std::string(5000, 't');
  for (const Json* v : {&wide, &deep, &text}) EXPECT_LE(engine::JsonPreview(*v, 80).size(), 90u);
  // Containers on the fourth level are elided: the object, its list and [2, ...] are shown, while
  // [3, [4]] becomes [...].
  EXPECT_EQ(engine::JsonPreview(Json::parse(R"({"id": 3, "list": [1, [2, [3, [4]]]]})")),
            R"({"id":3,"list":[1,[2,[...]]]})");
  // The two bytes are one UTF-8 character, and they come out unchanged rather than escaped.
  EXPECT_EQ(engine::JsonPreview(Json("caf\xc3\xa9")), "\"caf\xc3\xa9\"");
}

}  // namespace
