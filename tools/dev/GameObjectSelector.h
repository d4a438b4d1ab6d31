#pragma once
// The scene object selector: collects under a list of roots every component
// of one type (given by name) into `results`; filter components derived from
// SelectorCondition on the same object then narrow that list in place, keeping
// the order of the rest. Other tools (MaterialReplace) act on what is left.
//
// Assets in this engine are named by path: the mesh, material, texture, sprite
// and font lists of the filters hold those names (a mesh filter's meshPath or
// its mesh's name, a material's object name, a texture path, a sprite path,
// a font name). A material's "shader" is its shading kind: "Lit", "Unlit",
// "LitTransparent" or "UnlitTransparent".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

class GameObjectSelector : public engine::Behaviour {
  KELVOR_TYPE(GameObjectSelector, engine::Behaviour)

 public:
  enum class AssetType : int {
    All = 0, Scene, Model, Prefab, Script, AudioMixer, AudioClip, Mesh, Material, Shader, Texture, Sprite, Font,
    GUISkin, AnimationClip, AnimatorController, PhysicMaterial
  };

  std::string targetTypeName = "Transform";
  std::vector<engine::Ref<engine::Component>> results;
  bool includeInactive = true;
  std::vector<engine::Ref<engine::Transform>> roots;

  void Reset();
  void SearchType();

  static std::string GetFilterStr(AssetType type);
  // For a type given by its name (a namespace prefix up to the first "." is cut).
  static std::string GetFilterStr(std::string_view typeName);
  static bool IsSubAssetType(AssetType type);
  static bool IsSubAssetType(std::string_view typeName);
  static std::string AssetTypeName(AssetType type);

  static glm::vec3 CheckMinPosiiton(const glm::vec3& current, const glm::vec3& min) { return glm::min(current, min); }
  static glm::vec3 CheckMaxPosiiton(const glm::vec3& current, const glm::vec3& max) { return glm::max(current, max); }
  static engine::Transform* GetRootParent(engine::Transform* currentRoot, engine::Transform* targetChild);
  static bool IsParentContain(const std::vector<engine::Ref<engine::Transform>>& list, const engine::Transform* target);
  static void RenameWithChildCount(engine::GameObject* target);
  // Position of the ":" that starts a count suffix (the leftmost ":" whose
  // rest parses as a whole number, blanks and a sign allowed), or -1.
  static int indexOfCountId(std::string_view text);
  static engine::GameObject* FirstOrLastChildren(engine::Transform* root, int index);
  static void SetParent(engine::Transform* current, engine::Transform* targetParent);
};

class SelectorCondition : public engine::Behaviour {
  KELVOR_TYPE(SelectorCondition, engine::Behaviour)

 public:
  engine::Ref<GameObjectSelector> targetSelector;

  virtual void Reset();
  virtual void CullResultWithResearch();
  virtual void CullResult();

  // Drops missing entries, then every entry that occurs again later: the last
  // occurrence of each stays.
  template <class T>
  static void CullDuplicateItems(std::vector<T>& list);

 protected:
  // The selector's results without missing entries; false without a selector.
  bool beginCull();
  // Removes the entries for which keep() is false, in place, in order.
  template <class F>
  void keepIf(F&& keep);
};

class SelectorComponentCondition : public SelectorCondition {
  KELVOR_TYPE(SelectorComponentCondition, SelectorCondition)
 public:
  std::string targetComponentName = "Collider";
  bool expectComponent = false;
  void Reset() override;
  void CullResult() override;
};

class SelectorNameCondition : public SelectorCondition {
  KELVOR_TYPE(SelectorNameCondition, SelectorCondition)
 public:
  std::vector<std::string> parentKeyWords, selfExceptWords, selfExpectWords;
  void CullResult() override;
};

class SelectorTagAndLayerCondition : public SelectorCondition {
  KELVOR_TYPE(SelectorTagAndLayerCondition, SelectorCondition)
 public:
  std::vector<std::string> exceptTags, expectTags;
  uint32_t exceptLayers = 0, expectLayers = 0;
  void CullResult() override;
};

