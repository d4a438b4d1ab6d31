#pragma once
// A material: the colour, the main texture (with its offset and scale) and how
// the surface is shaded (lit by the scene's lights or unlit, opaque or
// transparent). A component, so that templates hold materials as assets
// ({"asset": "Materials/TrashCan/Harmful"} finds it on the template) or as
// objects of the same file. Renderers share a material; changing it changes
// every renderer that shows it.
//
// mainTexture is a picture path below assets/textures/ ("Road/asphalt" reads
// assets/textures/Road/asphalt.png); a texture set in code (a render texture
// or an image texture) wins over the path.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"

namespace engine {

class Material : public Component {
  KELVOR_TYPE(Material, Component)

 public:
  glm::vec4 color{1.0f};  // "_Color" and "_TintColor"
  std::string mainTexture;
  glm::vec2 mainTextureOffset{0.0f};  // "_MainTex"
  glm::vec2 mainTextureScale{1.0f};
  bool lit = true;           // lit by the sun, the point lights and the ambient light
  bool transparent = false;  // blended over the opaque pass, far to near
  bool doubleSided = false;
  bool vertexColors = false;  // multiply by the mesh's vertex colours
  // Drawn in place of mainTexture when set: a RenderTexture or an ImageTexture.
  Ref<Object> texture;

  // By the shader property names the game uses ("_Color", "_TintColor",
  // "_MainTex", "_Detail"); an unknown name is logged once and ignored.
  void SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const glm::vec2& offset);
  glm::vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, const glm::vec2& scale);
  glm::vec2 GetTextureScale(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // Further named floats and textures that components keep on a material
  // ("_Rotation" of a sky, "_Cube" of a reflection); drawing does not use
  // them, they read back as set. "_MainTex" as a texture name is `texture`.
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;  // 0 when never set
  bool HasFloat(std::string_view property) const;
  void SetTexture(std::string_view property, Ref<Object> value);
  Object* GetTexture(std::string_view property) const;

  // Bumped by the setters; the renderer's batches key on the material itself.
  uint64_t version() const { return version_; }

  // The draw list's per-frame number of this material (for sorting).
  mutable uint32_t internalSlot = 0;
  mutable uint64_t internalSlotStamp = 0;

 private:
  uint64_t version_ = 1;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Ref<Object>, std::less<>> textures_;
};

}  // namespace engine
