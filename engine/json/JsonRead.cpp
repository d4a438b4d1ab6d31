#include "engine/json/JsonRead.h"

#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

// An iterator over the text that records how far the parser has read, so
// that an error found by the handler below can be placed in the text.
struct Cursor {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* p = nullptr;
  const char** reached = nullptr;

  reference operator*() const { return *p; }
  Cursor& operator++() {
    *reached = ++p;
    return *this;
  }
  Cursor operator++(int) {
    Cursor before = *this;
    ++*this;
    return before;
  }
  bool operator==(const Cursor& o) const { return p == o.p; }
  bool operator!=(const Cursor& o) const { return p != o.p; }
};

// Builds the value as the library's own reader does, and stops at the limits.
class LimitedBuilder {
 public:
  using Dom = nlohmann::detail::json_sax_dom_parser<Json>;
  LimitedBuilder(Json& result, const JsonReadOptions& options) : dom_(result, false), options_(options) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return Value() && dom_.number_float(v, s); }
  bool string(Json::string_t& v) { return Value() && dom_.string(v); }
  bool binary(Json::binary_t& v) { return Value() && dom_.binary(v); }
  bool start_object(std::size_t n) { return Value() && Open() && dom_.start_object(n); }
  bool key(Json::string_t& k) { return dom_.key(k); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return Value() && Open() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& ex) {
    position_ = position;
    reason_ = Clean(ex.what());
    return false;
  }

  const std::string& reason() const { return reason_; }
  std::size_t position() const { return position_; }  // 0: where the parser stopped

 private:
  bool Value() {
    if (options_.maxValues && ++values_ > options_.maxValues) {
      reason_ = "holds more than " + std::to_string(options_.maxValues) + " values";
      return false;
    }
    return true;
  }
  bool Open() {
    if (++depth_ > options_.maxDepth) {
      reason_ = "nested deeper than " + std::to_string(options_.maxDepth) + " levels";
      return false;
    }
    return true;
  }
  // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> "syntax error ..."
  static std::string Clean(std::string what) {
    if (what.rfind("[json.exception.", 0) == 0) {
      size_t close = what.find("] ");
      if (close != std::string::npos) what.erase(0, close + 2);
    }
    if (what.rfind("parse error at line ", 0) == 0) {
      size_t colon = what.find(": ");
      if (colon != std::string::npos) what.erase(0, colon + 2);
    }
    // The reason may quote what was read; a long token is clipped.
    if (what.size() > 200) what = what.substr(0, 200) + "...";
    return what;
  }

  Dom dom_;
  const JsonReadOptions& options_;
  int depth_ = 0;
  std::size_t values_ = 0;
  std::string reason_;
  std::size_t position_ = 0;
};

void Place(std::string_view text, std::size_t offset, JsonError& e) {
  if (offset > text.size()) offset = text.size();
  e.line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++e.line;
      lineStart = i + 1;
    }
  e.column = offset - lineStart + 1;
}

void PreviewInto(const Json& v, int depth, std::size_t max, std::string& out) {
  constexpr int kLevels = 3;
  constexpr std::size_t kText = 40;
  auto text = [&](const std::string& s) {
    const bool longer = s.size() > kText;
    out += Json(longer ? s.substr(0, kText) : s).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (longer) out.insert(out.size() - 1, "...");
  };
  switch (v.type()) {
    case Json::value_t::object:
    case Json::value_t::array: {
      const bool object = v.is_object();
      if (v.empty()) {
        out += object ? "{}" : "[]";
        return;
      }
      if (depth >= kLevels) {
        out += object ? "{...}" : "[...]";
        return;
      }
      out += object ? '{' : '[';
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ",";
        if (out.size() > max) {
          out += "...";
          break;
        }
        first = false;
        if (object) {
          text(it.key());
          out += ":";
        }
        PreviewInto(it.value(), depth + 1, max, out);
      }
      out += object ? '}' : ']';
      return;
    }
    case Json::value_t::string:
      text(v.get_ref<const std::string&>());
      return;
    default:
      out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

}  // namespace

std::string JsonError::Describe(std::string_view source) const {
  return std::string(source) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason;
}

std::optional<Json> ParseJson(std::string_view text, const JsonReadOptions& options, JsonError* error) {
  // The library's reader takes a NUL byte for the end of the text and would
  // accept whatever follows it; no JSON text holds one.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    if (error) {
      error->reason = "a NUL byte (0) is not allowed in JSON text";
      Place(text, nul, *error);
    }
    return std::nullopt;
  }
  // The fast read: straight over the bytes. Text that fails is read again
  // below, through the cursor that tells where the reader stopped.
  {
    Json result;
    LimitedBuilder builder(result, options);
    bool ok = false;
    try {
      ok = Json::sax_parse(text.data(), text.data() + text.size(), &builder, nlohmann::detail::input_format_t::json,
                           /*strict=*/true, options.comments);
    } catch (const std::exception&) {
      ok = false;
    }
    if (ok) return result;
  }
  Json result;
  const char* reached = text.data();
  LimitedBuilder builder(result, options);
  Cursor first{text.data(), &reached};
  Cursor last{text.data() + text.size(), &reached};
  bool ok = false;
  try {
    ok = Json::sax_parse(first, last, &builder, nlohmann::detail::input_format_t::json, /*strict=*/true,
                         options.comments);
  } catch (const std::exception& e) {
    // Not expected (the handler stops at every error); kept so that nothing escapes.
    if (error) error->reason = e.what();
    ok = false;
  }
  if (ok) return result;
  if (error) {
    if (!builder.reason().empty()) error->reason = builder.reason();
    if (error->reason.empty()) error->reason = "malformed";
    // The offending character is the last one read.
    const std::size_t read = builder.position() ? builder.position() : static_cast<std::size_t>(reached - text.data());
    Place(text, read ? read - 1 : 0, *error);
  }
  return std::nullopt;
}

std::optional<Json> ParseJsonOrLog(std::string_view text, std::string_view source, const JsonReadOptions& options,
                                   std::string_view kind) {
  JsonError e;
  auto v = ParseJson(text, options, &e);
  if (!v) {
    e.reason = "malformed " + std::string(kind) + ": " + e.reason;
    Debug::LogError(e.Describe(source));
  }
  return v;
}

std::string JsonPreview(const Json& value, std::size_t maxChars) {
  std::string out;
  PreviewInto(value, 0, maxChars, out);
  if (out.size() > maxChars + 3) out = out.substr(0, maxChars) + "...";
  return out;
}

}  // namespace engine
