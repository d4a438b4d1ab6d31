/*
 * Maps shader property names onto a material's own members and keeps other named values in two
 * maps. Colour, offset and scale calls check the name first and warn about one they do not know;
 * float and texture calls accept whatever name they get. The setters for colour, offset, scale and
 * the main texture raise version_, while a direct write to a public field leaves it alone.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Both names lead to the one colour: after SetColor("_TintColor", c), GetColor("_Color") reads c
// back.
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
    // An unknown name still yields a value, fully transparent black, so a caller that must tell it
    // from a stored colour asks HasProperty first.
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
  // For an unknown name the result is neutral: a scale of 1 here, an offset of 0 in
  // GetTextureOffset.
  return IsTextureName(p) ? mainTextureScale : glm::vec2(1.0f);
}

void Material::SetFloat(std::string_view p, float v) {
  // The map's std::less<> lets it search by string_view; a std::string is built only when a new
  // key goes in.
  auto it = floats_.find(p);
  if (it == floats_.end())
    floats_.emplace(std::string(p), v);
  else
    it->second = v;
}

float Material::GetFloat(std::string_view p) const {
  auto it = floats_.find(p);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(std::string_view p) const { return floats_.find(p) != floats_.end(); }

void Material::SetTexture(std::string_view p, Ref<Object> v) {
  if (p == "_MainTex") {
    texture = v;
    ++version_;
    return;
  }
  auto it = textures_.find(p);
  if (it == textures_.end())
    textures_.emplace(std::string(p), v);
  else
    it->second = v;
}

Object* Material::GetTexture(std::string_view p) const {
  // Answers only with a texture set as an object: a material that has just a mainTexture path
  // gives null.
  if (p == "_MainTex") return texture.get();
  auto it = textures_.find(p);
  return it == textures_.end() ? nullptr : it->second.get();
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
