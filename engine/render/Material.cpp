#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
bool IsColorName(std::string_view p) { return p == "_Color" || p == "_TintColor"; }
bool IsTextureName(std::string_view p) { return p == "_MainTex" || p == "_Detail"; }
void Unknown(const Material* m, std::string_view property) {
  Debug::LogWarning("Material \"" + m->name() + "\" has no property " + std::string(property));
}
}  // namespace

bool Material::HasProperty(std::string_view p) const { return IsColorName(p) || IsTextureName(p); }

void Material::SetColor(std::string_view p, const Color& c) {
  if (!IsColorName(p)) return Unknown(this, p);
  color = c.vec();
  ++version_;
}

Color Material::GetColor(std::string_view p) const {
  if (!IsColorName(p)) {
    Unknown(this, p);
    return Color::black().WithAlpha(0);
  }
  return Color(color);
}

void Material::SetTextureOffset(std::string_view p, const glm::vec2& o) {
  if (!IsTextureName(p)) return Unknown(this, p);
  mainTextureOffset = o;
  ++version_;
}

glm::vec2 Material::GetTextureOffset(std::string_view p) const {
  if (!IsTextureName(p)) Unknown(this, p);
  return IsTextureName(p) ? mainTextureOffset : glm::vec2(0.0f);
}

void Material::SetTextureScale(std::string_view p, const glm::vec2& s) {
  if (!IsTextureName(p)) return Unknown(this, p);
  mainTextureScale = s;
  ++version_;
}

glm::vec2 Material::GetTextureScale(std::string_view p) const {
  if (!IsTextureName(p)) Unknown(this, p);
  return IsTextureName(p) ? mainTextureScale : glm::vec2(1.0f);
}

}  // namespace engine

KELVOR_REGISTER_AS(engine::Material, "Material") {
  r.Field("color", &engine::Material::color)
      .Field("mainTexture", &engine::Material::mainTexture)
      .Field("mainTextureOffset", &engine::Material::mainTextureOffset)
      .Field("mainTextureScale", &engine::Material::mainTextureScale)
      .Field("lit", &engine::Material::lit)
      .Field("transparent", &engine::Material::transparent)
      .Field("doubleSided", &engine::Material::doubleSided)
      .Field("vertexColors", &engine::Material::vertexColors)
      .Field("texture", &engine::Material::texture);
}
