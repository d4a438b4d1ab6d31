#pragma once
// Sprites: pictures of the UI by asset path. A sprite "Icons/coin" comes from
// assets/sprites/Icons/coin.png (its size read from the PNG header) and/or a
// sidecar assets/sprites/Icons/coin.json:
//   {"width": 64, "height": 64, "pixelsPerUnit": 100, "border": [l, b, r, t], "pivot": [0.5, 0.5]}
// Load with engine::Resources::Load<engine::ui::Sprite>("Icons/coin"); in
// data a sprite field is the path ("Icons/coin") or {"asset": "Icons/coin"}.
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine::ui {

class Sprite final : public engine::Object {
 public:
  Sprite() = default;
  // A sprite made in code (no file).
  static std::unique_ptr<Sprite> Create(std::string name, glm::vec2 size, float pixelsPerUnit = 100.0f);

  const std::string& path() const { return path_; }
  // Size in pixels.
  glm::vec2 size() const { return size_; }
  Rect rect() const { return Rect{0, 0, size_.x, size_.y}; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  glm::vec4 border() const { return border_; }  // left, bottom, right, top
  glm::vec2 pivot() const { return pivot_; }
  // The image file on disk, when there is one.
  const std::filesystem::path& imageFile() const { return imageFile_; }
  bool hasImage() const { return !imageFile_.empty(); }

  // Loads "<path>" from assets/sprites; nullptr with one logged error when
  // neither file exists or the files are malformed.
  static std::unique_ptr<Sprite> LoadFromAssets(std::string_view path);
  // Width and height from a PNG file header; nullopt when not a PNG.
  static std::optional<glm::ivec2> ReadPngSize(const std::filesystem::path& file);

 private:
  std::string path_;
  glm::vec2 size_{0.0f};
  float pixelsPerUnit_ = 100.0f;
  glm::vec4 border_{0.0f};
  glm::vec2 pivot_{0.5f};
  std::filesystem::path imageFile_;
};

}  // namespace engine::ui

namespace engine {
template <>
struct Serializer<Ref<ui::Sprite>> {
  static bool Load(Ref<ui::Sprite>& out, const Json& v, LoadContext& ctx);
  static Json Save(const Ref<ui::Sprite>& v, SaveContext& ctx);
};
}  // namespace engine
