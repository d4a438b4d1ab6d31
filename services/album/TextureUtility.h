#pragma once
// The photo album's picture operations: the capture size fitted to the
// screen, bilinear scaling, the logo stamp and plain or copied pictures.
// Pictures are engine::Texture2D (rows from the bottom up). All static.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/media/Texture2D.h"
#include "engine/ui/Graphic.h"

// Where the logo sits: the nine-way anchor of the UI (upper left 0 ... lower right 8).
using TextAnchor9 = engine::ui::TextAnchor;

class TextureUtility : public engine::Behaviour {
  KELVOR_TYPE(TextureUtility, engine::Behaviour)

 public:
  // The capture size for a requested size on the current screen.
  static glm::vec2 GetFitScreenshotSize(glm::vec2 initSize);
  // The same for a given screen. The screen is scaled down in whole 5 % steps
  // (floor(20 T / M) in integers, so no rounding of 0.05 can add or lose a
  // step), never enlarged, each side truncated to a multiple of 8.
  static glm::ivec2 GetFitScreenshotSize(glm::vec2 initSize, int screenWidth, int screenHeight);

  // A new picture of the target size, sampled bilinearly at (x / w, y / h).
  // A target of zero or negative size gives an empty picture (logged).
  static engine::Texture2D ScaleTexture(const engine::Texture2D& source, int targetWidth, int targetHeight);
  static engine::Texture2D ScaleTexture(const engine::Texture2D& source, glm::vec2 targetSize);

  // The picture with the logo blended in at the anchor (flush with the
  // edges); without a logo, the picture itself. The parts of a logo larger
  // than the picture that fall outside it are left out.
  static engine::Texture2D CombineTexture(const engine::Texture2D& source, const engine::Texture2D* logoTexture,
                                          TextAnchor9 logoAnchor, float logoAlpha);
  static void GetIndex(TextAnchor9 anchor, glm::ivec2 small, glm::ivec2 big, int smallX, int smallY, int& bigX,
                       int& bigY);
  static int LengthIndex(int width, int height, int x, int y) { return x + width * y; }
  static glm::vec4 CaculateCombineColor(const glm::vec4& sourceColor, const glm::vec4& additionColor,
                                        float additionStrength);
  static float CaculateCombineAlpha(float alpha1, float alpha2) { return alpha1 + alpha2 - alpha1 * alpha2; }
  static float CaculateCombineRGB(float rgb1, float alpha1, float rgb2, float alpha2) {
    (void)alpha1;
    return rgb2 * alpha2 + (1.0f - alpha2) * rgb1;
  }

  static engine::Texture2D CreateTexture(int width, int height, engine::TextureFormat format, bool mipmap = false);
  static engine::Texture2D CreateColorTexture(const glm::vec4& targetColor, int width, int height);
  static engine::Texture2D CreateColorTexture(const glm::vec4& targetColor, glm::vec2 size);
  static engine::Texture2D InstanceTexture(const engine::Texture2D& source) { return source; }
};
