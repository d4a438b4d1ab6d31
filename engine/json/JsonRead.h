#pragma once
// Reading JSON text: every file, asset, setting and reply goes through
// ParseJson, so that all of them share one set of limits and one way of
// reporting. It never throws: malformed text, a number out of range, nesting
// deeper than the limit or more values than allowed answer nullopt with the
// line, the column and the reason.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// Arrays and objects nested deeper than this are refused: every reader of a
// value (copies, printing, field loaders) may then safely recurse.
inline constexpr int kJsonMaxDepth = 256;

struct JsonReadOptions {
  bool comments = true;       // "//" and "/* */" comments, as asset files allow
  int maxDepth = kJsonMaxDepth;
  std::size_t maxValues = 0;  // the most values (of any kind) the text may hold; 0: no limit
};

struct JsonError {
  std::size_t line = 0;    // 1-based
  std::size_t column = 0;  // 1-based, in bytes
  std::string reason;
  // "<source>:<line>:<column>: <reason>"
  std::string Describe(std::string_view source) const;
};

// Parses text; on failure answers nullopt and fills *error when given.
std::optional<Json> ParseJson(std::string_view text, const JsonReadOptions& options = {}, JsonError* error = nullptr);
// The same, logging one error "<source>:<line>:<column>: malformed <kind>: <reason>" on failure.
std::optional<Json> ParseJsonOrLog(std::string_view text, std::string_view source, const JsonReadOptions& options = {},
                                   std::string_view kind = "JSON");

// A value as short, compact text for messages: at most about maxChars characters,
// containers past a few levels shown as [...] / {...}.
std::string JsonPreview(const Json& value, std::size_t maxChars = 120);

}  // namespace engine
