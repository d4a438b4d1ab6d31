/*
 * Gathers the components of one named type below a list of roots and then whittles that list down
 * by rules on name, tag, mesh, material, sprite, font or transform. SearchType rebuilds the
 * selector's results, and the filters edit that same list in place, so a filter sees what the
 * earlier ones left. Every CullResult override first calls beginCull and then runs keepIf passes;
 * an entry must survive all of them to stay. CullResultWithResearch searches again before culling,
 * while CullResult carries on from the current list. The blocks at the end register the types'
 * fields and methods by name.
 */
#include "tools/dev/GameObjectSelector.h"

#include <algorithm>

#include "core/MorlanMethodLibrary.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
// Indexed by the integer value of AssetType, so the order here must follow the enum: Mesh is 7 and
// entry 7 is "Mesh". A new enum value needs its name at the same position.
constexpr const char* kAssetTypeNames[] = {"object", "Scene", "Model", "Prefab", "Script", "AudioMixer",
                                           "AudioClip", "Mesh", "Material", "Shader", "Texture", "Sprite",
                                           "Font", "GUISkin", "AnimationClip", "AnimatorController",
                                           "PhysicMaterial"};

// Substring test that ignores ASCII case. An empty word is found in any text, which is why the
// except loops skip empty words before calling this.
bool ContainsUpper(std::string_view text, std::string_view word) {
  return engine::ToUpperAscii(text).find(engine::ToUpperAscii(word)) != std::string::npos;
}
// Case-sensitive counterpart of ContainsUpper, used for tags and mesh names. An empty word matches
// here as well.
bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// Cuts at the first dot, not the last: "engine.Mesh" gives "Mesh", but "engine.ui.Image" gives
// "ui.Image". A name without a dot comes back whole.
std::string CutNamespace(std::string_view name) {
  const size_t dot = name.find('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

int AssetTypeOf(std::string_view name) {
  // Starts at 1, so "object" is not accepted as a type name and the result is either -1 or a valid
  // index from 1 up. Case must match.
  for (int i = 1; i < static_cast<int>(std::size(kAssetTypeNames)); ++i)
    if (name == kAssetTypeNames[i]) return i;
  return -1;
}

// The materials of a renderer, one per slot.
std::vector<const engine::Material*> Slots(const engine::MeshRenderer& r) {
  std::vector<const engine::Material*> out;
  // A filled materials list wins over the single material. Null entries in the list are kept, so
  // the size of the result counts slots, not assigned materials; with neither source set the
  // result is empty.
  if (!r.materials.empty()) {
    for (auto& m : r.materials) out.push_back(m.get());
  } else if (r.material) {
    out.push_back(r.material.get());
  }
  return out;
}
std::string MaterialName(const engine::Material* m) { return m ? m->gameObject()->name() : std::string(); }
std::string TextureName(const engine::Material* m, std::string_view property) {
  // Only "_MainTex" leads to a texture path. Any other property name gives an empty string for
  // every material.
  if (!m || property != "_MainTex") return {};
  return m->mainTexture;
}
std::string MeshName(const engine::MeshFilter& f) {
  // The path takes precedence over the mesh's own name, so a filter list must hold the path
  // whenever one is set.
  if (!f.meshPath.empty()) return f.meshPath;
  return f.sharedMesh() ? f.sharedMesh()->name : std::string();
}
// Compares whole strings, with case; an empty list matches nothing, so callers test for that
// first.
bool AnyOf(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

// ---------------------------------------------------------------- selector
void GameObjectSelector::Reset() { roots.push_back(transform()); }

// Replaces the previous results, including anything the filters had removed. Nothing here drops
// duplicates: a component returned for two overlapping roots is listed twice.
void GameObjectSelector::SearchType() {
  results.clear();
  for (size_t i = 0; i < roots.size(); ++i) {
    // A null root is logged with its index and passed over, and the remaining roots are still
    // searched.
    if (!roots[i]) {
      engine::Debug::LogError("Null Root Item Elemnt At Index" + std::to_string(i), gameObject());
      continue;
    }
    for (engine::Component* c :
         MorlanMethod::GetComponentsInChildren(roots[i]->gameObject(), targetTypeName, includeInactive))
      results.push_back(engine::Ref<engine::Component>(c));
  }
}

std::string GameObjectSelector::AssetTypeName(AssetType type) {
  const int i = static_cast<int>(type);
  // The range check covers integers cast to AssetType that have no name; they give an empty
  // string. AssetType::All gives "object".
  return i >= 0 && i < static_cast<int>(std::size(kAssetTypeNames)) ? kAssetTypeNames[i] : std::string();
}

std::string GameObjectSelector::GetFilterStr(AssetType type) {
  if (type == AssetType::All) return "t:object";
  return "t:" + AssetTypeName(type);
}

// Unlike the overload for AssetType, the result ends in a blank: "engine.MonoBehaviour" is cut to
// "MonoBehaviour", mapped to "Script" and returned as "t:Script ".
std::string GameObjectSelector::GetFilterStr(std::string_view typeName) {
  std::string name = CutNamespace(typeName);
  // Names from the table pass unchanged. Of the others, the three script names and "GameObject"
  // are mapped, and the rest go into the filter as given, so "Foo" yields "t:Foo ".
  if (AssetTypeOf(name) < 0) {
    if (name == "Behaviour" || name == "MonoBehaviour" || name == "MonoScript") name = AssetTypeName(AssetType::Script);
    else if (name == "GameObject") name = AssetTypeName(AssetType::Prefab);
  }
  return "t:" + name + " ";
}

bool GameObjectSelector::IsSubAssetType(AssetType type) {
  return type == AssetType::Mesh || type == AssetType::Sprite || type == AssetType::AnimationClip;
}

bool GameObjectSelector::IsSubAssetType(std::string_view typeName) {
  const int i = AssetTypeOf(CutNamespace(typeName));
  // The test on i keeps the -1 of an unknown name from being cast to the enum. "engine.Sprite" is
  // found at 11 and gives true; "GameObject" is not in the table and gives false.
  return i > 0 && IsSubAssetType(static_cast<AssetType>(i));
}

// Climbs from currentRoot, itself included, to the first transform that targetChild is a child of.
// With B and C both under A, a root of B and a child of C give A. Without a common ancestor the
// result is null; without a child the root is returned unchanged.
engine::Transform* GameObjectSelector::GetRootParent(engine::Transform* currentRoot, engine::Transform* targetChild) {
  if (!targetChild) return currentRoot;
  for (engine::Transform* t = currentRoot; t; t = t->parent())
    if (targetChild->IsChildOf(t)) return t;
  return nullptr;
}

// The target itself counts, not just its ancestors. Null entries in the list never match, because
// t is not null inside the loop, and a null target gives false.
bool GameObjectSelector::IsParentContain(const std::vector<engine::Ref<engine::Transform>>& list,
                                         const engine::Transform* target) {
  for (const engine::Transform* t = target; t; t = t->parent())
    for (auto& e : list)
      if (e.get() == t) return true;
  return false;
}

int GameObjectSelector::indexOfCountId(std::string_view text) {
  int found = -1;
  // Runs from right to left and overwrites found, so the leftmost match wins. The decrement inside
  // the condition ends the unsigned loop properly at 0 and also covers empty text. In "Door:3:12"
  // the rest "12" parses and sets 6, the rest "3:12" does not, and the result is 6.
  for (size_t k = text.size(); k-- > 0;) {
    if (text[k] != ':' || k + 1 == text.size()) continue;
    if (engine::ParseInt(engine::Trim(text.substr(k + 1)))) found = static_cast<int>(k);
  }
  return found;
}

// Replaces an existing count suffix instead of adding another, so repeated calls don't lengthen
// the name. "Wheels:3" with four children is cut at index 6 to "Wheels" and becomes "Wheels:4"; a
// plain "Wheels" gets the same name.
void GameObjectSelector::RenameWithChildCount(engine::GameObject* target) {
  if (!target) return;
  const std::string& name = target->name();
  const int at = indexOfCountId(name);
  const std::string base = at < 0 ? name : name.substr(0, static_cast<size_t>(at));
  target->name(base + ":" + std::to_string(target->transform()->childCount()));
}

engine::GameObject* GameObjectSelector::FirstOrLastChildren(engine::Transform* root, int index) {
  if (!root || root->childCount() == 0) return nullptr;
  // Only the lowest bit of index counts: even values, 0 among them, pick the first child and odd
  // ones the last, so this is no general child lookup.
  return (index & 1) ? root->GetChild(root->childCount() - 1)->gameObject() : root->GetChild(0)->gameObject();
}

void GameObjectSelector::SetParent(engine::Transform* current, engine::Transform* targetParent) {
  if (current) current->SetParent(targetParent, true);
}

// ----------------------------------------------------------------- filters
void SelectorCondition::Reset() { targetSelector = GetComponent<GameObjectSelector>(); }

void SelectorCondition::CullResultWithResearch() {
  // The new search brings back entries that other filters had culled. To chain several filters,
  // use this on the first and CullResult on the rest.
  if (targetSelector) targetSelector->SearchType();
  CullResult();
}

// Leaves the list alone. Types that don't override it, such as SelectorTransformCondition,
// therefore only get the new search from CullResultWithResearch.
void SelectorCondition::CullResult() {}

// Must succeed before keepIf is called: keepIf uses targetSelector unchecked, and the tests passed
// to it dereference their entries without looking for null.
bool SelectorCondition::beginCull() {
  if (!targetSelector) return false;
  MorlanMethod::ClearNullItem(targetSelector->results);
  return true;
}

void SelectorComponentCondition::Reset() {
  // The base call comes first because it looks up targetSelector. The selector is shared, so when
  // several filters sit on one object the last Reset to set targetTypeName decides what the next
  // search collects.
  SelectorCondition::Reset();
  if (targetSelector) targetSelector->targetTypeName = "Transform";
}

void SelectorComponentCondition::CullResult() {
  if (!beginCull()) return;
  keepIf([&](engine::Component* c) {
    const bool has = c->gameObject()->GetComponent(targetComponentName) != nullptr;
    // Keeps an entry when presence equals the wish. With the defaults, an object that has a
    // "Collider" gives true against false and is removed.
    return has == expectComponent;
  });
}

void SelectorNameCondition::CullResult() {
  if (!beginCull()) return;
  if (!parentKeyWords.empty()) {
    keepIf([&](engine::Component* c) {
      engine::Transform* p = c->transform()->parent();
      // Entries without a parent pass the parent test. For the others only the direct parent's
      // name is looked at, and one matching word is enough.
      if (!p) return true;
      for (auto& w : parentKeyWords)
        if (ContainsUpper(p->gameObject()->name(), w)) return true;
      return false;
    });
  }
  for (auto& w : selfExceptWords) {
    // An empty word would match every name and so clear the whole list.
    if (w.empty()) continue;
    keepIf([&](engine::Component* c) { return !ContainsUpper(c->gameObject()->name(), w); });
  }
  // An empty list means no demand. Otherwise one matching word keeps the entry, even if that word
  // is empty.
  if (!selfExpectWords.empty()) {
    keepIf([&](engine::Component* c) {
      for (auto& w : selfExpectWords)
        if (ContainsUpper(c->gameObject()->name(), w)) return true;
      return false;
    });
  }
}

void SelectorTagAndLayerCondition::CullResult() {
  if (!beginCull()) return;
  for (auto& t : exceptTags) {
    if (t.empty()) continue;
    // Tags are matched by substring and with case, so the word "Enemy" also removes objects tagged
    // "EnemyBoss".
    keepIf([&](engine::Component* c) { return !Contains(c->gameObject()->tag(), t); });
  }
  if (!expectTags.empty()) {
    keepIf([&](engine::Component* c) {
      for (auto& t : expectTags)
        if (Contains(c->gameObject()->tag(), t)) return true;
      return false;
    });
  }
  // A mask of 0 switches its layer test off, for the excluded and the expected layers alike.
  if (exceptLayers != 0)
    keepIf([&](engine::Component* c) { return !engine::LayerMask::Contains(exceptLayers, c->gameObject()->layer()); });
  if (expectLayers != 0)
    keepIf([&](engine::Component* c) { return engine::LayerMask::Contains(expectLayers, c->gameObject()->layer()); });
}

void SelectorMeshFilterCondition::Reset() {
  SelectorCondition::Reset();
  if (targetSelector) targetSelector->targetTypeName = "MeshFilter";
}

void SelectorMeshFilterCondition::CullResult() {
  if (!beginCull()) return;
  // Entries of another type, or filters without a mesh, are removed: they
  // have no mesh to test.
  keepIf([](engine::Component* c) {
    auto* f = dynamic_cast<engine::MeshFilter*>(c);
    return f && f->sharedMesh();
  });
  // The unchecked casts in subs and name rely on the pass above having left only mesh filters that
  // have a mesh, so that pass must stay first.
  auto subs = [](engine::Component* c) { return static_cast<engine::MeshFilter*>(c)->sharedMesh()->subMeshCount(); };
  auto name = [](engine::Component* c) { return MeshName(*static_cast<engine::MeshFilter*>(c)); };
  // Both flags set mean the same as both clear: no test. A mesh without any submesh counts as
  // single.
  if (requireSingleSubMesh != requireMultiSubMesh) {
    if (requireSingleSubMesh) keepIf([&](engine::Component* c) { return subs(c) <= 1; });
    else keepIf([&](engine::Component* c) { return subs(c) > 1; });
  }
  // Mesh lists compare the whole name, while the word lists below search within it. Both use the
  // mesh's path or name, not the object's, and respect case.
  for (auto& m : exceptMeshs) keepIf([&](engine::Component* c) { return name(c) != m; });
  if (!expectMeshs.empty()) keepIf([&](engine::Component* c) { return AnyOf(expectMeshs, name(c)); });
  for (auto& w : selfExceptWords) {
    if (w.empty()) continue;
    keepIf([&](engine::Component* c) { return !Contains(name(c), w); });
  }
  if (!selfExpectWords.empty()) {
    keepIf([&](engine::Component* c) {
      for (auto& w : selfExpectWords)
        if (Contains(name(c), w)) return true;
      return false;
    });
  }
}

std::string SelectorRendererCondition::ShaderName(const engine::Material& m) {
  return std::string(m.lit ? "Lit" : "Unlit") + (m.transparent ? "Transparent" : "");
}

void SelectorRendererCondition::Reset() {
  SelectorCondition::Reset();
  // The engine's one renderer with materials.
  if (targetSelector) targetSelector->targetTypeName = "MeshRenderer";
}

void SelectorRendererCondition::CullResult() {
  if (!beginCull()) return;
  keepIf([](engine::Component* c) { return dynamic_cast<engine::MeshRenderer*>(c) != nullptr; });
  auto slots = [](engine::Component* c) { return Slots(*static_cast<engine::MeshRenderer*>(c)); };
  // Null slots are passed over here, yet they do count in the size tests below. A renderer with no
  // assigned material matches nothing, so it survives the except lists and falls to any filled
  // expect list.
  auto anySlot = [&](engine::Component* c, auto&& test) {
    for (const engine::Material* m : slots(c))
      if (m && test(m)) return true;
    return false;
  };
  if (requireSingleMatetrial != requireMultiMatetrial) {
    if (requireSingleMatetrial) keepIf([&](engine::Component* c) { return slots(c).size() <= 1; });
    else keepIf([&](engine::Component* c) { return slots(c).size() > 1; });
  }
  // One matching slot decides. A renderer with "Glass" and "Steel" is removed if "Glass" is
  // excluded, and kept if only "Steel" is expected.
  for (auto& name : exceptMaterials)
    keepIf([&](engine::Component* c) { return !anySlot(c, [&](auto* m) { return MaterialName(m) == name; }); });
  if (!expectMaterials.empty())
    keepIf([&](engine::Component* c) { return anySlot(c, [&](auto* m) { return AnyOf(expectMaterials, MaterialName(m)); }); });
  auto tex = [&](const engine::Material* m) { return TextureName(m, texturePropertyName); };
  for (auto& t : exceptTextures)
    keepIf([&](engine::Component* c) { return !anySlot(c, [&](auto* m) { return tex(m) == t; }); });
  if (!expectTextures.empty())
    keepIf([&](engine::Component* c) { return anySlot(c, [&](auto* m) { return AnyOf(expectTextures, tex(m)); }); });
  for (auto& s : exceptShaders)
    keepIf([&](engine::Component* c) { return !anySlot(c, [&](auto* m) { return ShaderName(*m) == s; }); });
  if (!expectShaders.empty())
    keepIf([&](engine::Component* c) { return anySlot(c, [&](auto* m) { return AnyOf(expectShaders, ShaderName(*m)); }); });
}

void SelectorImageCondition::Reset() {
  SelectorCondition::Reset();
  if (targetSelector) targetSelector->targetTypeName = "Image";
}

void SelectorImageCondition::CullResult() {
  if (!beginCull()) return;
  // Makes the static_cast in sprite valid for all later passes.
  keepIf([](engine::Component* c) { return dynamic_cast<engine::ui::Image*>(c) != nullptr; });
  auto sprite = [](engine::Component* c) {
    auto* img = static_cast<engine::ui::Image*>(c);
    // An image without a sprite has an empty path, so an empty string in exceptSprites removes
    // such images and one in expectSprites keeps them.
    return img->sprite ? img->sprite->path() : std::string();
  };
  for (auto& s : exceptSprites) keepIf([&](engine::Component* c) { return sprite(c) != s; });
  if (!expectSprites.empty()) keepIf([&](engine::Component* c) { return AnyOf(expectSprites, sprite(c)); });
}

void SelectorTextCondition::Reset() {
  SelectorCondition::Reset();
  if (targetSelector) targetSelector->targetTypeName = "Text";
}

void SelectorTextCondition::CullResult() {
  if (!beginCull()) return;
  // There is no type pass first, so this can give null and each test has to handle it. Entries
  // that are no texts stay in the except passes but go as soon as expectFonts is filled.
  auto text = [](engine::Component* c) { return dynamic_cast<engine::ui::Text*>(c); };
  for (auto& f : exceptFonts) keepIf([&](engine::Component* c) { return !text(c) || text(c)->font != f; });
  if (!expectFonts.empty()) keepIf([&](engine::Component* c) { return text(c) && AnyOf(expectFonts, text(c)->font); });
  for (auto st : exceptFontsStyle)
    keepIf([&](engine::Component* c) { return !text(c) || text(c)->fontStyle != st; });
  if (!expectFontsStyle.empty()) {
    // In this pass alone, entries that are no texts are skipped and stay.
    keepIf([&](engine::Component* c) {
      auto* t = text(c);
      return !t || std::find(expectFontsStyle.begin(), expectFontsStyle.end(), t->fontStyle) != expectFontsStyle.end();
    });
  }
}

// Here a is the transform's value and b the targetValue; true keeps the entry. With flag 1 and a
// target of 2, a value of 3 stays and 2 goes. Equality is exact, without tolerance, and a flag
// other than 0, 1 or -1 makes cullBy remove everything.
bool SelectorTransformCondition::CompareFloat(float a, float b, int flag) {
  switch (flag) {
    case 0: return a == b;
    case 1: return a > b;
    case -1: return a < b;
    default: return false;
  }
}

// ----------------------------------------------------------- registration
KELVOR_REGISTER(GameObjectSelector) {
  // These names are separate from kAssetTypeNames: value 0 is "All" here but "object" there. A new
  // enum value has to be added in both places.
  engine::RegisterEnum<GameObjectSelector::AssetType>(
      "GameObjectSelector.AssetType",
      {{"All", GameObjectSelector::AssetType::All}, {"Scene", GameObjectSelector::AssetType::Scene},
       {"Model", GameObjectSelector::AssetType::Model}, {"Prefab", GameObjectSelector::AssetType::Prefab},
       {"Script", GameObjectSelector::AssetType::Script}, {"AudioMixer", GameObjectSelector::AssetType::AudioMixer},
       {"AudioClip", GameObjectSelector::AssetType::AudioClip}, {"Mesh", GameObjectSelector::AssetType::Mesh},
       {"Material", GameObjectSelector::AssetType::Material}, {"Shader", GameObjectSelector::AssetType::Shader},
       {"Texture", GameObjectSelector::AssetType::Texture}, {"Sprite", GameObjectSelector::AssetType::Sprite},
       {"Font", GameObjectSelector::AssetType::Font}, {"GUISkin", GameObjectSelector::AssetType::GUISkin},
       {"AnimationClip", GameObjectSelector::AssetType::AnimationClip},
       {"AnimatorController", GameObjectSelector::AssetType::AnimatorController},
       {"PhysicMaterial", GameObjectSelector::AssetType::PhysicMaterial}});
  r.Field("targetTypeName", &GameObjectSelector::targetTypeName)
      .Field("results", &GameObjectSelector::results)
      .Field("includeInactive", &GameObjectSelector::includeInactive)
      .Field("roots", &GameObjectSelector::roots);
  r.Method("Reset", &GameObjectSelector::Reset).Method("SearchType", &GameObjectSelector::SearchType);
}
KELVOR_REGISTER(SelectorCondition) {
  r.Field("targetSelector", &SelectorCondition::targetSelector);
  // CullResult and the others are virtual, so a call through these base pointers still reaches the
  // override of the actual filter. That is why the derived blocks below don't list them again.
  r.Method("Reset", &SelectorCondition::Reset)
      .Method("CullResultWithResearch", &SelectorCondition::CullResultWithResearch)
      .Method("CullResult", &SelectorCondition::CullResult);
}
KELVOR_REGISTER(SelectorComponentCondition) {
  r.Field("targetComponentName", &SelectorComponentCondition::targetComponentName)
      .Field("expectComponent", &SelectorComponentCondition::expectComponent);
}
KELVOR_REGISTER(SelectorNameCondition) {
  r.Field("parentKeyWords", &SelectorNameCondition::parentKeyWords)
      .Field("selfExceptWords", &SelectorNameCondition::selfExceptWords)
      .Field("selfExpectWords", &SelectorNameCondition::selfExpectWords);
}
KELVOR_REGISTER(SelectorTagAndLayerCondition) {
  r.Field("exceptTags", &SelectorTagAndLayerCondition::exceptTags)
      .Field("expectTags", &SelectorTagAndLayerCondition::expectTags)
      .Field("exceptLayers", &SelectorTagAndLayerCondition::exceptLayers)
      .Field("expectLayers", &SelectorTagAndLayerCondition::expectLayers);
}
KELVOR_REGISTER(SelectorMeshFilterCondition) {
  r.Field("exceptMeshs", &SelectorMeshFilterCondition::exceptMeshs)
      .Field("expectMeshs", &SelectorMeshFilterCondition::expectMeshs)
      .Field("selfExceptWords", &SelectorMeshFilterCondition::selfExceptWords)
      .Field("selfExpectWords", &SelectorMeshFilterCondition::selfExpectWords)
      .Field("requireSingleSubMesh", &SelectorMeshFilterCondition::requireSingleSubMesh)
      .Field("requireMultiSubMesh", &SelectorMeshFilterCondition::requireMultiSubMesh);
}
KELVOR_REGISTER(SelectorRendererCondition) {
  r.Field("exceptMaterials", &SelectorRendererCondition::exceptMaterials)
      .Field("expectMaterials", &SelectorRendererCondition::expectMaterials)
      .Field("exceptTextures", &SelectorRendererCondition::exceptTextures)
      .Field("expectTextures", &SelectorRendererCondition::expectTextures)
      .Field("exceptShaders", &SelectorRendererCondition::exceptShaders)
      .Field("expectShaders", &SelectorRendererCondition::expectShaders)
      .Field("requireSingleMatetrial", &SelectorRendererCondition::requireSingleMatetrial)
      .Field("requireMultiMatetrial", &SelectorRendererCondition::requireMultiMatetrial)
      .Field("texturePropertyName", &SelectorRendererCondition::texturePropertyName);
}
KELVOR_REGISTER(SelectorImageCondition) {
  r.Field("exceptSprites", &SelectorImageCondition::exceptSprites)
      .Field("expectSprites", &SelectorImageCondition::expectSprites);
}
KELVOR_REGISTER(SelectorTextCondition) {
  r.Field("exceptFonts", &SelectorTextCondition::exceptFonts).Field("expectFonts", &SelectorTextCondition::expectFonts);
}
// Has no fields or methods of its own; its inherited CullResult removes nothing.
KELVOR_REGISTER(SelectorEditorFlagCondition) {}
KELVOR_REGISTER(SelectorTransformCondition) {
  r.Field("targetValue", &SelectorTransformCondition::targetValue).Field("flag", &SelectorTransformCondition::flag);
  // These methods do this filter's culling. They take no arguments, so targetValue and flag must
  // be set before the call. They work without beginCull: cullBy checks the selector itself and
  // removes null entries as it meets them.
  r.Method("CullTranformLocalPositionX", &SelectorTransformCondition::CullTranformLocalPositionX)
      .Method("CullTranformLocalPositionY", &SelectorTransformCondition::CullTranformLocalPositionY)
      .Method("CullTranformLocalPositionZ", &SelectorTransformCondition::CullTranformLocalPositionZ)
      .Method("CullTranformLocalRotationX", &SelectorTransformCondition::CullTranformLocalRotationX)
      .Method("CullTranformLocalRotationY", &SelectorTransformCondition::CullTranformLocalRotationY)
      .Method("CullTranformLocalRotationZ", &SelectorTransformCondition::CullTranformLocalRotationZ)
      .Method("CullTranformLocalScaleX", &SelectorTransformCondition::CullTranformLocalScaleX)
      .Method("CullTranformLocalScaleY", &SelectorTransformCondition::CullTranformLocalScaleY)
      .Method("CullTranformLocalScaleZ", &SelectorTransformCondition::CullTranformLocalScaleZ);
}
