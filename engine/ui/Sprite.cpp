/*
 * Builds sprites in code or from asset files, and converts sprite references to and from JSON.
 * LoadFromAssets takes the size from the PNG header first, then lets the sidecar JSON override it
 * and add border, pivot and scale; the pixels are not decoded here. A loader registered at static
 * initialization hands that function to Resources, and the serializer's Load goes through
 * Resources::Load. A sprite with a path is saved as an asset, one without as an object reference.
 */
#include "engine/ui/Sprite.h"

#include <array>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"

namespace engine::ui {

// Negative sizes become 0 and a scale that is not positive becomes 100. path_ stays empty, which
// makes the serializer save such a sprite as an object reference.
std::unique_ptr<Sprite> Sprite::Create(std::string name, glm::vec2 size, float pixelsPerUnit) {
  auto s = std::make_unique<Sprite>();
  s->name(std::move(name));
  s->size_ = glm::max(size, glm::vec2(0.0f));
  s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  return s;
}

// The first 24 bytes are enough: 8 of signature, 4 of chunk length, the IHDR tag at 12, the width
// at 16 and the height at 20.
std::optional<glm::ivec2> Sprite::ReadPngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::array<unsigned char, 24> h{};
  in.read(reinterpret_cast<char*>(h.data()), h.size());
  if (in.gcount() != static_cast<std::streamsize>(h.size())) return std::nullopt;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != sig[i]) return std::nullopt;
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
  // PNG stores integers with the high byte first, so the bytes 0, 0, 1, 0 give 256. Widening to
  // uint32_t before the shift keeps a high byte of 0x80 or more out of the sign bit of an int.
  auto be = [&](int o) {
    return (uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) | uint32_t(h[o + 3]);
  };
  uint32_t w = be(16), hh = be(20);
  // The result is signed, so a value above 0x7fffffff would not fit.
  if (w == 0 || hh == 0 || w > 0x7fffffff || hh > 0x7fffffff) return std::nullopt;
  return glm::ivec2(static_cast<int>(w), static_cast<int>(hh));
}