class SelectorMeshFilterCondition : public SelectorCondition {
  KELVOR_TYPE(SelectorMeshFilterCondition, SelectorCondition)
 public:
  std::vector<std::string> exceptMeshs, expectMeshs;
  std::vector<std::string> selfExceptWords, selfExpectWords;
  bool requireSingleSubMesh = false, requireMultiSubMesh = false;
  void Reset() override;
  void CullResult() override;
};

class SelectorRendererCondition : public SelectorCondition {
  KELVOR_TYPE(SelectorRendererCondition, SelectorCondition)
 public:
  std::vector<std::string> exceptMaterials, expectMaterials;
  std::vector<std::string> exceptTextures, expectTextures;
  std::vector<std::string> exceptShaders, expectShaders;
  bool requireSingleMatetrial = false, requireMultiMatetrial = false;
  std::string texturePropertyName = "_MainTex";
  void Reset() override;
  void CullResult() override;
  static std::string ShaderName(const engine::Material& m);
};

class SelectorImageCondition : public SelectorCondition {
  KELVOR_TYPE(SelectorImageCondition, SelectorCondition)
 public:
  std::vector<std::string> exceptSprites, expectSprites;
  void Reset() override;
  void CullResult() override;
};

class SelectorTextCondition : public SelectorCondition {
  KELVOR_TYPE(SelectorTextCondition, SelectorCondition)
 public:
  std::vector<std::string> exceptFonts, expectFonts;
  std::vector<engine::ui::FontStyle> exceptFontsStyle, expectFontsStyle;
  void Reset() override;
  void CullResult() override;
};

class SelectorEditorFlagCondition : public SelectorCondition {
  KELVOR_TYPE(SelectorEditorFlagCondition, SelectorCondition)
};

class SelectorTransformCondition : public SelectorCondition {
  KELVOR_TYPE(SelectorTransformCondition, SelectorCondition)
 public:
  float targetValue = 0.0f;
  int flag = 0;
  void CullTranformLocalPositionX() { cullBy([](auto* t) { return t->localPosition().x; }); }
  void CullTranformLocalPositionY() { cullBy([](auto* t) { return t->localPosition().y; }); }
  void CullTranformLocalPositionZ() { cullBy([](auto* t) { return t->localPosition().z; }); }
  void CullTranformLocalRotationX() { cullBy([](auto* t) { return t->eulerAngles().x; }); }
  void CullTranformLocalRotationY() { cullBy([](auto* t) { return t->eulerAngles().y; }); }
  void CullTranformLocalRotationZ() { cullBy([](auto* t) { return t->eulerAngles().z; }); }
  void CullTranformLocalScaleX() { cullBy([](auto* t) { return t->localScale().x; }); }
  void CullTranformLocalScaleY() { cullBy([](auto* t) { return t->localScale().y; }); }
  void CullTranformLocalScaleZ() { cullBy([](auto* t) { return t->localScale().z; }); }
  static bool CompareFloat(float a, float b, int flag);

 private:
  template <class F>
  void cullBy(F&& value);
};

// ------------------------------------------------------------------ inline
template <class T>
void SelectorCondition::CullDuplicateItems(std::vector<T>& list) {
  std::erase_if(list, [](const T& e) { return !e; });
  for (size_t i = 0; i < list.size();) {
    bool later = false;
    for (size_t j = i + 1; j < list.size() && !later; ++j) later = list[j] == list[i];
    if (later)
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

template <class F>
void SelectorCondition::keepIf(F&& keep) {
  auto& res = targetSelector->results;
  for (size_t i = 0; i < res.size();) {
    if (keep(res[i].get()))
      ++i;
    else
      res.erase(res.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

template <class F>
void SelectorTransformCondition::cullBy(F&& value) {
  // Neither drops missing entries first nor checks for a missing selector:
  // a missing selector has nothing to cull here.
  if (!targetSelector) return;
  auto& res = targetSelector->results;
  for (size_t i = 0; i < res.size();) {
    engine::Component* c = res[i].get();
    if (c && CompareFloat(value(c->transform()), targetValue, flag))
      ++i;
    else
      res.erase(res.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