std::unique_ptr<Sprite> Sprite::LoadFromAssets(std::string_view path) {
  const std::string p(path);
  const std::string base = "sprites/" + p;
  auto png = Assets::Resolve(base + ".png");
  auto json = Assets::Resolve(base + ".json");
  if (!png || !json) return nullptr;  // unsafe path (logged by Resolve)
  // With an error_code, a failed file query counts as no file instead of throwing.
  std::error_code ec;
  bool hasPng = std::filesystem::is_regular_file(*png, ec);
  bool hasJson = std::filesystem::is_regular_file(*json, ec);
  if (!hasPng && !hasJson) {
    Debug::LogError("Sprite \"" + p + "\" not found (no assets/" + base + ".png or .json)");
    return nullptr;
  }
  auto s = std::make_unique<Sprite>();
  s->name(p.substr(p.find_last_of('/') == std::string::npos ? 0 : p.find_last_of('/') + 1));
  s->path_ = p;
  bool haveSize = false;
  if (hasPng) {
    auto size = ReadPngSize(*png);
    if (!size) {
      Debug::LogError("Sprite \"" + p + "\": assets/" + base + ".png is not a PNG image");
      return nullptr;
    }
    s->size_ = glm::vec2(*size);
    s->imageFile_ = *png;
    haveSize = true;
  }
  if (hasJson) {
    auto doc = Assets::ReadJson(base + ".json");  // logs "<file>: <reason>" when malformed
    if (!doc) return nullptr;
    const std::string where = "Sprite \"" + p + "\" (assets/" + base + ".json): ";
    if (!doc->is_object()) {
      Debug::LogError(where + "must be a JSON object");
      return nullptr;
    }
    // An absent key succeeds and leaves out untouched, so what it held before the call acts as the
    // default.
    auto num = [&](const char* key, float& out) {
      if (!doc->contains(key)) return true;
      const Json& v = (*doc)[key];
      if (!v.is_number() || v.get<double>() < 0) {
        Debug::LogError(where + "'" + key + "' must be a number >= 0");
        return false;
      }
      out = v.get<float>();
      return true;
    };
    auto vec = [&](const char* key, float* out, size_t n) {
      if (!doc->contains(key)) return true;
      const Json& v = (*doc)[key];
      if (!v.is_array() || v.size() != n) {
        Debug::LogError(where + "'" + key + "' must be an array of " + std::to_string(n) + " numbers");
        return false;
      }
      for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) {
          Debug::LogError(where + "'" + key + "' must be an array of " + std::to_string(n) + " numbers");
          return false;
        }
        out[i] = v[i].get<float>();
      }
      return true;
    };
    float w = s->size_.x, h = s->size_.y;
    float sz[2] = {w, h};
    if (!num("width", w) || !num("height", h) || !vec("size", sz, 2)) return nullptr;
    // "size" wins over the single keys: width 64 with size [32, 16] gives 32 by 16.
    if (doc->contains("size")) w = sz[0], h = sz[1];
    if (doc->contains("width") || doc->contains("height") || doc->contains("size")) haveSize = true;
    float b[4] = {0, 0, 0, 0}, pv[2] = {0.5f, 0.5f};
    if (!num("pixelsPerUnit", s->pixelsPerUnit_) || !vec("border", b, 4) || !vec("pivot", pv, 2)) return nullptr;
    // num lets 0 through, so a zero scale is put back to the default here.
    if (s->pixelsPerUnit_ <= 0.0f) s->pixelsPerUnit_ = 100.0f;
    if (doc->contains("image") && (*doc)["image"].is_string()) {
      auto img = Assets::Resolve("sprites/" + (*doc)["image"].get<std::string>());
      if (img && std::filesystem::is_regular_file(*img, ec)) {
        s->imageFile_ = *img;
        // A named image replaces the picture, but its own size counts only when neither the
        // sprite's PNG nor the JSON has given one.
        if (!haveSize)
          if (auto size = ReadPngSize(*img)) w = static_cast<float>(size->x), h = static_cast<float>(size->y), haveSize = true;
      } else {
        Debug::LogError(where + "image \"" + (*doc)["image"].get<std::string>() + "\" not found");
      }
    }
    if (!haveSize) {
      Debug::LogError(where + "no size (give width and height, or a PNG image)");
      return nullptr;
    }
    s->size_ = {w, h};
    s->border_ = {b[0], b[1], b[2], b[3]};
    s->pivot_ = {pv[0], pv[1]};
  }
  return s;
}

namespace {
// Initializing this constant is what runs the registration; its value carries no information.
[[maybe_unused]] const bool kLoaderRegistered = [] {
  Resources::RegisterLoader(typeid(Sprite), [](std::string_view path) -> std::unique_ptr<engine::Object> {
    return Sprite::LoadFromAssets(path);
  });
  return true;
}();
}  // namespace

}  // namespace engine::ui

namespace engine {

bool Serializer<Ref<ui::Sprite>>::Load(Ref<ui::Sprite>& out, const Json& v, LoadContext& ctx) {
  if (v.is_null()) return out.reset(), true;
  if (v.is_object() && v.contains("handle")) {  // a live sprite made in code (copies of objects)
    out = Ref<ui::Sprite>(dynamic_cast<ui::Sprite*>(ctx.ResolveObject(v)));
    return true;
  }
  // The plain string and the {"asset": ...} form both end with p at the path.
  const Json* p = &v;
  if (v.is_object() && v.contains("asset")) p = &v["asset"];
  if (!p->is_string()) {
    ctx.Error("a sprite is an asset path (\"Icons/coin\" or {\"asset\": \"Icons/coin\"})");
    out.reset();
    return false;
  }
  out = Ref<ui::Sprite>(Resources::Load<ui::Sprite>(p->get<std::string>()));  // a missing one is logged
  return true;
}

Json Serializer<Ref<ui::Sprite>>::Save(const Ref<ui::Sprite>& v, SaveContext& ctx) {
  if (!v) return nullptr;
  if (!v->path().empty()) return Json{{"asset", v->path()}};
  return ctx.ObjectRef(v.get());
}

}  // namespace engine
